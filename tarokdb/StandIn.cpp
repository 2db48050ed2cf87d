/*
 * Creates and opens a group of SQLite files, a main one and one for each schema, that together
 * play an Oracle server. Creation makes the folder and then runs the definitions, type triggers,
 * optional sample data and role password in one transaction; opening a session first checks that
 * each file is there. Both share one open step, which registers the server functions before it
 * attaches the schemas and tests each file. The session controls find the native handle and either
 * change the in-memory state kept for it or write rows to the database.
 */
#include "tarokdb/StandIn.h"
#include "platform/db/DatabaseError.h"
#include "tarokdb/OracleValues.h"
#include "tarokdb/Schema.h"
#include "tarokdb/ServerFunctions.h"
#include "tarokdb/SessionState.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace tarokdb {

using tarok::db::DatabaseError;

namespace {

// Lends out the driver's own handle: the connection keeps ownership, so the caller must not close
// it or use it after the session closes.
sqlite3* nativeHandle(const QSqlDatabase& session)
{
    if (!session.isOpen() || !session.driver())
        throw tarok::db::UsageError(QStringLiteral("SessionControls: the session is not open"));
    const QVariant v = session.driver()->handle();
    // The cast below checks nothing itself, so the type name must prove that the variant holds an
    // sqlite3 pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw tarok::db::UsageError(QStringLiteral("SessionControls: not a stand-in session"));
    return *static_cast<sqlite3* const*>(v.constData());
}

// Reads the errno of the moment, so it must be called right after the failure, before another call
// can change it.
QString systemReason()
{
    return errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("no reason given");
}

// SQLite's words, and the system's where a file could not be read or written ("disk I/O
// error" says nothing of a file-size limit).
// The errno of the failed read or write: the connection's, else that of the file it failed on
// (the connection's is read after other calls have changed errno, a write beyond the file-size
// limit among them).
int systemErrorOf(sqlite3* db)
{
    if (const int error = sqlite3_system_errno(db))
        return error;
    // The failing file is not known here, so the main one and then each schema is asked, and the
    // first nonzero errno wins. A schema not attached yet fails the call and is passed over.
    std::vector<QByteArray> files{QByteArrayLiteral("main")};
    for (const SchemaDefinition& schema : schemaDefinitions())
        files.emplace_back(schema.name);
    for (const QByteArray& file : files) {
        int error = 0;
        if (sqlite3_file_control(db, file.constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error != 0)
            return error;
    }
    return 0;
}

// Must run before the next SQLite call on the handle, since it reads the connection's last error
// code.
QString failureOf(sqlite3* db, const char* sqliteMessage)
{
    // Copied at once, because a text from sqlite3_errmsg may be overwritten by the later calls on
    // the handle.
    QString message = QString::fromUtf8(sqliteMessage ? sqliteMessage : "unknown error");
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff is 10, SQLITE_IOERR.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN)
        if (const int error = systemErrorOf(db))
            message += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    return message;
}

// Runs a whole script of statements separated by semicolons and stops at the first that fails;
// those before it stay done unless the caller rolls back.
void exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is built before the free, because it reads the text that error points to.
        const QString message = failureOf(db, error);
        sqlite3_free(error);
        throw DatabaseError(QStringLiteral("Stand-in database: %1").arg(message), sql, message);
    }
}

// A statement that reads what the definitions made: one that fails (a file that cannot be
// read) must fail the creation, not leave a table without its triggers.
sqlite3_stmt* prepared(sqlite3* db, const QByteArray& sql)
{
    // The caller owns the returned statement and hands it to finished() after its last step, which
    // finalizes it.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        const QString message = failureOf(db, sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw DatabaseError(QStringLiteral("Stand-in database: %1").arg(message), QString::fromUtf8(sql), message);
    }
    return st;
}

// Ends a stepping loop: rc is the result of the last step, and a value other than SQLITE_DONE
// means that the rows were cut short by an error.
void finished(sqlite3* db, sqlite3_stmt* st, int rc, const QByteArray& sql)
{
    // Finalized first, so the statement is released on the throwing path too; the error of the
    // failed step stays on the connection for the message below.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        const QString message = failureOf(db, sqlite3_errmsg(db));
        throw DatabaseError(QStringLiteral("Stand-in database: %1").arg(message), QString::fromUtf8(sql), message);
    }
}

// Expects a query already prepared and bound. The caller's words go into the message, and the
// driver's text travels beside it.
void execQuery(QSqlQuery& q, const QString& what)
{
    if (!q.exec())
        throw DatabaseError(QStringLiteral("Stand-in database: %1").arg(what), q.lastQuery(), q.lastError().text());
}

// Counting the schema table makes SQLite read the file. An empty file still passes, as SQLite
// takes it for an empty database; creation needs that, and holdsItsTables() catches it for
// sessions.
void readable(QSqlDatabase& db, const QString& schema, const QString& file)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schema)))
        throw DatabaseError(QStringLiteral("Stand-in database: %1 is not a readable database: %2")
                                .arg(file, q.lastError().text()),
                            q.lastQuery(), q.lastError().text());
}

// The tables and views that a file's definition creates, as "SCHEMA.NAME", in its order:
// read from the definitions once.
const QStringList& definedNames(const char* ddl)
{
    // The key is the pointer, not the text behind it, so callers must pass kMainDdl or a ddl taken
    // from schemaDefinitions(); another pointer gets the empty list.
    static const QHash<const char*, QStringList> names = [] {
        // Only names written with their schema match: "create table tarok.empresa" yields
        // TAROK.EMPRESA, while a name without a schema is not collected and so not checked for.
        static const QRegularExpression create(QStringLiteral("CREATE\\s+(?:TABLE|VIEW)\\s+(\\w+)\\.(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        QHash<const char*, QStringList> all;
        std::vector<const char*> ddls{kMainDdl};
        for (const SchemaDefinition& schema : schemaDefinitions())
            ddls.push_back(schema.ddl);
        for (const char* d : ddls)
            for (auto it = create.globalMatch(QString::fromUtf8(d)); it.hasNext();) {
                const auto m = it.next();
                all[d] << m.captured(1).toUpper() + QLatin1Char('.') + m.captured(2).toUpper();
            }
        return all;
    }();
    static const QStringList none;
    const auto it = names.constFind(ddl);
    return it == names.constEnd() ? none : *it;
}

// A session on a file that is no stand-in database (an empty file, another program's
// database, one made before a table was added) would fail later, on the first statement
// that reaches a missing table, with the whole translated statement: name the file now.
void holdsItsTables(QSqlDatabase& db, const QString& schema, const char* ddl, const QString& file)
{
    QSqlQuery q(db);
    // Names are compared in upper case on both sides, so the case used in the definition does not
    // matter.
    if (!q.exec(QStringLiteral("SELECT UPPER(name) FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(schema)))
        throw DatabaseError(QStringLiteral("Stand-in database: %1 is not a readable database: %2")
                                .arg(file, q.lastError().text()),
                            q.lastQuery(), q.lastError().text());
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString());
    QStringList missing;
    for (const QString& name : definedNames(ddl)) {
        // Drops the schema: TAROK.EMPRESA is looked up as EMPRESA, since the query above reads
        // just one schema.
        const QString table = name.section(QLatin1Char('.'), 1);
        if (!present.contains(table))
            missing << (schema == QLatin1String("main") ? table : name);
    }
    if (missing.isEmpty())
        return;
    // The first missing name stands for the rest: with three missing, the message names one "and 2
    // more".
    const QString more = missing.size() > 1 ? QStringLiteral(" and %1 more").arg(missing.size() - 1) : QString();
    throw DatabaseError(QStringLiteral("Stand-in database: %1 is no stand-in database (it has no table %2%3); "
                                       "'tarok-host init-db DIR' makes one in an empty folder")
                            .arg(file, missing.first(), more));
}

// The host writes to its session (the handover rows, what a print or a release records); a
// file SQLite could open only for reading would fail at the first write without naming it.
void writable(sqlite3* h, const QString& schema, const QString& file)
{
    // The call gives 1 for read-only, 0 for writable and -1 for an unknown schema name; only 1 is
    // refused here.
    if (sqlite3_db_readonly(h, schema.toUtf8().constData()) == 1)
        throw DatabaseError(QStringLiteral("Stand-in database: %1 is read-only; the host writes to its database").arg(file));
}

// `existing`: a database that init-db made, checked to be one; otherwise one being created.
QSqlDatabase open(const QString& dir, const QString& connectionName, bool existing)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(QDir(dir).filePath(QLatin1String(kMainFile)));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        // The text is copied before db is reset. The reset itself must come before removeDatabase,
        // which expects that no QSqlDatabase still refers to the connection.
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(QStringLiteral("Stand-in database: cannot open %1").arg(dir), {}, error);
    }
    sqlite3* h = nativeHandle(db);
    // Oracle has no double-quoted strings: "x" is always a name.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite's LIKE ignores the case of ASCII letters by default, while Oracle's compares it.
    exec(h, QStringLiteral("PRAGMA case_sensitive_like = ON"));
    // SQLite keeps functions per connection, not in the file, so each new connection must register
    // them again. This call also creates the session state that they share.
    registerServerFunctions(h, sessionState(h));
    // Attached once, outside any transaction: a rollback never undoes an ATTACH.
    try {
        // SQLite reads a file only when it first needs it: read the main one now, so that a
        // truncated or foreign file is named with the driver's reason.
        const QString mainFile = QDir(dir).filePath(QLatin1String(kMainFile));
        readable(db, QStringLiteral("main"), mainFile);
        if (existing) {
            holdsItsTables(db, QStringLiteral("main"), kMainDdl, mainFile);
            writable(h, QStringLiteral("main"), mainFile);
        }
        for (const SchemaDefinition& schema : schemaDefinitions()) {
            const QString file = QDir(dir).filePath(QLatin1String(schema.name) + QLatin1String(".db"));
            QSqlQuery q(db);
            // On creation this ATTACH is what makes the schema file. The path is bound, so a quote
            // in a folder name needs no escaping.
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(schema.name)));
            q.addBindValue(file);
            if (!q.exec())
                throw DatabaseError(QStringLiteral("Stand-in database: cannot attach %1 (%2): %3")
                                        .arg(QLatin1String(schema.name), file, q.lastError().text()),
                                    q.lastQuery(), q.lastError().text());
            readable(db, QLatin1String(schema.name), file);
            if (existing) {
                holdsItsTables(db, QLatin1String(schema.name), schema.ddl, file);
                writable(h, QLatin1String(schema.name), file);
            }
        }
        // SQLite writes its journal beside the files: a folder it cannot write fails every write.
        if (existing && ::access(QFile::encodeName(dir).constData(), W_OK) != 0)
            throw DatabaseError(QStringLiteral("Stand-in database: the folder %1 cannot be written (%2); the host "
                                               "writes to its database")
                                    .arg(dir, systemReason()));
    } catch (...) {
        // The queries of the block above are already destroyed by unwinding, so the connection can
        // be closed and its name freed for another try.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

// Triggers that make every table keep Oracle's types whatever text was bound: NUMBER and
// DATE columns convert text ("12,5", "15/03/2026 08:00"), and '' becomes NULL.
void addTypeTriggers(sqlite3* db, const QString& schema)
{
    // The names are collected and the statement finished first, so no read of the schema table is
    // open while triggers are being added to it.
    QStringList tables;
    {
        const QByteArray sql = QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(schema).toUtf8();
        sqlite3_stmt* st = prepared(db, sql);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        finished(db, st, rc, sql);
    }
    for (const QString& table : tables) {
        QStringList when, set, columns;
        const QByteArray sql = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table).toUtf8();
        sqlite3_stmt* st = prepared(db, sql);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // In a table_info row, column 1 is the name and column 2 the declared type.
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).toUpper();
            // Matched by prefix, so NUMBER(10,2) counts too. Only values stored as text set this
            // off; a real number passes by.
            if (type.startsWith(QLatin1String("NUMBER"))) {
                when << QStringLiteral("typeof(NEW.%1) = 'text'").arg(column);
                set << QStringLiteral("%1 = tarok_as_number(%1)").arg(column);
            } else if (type == QLatin1String("DATE")) {
                // There is no test for the type here: each date that is not null goes through the
                // conversion, even one already in the stored form.
                when << QStringLiteral("NEW.%1 IS NOT NULL").arg(column);
                set << QStringLiteral("%1 = tarok_as_date(%1)").arg(column);
            } else if (type.startsWith(QLatin1String("VARCHAR"))) {
                when << QStringLiteral("NEW.%1 = ''").arg(column);
                set << QStringLiteral("%1 = NULLIF(%1, '')").arg(column);
            } else {
                // Columns of other types are left as they were bound and do not fire the update
                // trigger.
                continue;
            }
            columns << column;
        }
        finished(db, st, rc, sql);
        // Without a column to convert, the trigger would have an empty WHEN and SET, which is a
        // syntax error.
        if (set.isEmpty())
            continue;
        // For a table T with VALOR NUMBER and DIA DATE, the condition is typeof(NEW.VALOR) =
        // 'text' OR NEW.DIA IS NOT NULL, and the body sets both columns. One true condition
        // rewrites all the listed columns, so each expression must leave a good value alone. The
        // table needs a rowid.
        const QString body = QStringLiteral("WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                                 .arg(when.join(QLatin1String(" OR ")), table, set.join(QLatin1String(", ")));
        exec(db, QStringLiteral("CREATE TRIGGER %1.%2_TIPOS_I AFTER INSERT ON %2 %3").arg(schema, table, body));
        // The UPDATE in the insert trigger fires this one too, so conversions must accept their
        // own output. It does not fire itself again, because SQLite leaves recursive triggers off
        // by default.
        exec(db, QStringLiteral("CREATE TRIGGER %1.%2_TIPOS_U AFTER UPDATE OF %3 ON %2 %4")
                     .arg(schema, table, columns.join(QLatin1String(", ")), body));
    }
}

// Both rows go in with one statement, so the salt and the hash cannot get out of step.
void storeRolePassword(sqlite3* db, const QString& password)
{
    // A fresh random salt for each call, so the same password is stored differently each time. The
    // hash takes this hex text, not the number, so a check must use the stored text as it stands.
    const QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    sqlite3_stmt* st = nullptr;
    // The result is not tested here: a failed prepare leaves st null, the step then returns an
    // error, and the test after it throws.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO main.STANDIN_SETTING (NAME, VALUE) VALUES (?, ?), (?, ?)", -1, &st, nullptr);
    const QByteArray hash = rolePasswordHash(salt, password);
    sqlite3_bind_text(st, 1, "ROLE_PASSWORD_SALT", -1, SQLITE_STATIC);
    // SQLITE_TRANSIENT makes SQLite copy the bytes; the literal names live for the whole run and
    // need no copy.
    sqlite3_bind_text(st, 2, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "ROLE_PASSWORD_SHA256", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw DatabaseError(QStringLiteral("Stand-in database: cannot store the role password"), {}, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void createDatabase(const QString& dir, bool withSampleData)
{
    // The main file alone decides whether the folder is taken.
    if (QFileInfo::exists(QDir(dir).filePath(QLatin1String(kMainFile))))
        throw DatabaseError(QStringLiteral("Stand-in database: %1 already holds a database").arg(dir));
    // Cleared so that a failure which sets no errno is not explained by an older one.
    errno = 0;
    if (!QDir().mkpath(dir)) {
        const QString reason = systemReason();
        throw DatabaseError(QStringLiteral("Stand-in database: cannot create the directory %1 (%2)").arg(dir, reason), {}, reason);
    }
    // SQLite would say only that it cannot open the file.
    if (::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0) {
        // Making files in a folder needs both write and search permission, so the lack of either
        // ends here.
        const QString reason = systemReason();
        throw DatabaseError(QStringLiteral("Stand-in database: cannot create a database in %1 (%2)").arg(dir, reason), {}, reason);
    }
    // Connection names are shared by the whole process, and addDatabase replaces a connection of
    // the same name; a random one cannot disturb a session already open.
    const QString name = QStringLiteral("tarokdb-create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The block limits the life of db, which must be gone before removeDatabase is called
        // below it.
        QSqlDatabase db = open(dir, name, false);
        sqlite3* h = nativeHandle(db);
        try {
            // Begun after open(), which has attached the schemas, so one transaction spans all the
            // files and a failed definition undoes those before it.
            exec(h, QStringLiteral("BEGIN"));
            exec(h, QLatin1String(kMainDdl));
            for (const SchemaDefinition& schema : schemaDefinitions()) {
                exec(h, QString::fromUtf8(schema.ddl));
                // The triggers need the tables of their schema, and must be there before the
                // sample data so that its rows are converted as well. The main tables get none.
                addTypeTriggers(h, QLatin1String(schema.name));
            }
            if (withSampleData)
                exec(h, QString::fromUtf8(kSampleData));
            const QByteArray password = qgetenv("TAROK_ROLE_PASSWORD");
            // An unset variable and an empty one are treated alike: no role password is stored.
            if (!password.isEmpty())
                storeRolePassword(h, QString::fromUtf8(password));
            exec(h, QStringLiteral("COMMIT"));
        } catch (...) {
            // Called directly and its result ignored: SQLite may have rolled back by itself, and
            // an exception from exec() would replace the one that tells the real cause.
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase openSession(const QString& dir, const QString& connectionName)
{
    // Tested first because SQLite would create a missing main file, and the error would then speak
    // of missing tables.
    if (!QFileInfo::exists(QDir(dir).filePath(QLatin1String(kMainFile))))
        throw DatabaseError(QStringLiteral("Stand-in database: %1 holds no database (run init-db first)").arg(dir));
    // ATTACH would create a missing schema file empty, and the session would then fail
    // later on a missing table; name the file instead.
    for (const SchemaDefinition& schema : schemaDefinitions()) {
        const QString file = QDir(dir).filePath(QLatin1String(schema.name) + QLatin1String(".db"));
        const QFileInfo info(file);
        if (!info.exists())
            throw DatabaseError(QStringLiteral("Stand-in database: the schema file %1 is missing").arg(file));
        // A symbolic link to a file passes, since isFile() follows links.
        if (!info.isFile())
            throw DatabaseError(QStringLiteral("Stand-in database: the schema file %1 is %2, not a file")
                                    .arg(file, info.isDir() ? QStringLiteral("a folder") : QStringLiteral("no regular file")));
    }
    return open(dir, connectionName, true);
}

// Gives the paths a database in this folder would have, the main file first, whether or not they
// exist.
QStringList databaseFiles(const QString& dir)
{
    QStringList files{QDir(dir).filePath(QLatin1String(kMainFile))};
    for (const SchemaDefinition& schema : schemaDefinitions())
        files << QDir(dir).filePath(QLatin1String(schema.name) + QLatin1String(".db"));
    return files;
}

// Changes the memory of this one session only; nothing is written, and the name is kept as given.
void SessionControls::setUser(const QSqlDatabase& session, const QString& user)
{
    sessionState(nativeHandle(session))->user = user;
}

void SessionControls::setRight(const QSqlDatabase& session, const QString& flag, int value)
{
    // The getter's name works as well as the flag's: "get_no_insert" becomes GET_NO_INSERT and
    // then NO_INSERT, the key under which the right is stored.
    QString key = flag.toUpper();
    if (key.startsWith(QLatin1String("GET_")))
        key.remove(0, 4);
    if (key != QLatin1String("NO_INSERT") && key != QLatin1String("NO_UPDATE") && key != QLatin1String("NO_DELETE"))
        throw tarok::db::UsageError(QStringLiteral("SessionControls::setRight: unknown right %1").arg(flag));
    sessionState(nativeHandle(session))->rights.insert(key, value);
}

void SessionControls::setClockOffsetDays(const QSqlDatabase& session, double days)
{
    // Fractions and negative values work too: 1.5 puts the server clock 36 hours ahead, -1 a day
    // back.
    sessionState(nativeHandle(session))->clockOffsetDays = days;
}

void SessionControls::setErrorWording(const QSqlDatabase& session, const QString& errorText, const QString& wording)
{
    // Unlike the user, the rights and the clock, the wording is a row in the database, so it
    // outlives the session and other sessions can read it.
    QSqlQuery q(session);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO TAROK.MENSAGEM_ERRO (ERRO, MENSAGEM) VALUES (?, ?)"));
    q.addBindValue(errorText);
    q.addBindValue(wording);
    execQuery(q, QStringLiteral("cannot store the error wording"));
}

int SessionControls::currentCompany(const QSqlDatabase& session)
{
    // The company is null until one is set, and a null variant converts to 0, so 0 also means that
    // none was chosen.
    return sessionState(nativeHandle(session))->company.toInt();
}

void SessionControls::createSequence(const QSqlDatabase& session, const QString& name, qint64 lastValue, qint64 increment)
{
    QSqlQuery q(session);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO main.STANDIN_SEQUENCE (NAME, LAST_VALUE, INCREMENT_BY) VALUES (?, ?, ?)"));
    // Stored trimmed and in upper case: " seq_nota " becomes SEQ_NOTA. A lookup has to use that
    // form.
    q.addBindValue(name.trimmed().toUpper());
    q.addBindValue(lastValue);
    q.addBindValue(increment);
    execQuery(q, QStringLiteral("cannot create the sequence %1").arg(name));
}

void SessionControls::setRolePassword(const QSqlDatabase& session, const QString& password)
{
    // Goes the same way as at creation, so the salt changes together with the password.
    storeRolePassword(nativeHandle(session), password);
}

void SessionControls::addPendingInconsistency(const QSqlDatabase& session, int company, const QDateTime& date, double key,
    const QString& kind, const QString& document, const QString& description)
{
    // The values fill PendingInconsistency in the order of its fields. Kind, document and
    // description are all strings, so a swap would compile without a warning. Entries are
    // appended, and equal ones are kept.
    sessionState(nativeHandle(session))->pendingInconsistencies.push_back({company, formatDate(date), key, kind, document, description});
}

bool SessionControls::isRoleEnabled(const QSqlDatabase& session)
{
    // Asking changes no flag: a session that has not enabled the role answers false.
    return sessionState(nativeHandle(session))->roleEnabled;
}

bool SessionControls::nlsParametersSet(const QSqlDatabase& session)
{
    return sessionState(nativeHandle(session))->nlsSet;
}

} // namespace tarokdb
