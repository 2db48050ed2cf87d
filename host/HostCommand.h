#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// One subcommand of tarok-host. Each command file registers itself with a static
// HostCommand, so adding a command touches only its own file and the source list.
struct HostCommand {
    using Run = std::function<int(const QStringList& args)>;
    HostCommand(const char* name, const char* usage, Run run);

    static const HostCommand* find(const QString& name);
    static QStringList usages();

    const char* name;
    const char* usage;
    Run run;
};

// A bad argument: main prints the message and the usage and exits with 2.
struct UsageFailure {
    QString message;
};
