#include "platform/soap/HostNamespace.h"
#include <QByteArray>

namespace soap {

QString hostNamespace(QStringView service, QStringView path)
{
    const QByteArray key = "TAROK_SOAP_HOST_" + service.toString().toUpper().toLatin1();
    QString host = qEnvironmentVariable(key.constData());
    // The path supplies any slash after the host.
    while (host.endsWith(u'/'))
        host.chop(1);
    if (host.isEmpty())
        host = QStringLiteral("http://") + service.toString().toLower() + QStringLiteral(".invalid");
    return host + path.toString();
}

} // namespace soap
