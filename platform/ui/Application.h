#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

namespace tarok::ui {

// The library's own application object (the host owns the QApplication): the owner root
// of the windows created at start-up, the data module and the price-release windows,
// and the exception handler that guarded window handlers report to.
class Application : public QObject {
public:
    static Application& instance();

    // The owner of top-level library windows.
    QWidget* ownerWidget();

    // Creates the application's window handle (nothing happens when it exists).
    void CreateHandle();
    bool hasHandle() const;

    // Receives every exception a library window's handler raised, except the silent abort.
    using ExceptionHandler = std::function<void(const std::exception& e)>;
    void setOnException(ExceptionHandler handler);
    const ExceptionHandler& onException() const;

    // Frees every window it still owns (at unload).
    void releaseOwned();

private:
    Application();
    QPointer<QWidget> m_owner;
    ExceptionHandler m_onException;
};

} // namespace tarok::ui
