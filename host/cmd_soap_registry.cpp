// tarok-host soap-registry: loads the library and prints its SOAP registries as JSON.
#include "host/HostCommand.h"
#include <cstdio>
#include <dlfcn.h>

static const HostCommand soapRegistry("soap-registry", "soap-registry", [](const QStringList& args) {
    if (!args.isEmpty())
        throw UsageFailure{QStringLiteral("takes no arguments")};
    void* library = dlopen(TAROK_LIBRARY_PATH, RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "tarok-host soap-registry: %s\n", dlerror());
        return 1;
    }
    using Dump = const char* (*)();
    auto dump = reinterpret_cast<Dump>(dlsym(library, "TarokHarness_SoapRegistryJson"));
    if (!dump) {
        std::fprintf(stderr, "tarok-host soap-registry: %s\n", dlerror());
        dlclose(library);
        return 1;
    }
    std::fputs(dump(), stdout);
    std::fflush(stdout);
    dlclose(library);
    return 0;
});
