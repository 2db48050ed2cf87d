// The rows a session committed to the watched tables, counted once the commit is done and
// once a row, whatever else the session did before they were taken.
#include "platform/db/SqliteNative.h"
#include "HostSession.h"

namespace {

using tarok::db::sqlite::CommittedChanges;

class CommittedChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run("CREATE TABLE LIBERACAO_PRECO (ID INTEGER PRIMARY KEY, PRECO REAL)");
        run("CREATE TABLE OUTRA (ID INTEGER PRIMARY KEY)");
        run("INSERT INTO LIBERACAO_PRECO (ID, PRECO) VALUES (1, 44), (2, 45)");
    }
    void run(const char* sql)
    {
        QSqlQuery q(host.db);
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().text().toStdString();
    }
    // "written deleted" of the watched table, taken.
    std::string taken(CommittedChanges& watcher)
    {
        const CommittedChanges::Rows rows = watcher.takeCommittedRows(QStringLiteral("liberacao_preco"));
        return std::to_string(rows.written) + " " + std::to_string(rows.deleted);
    }
    HostSession host;
};

TEST_F(CommittedChangesTest, ARowCountsOnceItsCommitIsDone)
{
    CommittedChanges watcher(host.db, {QStringLiteral("LIBERACAO_PRECO")});
    EXPECT_EQ(taken(watcher), "0 0");
    // Inserted and then updated in one transaction: one row saved.
    run("BEGIN");
    run("INSERT INTO LIBERACAO_PRECO (ID, PRECO) VALUES (3, 46)");
    run("UPDATE LIBERACAO_PRECO SET PRECO = 47 WHERE ID = 3");
    EXPECT_EQ(taken(watcher), "0 0") << "still under way";
    run("COMMIT");
    EXPECT_EQ(taken(watcher), "1 0");
    EXPECT_EQ(taken(watcher), "0 0") << "taken once";
    // A statement outside a transaction commits on its own.
    run("DELETE FROM LIBERACAO_PRECO WHERE ID = 1");
    EXPECT_EQ(taken(watcher), "0 1");
    run("UPDATE LIBERACAO_PRECO SET PRECO = 1 WHERE ID IN (2, 3)");
    EXPECT_EQ(taken(watcher), "2 0");
}

TEST_F(CommittedChangesTest, WhatIsRolledBackOrElsewhereCountsNone)
{
    CommittedChanges watcher(host.db, {QStringLiteral("LIBERACAO_PRECO")});
    run("BEGIN");
    run("UPDATE LIBERACAO_PRECO SET PRECO = 50 WHERE ID = 1");
    run("ROLLBACK");
    EXPECT_EQ(taken(watcher), "0 0");
    run("INSERT INTO OUTRA (ID) VALUES (1)");
    EXPECT_EQ(taken(watcher), "0 0");
}

// A commit stays counted when the session goes on before it is taken: a transaction begun
// and rolled back after it, or one under way that writes elsewhere, in which the commit
// before is already done.
TEST_F(CommittedChangesTest, ACommitIsKeptWhateverFollowsIt)
{
    CommittedChanges watcher(host.db, {QStringLiteral("LIBERACAO_PRECO")});
    run("BEGIN");
    run("UPDATE LIBERACAO_PRECO SET PRECO = 50 WHERE ID = 1");
    run("COMMIT");
    run("BEGIN");
    run("SELECT * FROM LIBERACAO_PRECO");
    run("ROLLBACK");
    EXPECT_EQ(taken(watcher), "1 0");
    run("BEGIN");
    run("UPDATE LIBERACAO_PRECO SET PRECO = 51 WHERE ID = 2");
    run("COMMIT");
    run("BEGIN");
    run("INSERT INTO OUTRA (ID) VALUES (2)");
    EXPECT_EQ(taken(watcher), "1 0");
    run("COMMIT");
    EXPECT_EQ(taken(watcher), "0 0");
}

} // namespace
