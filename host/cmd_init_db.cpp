// tarok-host init-db DIR: a fresh stand-in TAROK database with sample data.
#include "host/HostCommand.h"
#include "host/OutputFolder.h"
#include "host/StandardOutput.h"
#include "platform/db/DatabaseError.h"
#include "platform/io/StagedFolder.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

[[noreturn]] void cannotCreate(const QString& what, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot create %1 (%2)").arg(what, reason).toStdString());
}

// The database's files are made aside and put in DIR together: a full disk, a file-size limit
// or a signal leaves DIR as it was (not there, or empty), never a part of a database that
// later commands would take for a broken one.
void createDatabaseWhole(const QString& dir)
{
    const QString inDir = QStringLiteral("a database in ") + dir;
    std::optional<tarok::io::StagedFolder> aside;
    try {
        aside.emplace(dir);
    } catch (const tarok::io::SaveError& e) {
        // Only the folder is made: where it cannot be, DIR is what could not be created.
        cannotCreate(QDir(dir).exists() ? inDir : QStringLiteral("the directory ") + dir, e.reason());
    }
    try {
        tarokdb::createDatabase(aside->path());
        aside->publish(tarokdb::kMainFile);
    } catch (const tarok::db::DatabaseError& e) {
        // The driver's words: the message itself names the folder aside, not DIR.
        cannotCreate(inDir, e.driverMessage().isEmpty() ? e.message() : e.driverMessage());
    } catch (const tarok::io::SaveError& e) {
        cannotCreate(inDir, e.reason());
    }
}

int initDb(const QStringList& args)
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
    tarokhost::checkOutputFolder(dir);
    createDatabaseWhole(dir);
    tarokhost::noteCommitted(QStringLiteral("the database was created in %1").arg(dir));
    std::printf("created the stand-in TAROK database in %s\n", qPrintable(QDir(dir).absolutePath()));
    return 0;
}

const HostCommand command("init-db", "init-db DIR", initDb);

} // namespace
