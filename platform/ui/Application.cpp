#include "platform/ui/Application.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace tarok::ui {

namespace {
// Not a static object: statics are destroyed in an order the host's end decides (an exit()
// while windows are open, the QApplication gone first), and what the application object owns
// refers to other statics. It goes when the library frees it (destroyInstance), else with the
// process.
Application* theInstance = nullptr;
} // namespace

Application::Application() = default;

Application& Application::instance()
{
    if (!theInstance)
        theInstance = new Application;
    return *theInstance;
}

bool Application::hasInstance()
{
    return theInstance != nullptr;
}

void Application::destroyInstance()
{
    delete std::exchange(theInstance, nullptr);
}

QWidget* Application::ownerWidget()
{
    CreateHandle();
    return m_owner;
}

void Application::CreateHandle()
{
    if (!m_owner) {
        m_owner = new QWidget; // never shown: the parent of the library's top-level windows
        m_owner->setObjectName(QStringLiteral("Application"));
    }
}

bool Application::hasHandle() const
{
    return !m_owner.isNull();
}

void Application::setOnException(ExceptionHandler handler)
{
    m_onException = std::move(handler);
}

const Application::ExceptionHandler& Application::onException() const
{
    return m_onException;
}

QString Application::messageOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

void Application::HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    if (!m_onException) {
        ShowException(messageOf(e));
        return;
    }
    // The handler may fail too (its own query, a broken connection); the host process must
    // survive that, so the user sees what went wrong first and what failed reporting it.
    QString failure;
    try {
        m_onException(e);
        return;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& inner) {
        failure = messageOf(inner);
    } catch (...) {
        failure = QStringLiteral("Unknown exception");
    }
    ShowException(messageOf(e) + QStringLiteral("\n\n") + failure);
}

void Application::handleUnknown()
{
    struct Unknown : std::exception {
        const char* what() const noexcept override { return "Unknown exception"; }
    } unknown;
    HandleException(unknown);
}

void Application::ShowException(const QString& message)
{
    tarok::ui::MessageBox(message, m_title, MB_OK | MB_ICONSTOP);
}

void Application::ProcessMessages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::releaseOwned()
{
    // Before the library's statics go: what it owns may still use them in its destructor.
    delete m_owner.data();
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
}

} // namespace tarok::ui
