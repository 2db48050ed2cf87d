/*
 * Keeps named database connections, each running on a session shared by the host or on one opened
 * through the connector. Databases link themselves into a process-wide list on construction, and
 * find scans it by name. Statements, transactions and units all work on the one session held in
 * Private, which session() opens on demand. Open datasets register here, and closing goes from the
 * datasets to the kept statements to the session, because Qt wants nothing using a connection when
 * it is removed.
 */
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteNative.h"
#include "platform/db/StatementTrace.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QList>
#include <utility>

namespace tarok::db {

namespace {
// The databases that exist, in the order they were made: a handful at most, so a scan
// compares without building folded keys. The list is linked through the databases
// themselves and has nothing to destroy: a database destroyed as the process ends or the
// library unloads (one its owner left to the end) still finds it whole.
struct Registry {
    Database* first = nullptr;
    Database* last = nullptr;
};
// Initialised at compile time, so a database built during static initialisation of another source
// file already finds a valid empty list.
constinit Registry registry;

Database::Connector& connector()
{
    // Created on first use, so a connector can be registered during static initialisation,
    // whatever the order of the source files.
    static Database::Connector c;
    return c;
}

// Prefers the database's own message and falls back to Qt's combined text. Either one passes
// through the trace's mask before it reaches an exception or the trace.
QString driverText(const QSqlError& error)
{
    const QString native = error.databaseText();
    return StatementTrace::mask(native.isEmpty() ? error.text() : native);
}
// Transaction control shows in the trace beside the statements it frames.
void traceControl(const char* sql, bool ok, const QString& error = {})
{
    if (!StatementTrace::isEnabled())
        return;
    TracedStatement t;
    t.sql = QLatin1String(sql);
    t.ok = ok;
    t.error = error;
    StatementTrace::record(std::move(t));
}
} // namespace

struct Database::Private {
    QString name;
    QString driverName;
    Params params;
    void* hostHandle = nullptr;
    QSqlDatabase session;       // the host's session shared, or our own
    bool attached = false;
    bool selfConnected = false;
    QString ownConnectionName;  // only ever closed and removed when it is ours
    // Set and cleared by the transaction methods here; InTransaction relies on it only when the
    // native session gives no answer.
    bool ownTransaction = false;
    // How the open unit was framed, which tells endUnit whether to end a transaction or only a
    // savepoint.
    enum class Unit { None, Own, Savepoint } unit = Unit::None;
    QList<Query*> dataSets;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements; // of the current session only
    Database* previous = nullptr; // in the registry
    Database* next = nullptr;

    void refuseWhileOpen(const char* method) const
    {
        if (attached || selfConnected) {
            throw DatabaseError(QStringLiteral("Database::%1: cannot perform this operation on an open "
                                               "database ('%2')").arg(QLatin1String(method), name));
        }
    }

    // Drops everything that refers to the connection before removing it by name. It also serves a
    // failed Open, where the name is recorded but selfConnected is not yet set.
    void disconnectOwn()
    {
        // Prepared statements refer to the session's driver, so they go before the session does.
        statements.clear();
        session = QSqlDatabase();
        selfConnected = false;
        ownTransaction = false;
        unit = Unit::None;
        if (!ownConnectionName.isEmpty()) {
            {
                // The inner block ends this copy's life before removeDatabase, which warns while a
                // copy still exists. The false argument keeps the lookup from opening a closed
                // connection.
                QSqlDatabase own = QSqlDatabase::database(ownConnectionName, false);
                own.close();
            }
            QSqlDatabase::removeDatabase(ownConnectionName);
            ownConnectionName.clear();
        }
    }
};

Database::Database(const QString& databaseName)
    : d(std::make_unique<Private>())
{
    d->name = databaseName;
    // This object is not linked yet, so the search cannot find it. Throwing here leaves the list
    // untouched, which matters because the destructor will not run.
    if (find(databaseName))
        throw DatabaseError(QStringLiteral("Database: a database named '%1' already exists").arg(databaseName));
    d->previous = registry.last;
    (registry.last ? registry.last->d->next : registry.first) = this;
    registry.last = this;
}

Database::~Database()
{
    // Datasets and session are closed while the database can still be found by name; only then are
    // its neighbours, or the list's ends, joined past it.
    Close();
    (d->previous ? d->previous->d->next : registry.first) = d->next;
    (d->next ? d->next->d->previous : registry.last) = d->previous;
}

Database* Database::find(const QString& databaseName)
{
    for (Database* db = registry.first; db; db = db->d->next) {
        if (db->d->name.compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

QString Database::DatabaseName() const
{
    return d->name;
}

QString Database::DriverName() const
{
    return d->driverName;
}

void Database::setDriverName(const QString& driverName)
{
    d->refuseWhileOpen("setDriverName");
    d->driverName = driverName;
}

const Params& Database::params() const
{
    return d->params;
}

void Database::setParams(const Params& params)
{
    d->refuseWhileOpen("setParams");
    d->params = params;
}

void Database::setParamsText(const QString& text)
{
    setParams(Params::fromText(text));
}

void Database::setHandle(void* hostHandle)
{
    // Taking another session means leaving the current one first, datasets included.
    Close();
    if (!hostHandle)
        return;
    // The pointer carries no type, so it must really be the address of a QSqlDatabase. If the
    // check below throws, the previous session has already been left and the database stays
    // closed.
    const QSqlDatabase& host = *static_cast<const QSqlDatabase*>(hostHandle);
    if (!host.isValid() || !host.isOpen()) {
        throw DatabaseError(QStringLiteral("Database::setHandle: the handle given to '%1' is not an open "
                                           "database session").arg(d->name));
    }
    // A copy shares the host's driver and native session; dropping it never closes them.
    d->session = host;
    d->hostHandle = hostHandle;
    d->attached = true;
}

// Gives back the host's own pointer when attached. For a self-made connection it is the address of
// the member here, whose session lasts only until Close.
void* Database::Handle() const
{
    if (d->attached)
        return d->hostHandle;
    if (d->selfConnected)
        return &d->session;
    return nullptr;
}

bool Database::isAttached() const
{
    return d->attached;
}

bool Database::Connected() const
{
    return d->attached || d->selfConnected;
}

void Database::setConnector(Connector c)
{
    connector() = std::move(c);
}

void Database::Open()
{
    if (Connected())
        return;
    if (!connector()) {
        throw DatabaseError(QStringLiteral("Database::Open: '%1' is not attached to a session and has no "
                                           "way to connect by itself").arg(d->name));
    }
    // The counter makes each connection name new, even after a failed attempt: a database named
    // main gets tarok.db.main.1, then perhaps tarok.db.main.2.
    static int serial = 0;
    const QString connectionName = QStringLiteral("tarok.db.%1.%2").arg(d->name).arg(++serial);
    QSqlDatabase session;
    try {
        session = connector()(d->params, connectionName);
    } catch (...) {
        // The connector may have added the connection before it threw, and it would otherwise stay
        // registered under this name.
        if (QSqlDatabase::contains(connectionName))
            QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    // Recorded before the session is checked, so that disconnectOwn can remove a connection that
    // was added but did not open.
    d->ownConnectionName = connectionName;
    if (!session.isValid() || !session.isOpen()) {
        // The error is read first, since the next line lets go of the session that holds it.
        const QString message = driverText(session.lastError());
        session = QSqlDatabase();
        d->disconnectOwn();
        throw DatabaseError(message.isEmpty()
                                ? QStringLiteral("Database::Open: could not connect '%1'").arg(d->name)
                                : message,
                            {}, message);
    }
    d->session = session;
    session = QSqlDatabase(); // the connection must hold no other copy when it is removed
    // Set before AfterConnect runs, so that a handler using session() gets this connection instead
    // of entering Open again.
    d->selfConnected = true;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A session whose set-up failed half way must not be used as if it were ready.
            CloseDataSets();
            d->disconnectOwn();
            throw;
        }
    }
}

void Database::Close()
{
    // Datasets close first, while the session they read from is still there.
    CloseDataSets();
    if (d->attached) {
        d->statements.clear();
        // Drops only the shared copy: the host's session stays open, and so does a transaction
        // left active on it.
        d->session = QSqlDatabase();
        d->hostHandle = nullptr;
        d->attached = false;
        d->ownTransaction = false;
        d->unit = Private::Unit::None;
    }
    if (d->selfConnected)
        d->disconnectOwn();
}

void Database::CloseDataSets()
{
    // Closing unregisters: work on a copy.
    const QList<Query*> open = d->dataSets;
    for (Query* query : open)
        query->Close();
    d->dataSets.clear();
}

void Database::StartTransaction()
{
    // Connects first when needed, so a transaction can be started on a database not yet opened.
    QSqlDatabase s = session();
    if (InTransaction())
        throw DatabaseError(QStringLiteral("Database::StartTransaction: a transaction is already active on '%1'")
                                .arg(d->name));
    if (!s.transaction()) {
        const QString message = driverText(s.lastError());
        traceControl("BEGIN", false, message);
        throw DatabaseError(message, QStringLiteral("BEGIN"), message);
    }
    traceControl("BEGIN", true);
    d->ownTransaction = true;
}

void Database::Commit()
{
    if (!InTransaction())
        throw DatabaseError(QStringLiteral("Database::Commit: no transaction is active on '%1'").arg(d->name));
    // On failure ownTransaction stays set, so the caller can still call Rollback.
    if (!d->session.commit()) {
        const QString message = driverText(d->session.lastError());
        traceControl("COMMIT", false, message);
        throw DatabaseError(message, QStringLiteral("COMMIT"), message);
    }
    traceControl("COMMIT", true);
    d->ownTransaction = false;
}

void Database::Rollback()
{
    if (!InTransaction())
        throw DatabaseError(QStringLiteral("Database::Rollback: no transaction is active on '%1'").arg(d->name));
    if (!d->session.rollback()) {
        const QString message = driverText(d->session.lastError());
        traceControl("ROLLBACK", false, message);
        throw DatabaseError(message, QStringLiteral("ROLLBACK"), message);
    }
    traceControl("ROLLBACK", true);
    d->ownTransaction = false;
}

bool Database::InTransaction() const
{
    if (!Connected())
        return false;
    // The native state comes first because it also sees transactions begun or ended outside this
    // class; the flag answers only when the driver cannot be asked.
    if (const auto native = sqlite::inTransaction(d->session))
        return *native;
    return d->ownTransaction;
}

namespace {
// One fixed name is enough because beginUnit refuses a second unit while one is open.
constexpr auto kUnitSavepoint = "TAROK_UNIT";

void execControl(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q(session);
    if (!q.exec(sql)) {
        const QString message = driverText(q.lastError());
        throw DatabaseError(message, sql, message);
    }
}
} // namespace

void Database::beginUnit()
{
    if (d->unit != Private::Unit::None)
        throw UsageError(QStringLiteral("Database::beginUnit: a unit is already open on '%1'").arg(d->name));
    QSqlDatabase s = session();
    if (InTransaction()) {
        execControl(s, QStringLiteral("SAVEPOINT ") + QLatin1String(kUnitSavepoint));
        // Recorded only once the savepoint exists; if the statement throws, no unit counts as
        // open.
        d->unit = Private::Unit::Savepoint;
        return;
    }
    if (!s.transaction()) {
        const QString message = driverText(s.lastError());
        throw DatabaseError(message, QStringLiteral("BEGIN"), message);
    }
    d->unit = Private::Unit::Own;
}

void Database::endUnit(bool keep)
{
    // The unit counts as closed from here on, even if a statement below throws, so the next
    // beginUnit is not refused.
    const Private::Unit unit = std::exchange(d->unit, Private::Unit::None);
    if (unit == Private::Unit::None || !InTransaction())
        return;
    if (unit == Private::Unit::Savepoint) {
        // Rolling back to a savepoint undoes the work but leaves the savepoint in place, so the
        // release below is needed in both cases.
        if (!keep)
            execControl(d->session, QStringLiteral("ROLLBACK TO SAVEPOINT ") + QLatin1String(kUnitSavepoint));
        execControl(d->session, QStringLiteral("RELEASE SAVEPOINT ") + QLatin1String(kUnitSavepoint));
        return;
    }
    if (keep ? d->session.commit() : d->session.rollback())
        return;
    // Read before the rollback below, which could replace the session's last error.
    const QString message = driverText(d->session.lastError());
    if (keep)
        d->session.rollback(); // a unit that cannot be kept must not stay half open
    throw DatabaseError(message, keep ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), message);
}

bool Database::inUnit() const
{
    return d->unit != Private::Unit::None;
}

// Ends the session's whole transaction, including one the caller opened around the unit. The unit
// is forgotten first, so a later endUnit does nothing.
void Database::endTransactionByStatement(bool commit)
{
    // Whatever framed the statements so far ends with the session's transaction.
    d->unit = Private::Unit::None;
    if (!InTransaction())
        return; // nothing pending: the server's COMMIT would do nothing either
    if (!(commit ? d->session.commit() : d->session.rollback())) {
        const QString message = driverText(d->session.lastError());
        throw DatabaseError(message, commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), message);
    }
    d->ownTransaction = false;
}

QSqlDatabase Database::session()
{
    if (!Connected())
        Open();
    return d->session;
}

// Statements a session keeps stay bounded: texts built from user choices keep coming.
static constexpr qsizetype kMaxStatements = 256;

std::shared_ptr<QSqlQuery> Database::preparedStatement(const QString& driverSql, bool keep, QString* error)
{
    // Without keep the cache is neither searched nor filled. A cached statement that is still
    // active belongs to a running query, so it is passed over.
    auto it = keep ? d->statements.find(driverSql) : d->statements.end();
    if (it != d->statements.end() && !it.value()->isActive())
        return it.value();
    auto statement = std::make_shared<QSqlQuery>(d->session);
    // Qt requires forward-only mode to be set before the statement is prepared.
    statement->setForwardOnly(true);
    if (!statement->prepare(driverSql)) {
        if (error)
            *error = driverText(statement->lastError());
        return nullptr;
    }
    // If the cached entry was merely busy, it stays and the fresh statement is handed out
    // uncached.
    if (keep && it == d->statements.end()) {
        // At 256 entries the whole cache is emptied; statements still held by queries live on
        // through their shared pointers.
        if (d->statements.size() >= kMaxStatements)
            d->statements.clear();
        d->statements.insert(driverSql, statement);
    }
    return statement;
}

void Database::dropPreparedStatement(const QString& driverSql)
{
    // Only the cache's reference goes; a query still holding the statement keeps it.
    d->statements.remove(driverSql);
}

void Database::registerDataSet(Query* query)
{
    // A query is listed once however often it registers, so a single removeOne is enough to
    // unregister it.
    if (!d->dataSets.contains(query))
        d->dataSets.append(query);
}

void Database::unregisterDataSet(Query* query)
{
    d->dataSets.removeOne(query);
}

} // namespace tarok::db
