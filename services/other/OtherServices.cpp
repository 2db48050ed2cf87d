#include "services/other/OtherServices.h"
#include "services/other/OtherServices_p.h"
#include <QMutex>

namespace {

QMutex g_mutex;
int g_firstGuard = 0;
int g_lastGuard = 0;

using Register = other::Registration (*)(soap::TypeRegistry&, soap::PortRegistry&);

// The descriptors live until the library unloads, as the registries that point at them.
void run(std::initializer_list<Register> clients)
{
    static std::vector<other::Registration> kept;
    for (Register client : clients)
        kept.push_back(client(soap::soapTypeRegistry(), soap::soapPortRegistry()));
}

} // namespace

void registerOtherServicesFirst()
{
    QMutexLocker lock(&g_mutex);
    if (g_firstGuard++ > 0)
        return;
    run({other::registerSiviraFull, other::registerLeitorCarnes, other::registerSDMCep});
}

void registerOtherServicesLast()
{
    QMutexLocker lock(&g_mutex);
    if (g_lastGuard++ > 0)
        return;
    run({other::registerInvoiceCare, other::registerSDM, other::registerVisiLogRotas, other::registerISMP,
         other::registerWSTransacional, other::registerATMWebSvr});
}

void unregisterOtherServices()
{
    QMutexLocker lock(&g_mutex);
    if (g_firstGuard > 0)
        --g_firstGuard;
    if (g_lastGuard > 0)
        --g_lastGuard;
}
