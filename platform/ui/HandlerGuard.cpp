#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Abort.h"
#include <QDebug>

namespace tarok::ui {

bool runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        if (const auto& report = Application::instance().onException())
            report(e);
        else
            qWarning("%s", e.what());
    }
    return false;
}

} // namespace tarok::ui
