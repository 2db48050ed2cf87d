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
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>
#include <stdexcept>

namespace {

[[noreturn]] void cannotCreate(const QString& what, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot create %1 (%2)").arg(what, reason).toStdString());
}

// What kept DIR from taking the database. A file of the staging folder that another program holds
// open goes once it is closed, and the staging folder left with it is init-db's to take over.
QString reasonOf(const tarok::io::SaveError& e)
{
    if (dynamic_cast<const tarok::io::StagedFolder::HeldOpen*>(&e))
        return e.reason() + QStringLiteral("; run init-db again once it is closed");
    return e.reason();
}

// A database file that could not be written, named as it is to be in DIR: the staging folder it
// was written in is gone with it. A full disk keeps SQLite's own words ("database or disk is
// full"); any other fault of a write ("disk I/O error" at the file-size limit) names no file.
std::optional<QString> failedWriteIn(const QString& dir)
{
    const std::optional<tarok::db::sqlite::FailedWrite> failed = tarok::db::sqlite::takeFailedWrite();
    if (!failed || failed->error == ENOSPC)
        return std::nullopt;
    return tarokhost::cannotWrite(QDir(dir).filePath(QFileInfo(failed->file).fileName()),
                                  QString::fromLocal8Bit(std::strerror(failed->error)));
}

// The database's files in the order they are put in DIR: the schemas', then the main file, whose
// presence every command takes for a whole database.
std::vector<QByteArray> databaseFileNames()
{
    std::vector<QByteArray> names;
    for (const QString& file : tarokdb::databaseFiles(QString())) {
        const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
        if (name != tarokdb::kMainFile)
            names.push_back(name);
    }
    names.push_back(tarokdb::kMainFile);
    return names;
}

// The database's files are made in a staging folder inside DIR, the schemas' as files of
// init-db's own before SQLite writes them, and moved into DIR, the main file last, with the line
// that says so: a full disk, a file-size limit or a signal leaves DIR as it was (not there, or
// empty), or whole. A kill may leave the staging folder and some of the
// schemas' files, never the main file without the rest: no command opens that, and the next
// init-db takes it over.
void createDatabaseWhole(const QString& dir)
{
    const QString inDir = QStringLiteral("a database in ") + dir;
    std::optional<tarok::io::StagedFolder> staged;
    try {
        staged.emplace(dir, databaseFileNames());
    } catch (const tarok::io::StagedFolder::TargetNotMade& e) {
        cannotCreate(QStringLiteral("the directory ") + dir, e.reason());
    } catch (const tarok::io::SaveError& e) {
        cannotCreate(inDir, reasonOf(e));
    }
    tarok::db::sqlite::watchFailedWrites();
    try {
        {
            // Made as one step a signal waits for: the staging folder goes on a signal only once
            // nothing makes it again by its name nor writes in it, and SQLite has closed its
            // files (a file system that keeps a removed open file would keep the folder). A
            // signal cuts the making short, however slow the disk: its next write fails.
            const tarok::io::StagingSignalsHeld making;
            const tarok::db::sqlite::WritesStoppedWhen stopped(tarok::io::SignalWaiting);
            std::vector<QByteArray> schemas = databaseFileNames();
            schemas.pop_back(); // the main file, which SQLite makes as it opens the database
            staged->makeFiles(schemas);
            tarokdb::createDatabase(staged->path());
        }
        // A signal waits for the database in place and its line: one sent before ends the
        // command with DIR as it was.
        const tarok::io::StagingSignalsHeld held;
        staged->publish();
        tarokhost::noteCommitted(QStringLiteral("the database was created in %1").arg(dir));
        std::printf("created the stand-in TAROK database in %s\n", qPrintable(QDir(dir).absolutePath()));
        std::fflush(stdout);
    } catch (const tarok::db::DatabaseError& e) {
        if (const std::optional<QString> failed = failedWriteIn(dir))
            throw std::runtime_error(failed->toStdString());
        // The driver's words: the message itself names the staging folder, not DIR.
        cannotCreate(inDir, e.driverMessage().isEmpty() ? e.message() : e.driverMessage());
    } catch (const tarok::io::SaveError& e) {
        cannotCreate(inDir, reasonOf(e));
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
    // Only the folder asked for is made, never the ones before it; one that cannot be made is
    // refused as every command's folder is.
    tarokhost::checkOutputFolder(dir);
    const bool existed = QFileInfo(dir).isDir();
    if (existed) {
        // Whatever DIR holds stays, hidden files too; only what a killed init-db left is its own.
        QString stranger;
        try {
            stranger = tarok::io::StagedFolder::strangerIn(dir, databaseFileNames());
        } catch (const tarok::io::SaveError& e) {
            cannotCreate(QStringLiteral("a database in ") + dir, e.reason());
        }
        if (!stranger.isEmpty())
            throw UsageFailure{QStringLiteral("%1 is not empty (it holds %2)").arg(dir, stranger)};
    }
    createDatabaseWhole(dir);
    return 0;
}

const HostCommand command("init-db", "init-db DIR", initDb);

} // namespace
