#include "platform/ui/ExitHandler.h"
#include "platform/ui/Application.h"
#include <QFocusEvent>
#include <QPointer>
#include <QScopeGuard>

namespace tarok::ui {

ExitHandler::ExitHandler(QWidget* control, Handler handler)
    : QObject(control), m_handler(std::move(handler))
{
    control->installEventFilter(this);
}

ExitHandler* ExitHandler::install(QWidget* control, Handler handler)
{
    return new ExitHandler(control, std::move(handler));
}

namespace {
int sendingBackDepth = 0;
}

void ExitHandler::sendBack(QWidget* control)
{
    ++sendingBackDepth;
    const auto done = qScopeGuard([] { --sendingBackDepth; });
    control->setFocus(Qt::OtherFocusReason);
}

bool ExitHandler::sendingBack()
{
    return sendingBackDepth > 0;
}

bool ExitHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    QPointer<QWidget> control = qobject_cast<QWidget*>(watched);
    if (!control || !m_handler || sendingBack())
        return false;
    bool failed = true;
    Application::guard([&] {
        m_handler(control);
        failed = false;
    });
    if (failed && control) {
        sendBack(control);
        // Back in the control (or to be, once a box shown has given the window back its
        // activation), it must not go on as if it had lost the focus: a line edit would drop
        // the selection the refusal made and stop its cursor, and a date edit would read its
        // date again.
        return control->window()->focusWidget() == control;
    }
    return false;
}

} // namespace tarok::ui
