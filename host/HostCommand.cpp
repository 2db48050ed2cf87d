/*
 * Keeps a list of commands that enter themselves on construction, and serves lookup by name, the
 * usage lines and the check of the --db folder.
 */
#include "host/HostCommand.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <QFileInfo>
#include <vector>

static std::vector<const HostCommand*>& registry()
{
    // Made on first use, so a static command in any file can register during static
    // initialization.
    static std::vector<const HostCommand*> commands;
    return commands;
}

HostCommand::HostCommand(const char* name, const char* usage, Run run)
    : name(name), usage(usage), run(std::move(run))
{
    // Only the address is kept, so a command must stay alive and in place.
    registry().push_back(this);
}

const HostCommand* HostCommand::find(const QString& name)
{
    for (const HostCommand* c : registry())
        if (name == QLatin1String(c->name))
            return c;
    return nullptr;
}

QStringList HostCommand::usages()
{
    QStringList lines;
    for (const HostCommand* c : registry())
        lines << QStringLiteral("  tarok-host %1").arg(QLatin1String(c->usage));
    // Registration order across files is not fixed; sorting makes the output steady.
    lines.sort();
    return lines;
}

void checkDatabaseOption(const QString& dir)
{
    // Tested first, as QDir takes an empty name for the current folder.
    if (dir.isEmpty())
        throw UsageFailure{QStringLiteral("--db DIR is required")};
    if (!QFileInfo::exists(QDir(dir).filePath(QLatin1String(tarokdb::kMainFile))))
        throw UsageFailure{QStringLiteral("no stand-in database in %1 (run init-db first)").arg(dir)};
}
