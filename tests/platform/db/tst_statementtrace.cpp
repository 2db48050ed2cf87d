/*
 * Checks StatementTrace, the record of statements that Query runs, with their binds, outcome and
 * error text. Tracing is static state shared by the whole process, so the fixture clears it and
 * switches it on before a test, then switches it off and clears it afterwards. Queries run as
 * usual in between, and the tests compare what was recorded, including the masking of registered
 * secrets.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

class TraceTest : public ::testing::Test {
protected:
    TraceTest()
    {
        db.setHandle(host.handle());
        StatementTrace::clear();
        StatementTrace::setEnabled(true);
    }
    ~TraceTest() override
    {
        StatementTrace::setEnabled(false);
        StatementTrace::clear();
        // The dialect registry outlives the fixture too, so a dialect set by a test is taken out
        // here.
        registerDialect("QSQLITE", {});
    }
    HostSession host;
    Database db{"Data_Base"};
};

TEST_F(TraceTest, RecordsTheLibrarysTextWithBindsInTextOrder)
{
    // The trace shows what the library wrote, not what the dialect made of it.
    registerDialect("QSQLITE", [](const QString& sql) { return QStringList{QString(sql).remove(" FROM DUAL")}; });
    Query q;
    q.addSQL("SELECT :B || :a R /*PRG#295*/");
    q.addSQL("  FROM DUAL");
    // a is bound before B, yet the trace must list B first, as the text does.
    q.ParamByName("a").setAsString("x");
    q.ParamByName("B").setAsInteger(5);
    q.Open();

    const auto trace = StatementTrace::statements();
    ASSERT_EQ(trace.size(), 1);
    // The two lines are joined by a line break, and FROM DUAL is still there although the dialect
    // removed it.
    EXPECT_EQ(trace[0].sql, "SELECT :B || :a R /*PRG#295*/\n  FROM DUAL");
    ASSERT_EQ(trace[0].binds.size(), 2);
    EXPECT_EQ(trace[0].binds[0].first, "B");
    EXPECT_EQ(trace[0].binds[0].second.toInt(), 5);
    EXPECT_EQ(trace[0].binds[1].first, "a");
    EXPECT_EQ(trace[0].binds[1].second.toString(), "x");
    EXPECT_TRUE(trace[0].ok);
}

TEST_F(TraceTest, RecordsFailuresWithTheDriversMessage)
{
    Query q;
    q.setSQLText("DELETE FROM NO_TABLE");
    EXPECT_THROW(q.ExecSQL(), DatabaseError);
    const auto trace = StatementTrace::statements();
    ASSERT_EQ(trace.size(), 1);
    EXPECT_FALSE(trace[0].ok);
    EXPECT_EQ(trace[0].error, "no such table: NO_TABLE");
}

TEST_F(TraceTest, SecretsAreMaskedInTextsBindsAndErrors)
{
    // Registered before the statements run, so that they are already masked when they are
    // recorded.
    StatementTrace::addSecret("s3cr3t");
    Query role;
    role.setSQLText("SET ROLE TAROK_USER IDENTIFIED BY s3cr3t");
    try {
        role.ExecSQL(); // not SQLite: fails, and its error must not show the secret either
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // The exception is masked as well as the trace, since its text may end up in a message or
        // log.
        EXPECT_EQ(e.sql(), "SET ROLE TAROK_USER IDENTIFIED BY ***");
        EXPECT_FALSE(e.message().contains("s3cr3t"));
    }
    Query bind;
    bind.setSQLText("SELECT :PW P");
    // The secret is only part of the value: the mask replaces that part and leaves "pw=" and ";"
    // standing.
    bind.ParamByName("PW").setAsString("pw=s3cr3t;");
    bind.Open();

    const auto trace = StatementTrace::statements();
    ASSERT_EQ(trace.size(), 2);
    EXPECT_EQ(trace[0].sql, "SET ROLE TAROK_USER IDENTIFIED BY ***");
    EXPECT_FALSE(trace[0].error.contains("s3cr3t"));
    EXPECT_EQ(trace[1].binds[0].second.toString(), "pw=***;");
    EXPECT_EQ(StatementTrace::mask("a s3cr3t b s3cr3t"), "a *** b ***");
}

TEST_F(TraceTest, NothingIsRecordedWhileDisabled)
{
    // Undoes what the fixture switched on; the query must still open without a trace.
    StatementTrace::setEnabled(false);
    Query q;
    q.setSQLText("SELECT 1");
    q.Open();
    EXPECT_TRUE(StatementTrace::statements().isEmpty());
}

} // namespace
