#include "platform/ui/ExitHandler.h"
#include "platform/ui/Application.h"
#include <QFocusEvent>
#include <QPointer>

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

bool ExitHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    QPointer<QWidget> control = qobject_cast<QWidget*>(watched);
    if (!control || !m_handler)
        return false;
    bool failed = true;
    Application::guard([&] {
        m_handler(control);
        failed = false;
    });
    if (failed && control) {
        control->setFocus(Qt::OtherFocusReason);
        // Back in the control, it must not go on as if it had lost the focus: a line edit
        // would drop the selection the refusal made and stop its cursor.
        return control->hasFocus();
    }
    return false;
}

} // namespace tarok::ui
