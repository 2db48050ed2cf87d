#include "platform/soap/RegistryJson.h"
#include "services/cargo/WSCargas.h"
#include <QByteArray>

// Harness entry, not part of the host contract: the SOAP registries as JSON,
// for tarok-host soap-registry. The buffer lives until the library unloads.
extern "C" __attribute__((visibility("default"))) const char* TarokHarness_SoapRegistryJson()
{
    // Until the library's load runs the clients' registrations, do it here; it runs once.
    registerWSCargas();
    static QByteArray json;
    json = soap::registryJson();
    return json.constData();
}
