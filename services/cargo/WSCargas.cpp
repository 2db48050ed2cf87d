#include "services/cargo/WSCargas.h"
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"
#include <QMutex>

namespace {

int g_guard = 0;
QMutex g_mutex;

} // namespace

namespace cargas {

Registration registerCargas(soap::TypeRegistry& typeRegistry, soap::PortRegistry& portRegistry)
{
    Registration r;
    r.port = soap::registerPort(
        soap::PortDef{u"ICargas"_s, u"{84AE44A1-D31A-3469-0250-07F89224BC94}"_s, u"WSCargas"_s, serviceNs(), u"utf-8"_s,
                      serviceNs() + u"ICargas/%operationName%"_s, dc("ZUR.WebService"), F::on},
        cargasOperations(), portRegistry);
    r.types = std::make_unique<soap::TypeTable>(u"WSCargas"_s, typeRegistry);
    addEnumerations(*r.types);
    addArrays(*r.types);
    addEnvelopeTypes(*r.types);
    // The value types refer to one another in cycles; element types resolve by
    // name when first used, so their order here is free.
    addPartyFleetTypes(*r.types);
    addLoadOperationTypes(*r.types);
    addFiscalDocumentTypes(*r.types);
    addShippingTypes(*r.types);
    addCargaIntegracaoTypes(*r.types);
    addProductFreightTypes(*r.types);
    addPersonCompanyTypes(*r.types);
    addServiceCTeTypes(*r.types);
    addOrderProtocolTypes(*r.types);
    return r;
}

} // namespace cargas

void registerWSCargas()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard++ > 0)
        return;
    // The descriptors live until the library unloads, as the registries that point at them.
    static cargas::Registration registration =
        cargas::registerCargas(soap::soapTypeRegistry(), soap::soapPortRegistry());
}

void unregisterWSCargas()
{
    QMutexLocker lock(&g_mutex);
    if (g_guard > 0)
        --g_guard;
}
