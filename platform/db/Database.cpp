#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteNative.h"
#include "platform/db/StatementTrace.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QList>

namespace tarok::db {

namespace {
// A handful of databases at most: a scan compares without building folded keys.
QList<Database*>& registry()
{
    static QList<Database*> databases;
    return databases;
}

Database::Connector& connector()
{
    static Database::Connector c;
    return c;
}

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
    bool ownTransaction = false;
    QList<Query*> dataSets;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements; // of the current session only

    void refuseWhileOpen(const char* method) const
    {
        if (attached || selfConnected) {
            throw DatabaseError(QStringLiteral("Database::%1: cannot perform this operation on an open "
                                               "database ('%2')").arg(QLatin1String(method), name));
        }
    }

    void disconnectOwn()
    {
        statements.clear();
        session = QSqlDatabase();
        selfConnected = false;
        ownTransaction = false;
        if (!ownConnectionName.isEmpty()) {
            {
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
    if (find(databaseName))
        throw DatabaseError(QStringLiteral("Database: a database named '%1' already exists").arg(databaseName));
    registry().append(this);
}

Database::~Database()
{
    Close();
    registry().removeOne(this);
}

Database* Database::find(const QString& databaseName)
{
    for (Database* db : std::as_const(registry())) {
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
    static int serial = 0;
    const QString connectionName = QStringLiteral("tarok.db.%1.%2").arg(d->name).arg(++serial);
    QSqlDatabase session;
    try {
        session = connector()(d->params, connectionName);
    } catch (...) {
        if (QSqlDatabase::contains(connectionName))
            QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    d->ownConnectionName = connectionName;
    if (!session.isValid() || !session.isOpen()) {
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
    CloseDataSets();
    if (d->attached) {
        d->statements.clear();
        d->session = QSqlDatabase();
        d->hostHandle = nullptr;
        d->attached = false;
        d->ownTransaction = false;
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
    if (const auto native = sqlite::inTransaction(d->session))
        return *native;
    return d->ownTransaction;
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
    auto it = keep ? d->statements.find(driverSql) : d->statements.end();
    if (it != d->statements.end() && !it.value()->isActive())
        return it.value();
    auto statement = std::make_shared<QSqlQuery>(d->session);
    statement->setForwardOnly(true);
    if (!statement->prepare(driverSql)) {
        if (error)
            *error = driverText(statement->lastError());
        return nullptr;
    }
    if (keep && it == d->statements.end()) {
        if (d->statements.size() >= kMaxStatements)
            d->statements.clear();
        d->statements.insert(driverSql, statement);
    }
    return statement;
}

void Database::dropPreparedStatement(const QString& driverSql)
{
    d->statements.remove(driverSql);
}

void Database::registerDataSet(Query* query)
{
    if (!d->dataSets.contains(query))
        d->dataSets.append(query);
}

void Database::unregisterDataSet(Query* query)
{
    d->dataSets.removeOne(query);
}

} // namespace tarok::db
