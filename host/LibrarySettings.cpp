#include "host/LibrarySettings.h"
#include "host/HostCommand.h"
#include "host/InputFile.h"
#include "platform/soap/HostNamespace.h"
#include <QProcessEnvironment>
#include <stdexcept>

namespace tarokhost {

namespace {

// The library reads a settings file it cannot open as one without settings, without a word.
void checkSettingsFile()
{
    const QString file = qEnvironmentVariable("TAROK_SETTINGS");
    if (file.isEmpty())
        return;
    try {
        checkInputFile(file);
    } catch (const std::runtime_error& e) {
        throw UsageFailure{QStringLiteral("TAROK_SETTINGS: ") + QString::fromUtf8(e.what()), false};
    }
}

void checkServiceHosts()
{
    const QString prefix = QLatin1String(soap::kHostSettingPrefix);
    QStringList names = QProcessEnvironment::systemEnvironment().keys().filter(prefix);
    names.sort();
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
        if (const QString fault = soap::hostSettingFault(value); !fault.isEmpty())
            throw UsageFailure{QStringLiteral("%1=%2: %3; the setting is a scheme and a host, as "
                                              "https://ws.example.com.br")
                                   .arg(name, value, fault),
                               false};
    }
}

} // namespace

void checkLibrarySettings()
{
    checkSettingsFile();
    checkServiceHosts();
}

} // namespace tarokhost
