#pragma once
#include "platform/db/Params.h"
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QSqlQuery;

namespace tarok::db {

class Query;

// The BDE-style database component: a named connection that queries find by its
// DatabaseName (any letter case). It either attaches to a session someone else opened
// (the host's, handed over as the address of its QSqlDatabase) or connects by itself
// through the connector with its own Params, running AfterConnect only then.
class Database {
public:
    explicit Database(const QString& databaseName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The registered database of that name, matched without regard to letter case, or null.
    static Database* find(const QString& databaseName);

    QString DatabaseName() const;
    QString DriverName() const;
    void setDriverName(const QString& driverName);

    // Refused (DatabaseError) while attached or connected, as the engine refuses it.
    const Params& params() const;
    void setParams(const Params& params);
    void setParamsText(const QString& text);

    // The host's handle: the address of its open QSqlDatabase. Null detaches.
    // Attaching keeps a shared copy of the host's session; it never closes it.
    void setHandle(void* hostHandle);
    void* Handle() const;
    bool isAttached() const;

    // Connected: attached or connected by itself.
    bool Connected() const;
    void Open();  // connects by itself when not attached; runs AfterConnect
    void Close(); // closes every open dataset, then detaches or disconnects
    void CloseDataSets();

    std::function<void(Database& sender)> AfterConnect;

    // How a self-connect opens a session from Params (deployment settings; the stand-in
    // database registers its own). Throws DatabaseError when it cannot connect.
    using Connector = std::function<QSqlDatabase(const Params& params, const QString& connectionName)>;
    static void setConnector(Connector connector);

    void StartTransaction();
    void Commit();
    void Rollback();
    // Also true when someone else opened the transaction on the shared session.
    bool InTransaction() const;

    // One library text that the driver runs as several statements (an anonymous block the
    // dialect broke up) succeeds or fails whole, as the server runs a block: beginUnit frames
    // it (a transaction of its own, or a savepoint inside the caller's open one), endUnit
    // keeps or undoes what it did. A COMMIT or ROLLBACK the text carries ends the session's
    // transaction through the driver (endTransactionByStatement), so that the session's
    // state stays right for the next statement; a later statement of the text opens a
    // frame again. None of this is traced: the text itself is.
    void beginUnit();
    void endUnit(bool keep);
    bool inUnit() const;
    void endTransactionByStatement(bool commit);

    // The session queries run on; connects by itself first when needed.
    QSqlDatabase session();

    // A prepared statement of the session for a driver text; when `keep`, kept for the next
    // query with the same text (a statement still in use is not shared: a fresh one comes
    // back). Null when the driver refuses the text; `error` then holds its message.
    std::shared_ptr<QSqlQuery> preparedStatement(const QString& driverSql, bool keep, QString* error);
    // Forgets a kept statement (after it failed, so that the next use prepares anew).
    void dropPreparedStatement(const QString& driverSql);

    // Datasets register while open so that Close can close them.
    void registerDataSet(Query* query);
    void unregisterDataSet(Query* query);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tarok::db
