#pragma once
#include <QString>

// The namespaces of the transport-management service, by role.
namespace cargas {

// The service framework's default namespace; the ports' operations live in it.
QString serviceNs();
// The data-contract namespace of a path, e.g. dc("ZUR.WebService").
QString dc(const char* path);
// The serializer's namespace for arrays of simple types.
QString arraysNs();
// The namespace of the framework's stream messages.
QString messageNs();

} // namespace cargas
