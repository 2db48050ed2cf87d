#include "host/WindowScript.h"
#include "host/InputFile.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/SaveFile.h"
#include <QBuffer>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kPauseMs = 30;

QWidget* activeWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            return w;
    return nullptr;
}

QMessageBox* shownMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

void printBox(QMessageBox* box)
{
    std::printf("message box [%s]: %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
    std::fflush(stdout);
}

int keyOf(const QString& name, Qt::KeyboardModifiers& mods)
{
    mods = Qt::NoModifier;
    QString k = name;
    if (k.startsWith(QLatin1String("Ctrl+"))) {
        mods = Qt::ControlModifier;
        k = k.mid(5);
    }
    static const QHash<QString, int> keys{{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Escape", Qt::Key_Escape},
        {"F3", Qt::Key_F3}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Insert", Qt::Key_Insert},
        {"Delete", Qt::Key_Delete}, {"S", Qt::Key_S}};
    return keys.value(k, 0);
}

// Where a screenshot goes: the relative name as written, in the folder, where the file it
// reaches (followed as the system follows it: through links, ".." of what a folder really
// is) lies inside the folder too. Empty, with why not, for any other.
QString screenshotPath(const QString& folder, const QString& name, QString& whyNot)
{
    whyNot = QStringLiteral("%1 is not a file name inside the screenshots folder").arg(name);
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return {};
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QString path = base + QLatin1Char('/') + name;
    const QString real = tarok::io::realFolderPath(base);
    try {
        const QString reached = tarok::io::reachedFile(path).filePath();
        if (real.isEmpty() || !reached.startsWith(real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/')))
            return {};
    } catch (const tarok::io::SaveError& e) {
        whyNot = QStringLiteral("cannot write %1: %2").arg(path, e.reason());
        return {};
    }
    return path;
}

} // namespace

WindowScript::WindowScript(QStringList steps, QString screenshotDir)
    : m_steps(std::move(steps)), m_screenshots(std::move(screenshotDir))
{
}

QStringList WindowScript::readFile(const QString& path)
{
    QStringList steps;
    for (const QString& line : QString::fromUtf8(tarokhost::readInputFile(path)).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
            steps << t;
    }
    return steps;
}

void WindowScript::run(const std::function<void()>& call)
{
    if (!m_screenshots.isEmpty())
        QDir().mkpath(m_screenshots);
    m_running = true;
    QTimer::singleShot(kPauseMs, [this] { next(); });
    call();
    m_running = false;
}

void WindowScript::next()
{
    if (!m_running)
        return;
    // Each step schedules the next one first: a step that opens a modal window returns only
    // when it closes, and the steps meant for that window run inside its loop.
    QTimer::singleShot(kPauseMs, [this] { next(); });
    if (m_steps.isEmpty()) {
        closeWhatIsOpen();
        return;
    }
    QMessageBox* box = shownMessageBox();
    if (box && !m_steps.first().startsWith(QLatin1String("answer "))) {
        printBox(box);
        std::printf("  (no step answers it: %s)\n", qPrintable(plain(box->buttons().value(0)->text())));
        box->buttons().value(0)->click();
        return;
    }
    // The window the steps are for may not be shown yet.
    if (!activeWindow() && ++m_waits < 200)
        return;
    m_waits = 0;
    step(m_steps.takeFirst());
}

void WindowScript::step(const QString& line)
{
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString arg = line.section(QLatin1Char(' '), 1);
    std::printf("step: %s\n", qPrintable(line));
    std::fflush(stdout);
    QWidget* window = activeWindow();
    // A window shown again after hiding is not made active again by every platform.
    if (window && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    const auto fail = [&](const QString& why) {
        ++m_failures;
        std::printf("  FAILED: %s\n", qPrintable(why));
    };
    const auto named = [&](const QString& name) -> QObject* {
        if (!window)
            return nullptr;
        if (window->objectName() == name)
            return window;
        return window->findChild<QObject*>(name);
    };
    if (verb == QLatin1String("focus")) {
        auto* w = qobject_cast<QWidget*>(named(arg));
        if (!w || !w->isEnabled())
            return fail(QStringLiteral("no enabled control %1 in %2").arg(arg, window ? window->objectName() : QString()));
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll(); // as tabbing into it does: what is typed replaces the text
    } else if (verb == QLatin1String("type")) {
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClicks(w, arg);
        else
            fail(QStringLiteral("nothing has the focus"));
    } else if (verb == QLatin1String("key")) {
        Qt::KeyboardModifiers mods;
        const int key = keyOf(arg, mods);
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (!key || !w)
            return fail(QStringLiteral("unknown key or no window"));
        QTest::keyClick(w, Qt::Key(key), mods);
    } else if (verb == QLatin1String("click")) {
        QObject* o = named(arg);
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->isEnabled())
            b->click();
        else if (auto* a = qobject_cast<QAction*>(o); a && a->isEnabled())
            a->trigger();
        else
            fail(QStringLiteral("no enabled button %1 in %2").arg(arg, window ? window->objectName() : QString()));
    } else if (verb == QLatin1String("answer")) {
        QMessageBox* box = shownMessageBox();
        if (!box)
            return fail(QStringLiteral("no message box is shown"));
        printBox(box);
        for (QAbstractButton* b : box->buttons())
            if (plain(b->text()) == arg) {
                b->click();
                return;
            }
        QStringList offered;
        for (QAbstractButton* b : box->buttons())
            offered << plain(b->text());
        fail(QStringLiteral("the box has no button %1 (it has %2)").arg(arg, offered.join(QStringLiteral(", "))));
        box->buttons().value(0)->click();
    } else if (verb == QLatin1String("screenshot")) {
        if (!window)
            return fail(QStringLiteral("no window to take"));
        QString whyNot;
        const QString path = screenshotPath(m_screenshots, arg, whyNot);
        if (path.isEmpty())
            return fail(whyNot);
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !window->grab().save(&buffer, "PNG"))
            return fail(QStringLiteral("cannot write %1: the picture could not be encoded").arg(path));
        try {
            tarok::io::SaveFile(path, png);
        } catch (const tarok::io::SaveError& e) {
            return fail(QStringLiteral("cannot write %1: %2").arg(path, e.reason()));
        }
        std::printf("  screenshot of %s: %s\n", qPrintable(window->objectName()), qPrintable(path));
    } else {
        fail(QStringLiteral("unknown step"));
    }
    std::fflush(stdout);
}

void WindowScript::closeWhatIsOpen()
{
    if (QMessageBox* box = shownMessageBox()) {
        printBox(box);
        box->buttons().value(0)->click();
    } else if (QWidget* w = activeWindow()) {
        w->close();
    }
}
