#include "platform/ui/DBEdit.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Caption.h"
#include "platform/ui/DecimalKey.h"
#include "platform/ui/ExitHandler.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace tarok::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { Application::guard([this] { typed(); }); });
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSet(db::Query* query)
{
    m_link.setDataSet(query);
    Reset();
}

void DBEdit::setDataField(const QString& field)
{
    m_field = field;
    Reset();
}

void DBEdit::Reset()
{
    m_modified = false;
    m_refused = false;
    db::Query* query = dataSet();
    db::Field* field = query && query->Active() ? query->FindField(m_field) : nullptr;
    setText(field ? shownText(*field) : QString());
}

void DBEdit::dataEvent(db::DataEvent event)
{
    switch (event) {
    case db::DataEvent::UpdateRecord:
        UpdateRecord();
        break;
    case db::DataEvent::Destroyed:
        Reset();
        break;
    case db::DataEvent::RecordChanged:
        if (!m_writing && !m_modified)
            Reset();
        break;
    case db::DataEvent::StateChanged:
        // Leaving the edit (post or cancel) or starting one shows the record's own value.
        if (!m_writing && (!m_modified || dataSet()->State() == db::DataSetState::Browse))
            Reset();
        break;
    case db::DataEvent::ActiveChanged:
    case db::DataEvent::DataSetChanged:
        Reset();
        break;
    }
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // The field is looked up for the keypad's decimal key only, not at every key.
    db::Query* query = IsKeypadDecimalKey(*event) ? dataSet() : nullptr;
    const db::Field* field = query && query->Active() ? query->FindField(m_field) : nullptr;
    if (field && HoldsNumbers(*field)) {
        QKeyEvent decimal(QEvent::KeyPress, 0, Qt::NoModifier, QString(DecimalMark()));
        QLineEdit::keyPressEvent(&decimal);
        event->setAccepted(decimal.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::typed()
{
    db::Query* query = dataSet();
    if (!query || !query->Active() || !query->FindField(m_field))
        return;
    if (query->State() == db::DataSetState::Browse) {
        const QString text = this->text();
        query->Edit();
        setText(text); // the edit state re-shows the stored value; the keystroke stays
    }
    m_modified = true;
}

static DBEdit::TextReader& textReader()
{
    static DBEdit::TextReader reader;
    return reader;
}

void DBEdit::setTextReader(TextReader reader)
{
    textReader() = std::move(reader);
}

static DBEdit::TextWriter& textWriter()
{
    static DBEdit::TextWriter writer;
    return writer;
}

void DBEdit::setTextWriter(TextWriter writer)
{
    textWriter() = std::move(writer);
}

QString DBEdit::shownText(const db::Field& field)
{
    if (field.IsNull())
        return {};
    // A number field with a display format is edited in it, as the window's labels and
    // grids show the number, where the reader takes that text back to the same number; a
    // format that rounds, or groups without decimals ("1.500", which could be either
    // number), gives way to the plain text.
    if (field.DataType() == db::FieldType::Float && field.hasDisplayFormatter()) {
        const QString formatted = field.DisplayText();
        if (!textReader() || readsBackTo(formatted, field))
            return formatted;
    }
    return textWriter() ? textWriter()(field) : field.AsString();
}

bool DBEdit::readsBackTo(const QString& text, const db::Field& field)
{
    try {
        const QVariant back = textReader()(text, field, QString());
        bool ok = false;
        const double number = back.toDouble(&ok);
        return ok && number == field.AsFloat();
    } catch (const std::exception&) {
        return false;
    }
}

void DBEdit::UpdateRecord()
{
    db::Query* query = dataSet();
    if (!m_modified || !query || !query->Active())
        return;
    db::Field* field = query->FindField(m_field);
    if (!field || query->State() == db::DataSetState::Browse)
        return;
    m_writing = true;
    struct Done {
        DBEdit* e;
        ~Done() { e->m_writing = false; }
    } done{this};
    const QString value = text();
    try {
        if (value.isEmpty())
            field->setValue(QVariant());
        else
            field->setValue(textReader() ? textReader()(value, *field, Caption()) : QVariant(value));
    } catch (...) {
        m_refused = true;
        m_refusedText = value;
        throw;
    }
    m_modified = false;
    m_refused = false;
}

QString DBEdit::Caption() const
{
    const QString caption = CaptionOf(this);
    return caption.isEmpty() ? m_field : caption;
}

bool DBEdit::HoldsRefusedText() const
{
    return m_modified && m_refused && text() == m_refusedText;
}

bool DBEdit::focusNextPrevChild(bool next)
{
    bool refused = true;
    Application::guard([&] {
        UpdateRecord();
        refused = false;
    });
    if (refused) {
        if (HoldsRefusedText())
            selectAll(); // what is typed next replaces it
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const auto reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The clerk is being sent back to a control that refused: this one was never entered.
    if (ExitHandler::sendingBack())
        return;
    QPointer<DBEdit> self = this;
    bool failed = true;
    Application::guard([&] {
        UpdateRecord();
        if (OnExit)
            OnExit(this);
        failed = false;
    });
    // A refused value or exit check keeps the user in the edit; a refused text is selected,
    // so that what is typed next replaces it.
    if (failed && self) {
        ExitHandler::sendBack(this);
        if (HoldsRefusedText())
            selectAll();
    }
}

} // namespace tarok::ui
