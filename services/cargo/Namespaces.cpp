/*
 * Supplies the service's namespace URIs, three as fixed strings and one built from a dotted
 * contract path.
 */
#include "services/cargo/Namespaces.h"

namespace cargas {

QString serviceNs() { return QStringLiteral("http://tempuri.org/"); }

QString dc(const char* path)
{
    // The path is read as Latin-1 up to its terminating zero.
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QLatin1String(path);
}

QString arraysNs() { return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"); }

QString messageNs() { return QStringLiteral("http://schemas.microsoft.com/Message"); }

} // namespace cargas
