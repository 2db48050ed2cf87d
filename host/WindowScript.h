#pragma once
#include "host/ScreenshotOutputs.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// One line of a window script: what to do and to what.
struct ScriptStep {
    int line = 0; // in the script file, from 1
    QString verb;
    QString argument;
    QString text() const { return verb + QLatin1Char(' ') + argument; }
};

// Works the windows the library shows with a file of steps, one a line, as a person would:
//   focus NAME        focus the control of that object name in the active window
//   type TEXT         type the text into the focused control, a key for each character,
//                     whatever the character is
//   key KEY           press a key there (Enter, Tab, Escape, F3, Down, Up, Left, Right, Insert,
//                     Delete, Ctrl+S)
//   click NAME        click the button (or menu entry) of that name
//   answer BUTTON     the message box now shown: press the button of that caption (case and
//                     the mnemonic '&' aside); so also the library's error window
//   screenshot FILE   the active window as a PNG in the screenshots folder, to the file
//                     decided at the script's check (ScreenshotOutputs)
//   # ...             a comment
// A message box and the library's error window are printed when they open.
// Steps run one after the other from the event loop, also inside the modal loops they open;
// a step runs once the one before it has returned or waits in a window it opened, never
// while that one lets pending events run on its way there. A step works only what a clerk
// could reach: focus, click and type refuse a control that is disabled or not visible.
// A step that fails ends the script, and so does a message box shown where the next step is
// no answer: nothing the script did not ask for is confirmed. Then, and after the last step,
// a message box still shown gets the answer Esc gives it (Cancel, No, or its only button),
// and the windows left open are closed without saving: a question their closing asks is
// answered No where the box has a No, else as Esc answers it.
class WindowScript {
public:
    // EACHTURN runs before every step and every turn of the wind-down: what the last step
    // caused is said before the next one runs.
    WindowScript(QList<ScriptStep> steps, tarokhost::ScreenshotOutputs screenshots,
                 std::function<void()> eachTurn = {});

    // The steps of a script file, every line checked before anything runs: an unknown step,
    // a step without its argument or an unknown key is a UsageFailure naming the file and the
    // line. A file that cannot be read throws std::runtime_error.
    static QList<ScriptStep> readFile(const QString& path);
    static QList<ScriptStep> parse(const QString& text, const QString& fileName);

    // Runs `call` (which shows the windows) while the steps work them; once the steps are
    // done or one failed, windows still open are closed so that `call` returns.
    void run(const std::function<void()>& call);
    // The line of the step that failed, or 0.
    int failedLine() const { return m_failedLine; }

    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;
    ~WindowScript();

private:
    enum class Phase { Steps, Answering, Closing };
    class Showings;
    class Running;
    void next();
    bool stepBeforeIsOnItsWay() const;
    void printOpened();
    void step(const ScriptStep& s);
    void fail(const ScriptStep& s, const QString& why);
    void windDown();
    void answer(const ScriptStep& s);
    QList<ScriptStep> m_steps;
    tarokhost::ScreenshotOutputs m_screenshots;
    std::function<void()> m_eachTurn;
    Phase m_phase = Phase::Steps;
    int m_failedLine = 0;
    int m_waits = 0;
    bool m_active = false;
    std::unique_ptr<Showings> m_showings;
    // The showing last counted when each step or wind-down turn still running began, the
    // innermost last: a modal loop it opened runs the steps after it.
    QList<quint64> m_running;
    quint64 m_printed = 0; // the showing of the message box or error window printed last
};
