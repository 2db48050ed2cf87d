/*
 * Fills the settings from the file first and then from the environment, so a variable that is set,
 * even to an empty text, replaces the file's value.
 */
#include "frame/DeploymentSettings.h"
#include <QSettings>

namespace tarok::frame {

DeploymentSettings DeploymentSettings::load()
{
    DeploymentSettings s;
    const QString file = qEnvironmentVariable("TAROK_SETTINGS");
    if (!file.isEmpty()) {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database1"));
        s.rolePassword = ini.value(QStringLiteral("RolePassword")).toString();
        // QSettings reads an INI value with unquoted commas as a list; each item becomes a line of
        // its own.
        s.connectionParams = ini.value(QStringLiteral("Params")).toStringList().join(QStringLiteral("\r\n"));
    }
    if (qEnvironmentVariableIsSet("TAROK_ROLE_PASSWORD"))
        s.rolePassword = qEnvironmentVariable("TAROK_ROLE_PASSWORD");
    if (qEnvironmentVariableIsSet("TAROK_DB_PARAMS"))
        s.connectionParams = qEnvironmentVariable("TAROK_DB_PARAMS");
    return s;
}

} // namespace tarok::frame
