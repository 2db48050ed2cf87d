#pragma once
#include "platform/db/QueryLink.h"
#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace tarok::ui {

enum class ColumnEditor { Text, ButtonEdit, CheckBox };

// One column of the grid pack's editing table view: the field it edits, how, and what the
// window hooks into its editing.
struct GridViewColumn {
    QString name;      // the column's component name
    QString fieldName;
    QString caption;
    int width = 64;
    ColumnEditor editor = ColumnEditor::Text;
    bool readOnly = false;
    QColor textColor;       // invalid: the view's own
    QColor backgroundColor; // invalid: the view's own
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    // The shown text of a value; empty: the field's own text.
    std::function<QString(const QVariant& value)> displayText;
    // The text an editor starts from; empty: the value as text.
    std::function<QString(const QVariant& value)> editText;
    // The value a typed text stands for; empty: the text itself. It refuses a text by
    // throwing: the error is shown, nothing is written, and the cell stays in edit with the
    // text selected for the user to correct.
    std::function<QVariant(const QString& text)> parseText;
    // Runs with the entered value while the record is being edited, before the value is
    // written into the field; the value is written only when the record is still in edit.
    std::function<void(QVariant& value)> OnValidate;
    std::function<void()> OnButtonClick;
};

// The grid pack's table view over a query, with editing: typing into a cell puts the
// record into edit, leaving the record posts it (a refused post keeps the focus on it),
// the new-item row appends, Enter and Tab go to the next cell. A record being inserted is
// shown after the stored ones, where Append puts it.
class GridDBTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridDBTableView(QWidget* parent = nullptr);
    ~GridDBTableView() override;

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return m_link.dataSet(); }

    void setColumns(const QList<GridViewColumn>& columns);
    const QList<GridViewColumn>& columns() const { return m_columns; }
    GridViewColumn& column(const QString& name);
    int columnIndex(const QString& name) const;
    void setColumnCaption(const QString& name, const QString& caption);
    void setColumnReadOnly(const QString& name, bool readOnly);

    // The new-item row and its prompt.
    void setNewItemRow(bool visible, const QString& infoText);
    bool isNewItemRow(int row) const;

    // The focused column's name, empty when none.
    QString focusedColumnName() const;
    void focusColumn(const QString& name);
    // Leaves the cell being edited, writing what it holds. False when its column refused
    // the text: the cell stays current and in edit, the text selected.
    bool commitEditor();
    // Leaves the cell being edited, dropping what was typed (a refused text too).
    void discardEditor();
    // Whether the cell being edited holds a text its column refused, untouched since.
    bool holdsRefusedText() const;
    // Enter and Tab: the next cell, then the first one of the next record; a refused text
    // keeps the current cell.
    void goToNextCell();

    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(int key)> OnKeyUp;
    std::function<void()> OnFocusedRecordChanged;
    std::function<void()> OnFocusedItemChanged;
    std::function<void()> OnDblClick;

    // The text a cell shows (for tests and listings).
    QString cellText(int row, const QString& columnName) const;
    int rowCountShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Model;
    class Delegate;
    friend class Model;
    friend class Delegate;
    void dataEvent(db::DataEvent event);
    void rebuild();
    void followDataSet();
    int editRow() const;
    int dataRows() const;
    bool writeCell(int row, int column, const QVariant& value, bool typed = false);
    bool startEditing(int& row);
    QVariant valueAt(int row, const QString& fieldName) const;
    bool leaveRecord();
    bool keyDown(QKeyEvent* event);
    // Whether the cell's column edits a number field.
    bool readsNumbers(const QModelIndex& index) const;
    void keepOnRefusedCell();
    void forgetRefusal();

    db::QueryLink m_link{[this](db::DataEvent event) { dataEvent(event); }};
    Model* m_model;
    QList<GridViewColumn> m_columns;
    bool m_newItemRow = false;
    bool m_clickRefused = false; // the control the clerk was in kept the focus from this click
    QString m_newItemText;
    bool m_syncing = false;
    int m_modelRows = 0;
    // The editor whose text its column refused, the cell it edits and the text refused.
    QPointer<QWidget> m_refusedEditor;
    QPersistentModelIndex m_refusedIndex;
    QString m_refusedText;
    bool m_textRefused = false; // set by writeCell while a commit runs
};

} // namespace tarok::ui
