#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The stand-in TAROK database: a directory of SQLite files, one a schema, with the
// server side (packages, sequences, USER, SYSDATE) emulated as functions on the
// native handle and Oracle SQL translated by the dialect step.
//
// What the dialect step hands platform/db (one entry per statement, run in order on the
// same session, the last giving the result set):
//   - binds keep their names; a quoted bind name such as :"Preço Anterior" becomes a plain
//     SQLite name in plain ASCII, accents dropped and other signs turned into '_'
//     (:"Preço Anterior" -> :Preco_Anterior; sqliteBindName gives it);
//   - an anonymous block BEGIN ... END; comes out as several statements; the statements
//     "COMMIT" and "ROLLBACK" among them end the session's open transaction (through
//     QSqlDatabase::commit/rollback, so that Qt's state stays right) and are skipped when
//     none is open;
//   - result columns carry Oracle's names: unquoted names upper case, quoted aliases as
//     written (the translation adds the aliases);
//   - dates are stored and compared as the text "yyyy-MM-dd HH:mm:ss": a date parameter
//     must be bound as that text (a bound day count or "dd/mm/yyyy" text is converted when
//     it is written into a DATE column, not when it is compared).
namespace tarokdb {

// The main file inside the database directory; each schema lives in "<SCHEMA>.db" beside it.
inline constexpr const char* kMainFile = "tarok.db";

// Creates DIR with the schemas, tables and sample data (fails when DIR holds a database).
// The role password of SET ROLE TAROK_USER is taken from the environment variable
// TAROK_ROLE_PASSWORD when set; without it no password is accepted until
// SessionControls::setRolePassword sets one.
void createDatabase(const QString& dir, bool withSampleData = true);

// Opens a session on DIR under the given Qt connection name: attaches every schema once,
// registers the server functions, turns double-quoted string literals off, makes LIKE
// case-sensitive. Throws tarok::db::DatabaseError naming the file when DIR holds no
// database, when a file is missing, unreadable, read-only or lacks the stand-in's tables,
// or when the folder cannot be written.
QSqlDatabase openSession(const QString& dir, const QString& connectionName);

// The files of the database in DIR: the main file, then one a schema.
QStringList databaseFiles(const QString& dir);

// Registers the Oracle-to-SQLite dialect step with platform/db for QSQLITE (cached per text).
void registerDialect();

// The Oracle-to-SQLite translation of one text (what the dialect step does, uncached):
// one statement, or several for an anonymous block, run in order. Throws DatabaseError
// naming the construct when the stand-in cannot translate it.
QStringList translate(const QString& oracleSql);

// The SQLite name of a bind as the translation writes it (":a" stays ":a").
QString sqliteBindName(const QString& oracleBind);

// Controls of a session's emulated server state, for tests and the host.
struct SessionControls {
    static void setUser(const QSqlDatabase& session, const QString& user);
    static void setRight(const QSqlDatabase& session, const QString& flag, int value); // "NO_INSERT", ...
    static void setClockOffsetDays(const QSqlDatabase& session, double days);
    static void setErrorWording(const QSqlDatabase& session, const QString& errorText, const QString& wording);
    static int currentCompany(const QSqlDatabase& session);

    // A sequence whose next value is lastValue + increment.
    static void createSequence(const QSqlDatabase& session, const QString& name, qint64 lastValue = 0, qint64 increment = 1);
    // The role password that SET ROLE TAROK_USER IDENTIFIED BY ... must give (stored hashed).
    static void setRolePassword(const QSqlDatabase& session, const QString& password);
    // What the failed online accounting left for grava_inconsistencia to record.
    static void addPendingInconsistency(const QSqlDatabase& session, int company, const QDateTime& date, double key,
        const QString& kind, const QString& document, const QString& description);
    // Whether SET ROLE TAROK_USER and TAROK.SET_NLS_PARAMETERS ran on the session.
    static bool isRoleEnabled(const QSqlDatabase& session);
    static bool nlsParametersSet(const QSqlDatabase& session);
};

} // namespace tarokdb
