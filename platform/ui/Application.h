#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

namespace tarok::ui {

// The library's own application object (the host owns the QApplication): the owner root
// of the windows created at start-up, the data module and the price-release windows,
// and the exception handler that guarded window handlers report to.
class Application : public QObject {
public:
    // Made at its first use; never destroyed with the statics (see destroyInstance).
    static Application& instance();
    static bool hasInstance();
    // Frees the application object and what it still owns (at the library's unload).
    static void destroyInstance();

    // The owner of top-level library windows.
    QWidget* ownerWidget();

    // Creates the application's window handle (nothing happens when it exists).
    void CreateHandle();
    bool hasHandle() const;

    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Receives every exception a library window's handler raised, except the silent abort.
    using ExceptionHandler = std::function<void(const std::exception& e)>;
    void setOnException(ExceptionHandler handler);
    const ExceptionHandler& onException() const;

    // Routes an exception that escaped a handler: the silent abort is dropped, anything
    // else goes to the installed handler or, without one, to the default error box.
    // A failure of the handler itself never leaves here: both messages go to a plain box.
    void HandleException(const std::exception& e);

    // Runs one event handler guarded: nothing it throws leaves a Qt event.
    template <class F>
    static void guard(F&& handler)
    {
        try {
            handler();
        } catch (const std::exception& e) {
            instance().HandleException(e);
        } catch (...) {
            instance().handleUnknown();
        }
    }

    // The form factory: creates a window owned by `owner` (the application object when null)
    // and runs its create handlers.
    template <class T, class... Args>
    T* CreateForm(QWidget* owner = nullptr, Args&&... args)
    {
        T* form = new T(owner ? owner : ownerWidget(), std::forward<Args>(args)...);
        form->DoCreate();
        return form;
    }

    // Handles the events already queued (deferred releases included).
    void ProcessMessages();

    // Shows the application's default error box for a message.
    void ShowException(const QString& message);

    // Frees every window and object it still owns (at unload).
    void releaseOwned();

    static QString messageOf(const std::exception& e);

private:
    Application();
    void handleUnknown();
    QPointer<QWidget> m_owner;
    ExceptionHandler m_onException;
    QString m_title = QStringLiteral("TAROK");
};

} // namespace tarok::ui
