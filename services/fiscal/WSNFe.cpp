#include "services/fiscal/WSNFe.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/fiscal/Fiscal_p.h"

#include <QMutex>

namespace {

int g_guard = 0;
QMutex g_mutex;

} // namespace

void registerWSNFe()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard++ > 0)
        return;
    // The units it uses register first, as their initializations run first.
    registerWSCargas();
    // The descriptors live until the library unloads, as the registries that point at them.
    static fiscal::Registration registration = fiscal::registerNFe(soap::soapTypeRegistry(), soap::soapPortRegistry());
}

void unregisterWSNFe()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard > 0)
        --g_guard;
}
