#pragma once
#include <QString>

namespace tarok::frame {

// Values that belong to a deployment, never to the code: the database role's password
// and the connection's own parameters before the host hands its session over. Read from
// the environment (TAROK_ROLE_PASSWORD, TAROK_DB_PARAMS as NAME=value lines) or from the
// settings file named by TAROK_SETTINGS (group [Database1]: RolePassword, Params).
struct DeploymentSettings {
    QString rolePassword;
    QString connectionParams;
    static DeploymentSettings load();
};

} // namespace tarok::frame
