/*
 * Checks the environment before the library is loaded, the settings file first and the service
 * hosts after it; the first fault found ends the checks as a UsageFailure.
 */
#include "host/LibrarySettings.h"
#include "host/HostCommand.h"
#include "host/InputFile.h"
#include "host/VisibleText.h"
#include "platform/soap/HostNamespace.h"
#include <QProcessEnvironment>
#include <stdexcept>

namespace tarokhost {

namespace {

void checkServiceHosts()
{
    const QString prefix = QLatin1String(soap::kHostSettingPrefix);
    QStringList names = QProcessEnvironment::systemEnvironment().keys().filter(prefix);
    // Sorted, so that with several faulty settings the same one is named on each run.
    names.sort();
    for (const QString& name : names) {
        // The filter above finds the prefix anywhere in a name; only a name that begins with it is
        // a host setting.
        if (!name.startsWith(prefix))
            continue;
        const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
        if (const QString fault = soap::hostSettingFault(value); !fault.isEmpty())
            throw UsageFailure{QStringLiteral("%1=%2: %3; the setting is a scheme and a host, as "
                                              "https://ws.example.com.br")
                                   .arg(name, visibleText(value), fault),
                               false};
    }
}

} // namespace

void checkSettingsFile(const char* variable)
{
    const QString file = qEnvironmentVariable(variable);
    // An unset variable and an empty one both mean that no file is named.
    if (file.isEmpty())
        return;
    try {
        checkInputFile(file);
    } catch (const std::runtime_error& e) {
        throw UsageFailure{QLatin1String(variable) + QStringLiteral(": ") + QString::fromUtf8(e.what()), false};
    }
}

void checkLibrarySettings()
{
    checkSettingsFile("TAROK_SETTINGS");
    checkServiceHosts();
}

} // namespace tarokhost
