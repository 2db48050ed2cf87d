// tarok-host init-db DIR: a fresh stand-in TAROK database with sample data.
#include "host/HostCommand.h"
#include "host/OutputFolder.h"
#include "host/StandardOutput.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <cstdio>

static int initDb(const QStringList& args)
{
    // Read as the other commands read theirs: a --help after DIR is no second directory, and
    // a mistyped option makes no folder of its name.
    QStringList dirs;
    for (ArgumentReader r(args); !r.atEnd();) {
        r.next();
        dirs << r.positional();
    }
    if (dirs.size() != 1)
        throw UsageFailure{QStringLiteral("expected one directory")};
    const QString dir = dirs.first();
    if (QDir(dir).exists() && !QDir(dir).isEmpty())
        throw UsageFailure{QStringLiteral("%1 is not empty").arg(dir)};
    // Only the folder asked for is made, never the ones before it; one that cannot be made is
    // refused as every command's folder is.
    tarokhost::checkFolderCanBeMade(dir);
    tarokdb::createDatabase(dir);
    tarokhost::noteCommitted(QStringLiteral("the database was created in %1").arg(dir));
    std::printf("created the stand-in TAROK database in %s\n", qPrintable(QDir(dir).absolutePath()));
    return 0;
}

static const HostCommand command("init-db", "init-db DIR", initDb);
