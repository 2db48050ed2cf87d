#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace tarok::ui {

// Shows a window modally and returns when it hides or closes. Tests install a driver
// that works the window while it is shown (and a watchdog that closes it).
void showModal(QWidget* window);

using ModalDriver = std::function<void(QWidget* window)>;
// Runs for every modal showing that has no step of its own.
void setModalDriver(ModalDriver driver);
// One step a modal showing: the next modal window takes the first step queued.
void pushModalStep(ModalDriver step);
int pendingModalSteps();
void clearModalSteps();

// A modal window (or message box) still open after this many milliseconds is closed and
// noted, so a forgotten one fails its test instead of hanging it. 0 turns it off (the host).
void setModalWatchdogMs(int ms);
int modalWatchdogMs();
QStringList modalWatchdogFires();
void clearModalWatchdogFires();

// Called by every modal loop once its window is shown: runs the step or driver inside the
// loop and arms the watchdog, which calls `reject`.
void beginModal(QWidget& window, const std::function<void()>& reject);

} // namespace tarok::ui
