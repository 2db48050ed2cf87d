#include "platform/ui/ModalShow.h"
#include "platform/ui/ScreenFit.h"
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace tarok::ui {

namespace {

ModalDriver& driver()
{
    static ModalDriver d;
    return d;
}

std::deque<ModalDriver>& steps()
{
    static std::deque<ModalDriver> s;
    return s;
}

int g_watchdogMs = 0;

QStringList& fires()
{
    static QStringList f;
    return f;
}

// Ends the modal loop when the window hides or goes away.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop* loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

} // namespace

void setModalDriver(ModalDriver d)
{
    driver() = std::move(d);
}

void pushModalStep(ModalDriver step)
{
    steps().push_back(std::move(step));
}

int pendingModalSteps()
{
    return int(steps().size());
}

void clearModalSteps()
{
    steps().clear();
}

void setModalWatchdogMs(int ms)
{
    g_watchdogMs = ms;
}

int modalWatchdogMs()
{
    return g_watchdogMs;
}

QStringList modalWatchdogFires()
{
    return fires();
}

void clearModalWatchdogFires()
{
    fires().clear();
}

void beginModal(QWidget& window, const std::function<void()>& reject)
{
    QPointer<QWidget> shown(&window);
    ModalDriver step;
    if (!steps().empty()) {
        step = std::move(steps().front());
        steps().pop_front();
    } else {
        step = driver();
    }
    if (step)
        QTimer::singleShot(0, &window, [shown, step] {
            if (shown)
                step(shown);
        });
    // A window shown again (the one error window) is another showing: the watchdog of an
    // earlier one must not close it.
    static const char* const kShowing = "tarokModalShowing";
    const qulonglong showing = window.property(kShowing).toULongLong() + 1;
    window.setProperty(kShowing, showing);
    if (g_watchdogMs > 0)
        QTimer::singleShot(g_watchdogMs, &window, [shown, reject, showing] {
            if (!shown || !shown->isVisible() || shown->property(kShowing).toULongLong() != showing)
                return;
            const QString name = shown->objectName().isEmpty() ? shown->windowTitle() : shown->objectName();
            qWarning("modal watchdog closed '%s'", qPrintable(name));
            fires() << name;
            reject();
        });
}

void showModal(QWidget* window)
{
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(&loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    KeepOnScreen(window);
    window->show();
    beginModal(*window, [guard] {
        if (guard)
            guard->hide();
    });
    if (guard && guard->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace tarok::ui
