#include "platform/ui/DateEdit.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExitHandler.h"
#include <QFocusEvent>
#include <QPointer>
#include <QScopeGuard>
#include <stdexcept>

namespace tarok::ui {

namespace {

DateEdit::DateReader& dateReader()
{
    static DateEdit::DateReader reader;
    return reader;
}

DateEdit::DateWriter& dateWriter()
{
    static DateEdit::DateWriter writer;
    return writer;
}

const QString kPlainFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {}

DateEdit::~DateEdit() = default;

void DateEdit::setDateReader(DateReader reader)
{
    dateReader() = std::move(reader);
}

void DateEdit::setDateWriter(DateWriter writer)
{
    dateWriter() = std::move(writer);
}

QDate DateEdit::date()
{
    // Sending the clerk back here leaves other controls, whose exit handlers may read this
    // date again: the refusal is shown once.
    if (m_refusing)
        throw EAbort();
    const QString typed = text();
    try {
        if (dateReader())
            return dateReader()(typed);
        const QDate plain = QDate::fromString(typed.trimmed(), kPlainFormat);
        if (!plain.isValid())
            throw std::invalid_argument("DateEdit::date: '" + typed.toStdString() + "' is no date");
        return plain;
    } catch (...) {
        m_refusing = true;
        const auto done = qScopeGuard([this] { m_refusing = false; });
        ExitHandler::sendBack(this);
        selectAll();
        throw;
    }
}

void DateEdit::setDate(const QDate& date)
{
    setText(shownText(date));
}

QString DateEdit::shownText(const QDate& date)
{
    return dateWriter() ? dateWriter()(date) : date.toString(kPlainFormat);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    bool refused = true;
    Application::guard([&] {
        date();
        refused = false;
    });
    return refused || QLineEdit::focusNextPrevChild(next);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const auto reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // An exit handler that read the date and refused it has already put the clerk back (the
    // window gives this edit the focus again once a box shown has closed); a control the
    // clerk is being sent back from was never left; a window closing drops what was typed,
    // as it drops any change.
    if (window()->focusWidget() == this || ExitHandler::sendingBack() || !window()->isVisible())
        return;
    // A date taken is shown as it was read (a clerk sees the century a two-digit year was
    // given), once the exit handlers passed: one that refused kept the clerk here with the
    // text as typed, and this is never reached.
    Application::guard([this] { showTaken(date()); });
}

void DateEdit::showTaken(const QDate& date)
{
    if (const QString shown = shownText(date); shown != text())
        setText(shown);
}

} // namespace tarok::ui
