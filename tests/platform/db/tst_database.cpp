/*
 * Checks how a Database is found by name, attaches to a host's open session through setHandle or
 * opens a session of its own through a connector, and how transactions and closing act on it and
 * its queries. Queries here are never told which database to use: they run on the registered
 * Data_Base, which connects on demand when nothing is attached. An attached session belongs to the
 * host and stays open after detach, Close or destruction. The connector is a static setting, so
 * the teardown clears it after each test.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // The connector may point into a SelfConnect that lived in the test body and is gone by now,
    // so it must not stay set for a later test.
    void TearDown() override { Database::setConnector({}); }
    HostSession host;
};

// A connector that opens a fresh in-memory session of our own and counts its calls.
struct SelfConnect {
    int connects = 0;
    Params seen;
    // The lambda captures this, so the SelfConnect must live for as long as the connector can be
    // called.
    Database::Connector connector()
    {
        return [this](const Params& params, const QString& connectionName) {
            ++connects;
            seen = params;
            // Qt keeps its connections by name, so the name handed in keeps this session apart
            // from the host's.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.open();
            return db;
        };
    }
};

// Uses a query of its own and returns the first column as text. Opening it connects the Database
// if needed, and a failure there reaches the caller as an exception.
QString firstValue(const QString& sql)
{
    Query q;
    q.setSQLText(sql);
    q.Open();
    return q.fieldAt(0).AsString();
}

TEST_F(DatabaseTest, IsFoundByNameInAnyLetterCase)
{
    Database db("Data_Base");
    for (const char* name : {"Data_Base", "data_base", "DATA_BASE", "Data_base"})
        EXPECT_EQ(Database::find(name), &db) << name;
    EXPECT_EQ(Database::find("Other"), nullptr);
    // The name differs from the registered one in letter case alone, so it counts as taken and the
    // constructor throws.
    EXPECT_THROW(Database("DATA_BASE"), DatabaseError);
}

TEST_F(DatabaseTest, UnregistersWhenDestroyed)
{
    { Database db("Data_Base"); }
    EXPECT_EQ(Database::find("Data_Base"), nullptr);
}

TEST_F(DatabaseTest, AttachSharesTheHostSessionAndDetachLeavesItOpen)
{
    host.exec("CREATE TEMP TABLE HANDOVER (NAME TEXT)");
    host.exec("INSERT INTO HANDOVER VALUES ('from the host')");
    {
        Database db("Data_Base");
        db.setHandle(host.handle());
        EXPECT_TRUE(db.isAttached());
        EXPECT_TRUE(db.Connected());
        EXPECT_EQ(db.Handle(), host.handle());
        // A temporary table lives only in the host's native session.
        EXPECT_EQ(firstValue("SELECT NAME FROM HANDOVER"), "from the host");

        db.setHandle(nullptr);
        EXPECT_FALSE(db.isAttached());
        EXPECT_FALSE(db.Connected());
        EXPECT_EQ(db.Handle(), nullptr);
        EXPECT_TRUE(host.db.isOpen());

        db.setHandle(host.handle());
        db.Close();
        EXPECT_TRUE(host.db.isOpen());
        // Attached once more so that the destructor is tried as the third way of letting go, after
        // detach and Close.
        db.setHandle(host.handle());
    } // destroyed while attached
    EXPECT_TRUE(host.db.isOpen());
    EXPECT_EQ(host.scalar("SELECT NAME FROM HANDOVER").toString(), "from the host");
}

TEST_F(DatabaseTest, RefusesAClosedHandle)
{
    Database db("Data_Base");
    // A default QSqlDatabase has no driver and is not open.
    QSqlDatabase closed;
    EXPECT_THROW(db.setHandle(&closed), DatabaseError);
    EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseTest, ParamsAreRefusedWhileAttachedOrConnected)
{
    SelfConnect self;
    Database::setConnector(self.connector());
    Database db("Data_Base");
    db.setParamsText("LANGUAGE=2\r\n");

    db.setHandle(host.handle());
    EXPECT_THROW(db.setParamsText("LANGUAGE=3\r\n"), DatabaseError);
    EXPECT_THROW(db.setParams(Params()), DatabaseError);
    db.setHandle(nullptr);

    db.Open();
    EXPECT_THROW(db.setParamsText("LANGUAGE=3\r\n"), DatabaseError);
    db.Close();

    // Still 2, so the refused calls changed nothing. The key is found in either letter case.
    EXPECT_EQ(db.params().value("language"), "2");
    db.setParamsText("LANGUAGE=3\r\n");
    EXPECT_EQ(db.params().value("LANGUAGE"), "3");
}

TEST_F(DatabaseTest, SelfConnectRunsAfterConnectOnceAndAttachNever)
{
    SelfConnect self;
    Database::setConnector(self.connector());
    Database db("Data_Base");
    db.setParamsText("DEFAULT COMPANY=12\r\n");
    int afterConnect = 0;
    db.AfterConnect = [&](Database& sender) {
        EXPECT_EQ(&sender, &db);
        // The connection must already count as connected here, since the query below has to use
        // this session and not start another connect.
        EXPECT_TRUE(sender.Connected());
        ++afterConnect;
        // Its own statements run on the session that has just connected.
        EXPECT_EQ(firstValue("SELECT 'ready'"), "ready");
    };

    db.setHandle(host.handle());
    EXPECT_EQ(firstValue("SELECT 1"), "1");
    db.setHandle(nullptr);
    EXPECT_EQ(afterConnect, 0);
    EXPECT_EQ(self.connects, 0);

    // A query opened while nothing is attached makes the connection connect by itself.
    EXPECT_EQ(firstValue("SELECT 2"), "2");
    EXPECT_EQ(firstValue("SELECT 3"), "3");
    // The second query reuses the session that the first one opened.
    EXPECT_EQ(self.connects, 1);
    EXPECT_EQ(afterConnect, 1);
    EXPECT_EQ(self.seen.value("default company"), "12");
    EXPECT_FALSE(db.isAttached());
    // Handle is set for a session of its own too, so it does not tell whether a host is attached;
    // isAttached does.
    EXPECT_NE(db.Handle(), nullptr);
    db.Close();
    EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseTest, FailedAfterConnectLeavesItDisconnected)
{
    SelfConnect self;
    Database::setConnector(self.connector());
    Database db("Data_Base");
    db.AfterConnect = [](Database&) {
        Query q;
        // SQLite has no SET ROLE, so this statement fails inside the handler.
        q.setSQLText("SET ROLE TAROK_USER");
        q.ExecSQL();
    };
    EXPECT_THROW(firstValue("SELECT 1"), DatabaseError);
    EXPECT_FALSE(db.Connected());
    EXPECT_THROW(db.Open(), DatabaseError); // tried again, in full
    // One connect for each failed attempt: the first failure left no session behind to reuse.
    EXPECT_EQ(self.connects, 2);
    // The queries of the handler and of firstValue were destroyed as the exception passed through
    // them.
    EXPECT_EQ(Query::liveCount(), 0);
}

TEST_F(DatabaseTest, WithoutSessionOrConnectorOpeningFails)
{
    Database db("Data_Base");
    EXPECT_THROW(db.Open(), DatabaseError);
    EXPECT_THROW(firstValue("SELECT 1"), DatabaseError);
    // Answers false without a session, where the calls above throw.
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(DatabaseTest, InTransactionSeesTheHostsTransaction)
{
    Database db("Data_Base");
    db.setHandle(host.handle());
    EXPECT_FALSE(db.InTransaction());
    // Begun through Qt and not through db, so InTransaction has to ask the session itself; a flag
    // set by StartTransaction would miss it.
    ASSERT_TRUE(host.db.transaction());
    EXPECT_TRUE(db.InTransaction());
    EXPECT_THROW(db.StartTransaction(), DatabaseError);
    // Committing through the library ends the shared session's transaction.
    db.Commit();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(host.db.commit()); // nothing left to commit
}

TEST_F(DatabaseTest, CommitKeepsAndRollbackUndoes)
{
    host.exec("CREATE TABLE T (ID INTEGER)");
    Database db("Data_Base");
    db.setHandle(host.handle());

    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    {
        Query q;
        q.setSQLText("INSERT INTO T VALUES (1)");
        q.ExecSQL();
    }
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM T").toInt(), 0);

    db.StartTransaction();
    {
        Query q;
        q.setSQLText("INSERT INTO T VALUES (2)");
        q.ExecSQL();
    }
    db.Commit();
    // A sum of 2 shows that the rolled back 1 is absent; with it the sum would be 3.
    EXPECT_EQ(host.scalar("SELECT SUM(ID) FROM T").toInt(), 2);

    EXPECT_THROW(db.Commit(), DatabaseError);
    EXPECT_THROW(db.Rollback(), DatabaseError);
}

TEST_F(DatabaseTest, CloseClosesTheOpenQueries)
{
    Database db("Data_Base");
    db.setHandle(host.handle());
    Query a, b, closed;
    a.setSQLText("SELECT 1 A");
    b.setSQLText("SELECT 2 B");
    a.Open();
    b.Open();
    // Has a text but was never opened, so Close must cope with a query that has nothing to close.
    closed.setSQLText("SELECT 3 C");
    db.Close();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_FALSE(closed.Active());
    EXPECT_TRUE(host.db.isOpen());

    // Re-attached, the same queries open again.
    db.setHandle(host.handle());
    a.Open();
    EXPECT_EQ(a.FieldByName("a").AsInteger(), 1);
}

TEST_F(DatabaseTest, QueriesOutlivingTheirDatabaseAreClosedSafely)
{
    // Declared outside the block, so it is still open when its Database is destroyed.
    Query q;
    {
        Database db("Data_Base");
        db.setHandle(host.handle());
        q.setSQLText("SELECT 1 A");
        q.Open();
    }
    EXPECT_FALSE(q.Active());
    // No Database is registered any more, so there is no session to open on.
    EXPECT_THROW(q.Open(), DatabaseError);
}

} // namespace
