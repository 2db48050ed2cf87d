#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace tarok::ui {

// Works modal windows without blocking: each modal showing takes the next scripted step
// and runs it inside the window's own loop, once the window is shown. A watchdog closes
// a modal window (or message box) that nobody closes, so a forgotten one fails a test
// instead of hanging it. Without steps and watchdog (the host), modal windows wait for the user.
class ModalDriver {
public:
    using Step = std::function<void(QWidget& window)>;
    static void push(Step step);
    static int pendingSteps();
    static void clear();

    // 0 turns the watchdog off.
    static void setWatchdogMs(int ms);
    static int watchdogMs();
    static void noteWatchdog(const QString& what);
    static QStringList watchdogFires();

    // Called by a modal window once its loop runs; `reject` closes it when the watchdog fires.
    static void began(QWidget& window, const std::function<void()>& reject);
};

} // namespace tarok::ui
