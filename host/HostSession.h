#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tarokhost {

// Another program holds the database locked (a transaction of its own, a sqlite3 shell's
// BEGIN EXCLUSIVE) past the session's wait for it: the command stops, nothing of it changed.
class DatabaseInUse : public std::runtime_error {
public:
    explicit DatabaseInUse(const QString& dir);
};

// The host's session "tarok-host" on the stand-in database in `dir`. A database another
// program keeps the host from reading or writing is DatabaseInUse, found before anything is
// written: the session takes the write lock of every file once and gives it back.
QSqlDatabase openHostSession(const QString& dir);

// Where a write of the database's files failed since the session opened (its journal met the
// file-size limit, a full disk), "cannot write DIR/FILE: REASON", the file in DIR as the user
// named DIR; nullopt where none did. SQLite's own error names no file. Taken: said once.
std::optional<QString> failedDatabaseWrite();

// Whether a statement failed because another connection held a lock it needed.
bool failedOnLock(const QSqlError& error);

// The folder of a session's database, as a user named it.
QString databaseFolder(const QSqlDatabase& session);

} // namespace tarokhost
