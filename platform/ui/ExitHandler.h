#pragma once
#include <QObject>
#include <QWidget>
#include <functional>

namespace tarok::ui {

// A control's exit handler: runs when the focus leaves the control for another control
// of the window (not when the window itself loses activation). Qt's editingFinished only
// fires on changed text, so this is a focus-out filter. A handler that throws keeps the
// focus in the control, which then never sees the focus-out (its selection stays); the
// exception goes to the application's handler (the silent abort goes nowhere).
class ExitHandler : public QObject {
public:
    using Handler = std::function<void(QWidget* sender)>;
    static ExitHandler* install(QWidget* control, Handler handler);

    // Puts the clerk back into `control`, whose text or exit check was just refused. The
    // control the focus was moving to was never entered: no exit check runs on it while the
    // clerk is sent back, so one refusal is one box, and two refusing controls never send
    // the focus to and fro. Where the window is not active (a box was shown), the control is
    // made the one the window gives the focus to when it is active again.
    static void sendBack(QWidget* control);
    // True while a control sends the clerk back: exit checks do not run.
    static bool sendingBack();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExitHandler(QWidget* control, Handler handler);
    Handler m_handler;
};

} // namespace tarok::ui
