#include "tests/support/XDisplay.h"
#include <QApplication>
#include <QMap>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace tarok::test {

namespace {

XDisplay* g_current = nullptr;
QString g_whyNot;

using Clock = std::chrono::steady_clock;

// The process's environment with DISPLAY naming `display` (none: as it is).
std::vector<std::string> environmentFor(const QString& display)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e)
        if (display.isEmpty() || std::string_view(*e).substr(0, 8) != "DISPLAY=")
            out.emplace_back(*e);
    if (!display.isEmpty())
        out.push_back("DISPLAY=" + display.toStdString());
    return out;
}

// Ends a child: asked first, then killed when it does not go within two seconds.
void end(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(2);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        ::usleep(2000);
    }
}

} // namespace

// A child whose standard output the test reads; its errors go nowhere.
struct XDisplay::Process {
    pid_t pid = -1;
    int output = -1;

    ~Process()
    {
        end(pid);
        if (output >= 0)
            ::close(output);
    }

    // The child goes with the test process, however that ends (a time-out kills it), so no
    // server outlives its test.
    bool spawn(const QStringList& command, const QString& display)
    {
        int pipe[2];
        int failure[2]; // the child writes errno here when it cannot start the program
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(failure, O_CLOEXEC) != 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            return false;
        }
        std::vector<std::string> args;
        for (const QString& a : command)
            args.push_back(a.toStdString());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = environmentFor(display);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 2);
            ::dup2(pipe[1], 1);
            ::execvpe(argv[0], argv.data(), envp.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t n = ::write(failure[1], &error, sizeof error);
            ::_exit(127);
        }
        ::close(pipe[1]);
        ::close(failure[1]);
        output = pipe[0];
        int error = 0;
        const bool started = pid > 0 && ::read(failure[0], &error, sizeof error) == 0;
        ::close(failure[0]);
        if (!started && pid > 0) {
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        return started;
    }

    // The first line it writes, or empty when it writes none within `ms`.
    QString firstLine(int ms) { return lineMatching({}, ms); }

    // The first line it writes that is `wanted` (any line when empty), or empty when none
    // comes within `ms`.
    QString lineMatching(const QString& wanted, int ms)
    {
        std::string line;
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            pollfd p{output, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (::poll(&p, 1, int(std::max<long long>(left, 1))) <= 0)
                continue;
            char c;
            const ssize_t n = ::read(output, &c, 1);
            if (n <= 0)
                break;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (wanted.isEmpty() || QString::fromStdString(line) == wanted)
                return QString::fromStdString(line);
            line.clear();
        }
        return {};
    }

    // All it writes until it closes its output (bounded by `ms`).
    QStringList lines(int ms)
    {
        std::string text;
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            pollfd p{output, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
        }
        return QString::fromStdString(text).split(u'\n');
    }

    // Waits for the end of a short-lived tool; false when it failed or took over 20 s.
    bool finished()
    {
        const auto until = Clock::now() + std::chrono::seconds(20);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < until)
            ::usleep(1000);
        if (ended == 0)
            return false; // the destructor kills it
        pid = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

std::unique_ptr<XDisplay> XDisplay::start(QSize size, QString* why)
{
    std::unique_ptr<XDisplay> d(new XDisplay);
    d->m_server = std::make_unique<Process>();
    // -displayfd: the server takes the first free display and writes its number.
    const QString screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
    if (!d->m_server->spawn({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", screen}, {})) {
        *why = QStringLiteral("Xvfb cannot be started (is the xvfb package installed?)");
        return nullptr;
    }
    const QString number = d->m_server->firstLine(20000);
    if (number.isEmpty()) {
        *why = QStringLiteral("Xvfb reported no display within 20 s");
        return nullptr;
    }
    d->m_name = u':' + number;
    // Activation and focus on a desktop go through a window manager; it runs its start-up
    // command once it manages the screen (and writes its own notes to the same output).
    d->m_windowManager = std::make_unique<Process>();
    if (!d->m_windowManager->spawn({"openbox", "--sm-disable", "--startup", "echo managing"}, d->m_name)
        || d->m_windowManager->lineMatching(QStringLiteral("managing"), 20000).isEmpty()) {
        *why = QStringLiteral("openbox did not start on %1 (is the openbox package installed?)").arg(d->m_name);
        return nullptr;
    }
    // The keypad's keys type digits and the decimal mark only with NumLock on; the server
    // starts with it off.
    d->xdotool({"key", "Num_Lock"});
    return d;
}

XDisplay::~XDisplay()
{
    m_windowManager.reset();
    m_server.reset();
}

XDisplay* XDisplay::current()
{
    return g_current;
}

void XDisplay::setCurrent(XDisplay* display, const QString& whyNot)
{
    g_current = display;
    g_whyNot = whyNot;
}

QString XDisplay::whyNot()
{
    return g_whyNot;
}

void XDisplay::keyboard(const QString& layout, const QString& variant)
{
    QStringList args{"setxkbmap", "-layout", layout};
    if (!variant.isEmpty())
        args << "-variant" << variant;
    Process p;
    if (!p.spawn(args, m_name) || !p.finished())
        ADD_FAILURE() << "setxkbmap " << layout.toStdString() << " " << variant.toStdString() << " failed";
    // Qt reads the new map from the server's notification.
    QApplication::processEvents();
}

void XDisplay::xdotool(const QStringList& arguments)
{
    Process p;
    if (!p.spawn(QStringList{"xdotool"} + arguments, m_name) || !p.finished())
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString() << " failed";
}

void XDisplay::keys(const QStringList& keys)
{
    // One key at a time, as a person types: the window sees each before the next.
    for (const QString& k : keys) {
        xdotool({"key", k});
        QApplication::processEvents();
    }
}

void XDisplay::keypad(const QString& text)
{
    // The keypad's keycodes on a PC keyboard, 0 to 9, then its decimal key.
    static const int codes[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    QStringList keys;
    for (QChar c : text)
        keys << QString::number(c == u'.' ? 91 : codes[c.digitValue()]);
    this->keys(keys);
}

void XDisplay::type(const QString& text)
{
    QStringList keys;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u' ': keys << "space"; break;
        case u',': keys << "comma"; break;
        case u'.': keys << "period"; break;
        case u'/': keys << "slash"; break;
        case u'-': keys << "minus"; break;
        default: keys << QString(c); break;
        }
    }
    this->keys(keys);
}

QRect XDisplay::geometryOnServer(const QWidget* window, bool frame)
{
    QString id = QString::number(window->winId());
    if (frame) {
        // The window manager's frame is the window's parent.
        Process tree;
        if (!tree.spawn({"xwininfo", "-id", id, "-tree"}, m_name))
            return {};
        for (const QString& line : tree.lines(5000))
            if (line.trimmed().startsWith(QLatin1String("Parent window id:")))
                id = line.section(u':', 1).trimmed().section(u' ', 0, 0);
        if (!tree.finished())
            return {};
    }
    Process p;
    if (!p.spawn({"xwininfo", "-id", id}, m_name))
        return {};
    QMap<QString, int> values;
    for (const QString& line : p.lines(5000))
        values[line.section(u':', 0, 0).trimmed()] = line.section(u':', 1).trimmed().toInt();
    if (!p.finished())
        return {};
    return QRect(values.value("Absolute upper-left X"), values.value("Absolute upper-left Y"), values.value("Width"),
                 values.value("Height"));
}

QRect XDisplay::frameOnServer(const QWidget* window)
{
    return geometryOnServer(window, true);
}

namespace {

// Qt's logical pixels as the server's (QT_SCALE_FACTOR makes them differ), each rounded.
QPoint toServer(QPoint logical, qreal ratio)
{
    return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
}

// The same rectangle, allowing a pixel of rounding on each side at a fractional scale.
bool sameOnServer(const QRect& server, const QRect& logical, qreal ratio)
{
    const QPoint a = toServer(logical.topLeft(), ratio);
    const QPoint b = toServer(logical.topLeft() + QPoint(logical.width(), logical.height()), ratio);
    const int slack = ratio == qRound(ratio) ? 0 : 1;
    const auto near = [slack](int x, int y) { return std::abs(x - y) <= slack; };
    return near(server.x(), a.x()) && near(server.y(), a.y()) && near(server.x() + server.width(), b.x())
        && near(server.y() + server.height(), b.y());
}

} // namespace

void XDisplay::click(QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // The point must be the widget's in Qt's own view (what the window has laid out is in
    // place) and the server must have the window where Qt has it (a move or a resize the
    // window manager carries out reaches the server later).
    // Both hold across a pass over the events that came in meanwhile (the server's word of
    // a new size comes as an event, and the window lays itself out again on it).
    QWidget* window = widget->window();
    QPoint global;
    QPoint held(-1, -1);
    const bool there = waitFor([&] {
        // Layouts and fittings already asked for come first (each may ask for another).
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        global = widget->mapToGlobal(at);
        QWidget* under = QApplication::widgetAt(global);
        const bool now = (under == widget || widget->isAncestorOf(under))
            && sameOnServer(geometryOnServer(window), window->geometry(), window->devicePixelRatio());
        const bool still = now && global == held;
        held = now ? global : QPoint(-1, -1);
        return still;
    }, 5000);
    if (!there)
        ADD_FAILURE() << widget->objectName().toStdString() << " is not where a click at " << global.x() << ","
                      << global.y() << " goes";
    // The middle of the logical pixel, so that rounding keeps the point inside the widget.
    const qreal ratio = window->devicePixelRatio();
    const QPoint server(int((global.x() + 0.5) * ratio), int((global.y() + 0.5) * ratio));
    // xdotool's --sync waits for the pointer to leave where it stands, up to 15 s when it
    // already stands on the point (a second click on the same button): move only where it must.
    if (pointerOnServer() != server)
        xdotool({"mousemove", "--sync", QString::number(server.x()), QString::number(server.y())});
    xdotool({"click", "1"});
    QApplication::processEvents();
}

QPoint XDisplay::pointerOnServer()
{
    Process p;
    if (!p.spawn({"xdotool", "getmouselocation", "--shell"}, m_name))
        return QPoint(-1, -1);
    QMap<QString, int> values;
    for (const QString& line : p.lines(5000))
        values[line.section(u'=', 0, 0).trimmed()] = line.section(u'=', 1).trimmed().toInt();
    if (!p.finished() || !values.contains("X") || !values.contains("Y"))
        return QPoint(-1, -1);
    return QPoint(values.value("X"), values.value("Y"));
}

bool waitFor(const std::function<bool()>& ready, int ms)
{
    return QTest::qWaitFor(ready, ms);
}

} // namespace tarok::test
