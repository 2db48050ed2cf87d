// tarok-host init-db DIR: a fresh stand-in TAROK database with sample data.
#include "host/CannotWrite.h"
#include "host/HostCommand.h"
#include "host/OutputFolder.h"
#include "host/StandardOutput.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqliteNative.h"
#include "platform/io/StagedFolder.h"
#include "platform/io/StagingFiles.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

[[noreturn]] void cannotCreate(const QString& what, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot create %1 (%2)").arg(what, reason).toStdString());
}

// A database file that could not be written, named as it is to be in DIR: the folder it was
// written in aside is gone with it. A full disk keeps SQLite's own words ("database or disk is
// full"); any other fault of a write ("disk I/O error" at the file-size limit) names no file.
std::optional<QString> failedWriteIn(const QString& dir)
{
    const std::optional<tarok::db::sqlite::FailedWrite> failed = tarok::db::sqlite::takeFailedWrite();
    if (!failed || failed->error == ENOSPC)
        return std::nullopt;
    return tarokhost::cannotWrite(QDir(dir).filePath(QFileInfo(failed->file).fileName()),
                                  QString::fromLocal8Bit(std::strerror(failed->error)));
}

// The database's files are made aside and put in DIR in one step, with the line that says so:
// a full disk, a file-size limit, a signal or a kill leaves DIR as it was (not there, or
// empty), or whole, never a part of a database that later commands would take for a broken one.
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
    tarok::db::sqlite::watchFailedWrites();
    try {
        tarokdb::createDatabase(aside->path());
        // A signal waits for the database in place and its line: one sent before ends the
        // command with DIR as it was.
        const tarok::io::StagingSignalsHeld held;
        aside->publish(tarokdb::kMainFile);
        tarokhost::noteCommitted(QStringLiteral("the database was created in %1").arg(dir));
        std::printf("created the stand-in TAROK database in %s\n", qPrintable(QDir(dir).absolutePath()));
        std::fflush(stdout);
    } catch (const tarok::db::DatabaseError& e) {
        if (const std::optional<QString> failed = failedWriteIn(dir))
            throw std::runtime_error(failed->toStdString());
        // The driver's words: the message itself names the folder aside, not DIR.
        cannotCreate(inDir, e.driverMessage().isEmpty() ? e.message() : e.driverMessage());
    } catch (const tarok::io::SaveError& e) {
        cannotCreate(inDir, e.reason());
    }
}

// A folder holding only hidden files is not empty: they would be lost with it.
bool holdsFiles(const QString& dir)
{
    return !QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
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
    if (QDir(dir).exists() && holdsFiles(dir))
        throw UsageFailure{QStringLiteral("%1 is not empty").arg(dir)};
    // Only the folder asked for is made, never the ones before it; one that cannot be made is
    // refused as every command's folder is.
    tarokhost::checkOutputFolder(dir);
    createDatabaseWhole(dir);
    return 0;
}

const HostCommand command("init-db", "init-db DIR", initDb);

} // namespace
