#include "platform/ui/ModalShow.h"
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace tarok::ui {

static ModalDriver& driver()
{
    static ModalDriver d;
    return d;
}

void setModalDriver(ModalDriver d)
{
    driver() = std::move(d);
}

namespace {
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

void showModal(QWidget* window)
{
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(&loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (driver()) {
        QPointer<QWidget> shown(window);
        QTimer::singleShot(0, &loop, [shown] {
            if (shown && driver())
                driver()(shown);
        });
    }
    if (guard && guard->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace tarok::ui
