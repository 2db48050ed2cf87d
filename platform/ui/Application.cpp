#include "platform/ui/Application.h"

namespace tarok::ui {

Application::Application() = default;

Application& Application::instance()
{
    static Application app;
    return app;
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

void Application::releaseOwned()
{
    delete m_owner.data();
}

} // namespace tarok::ui
