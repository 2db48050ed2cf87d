#pragma once
#include <QString>

namespace soap {

// The namespace of an outside service that is named after its host: the
// host comes from the setting TAROK_SOAP_HOST_<service> (environment), read
// when the client registers, so that it equals what the service declares.
// Without the setting the host is "http://<service in lower case>.invalid",
// which no service declares; so is it with a setting that is no scheme and
// host (hostSettingFault), rather than a namespace that a path would lengthen.
QString hostNamespace(QStringView service, QStringView path = {});

// The settings' names: this prefix and the service in upper case.
inline constexpr char kHostSettingPrefix[] = "TAROK_SOAP_HOST_";

// Why a setting's value is not a scheme and a host as a service declares them
// ("https://ws.example.com.br", a port after the host, one slash at the end),
// or an empty text when it is one. An empty value is no setting.
QString hostSettingFault(QStringView value);

} // namespace soap
