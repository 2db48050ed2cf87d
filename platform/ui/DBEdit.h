#pragma once
#include "platform/db/QueryLink.h"
#include <QLineEdit>
#include <functional>

namespace tarok::ui {

// The data-aware edit: shows one field of its query's current record; typing puts the
// query into edit state, and the typed text is written into the field when the focus
// leaves the edit or the query posts. Its exit handler runs after that write, when the
// focus moves to another control of the window; a descendant window may take the handler
// away and give it back.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return m_link.dataSet(); }
    QString DataField() const { return m_field; }
    void setDataField(const QString& field);

    using Handler = std::function<void(QObject* sender)>;
    Handler OnExit;

    // How typed text becomes a field's value (the library's separators and date forms); it
    // may refuse the text by throwing, naming the field by `caption`. Without one the text
    // goes to the field as typed.
    using TextReader = std::function<QVariant(const QString& text, const db::Field& field, const QString& caption)>;
    static void setTextReader(TextReader reader);
    // How a field's value is shown for typing; what it writes, the reader must read back as
    // the same value. Without one the field's own text (AsString) is shown. A number field
    // with a display format shows that format instead, as its edit format, where the reader
    // reads it back to the same number.
    using TextWriter = std::function<QString(const db::Field& field)>;
    static void setTextWriter(TextWriter writer);

    // Writes the text typed since the field was last shown; nothing when nothing was typed.
    // A text the reader refuses stays in the edit, unwritten.
    void UpdateRecord();
    // Shows the field's current value again, dropping what was typed.
    void Reset();

    // The name a person reads for the edit's field: the caption of the label tied to the
    // edit, else the field's name.
    QString Caption() const;
    // Whether the edit holds a text its field refused, with nothing typed since.
    bool HoldsRefusedText() const;

protected:
    // Tab and Shift+Tab write the text before the focus moves: a refused text keeps the
    // focus here, and the next control's exit handler never runs on the way.
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dataEvent(db::DataEvent event);
    void typed();
    static QString shownText(const db::Field& field);
    static bool readsBackTo(const QString& text, const db::Field& field);
    db::QueryLink m_link{[this](db::DataEvent event) { dataEvent(event); }};
    QString m_field;
    bool m_modified = false;
    bool m_writing = false;
    bool m_refused = false;
    QString m_refusedText;
};

} // namespace tarok::ui
