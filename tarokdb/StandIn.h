#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The stand-in TAROK database: a directory of SQLite files, one a schema, with the
// server side (packages, sequences, USER, SYSDATE) emulated as functions on the
// native handle and Oracle SQL translated by the dialect step.
namespace tarokdb {

// Creates DIR with the schemas, tables and sample data (fails when DIR holds a database).
void createDatabase(const QString& dir, bool withSampleData = true);

// Opens a session on DIR under the given Qt connection name: attaches every schema once,
// registers the server functions, turns double-quoted string literals off.
QSqlDatabase openSession(const QString& dir, const QString& connectionName);

// Registers the Oracle-to-SQLite dialect step with platform/db for QSQLITE.
void registerDialect();

// The Oracle-to-SQLite translation of one text (what the dialect step does, uncached):
// one statement, or several for an anonymous block, run in order.
QStringList translate(const QString& oracleSql);

// Controls of a session's emulated server state, for tests and the host.
struct SessionControls {
    static void setUser(const QSqlDatabase& session, const QString& user);
    static void setRight(const QSqlDatabase& session, const QString& flag, int value); // "NO_INSERT", ...
    static void setClockOffsetDays(const QSqlDatabase& session, double days);
    static void setErrorWording(const QSqlDatabase& session, const QString& errorText, const QString& wording);
    static int currentCompany(const QSqlDatabase& session);
};

} // namespace tarokdb
