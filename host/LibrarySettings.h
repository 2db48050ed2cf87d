#pragma once

namespace tarokhost {

// The settings the library reads from the environment when it loads or connects: the
// settings file (TAROK_SETTINGS) and the hosts of the outside services' namespaces
// (TAROK_SOAP_HOST_*). Checked before a command that loads the library opens its database:
// a setting the library would ignore or misread is a UsageFailure naming it, without the
// usage.
void checkLibrarySettings();

// The file a settings variable names, where it names one: the library reads a file it cannot
// open as one without settings, without a word. One it cannot read is a UsageFailure, without
// the usage: "VARIABLE: cannot read FILE: REASON".
void checkSettingsFile(const char* variable);

} // namespace tarokhost
