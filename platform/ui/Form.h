#pragma once
#include <QAction>
#include <QChar>
#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace tarok::ui {

// Modal results; message-box answers are MessageButton flags.
enum ModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
    mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The platform's form: a top-level window owned by another window or by the application
// object, with replaceable event handlers (a descendant may remove and restore one), key
// preview, modal and modeless showing, close-hides and deferred release.
// Every handler runs guarded: what it throws reaches the application's exception handler.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner);
    ~TForm() override;

    using Handler = std::function<void(QObject* sender)>;
    Handler OnCreate;
    Handler OnShow;
    Handler OnDestroy;
    std::function<void(QObject* sender, TCloseAction& action)> OnClose;
    // Key preview: the window sees each key before the focused control. A handler that sets
    // the key to null swallows it.
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    bool KeyPreview = false;
    // Position on the screen's centre whenever shown.
    bool CentreOnScreen = false;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Runs the create handler (the form factory calls it once after construction).
    void DoCreate();
    // Runs the destroy handler once; a descendant whose handler reads its own members calls
    // it first in its destructor.
    void DoDestroy();

    void Show();
    // Shows the window modally and returns its modal result. The show handler's failure
    // leaves to the caller.
    int ShowModal();
    bool isModal() const { return m_loop != nullptr; }
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result);
    // The normal close: asks the close handler what to do (hide by default).
    void Close();
    // Frees the window once the events already queued for it are handled.
    void Release();

    QWidget* ActiveControl() const;
    // Focuses a control; none takes the focus away, so the control it leaves writes what it holds.
    void setActiveControl(QWidget* control);
    // The dialog manager's step to the next control in tab order.
    void SelectNext();

    // A menu entry whose shortcut works anywhere in the window.
    void addShortcutAction(QAction* action);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool previewKey(QWidget* receiver, class QKeyEvent* event);
    void runShowHandler();
    void placeOnScreen();

    QEventLoop* m_loop = nullptr;
    int m_modalResult = 0;
    bool m_destroyed = false;
    bool m_previewing = false;
    QPointer<QWidget> m_focusAtShow;
};

} // namespace tarok::ui
