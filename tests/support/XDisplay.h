#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace tarok::test {

// A real X display of the test process's own: an Xvfb on a display number the server picks
// itself (kept from resetting when its last client leaves, so a keyboard map set on it
// stays), openbox as its window manager, and key and mouse input sent through the server's
// XTest extension (xdotool). Started before the QApplication; ended with the process.
class XDisplay {
public:
    // Starts the server with one screen of `size`; null with the reason when it cannot.
    static std::unique_ptr<XDisplay> start(QSize size, QString* why);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The one the test main started, or null (then `whyNot` says why).
    static XDisplay* current();
    static void setCurrent(XDisplay* display, const QString& whyNot);
    static QString whyNot();

    QString name() const { return m_name; }

    // The keyboard map, as setxkbmap takes it ("br" "abnt2", "us" ""), with NumLock on.
    void keyboard(const QString& layout, const QString& variant = QString());
    // Keys by keysym name ("Tab", "dead_acute", "a", "KP_1") or by keycode ("91").
    void keys(const QStringList& keys);
    void key(const QString& key) { keys({key}); }
    // Keys of the numeric keypad by their keycodes, NumLock on: digits, and the decimal key
    // for '.' (xdotool would toggle NumLock around a keypad keysym).
    void keypad(const QString& keys);
    // Digits, letters and marks the map has, each as its key.
    void type(const QString& text);
    // A left click at a point of a widget (its centre by default).
    void click(QWidget* widget, QPoint at = QPoint(-1, -1));
    // Where the server has the window with the window manager's frame, in its own pixels
    // (Qt's times the scale), as a person sees it on the screen.
    QRect frameOnServer(const QWidget* window);

private:
    XDisplay() = default;
    void xdotool(const QStringList& arguments);
    // Where the server has the window's client area (or, with `frame`, the window manager's
    // frame around it).
    QRect geometryOnServer(const QWidget* window, bool frame = false);
    // Where the pointer stands, in the server's pixels; (-1, -1) when it cannot be told.
    QPoint pointerOnServer();

    struct Process;
    std::unique_ptr<Process> m_server;
    std::unique_ptr<Process> m_windowManager;
    QString m_name;
};

// Runs the event loop until `ready` holds or `ms` pass; true when it holds. The bound is
// generous: a sanitizer build on a loaded machine is many times slower.
bool waitFor(const std::function<bool()>& ready, int ms = 30000);

} // namespace tarok::test
