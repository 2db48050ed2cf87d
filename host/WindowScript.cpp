#include "host/WindowScript.h"
#include "host/CannotWrite.h"
#include "host/HostCommand.h"
#include "host/InputFile.h"
#include "platform/io/SaveFile.h"
#include <QBuffer>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kPauseMs = 30;
// How many pauses a step waits for its window, and for the control it names to be in it and
// enabled (some seconds): a window that lets pending events run while it is made, as the
// library's windows do on creation, is not there yet when the step's time comes on a busy
// machine.
constexpr int kWaitPauses = 200;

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

// The control of that name that WINDOW holds itself: one of a window it owns, made and not yet
// shown, is none of its controls.
QObject* controlOf(QWidget* window, const QString& name)
{
    if (!window)
        return nullptr;
    if (window->objectName() == name)
        return window;
    for (QObject* o : window->findChildren<QObject*>(name)) {
        QObject* holder = o;
        while (holder && !holder->isWidgetType())
            holder = holder->parent();
        if (holder && static_cast<QWidget*>(holder)->window() == window)
            return o;
    }
    return nullptr;
}

// Whether a clerk could reach the control: it is enabled and shown, in a window shown. A
// widget counts as visible only with its window and every parent between them shown; an
// action (a menu entry) is reached by its shortcut while it is not hidden.
bool isEnabled(const QObject* control)
{
    if (auto* w = qobject_cast<const QWidget*>(control))
        return w->isEnabled();
    auto* a = qobject_cast<const QAction*>(control);
    return a && a->isEnabled();
}

bool isVisible(const QObject* control)
{
    if (auto* w = qobject_cast<const QWidget*>(control))
        return w->isVisible();
    auto* a = qobject_cast<const QAction*>(control);
    return a && a->isVisible();
}

// Why a clerk could not reach the control NAME of WINDOW, or empty when one could.
QString unreachable(const QObject* control, const QString& name, const QWidget* window)
{
    const QString in = window ? window->objectName() : QString();
    if (control && !isVisible(control))
        return QStringLiteral("no visible control %1 in %2").arg(name, in);
    if (!control || !isEnabled(control))
        return QStringLiteral("no enabled control %1 in %2").arg(name, in);
    return {};
}

// Whether the step may run: its window is shown and the control it names is enabled and
// visible there.
bool isReady(const ScriptStep& s)
{
    QWidget* window = activeWindow();
    if (!window)
        return false;
    if (s.verb != QLatin1String("focus") && s.verb != QLatin1String("click"))
        return true;
    return unreachable(controlOf(window, s.argument), s.argument, window).isEmpty();
}

// The library's error window: it tells a person what went wrong in its memo only.
bool isErrorWindow(const QWidget* w)
{
    return w->objectName() == QLatin1String("F_Erro");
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

QWidget* shownErrorWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && isErrorWindow(w))
            return w;
    return nullptr;
}

void printErrorWindow(QWidget* window)
{
    const auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    std::printf("error window [%s]: %s\n", qPrintable(window->windowTitle()),
                qPrintable(memo ? memo->toPlainText() : QString()));
    std::fflush(stdout);
}

// The key a character's press reports, as a keyboard reports it: the character in upper case
// (Qt numbers its keys so, Key_A for "a", Key_Ccedilla for "ç"), the key of its name for the
// few characters that have one, and no key for other control characters.
Qt::Key keyOfCharacter(char32_t c)
{
    switch (c) {
    case U'\t': return Qt::Key_Tab;
    case U'\r':
    case U'\n': return Qt::Key_Return;
    case U'\b': return Qt::Key_Backspace;
    case 0x1b: return Qt::Key_Escape;
    case 0x7f: return Qt::Key_Delete;
    default: break;
    }
    if (QChar::category(c) == QChar::Other_Control)
        return Qt::Key_unknown;
    return Qt::Key(QChar::toUpper(c));
}

// Types TEXT into W a character at a time, each a press and a release carrying it, whatever it
// is: an accented letter, a fullwidth digit, a narrow no-break space, one beyond the first
// plane (its two halves in one event). QTest's own typing takes Latin-1 only and aborts on
// the rest.
void typeText(QWidget* w, const QString& text)
{
    QPointer<QWidget> target(w);
    for (qsizetype i = 0; i < text.size() && target;) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Click, target, keyOfCharacter(character.toUcs4().value(0)), character, Qt::NoModifier);
        i += length;
    }
}

constexpr const char* kKeyNames = "Enter, Tab, Escape, F3, Down, Up, Left, Right, Insert, Delete, S, each also with Ctrl+";

int keyOf(const QString& name, Qt::KeyboardModifiers& mods)
{
    mods = Qt::NoModifier;
    QString k = name;
    if (k.startsWith(QLatin1String("Ctrl+"))) {
        mods = Qt::ControlModifier;
        k = k.mid(5);
    }
    static const QHash<QString, int> keys{{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Escape", Qt::Key_Escape},
        {"F3", Qt::Key_F3}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Insert", Qt::Key_Insert},
        {"Delete", Qt::Key_Delete}, {"S", Qt::Key_S}};
    return keys.value(k, 0);
}

// The steps a script may hold, with what each needs after it.
struct Verb {
    const char* name;
    const char* argument;
};
constexpr Verb kVerbs[] = {{"focus", "the name of a control"}, {"type", "the text to type"}, {"key", "a key"},
                           {"click", "the name of a button"}, {"answer", "the caption of a button"},
                           {"screenshot", "a file name"}};

const Verb* verbOf(const QString& name)
{
    for (const Verb& v : kVerbs)
        if (name == QLatin1String(v.name))
            return &v;
    return nullptr;
}

// What Esc answers the box: its escape button (the message service sets Cancel, No or OK);
// without one, a box of a single button, as the box itself takes Esc.
QAbstractButton* escapeButtonOf(QMessageBox* box)
{
    if (QAbstractButton* b = box->escapeButton())
        return b;
    return box->buttons().size() == 1 ? box->buttons().first() : nullptr;
}

// The answer that lets a window close without saving: No where the box has one.
QAbstractButton* noButtonOf(QMessageBox* box)
{
    for (QAbstractButton* b : box->buttons())
        if (b->objectName() == QLatin1String("No"))
            return b;
    return escapeButtonOf(box);
}

} // namespace

// Numbers each showing of a window, in the order they come: a window shown after a step
// began is one that step opened.
class WindowScript::Showings : public QObject {
public:
    Showings() { qApp->installEventFilter(this); }
    ~Showings() override { qApp->removeEventFilter(this); }

    quint64 count() const { return m_count; }
    // The number of the window's last showing; 0 for one not shown while the script ran.
    quint64 of(const QWidget* window) const { return m_shown.value(window); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_shown.insert(watched, ++m_count);
        return false;
    }

private:
    quint64 m_count = 0;
    QHash<const QObject*, quint64> m_shown;
};

// A step or a wind-down turn, from its start to its return.
class WindowScript::Running {
public:
    explicit Running(WindowScript& script) : m_script(script) { script.m_running.append(script.m_showings->count()); }
    ~Running() { m_script.m_running.removeLast(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    WindowScript& m_script;
};

WindowScript::WindowScript(QList<ScriptStep> steps, tarokhost::ScreenshotOutputs screenshots,
                           std::function<void()> eachTurn)
    : m_steps(std::move(steps)), m_screenshots(std::move(screenshots)), m_eachTurn(std::move(eachTurn)),
      m_showings(std::make_unique<Showings>())
{
}

WindowScript::~WindowScript() = default;

QList<ScriptStep> WindowScript::readFile(const QString& path)
{
    return parse(QString::fromUtf8(tarokhost::readInputFile(path)), path);
}

QList<ScriptStep> WindowScript::parse(const QString& text, const QString& fileName)
{
    QList<ScriptStep> steps;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        const ScriptStep s{int(i + 1), t.section(QLatin1Char(' '), 0, 0), t.section(QLatin1Char(' '), 1)};
        const QString where = QStringLiteral("%1, line %2: ").arg(fileName).arg(s.line);
        const Verb* verb = verbOf(s.verb);
        if (!verb)
            throw UsageFailure{where + QStringLiteral("unknown step '%1' (a step is focus, type, key, click, answer or "
                                                      "screenshot)").arg(t)};
        if (s.argument.isEmpty())
            throw UsageFailure{where + QStringLiteral("%1 needs %2").arg(s.verb, QLatin1String(verb->argument))};
        Qt::KeyboardModifiers mods;
        if (s.verb == QLatin1String("key") && !keyOf(s.argument, mods))
            throw UsageFailure{where + QStringLiteral("unknown key '%1' (the keys: %2)").arg(s.argument, QLatin1String(kKeyNames))};
        steps << s;
    }
    return steps;
}

void WindowScript::run(const std::function<void()>& call)
{
    m_active = true;
    QTimer::singleShot(kPauseMs, [this] { next(); });
    call();
    m_active = false;
}

// A step that lets pending events run before the window it opens is shown (as the library's
// windows do while they are made) or after it closed is still on its way: the window shown
// meanwhile is the one it came from, whose controls may bear the names the next step wants.
bool WindowScript::stepBeforeIsOnItsWay() const
{
    if (m_running.isEmpty())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || m_showings->of(modal) <= m_running.last();
}

// Each message box and error window once each time it opens, oldest first, before any step
// works it: the run tells what was asked and why the steps after it fail.
void WindowScript::printOpened()
{
    QList<QWidget*> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || isErrorWindow(w)) && m_showings->of(w) > m_printed)
            opened << w;
    std::sort(opened.begin(), opened.end(),
              [this](const QWidget* a, const QWidget* b) { return m_showings->of(a) < m_showings->of(b); });
    for (QWidget* w : opened) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            printBox(box);
        else
            printErrorWindow(w);
        m_printed = m_showings->of(w);
    }
}

void WindowScript::next()
{
    if (!m_active)
        return;
    // Each step schedules the next one first: a step that opens a modal window returns only
    // when it closes, and the steps meant for that window run inside its loop.
    QTimer::singleShot(kPauseMs, [this] { next(); });
    if (m_eachTurn)
        m_eachTurn();
    printOpened();
    // Not counted as waiting: the step before is working, and returns or opens its window.
    if (stepBeforeIsOnItsWay())
        return;
    if (m_phase == Phase::Steps && m_steps.isEmpty())
        m_phase = Phase::Answering;
    if (m_phase != Phase::Steps) {
        windDown();
        return;
    }
    // A box the script does not answer next was not expected where it stands: the script
    // went off its road, and whatever the box asks is left unconfirmed.
    if (shownMessageBox() && m_steps.first().verb != QLatin1String("answer")) {
        return fail(m_steps.first(), QStringLiteral("a message box is shown, and line %1 (%2) is no answer to it")
                                         .arg(m_steps.first().line).arg(m_steps.first().text()));
    }
    // The window the step is for may not be shown yet, nor its control enabled: it waits, as a
    // person does, and fails only then.
    if (!isReady(m_steps.first()) && ++m_waits < kWaitPauses)
        return;
    m_waits = 0;
    step(m_steps.takeFirst());
}

void WindowScript::fail(const ScriptStep& s, const QString& why)
{
    m_failedLine = s.line;
    m_phase = Phase::Answering;
    std::printf("  FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
}

void WindowScript::step(const ScriptStep& s)
{
    const QString& verb = s.verb;
    const QString& arg = s.argument;
    std::printf("step: %s\n", qPrintable(s.text()));
    std::fflush(stdout);
    const Running running(*this);
    QWidget* window = activeWindow();
    // A window shown again after hiding is not made active again by every platform.
    if (window && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    const auto fail = [&](const QString& why) { this->fail(s, why); };
    const auto named = [&](const QString& name) { return controlOf(window, name); };
    if (verb == QLatin1String("focus")) {
        QObject* control = named(arg);
        auto* w = qobject_cast<QWidget*>(control);
        if (const QString why = unreachable(w ? control : nullptr, arg, window); !why.isEmpty())
            return fail(why);
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll(); // as tabbing into it does: what is typed replaces the text
    } else if (verb == QLatin1String("type")) {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return fail(QStringLiteral("nothing has the focus"));
        // The focus left on a control hidden since (a panel a later choice hid) is no place
        // a clerk could type into.
        if (const QString why = unreachable(w, w->objectName(), w->window()); !why.isEmpty())
            return fail(why);
        typeText(w, arg);
    } else if (verb == QLatin1String("key")) {
        Qt::KeyboardModifiers mods;
        const int key = keyOf(arg, mods);
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (!key || !w)
            return fail(QStringLiteral("no window to press %1 in").arg(arg));
        QTest::keyClick(w, Qt::Key(key), mods);
    } else if (verb == QLatin1String("click")) {
        QObject* o = named(arg);
        auto* b = qobject_cast<QAbstractButton*>(o);
        auto* a = qobject_cast<QAction*>(o);
        if (const QString why = unreachable(b || a ? o : nullptr, arg, window); !why.isEmpty())
            return fail(why);
        if (b)
            b->click();
        else
            a->trigger();
    } else if (verb == QLatin1String("answer")) {
        answer(s);
    } else if (verb == QLatin1String("screenshot")) {
        if (!window)
            return fail(QStringLiteral("no window to take"));
        QString whyNot;
        std::optional<tarok::io::OutputFile> file = m_screenshots.take(s.line, whyNot);
        if (!file)
            return fail(whyNot);
        const QString path = file->name();
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !window->grab().save(&buffer, "PNG"))
            return fail(tarokhost::cannotWrite(path, QStringLiteral("the picture could not be encoded")));
        try {
            tarok::io::StagedFile(std::move(*file), png).publish();
        } catch (const tarok::io::SaveError& e) {
            return fail(tarokhost::cannotWrite(path, e.reason()));
        }
        std::printf("  screenshot of %s: %s\n", qPrintable(window->objectName()), qPrintable(path));
    }
    std::fflush(stdout);
}

// A message box, or else the library's error window, which a person answers by its button as
// well; each was printed when it opened.
void WindowScript::answer(const ScriptStep& s)
{
    QList<QAbstractButton*> buttons;
    QString what = QStringLiteral("the box");
    if (QMessageBox* box = shownMessageBox()) {
        buttons = box->buttons();
    } else if (QWidget* errorWindow = shownErrorWindow()) {
        buttons = errorWindow->findChildren<QAbstractButton*>();
        what = QStringLiteral("the error window");
    } else {
        return fail(s, QStringLiteral("no message box or error window is shown"));
    }
    for (QAbstractButton* b : buttons)
        if (plain(b->text()).compare(plain(s.argument), Qt::CaseInsensitive) == 0) {
            b->click();
            return;
        }
    QStringList offered;
    for (QAbstractButton* b : buttons)
        offered << plain(b->text());
    fail(s, QStringLiteral("%1 has no button %2 (it has %3)").arg(what, s.argument, offered.join(QStringLiteral(", "))));
}

void WindowScript::windDown()
{
    const Running running(*this);
    if (QMessageBox* box = shownMessageBox()) {
        QAbstractButton* answer = m_phase == Phase::Closing ? noButtonOf(box) : escapeButtonOf(box);
        const char* why = m_phase == Phase::Closing ? "closing without saving" : "as Esc answers";
        if (!answer) {
            std::printf("  (no step answers it: closed unanswered, as it has no Cancel, No or OK)\n");
            std::fflush(stdout);
            box->reject();
            return;
        }
        std::printf("  (no step answers it: %s, %s)\n", qPrintable(plain(answer->text())), why);
        std::fflush(stdout);
        answer->click();
    } else if (QWidget* w = activeWindow()) {
        m_phase = Phase::Closing;
        w->close();
    }
}
