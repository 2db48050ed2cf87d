#pragma once

namespace tarokhost {

// The settings the library reads from the environment when it loads or connects: the
// settings file (TAROK_SETTINGS) and the hosts of the outside services' namespaces
// (TAROK_SOAP_HOST_*). Checked before a command that loads the library opens its database:
// a setting the library would ignore or misread is a UsageFailure naming it, without the
// usage.
void checkLibrarySettings();

} // namespace tarokhost
