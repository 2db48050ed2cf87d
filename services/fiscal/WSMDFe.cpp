#include "services/fiscal/WSMDFe.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/fiscal/Fiscal_p.h"
#include "services/fiscal/WSNFe.h"
#include "services/fiscal/WSCTe.h"
#include <QMutex>

namespace {

int g_guard = 0;
QMutex g_mutex;

} // namespace

void registerWSMDFe()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard++ > 0)
        return;
    // The units it uses register first, as their initializations run first.
    registerWSCargas();
    registerWSNFe();
    registerWSCTe();
    // The descriptors live until the library unloads, as the registries that point at them.
    static fiscal::Registration registration = fiscal::registerMDFe(soap::soapTypeRegistry(), soap::soapPortRegistry());
}

void unregisterWSMDFe()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard > 0)
        --g_guard;
}
