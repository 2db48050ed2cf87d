/*
 * Opens the host's database session and turns lock and write failures into messages that name the
 * folder as the caller gave it. openHostSession keeps that folder in a global, opens the files and
 * then tries the write lock; failedDatabaseWrite reads the same global later, so it relies on
 * openHostSession having run. failedOnLock is the shared test that tells a lock from other errors.
 */
#include "host/HostSession.h"
#include "host/CannotWrite.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqliteNative.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstring>
#include <sys/stat.h>

namespace tarokhost {

namespace {

const QString kConnection = QStringLiteral("tarok-host");
QString g_databaseFolder; // as the user named it

// SQLite's SQLITE_BUSY, whatever extended code comes with it.
constexpr int kBusy = 5;

// After an open that failed: whether a file of the database cannot be read now because
// another connection holds it. Looked at without waiting and only for reading, so the look
// neither holds anything up nor makes a file.
bool heldByAnother(const QString& dir)
{
    const QString name = QStringLiteral("tarok-host-lock-probe");
    bool held = false;
    for (const QString& file : tarokdb::databaseFiles(dir)) {
        {
            // The inner block destroys the probe and its query before removeDatabase, because Qt
            // wants no handle left on a connection that is removed.
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            probe.setDatabaseName(file);
            probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0"));
            if (probe.open()) {
                QSqlQuery q(probe);
                // SQLite does not read the file on open, so it takes a query on the schema table
                // to meet the lock.
                held = !q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && failedOnLock(q.lastError());
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (held)
            return true;
    }
    return false;
}

void takeWriteLockOnce(QSqlDatabase& session, const QString& dir)
{
    QSqlQuery q(session);
    // IMMEDIATE asks for the write lock now; a plain BEGIN would put it off until the first write.
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    if (failedOnLock(q.lastError()))
        throw DatabaseInUse(dir);
    throw std::runtime_error(("cannot begin a transaction: " + q.lastError().text()).toStdString());
}

} // namespace

DatabaseInUse::DatabaseInUse(const QString& dir)
    : std::runtime_error(QStringLiteral("another program is using the database in %1; nothing was changed (try "
                                        "again once it is done)")
                             .arg(dir)
                             .toStdString())
{
}

QSqlDatabase openHostSession(const QString& dir)
{
    g_databaseFolder = dir;
    tarok::db::sqlite::watchFailedWrites();
    QSqlDatabase session;
    try {
        session = tarokdb::openSession(dir, kConnection);
    } catch (const tarok::db::DatabaseError&) {
        if (heldByAnother(dir))
            throw DatabaseInUse(dir);
        throw;
    }
    try {
        takeWriteLockOnce(session, dir);
    } catch (...) {
        session.close();
        // This handle also counts as a use of the connection, so it is emptied before the name is
        // removed.
        session = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        throw;
    }
    return session;
}

std::optional<QString> failedDatabaseWrite()
{
    const std::optional<tarok::db::sqlite::FailedWrite> failed = tarok::db::sqlite::takeFailedWrite();
    if (!failed)
        return std::nullopt;
    const QFileInfo file(failed->file);
    struct stat folder, database;
    // Device and inode are compared instead of path text, so a relative path or a symbolic link
    // still matches: with the folder given as "db", a failure in "/data/db/x.sqlite" is reported
    // as "db/x.sqlite".
    const bool inDatabase = ::stat(QFile::encodeName(file.path()).constData(), &folder) == 0
        && ::stat(QFile::encodeName(g_databaseFolder).constData(), &database) == 0 && folder.st_dev == database.st_dev
        && folder.st_ino == database.st_ino;
    return cannotWrite(inDatabase ? QDir(g_databaseFolder).filePath(file.fileName()) : failed->file,
                       QString::fromLocal8Bit(std::strerror(failed->error)));
}

bool failedOnLock(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes keep the primary code in the low byte: 261 and 517 both give 5 under the
    // mask.
    return ok && (code & 0xff) == kBusy;
}

QString databaseFolder(const QSqlDatabase& session)
{
    return QFileInfo(session.databaseName()).path();
}

} // namespace tarokhost
