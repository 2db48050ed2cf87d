#include "platform/ui/ScreenFit.h"
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tarok::ui {

namespace {

// The frame the window manager puts around the window: its own once it has one, before
// that the one the application's other windows have (the same manager frames them all).
QMargins frameMargins(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowHandle()
            && !other->windowHandle()->frameMargins().isNull())
            return other->windowHandle()->frameMargins();
    return {};
}

// The offscreen and minimal platforms stand in for a screen no one sees: there windows keep
// the size they were given (their screenshots show them so).
bool aPersonSeesTheScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void placeWithin(QWidget* window, bool centre, bool shown);

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            PlaceWithinScreen(static_cast<QWidget*>(watched));
            m_framed = false;
        } else if (event->type() == QEvent::WindowActivate && !m_framed) {
            m_framed = true;
            PlaceWithinScreen(static_cast<QWidget*>(watched));
        } else if (event->type() == QEvent::Resize && m_framed) {
            // A window that grew once shown (a box it shows, a text it fits) may now stick
            // out where it was placed.
            auto* window = static_cast<QWidget*>(watched);
            if (window->isVisible() && !window->isMinimized())
                placeWithin(window, false, true);
        }
        return false;
    }

private:
    bool m_framed = false;
};

void placeWithin(QWidget* window, bool centre, bool shown)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!aPersonSeesTheScreen()) {
        if (centre) {
            QRect frame = window->frameGeometry();
            frame.moveCenter(area.center());
            window->move(frame.topLeft());
        }
        return;
    }
    const QMargins margins = frameMargins(window);
    const QSize room = area.size().shrunkBy(margins);
    bool moves = centre || shown || window->testAttribute(Qt::WA_Moved);
    if (window->width() > room.width() || window->height() > room.height()) {
        window->resize(window->size().boundedTo(room));
        moves = true;
    }
    // A top-level window's position is its frame's.
    QRect frame(window->pos(), window->size().grownBy(margins));
    if (centre)
        frame.moveCenter(area.center());
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    // One the window manager places, and that fits, it keeps placing.
    if (moves && frame.topLeft() != window->pos())
        window->move(frame.topLeft());
}

} // namespace

void PlaceWithinScreen(QWidget* window, bool centre)
{
    placeWithin(window, centre, false);
}

void KeepOnScreen(QWidget* window)
{
    const QString marca = QStringLiteral("tarokScreenKeeper");
    if (!window->findChild<QObject*>(marca, Qt::FindDirectChildrenOnly))
        (new ScreenKeeper(window))->setObjectName(marca);
}

} // namespace tarok::ui
