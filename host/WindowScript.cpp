#include "host/WindowScript.h"
#include "host/CannotWrite.h"
#include "host/HostCommand.h"
#include "host/InputFile.h"
#include "platform/io/SaveFile.h"
#include <QBuffer>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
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

// Whether the step may run: its window is shown and the control it names is enabled there.
bool isReady(const ScriptStep& s)
{
    QWidget* window = activeWindow();
    if (!window)
        return false;
    if (s.verb != QLatin1String("focus") && s.verb != QLatin1String("click"))
        return true;
    QObject* control = controlOf(window, s.argument);
    if (auto* w = qobject_cast<QWidget*>(control))
        return w->isEnabled();
    auto* a = qobject_cast<QAction*>(control);
    return a && a->isEnabled();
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

// The library's error window, shown: it tells a person what went wrong in its memo only.
QWidget* shownErrorWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("F_Erro"))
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

constexpr const char* kKeyNames = "Enter, Tab, Escape, F3, Down, Up, Insert, Delete, S, each also with Ctrl+";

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

WindowScript::WindowScript(QList<ScriptStep> steps, tarokhost::ScreenshotOutputs screenshots,
                           std::function<void()> eachTurn)
    : m_steps(std::move(steps)), m_screenshots(std::move(screenshots)), m_eachTurn(std::move(eachTurn))
{
}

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
    if (m_eachTurn)
        m_eachTurn();
    // Printed once each time it opens, before any step works it.
    QWidget* errorWindow = shownErrorWindow();
    if (errorWindow && !m_errorWindowPrinted)
        printErrorWindow(errorWindow);
    m_errorWindowPrinted = errorWindow != nullptr;
    if (m_phase == Phase::Steps && m_steps.isEmpty())
        m_phase = Phase::Answering;
    if (m_phase != Phase::Steps) {
        windDown();
        return;
    }
    // A box the script does not answer next was not expected where it stands: the script
    // went off its road, and whatever the box asks is left unconfirmed.
    if (QMessageBox* box = shownMessageBox(); box && m_steps.first().verb != QLatin1String("answer")) {
        printBox(box);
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
    QWidget* window = activeWindow();
    // A window shown again after hiding is not made active again by every platform.
    if (window && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    const auto fail = [&](const QString& why) { this->fail(s, why); };
    const auto named = [&](const QString& name) { return controlOf(window, name); };
    if (verb == QLatin1String("focus")) {
        auto* w = qobject_cast<QWidget*>(named(arg));
        if (!w || !w->isEnabled())
            return fail(QStringLiteral("no enabled control %1 in %2").arg(arg, window ? window->objectName() : QString()));
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll(); // as tabbing into it does: what is typed replaces the text
    } else if (verb == QLatin1String("type")) {
        if (QWidget* w = QApplication::focusWidget())
            typeText(w, arg);
        else
            fail(QStringLiteral("nothing has the focus"));
    } else if (verb == QLatin1String("key")) {
        Qt::KeyboardModifiers mods;
        const int key = keyOf(arg, mods);
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (!key || !w)
            return fail(QStringLiteral("no window to press %1 in").arg(arg));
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
// well; it was printed when it opened.
void WindowScript::answer(const ScriptStep& s)
{
    QList<QAbstractButton*> buttons;
    QString what = QStringLiteral("the box");
    if (QMessageBox* box = shownMessageBox()) {
        printBox(box);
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
    if (QMessageBox* box = shownMessageBox()) {
        printBox(box);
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
