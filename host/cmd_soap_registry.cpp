// tarok-host soap-registry: loads the library and prints its SOAP registries as JSON.
#include "host/HostCommand.h"
#include "host/LibraryLoader.h"
#include "host/LibrarySettings.h"
#include <cstdio>

static const HostCommand soapRegistry("soap-registry", "soap-registry", [](const QStringList& args) {
    if (!args.isEmpty())
        throw UsageFailure{QStringLiteral("takes no arguments")};
    tarokhost::checkLibrarySettings();
    LibraryLoader library; // LibExit, then unload, as the host does
    using Dump = const char* (*)();
    std::fputs(reinterpret_cast<Dump>(library.symbol("TarokHarness_SoapRegistryJson"))(), stdout);
    std::fflush(stdout);
    return 0;
});
