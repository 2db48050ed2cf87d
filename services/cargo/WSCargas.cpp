#include "services/cargo/WSCargas.h"
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"
#include <QMutex>

namespace {

int g_guard = 0;
QMutex g_mutex;

} // namespace

void registerWSCargas()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard++ > 0)
        return;
    using namespace cargas;
    static std::unique_ptr<soap::PortInfo> port;
    port = soap::registerPort(
        soap::PortDef{u"ICargas"_s, u"{84AE44A1-D31A-3469-0250-07F89224BC94}"_s, u"WSCargas"_s, serviceNs(), u"utf-8"_s,
                      serviceNs() + u"ICargas/%operationName%"_s, dc("ZUR.WebService"), F::on},
        cargasOperations());
    static soap::TypeTable types(u"WSCargas"_s);
    addEnumerations(types);
    addArrays(types);
    addEnvelopeTypes(types);
}

void unregisterWSCargas()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard > 0)
        --g_guard;
}
