#pragma once
#include <QString>

namespace soap {

// The namespace of an outside service that is named after its host: the
// host comes from the setting TAROK_SOAP_HOST_<service> (environment), read
// when the client registers, so that it equals what the service declares.
// Without the setting the host is "http://<service in lower case>.invalid",
// which no service declares.
QString hostNamespace(QStringView service, QStringView path = {});

} // namespace soap
