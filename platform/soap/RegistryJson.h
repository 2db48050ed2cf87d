#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include <QByteArray>

namespace soap {

// The whole content of both registries as indented JSON: ports with their
// operations and parameter registrations in registration order, then every
// type registration in order.
QByteArray registryJson(const TypeRegistry& types = soapTypeRegistry(),
                        const PortRegistry& ports = soapPortRegistry());

} // namespace soap
