// SQLite's writes from a thread where a WritesStoppedWhen stands fail once its predicate says so,
// and nowhere else: a statement under way fails at its next write and leaves nothing committed,
// while another thread's writes, and those made once it is gone, go on.
#include "platform/db/SqliteNative.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using tarok::db::sqlite::WritesStoppedWhen;

std::atomic<bool> g_stop{false};

bool stopNow() noexcept
{
    return g_stop.load();
}

// A session of its own on the database file FILE, for the thread that makes it.
class FileSession {
public:
    explicit FileSession(const QString& file)
        : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~FileSession()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Whether SQL ran; the driver's words where it did not.
    bool run(const QString& sql, QString* error = nullptr)
    {
        QSqlQuery q(db);
        const bool ran = q.exec(sql);
        if (error)
            *error = q.lastError().databaseText();
        return ran;
    }
    long long rows()
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && q.next() ? q.value(0).toLongLong() : -1;
    }
    QSqlDatabase db;

private:
    QString m_name;
};

class WritesStopped : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_stop = false;
        ASSERT_TRUE(session.run(QStringLiteral("CREATE TABLE T (V TEXT)")));
    }
    void TearDown() override { g_stop = false; }
    QTemporaryDir dir;
    FileSession session{dir.filePath(QStringLiteral("t.db"))};
};

} // namespace

TEST_F(WritesStopped, WritesGoOnUntilThePredicateSaysStop)
{
    const WritesStoppedWhen stopped(stopNow);
    EXPECT_TRUE(session.run(QStringLiteral("INSERT INTO T VALUES ('a')")));
    EXPECT_TRUE(session.run(QStringLiteral("BEGIN")));
    EXPECT_TRUE(session.run(QStringLiteral("INSERT INTO T VALUES ('b')")));
    EXPECT_TRUE(session.run(QStringLiteral("COMMIT")));
    EXPECT_EQ(session.rows(), 2);
}

// Stopped as a transaction is about to be committed: the commit fails as a failed write does,
// and the rows stay as they were once writes go on again.
TEST_F(WritesStopped, AStoppedCommitFailsAndCommitsNothing)
{
    EXPECT_TRUE(session.run(QStringLiteral("INSERT INTO T VALUES ('a')")));
    {
        const WritesStoppedWhen stopped(stopNow);
        EXPECT_TRUE(session.run(QStringLiteral("BEGIN")));
        EXPECT_TRUE(session.run(QStringLiteral("INSERT INTO T VALUES ('b')")));
        g_stop = true;
        QString error;
        EXPECT_FALSE(session.run(QStringLiteral("COMMIT"), &error));
        EXPECT_EQ(error, QStringLiteral("disk I/O error"));
        session.run(QStringLiteral("ROLLBACK"));
        EXPECT_FALSE(session.run(QStringLiteral("INSERT INTO T VALUES ('c')"), &error));
    }
    // Gone, it stops nothing, whatever the predicate says.
    EXPECT_EQ(session.rows(), 1);
    EXPECT_TRUE(session.run(QStringLiteral("INSERT INTO T VALUES ('d')")));
    EXPECT_EQ(session.rows(), 2);
}

// Only the thread where it stands is stopped.
TEST_F(WritesStopped, AnotherThreadsWritesGoOn)
{
    const WritesStoppedWhen stopped(stopNow);
    g_stop = true;
    bool written = false;
    std::thread([&] {
        FileSession other(dir.filePath(QStringLiteral("t.db")));
        written = other.run(QStringLiteral("INSERT INTO T VALUES ('a')"));
    }).join();
    EXPECT_TRUE(written);
    EXPECT_FALSE(session.run(QStringLiteral("INSERT INTO T VALUES ('b')")));
    g_stop = false;
    EXPECT_EQ(session.rows(), 1);
}
