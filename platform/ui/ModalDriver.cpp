#include "platform/ui/ModalDriver.h"
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace tarok::ui {

namespace {
std::deque<ModalDriver::Step> g_steps;
int g_watchdogMs = 0;
QStringList g_fires;
} // namespace

void ModalDriver::push(Step step)
{
    g_steps.push_back(std::move(step));
}

int ModalDriver::pendingSteps()
{
    return int(g_steps.size());
}

void ModalDriver::clear()
{
    g_steps.clear();
    g_fires.clear();
}

void ModalDriver::setWatchdogMs(int ms)
{
    g_watchdogMs = ms;
}

int ModalDriver::watchdogMs()
{
    return g_watchdogMs;
}

void ModalDriver::noteWatchdog(const QString& what)
{
    qWarning("modal watchdog closed '%s'", qPrintable(what));
    g_fires << what;
}

QStringList ModalDriver::watchdogFires()
{
    return g_fires;
}

void ModalDriver::began(QWidget& window, const std::function<void()>& reject)
{
    QPointer<QWidget> guard(&window);
    if (!g_steps.empty()) {
        Step step = std::move(g_steps.front());
        g_steps.pop_front();
        QTimer::singleShot(0, &window, [guard, step] {
            if (guard)
                step(*guard);
        });
    }
    if (g_watchdogMs > 0) {
        QTimer::singleShot(g_watchdogMs, &window, [guard, reject] {
            if (!guard || !guard->isVisible())
                return;
            noteWatchdog(guard->objectName());
            reject();
        });
    }
}

} // namespace tarok::ui
