#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Works the windows the library shows with a file of steps, one a line, as a person would:
//   focus NAME        focus the control of that object name in the active window
//   type TEXT         type the text into the focused control
//   key KEY           press a key there (Enter, Tab, Escape, F3, Down, Up, Insert, Delete, Ctrl+S)
//   click NAME        click the button (or menu entry) of that name
//   answer BUTTON     the message box now shown: print it, press the button of that caption
//   screenshot FILE   the active window as a PNG in the screenshots folder
//   # ...             a comment
// A message box no step answers is printed and answered with its first button. Steps run
// one after the other from the event loop, also inside the modal loops they open.
class WindowScript {
public:
    WindowScript(QStringList steps, QString screenshotDir);
    static QStringList readFile(const QString& path); // throws std::runtime_error

    // Runs `call` (which shows the windows) while the steps work them; once the steps are
    // done, windows still open are closed so that `call` returns.
    void run(const std::function<void()>& call);
    int failures() const { return m_failures; }

private:
    void next();
    void step(const QString& line);
    void closeWhatIsOpen();
    QStringList m_steps;
    QString m_screenshots;
    int m_failures = 0;
    int m_waits = 0;
    bool m_running = false;
};
