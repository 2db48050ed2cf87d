/*
 * Runs Query against a SQLite session and checks the path from SQL text to result: parameters are
 * parsed from the text and bound, a registered dialect may translate it into one or more
 * statements, and rows are walked or edited through fields. The fixture fills a CLIENTE table and
 * attaches the session to a Database that queries reach by name or by default. The dialect
 * registry and Query::liveCount() outlast a test, so no dialect or live Query may be left behind.
 * UsageError marks a call in the wrong state or an unknown field or parameter, DatabaseError a
 * statement that cannot run.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

class QueryTest : public ::testing::Test {
protected:
    QueryTest()
    {
        db.setHandle(host.handle());
        // The three rows differ on purpose: Ana has every column filled, Bruno has a null LIMITE,
        // and Carla has a zero LIMITE but a null DESDE. Tests below rely on these IDs and on the
        // count of three.
        host.exec("CREATE TABLE CLIENTE (ID INTEGER, NOME VARCHAR2(40), LIMITE NUMBER(12,2), "
                  "DESDE DATE, FOTO BLOB)");
        host.exec("INSERT INTO CLIENTE VALUES (1, 'Ana', 1500.5, '2026-01-31 08:30:00', X'0102')");
        host.exec("INSERT INTO CLIENTE VALUES (2, 'Bruno', NULL, '2025-12-01', NULL)");
        host.exec("INSERT INTO CLIENTE VALUES (3, 'Carla', 0, NULL, NULL)");
    }
    // Dialects registered below capture locals of the test body by reference. Those locals are
    // gone by now, so the entry must be replaced before another query can call it.
    void TearDown() override { registerDialect(QStringLiteral("QSQLITE"), {}); }

    HostSession host;
    Database db{"Data_Base"};
};

TEST_F(QueryTest, SqlIsHeldAsLines)
{
    Query q;
    q.addSQL("SELECT NOME");
    q.addSQL("  FROM CLIENTE");
    EXPECT_EQ(q.SQL(), (QStringList{"SELECT NOME", "  FROM CLIENTE"}));
    EXPECT_EQ(q.sqlText(), "SELECT NOME\n  FROM CLIENTE");
    // The line break at the end closes line B and does not add an empty third line.
    q.setSQLText("A\r\nB\r\n");
    EXPECT_EQ(q.SQL(), (QStringList{"A", "B"}));
    q.clearSQL();
    EXPECT_TRUE(q.SQL().isEmpty());
    // With no SQL text, Open() is a mistake of the caller and so a UsageError, not an error from
    // the database.
    EXPECT_THROW(q.Open(), UsageError);
}

TEST_F(QueryTest, OpensAndWalksTheRows)
{
    Query q("data_base");
    q.setSQLText("SELECT ID, NOME FROM CLIENTE ORDER BY ID");
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "NOME"}));
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName("NOME").AsString();
    EXPECT_EQ(names, (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(q.RecNo(), 3); // Eof stays on the last record
    // Eof left the cursor on record 3, so one step back lands on record 2, Bruno.
    q.Prior();
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
    q.First();
    // Bof turns true when a step back is tried from the first record.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("Nome").AsString(), "Carla");
    q.setRecNo(2);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // Record numbers run from 1 to RecordCount(), here 3, so 4 is refused.
    EXPECT_THROW(q.setRecNo(4), UsageError);
}

TEST_F(QueryTest, FieldLookupIgnoresCaseAndNamesTheFieldsWhenMissing)
{
    Query q;
    q.setSQLText("SELECT ID, NOME FROM CLIENTE");
    q.Open();
    // Comparing addresses shows that both spellings give the same Field object, not two equal
    // ones.
    EXPECT_EQ(&q.FieldByName("nome"), &q.FieldByName("NOME"));
    // FindField() answers a missing name with a null pointer, where FieldByName() throws and lists
    // the fields there are.
    EXPECT_EQ(q.FindField("Idade"), nullptr);
    try {
        q.FieldByName("IDADE");
        FAIL() << "no error";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "Query::FieldByName: field 'IDADE' not found (fields: ID, NOME)");
    }
}

TEST_F(QueryTest, ManyFieldsAreFoundInAnyCaseToo)
{
    Query q;
    q.setSQLText("SELECT 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9, 10 Preço, 11 C1");
    q.Open();
    EXPECT_EQ(q.FieldByName("c9").AsInteger(), 9);
    // Case folding has to cover letters beyond ASCII: Ç must find the column written with ç.
    EXPECT_EQ(q.FieldByName(QString::fromUtf8("PREÇO")).AsInteger(), 10);
    EXPECT_EQ(q.FieldByName("C1").AsInteger(), 1); // the first of two equal names
    EXPECT_EQ(q.FindField("C12"), nullptr);
}

TEST_F(QueryTest, ColonsInCommentsAndLiteralsAreNoParameters)
{
    Query q;
    // The colons before 30 and 00 stand in a literal, a block comment and a line comment, and
    // digits can name a parameter. Only :P may be counted. The line break ends the "--" comment,
    // so the FROM clause still belongs to the statement.
    q.setSQLText("SELECT 'at 10:30' A, :P B /* since 08:00 */ -- until 18:00\n FROM CLIENTE WHERE ID = 1");
    ASSERT_EQ(q.paramCount(), 1);
    q.ParamByName("P").setAsString("p");
    q.Open();
    EXPECT_EQ(q.FieldByName("A").AsString(), "at 10:30");
    EXPECT_EQ(q.FieldByName("B").AsString(), "p");
}

TEST_F(QueryTest, ACommentOnlyTextFailsCleanly)
{
    Query q;
    q.setSQLText("/* inserido para permitir alterar */");
    EXPECT_THROW(q.ExecSQL(), DatabaseError);
    // The failed query is still in scope here, so it is the one counted.
    EXPECT_EQ(Query::liveCount(), 1);
}

TEST_F(QueryTest, AnEmptyResultReadsAsEmptyTextAndZero)
{
    Query q;
    q.setSQLText("SELECT NOME, LIMITE, DESDE, ID FROM CLIENTE WHERE ID = :ID");
    // No row has ID 99, so the result has columns but no records.
    q.ParamByName("ID").setAsInteger(99);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
    EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    EXPECT_FALSE(q.FieldByName("DESDE").AsDateTime().isValid());
    // Next() with no record does nothing and does not throw, so a loop over an empty result needs
    // no special case.
    q.Next();
    EXPECT_TRUE(q.Eof());
    // Closed, the fields stay defined and read as null.
    q.Close();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
}

TEST_F(QueryTest, ParametersOfTheTextAreBoundByName)
{
    Query q;
    // Four places but three parameters: :id and :Id are one, and it keeps the spelling seen first.
    // A name may be a number, or hold a blank when quoted, in which case the quotes are not part
    // of it.
    q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :id OR ID = :Id + :1 OR NOME = :\"Nome Antigo\"");
    ASSERT_EQ(q.paramCount(), 3);
    EXPECT_EQ(q.paramAt(0).Name(), "id");
    EXPECT_EQ(q.paramAt(1).Name(), "1");
    EXPECT_EQ(q.paramAt(2).Name(), "Nome Antigo");
    q.ParamByName("ID").setAsInteger(1);
    q.ParamByName("1").setAsInteger(1);
    q.ParamByName("nome antigo").setAsString("Carla");
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next())
        names << q.FieldByName("NOME").AsString();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ana", "Bruno", "Carla"})); // 1, 1 + 1, 'Carla'
    EXPECT_THROW(q.ParamByName("NOME"), UsageError);
}

TEST_F(QueryTest, ChangingTheTextKeepsTheValuesOfParametersThatStay)
{
    Query q;
    q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :ID");
    q.ParamByName("ID").setAsInteger(2);
    // Parameters are matched by name in any letter case when the text changes: the 2 bound to :ID
    // carries over to :id, while :NOME is new and starts unbound.
    q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :id AND NOME <> :NOME");
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.ParamByName("id").Value().toInt(), 2);
    EXPECT_FALSE(q.ParamByName("NOME").isBound());
}

TEST_F(QueryTest, AKeptValueGoesBackUnderTheParametersOwnName)
{
    Query antiga;
    antiga.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :ID");
    antiga.ParamByName("ID").setAsInteger(2);
    Query q;
    q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :CODIGO OR NOME = :NOME");
    // assignValue() takes over value and type but not the name, so CODIGO becomes the integer 2
    // and stays CODIGO. With NOME set to Ana below, the query then finds Bruno by ID and Ana by
    // name.
    q.paramAt(0).assignValue(antiga.paramAt(0));
    q.paramAt(1).assignValue(Param("X")); // an unbound value leaves it unbound
    EXPECT_EQ(q.paramAt(0).Name(), "CODIGO");
    EXPECT_EQ(q.paramAt(0).DataType(), ParamType::Integer);
    EXPECT_FALSE(q.paramAt(1).isBound());
    EXPECT_EQ(q.ParamByName("CODIGO").Value().toInt(), 2);
    q.ParamByName("NOME").setAsString("Ana");
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next())
        names << q.FieldByName("NOME").AsString();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ana", "Bruno"}));
}

TEST_F(QueryTest, AnUnboundParameterIsRefused)
{
    Query q;
    q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = :ID");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Query::Open: no value for parameter 'ID'");
        EXPECT_EQ(e.sql(), "SELECT NOME FROM CLIENTE WHERE ID = :ID");
    }
    q.ParamByName("ID").Clear(); // a null is a value
    q.Open();
    // Comparing ID with null is true for no row, so the bound null opens to an empty result.
    EXPECT_TRUE(q.IsEmpty());
}

// One way to bind a value, with the storage class and the value SQLite should then hold. A null
// QVariant in stored means the column must be NULL.
struct BindCase {
    const char* what;
    std::function<void(Param&)> bind;
    const char* storedType; // typeof() in SQLite
    QVariant stored;
};

TEST_F(QueryTest, TypedBindsReachTheDatabaseAsTheStandInKeepsThem)
{
    // V has no declared type, so SQLite applies no conversion and typeof() shows the class the
    // value was bound with.
    host.exec("CREATE TABLE B (V)");
    const BindCase cases[] = {
        {"text", [](Param& p) { p.setAsString(QString::fromUtf8("Olá")); }, "text", QString::fromUtf8("Olá")},
        {"empty text is NULL", [](Param& p) { p.setAsString(""); }, "null", QVariant()},
        {"integer", [](Param& p) { p.setAsInteger(42); }, "integer", 42},
        {"float", [](Param& p) { p.setAsFloat(2.5); }, "real", 2.5},
        {"date and time as ISO text",
         [](Param& p) { p.setAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30, 5))); }, "text",
         "2026-12-15 08:30:05"},
        {"midnight keeps its time",
         [](Param& p) { p.setAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 0))); }, "text",
         "2026-01-02 00:00:00"},
        {"bytes", [](Param& p) { p.setAsBlob(QByteArray("\x00\x01", 2)); }, "blob", QByteArray("\x00\x01", 2)},
        {"null", [](Param& p) { p.Clear(); }, "null", QVariant()},
        {"variant integer", [](Param& p) { p.setValue(QVariant(7)); }, "integer", 7},
        {"variant date", [](Param& p) { p.setValue(QVariant(QDate(2026, 3, 4))); }, "text", "2026-03-04 00:00:00"},
    };
    for (const BindCase& c : cases) {
        // Leaves the row of this case as the only one, so both scalar reads below are unambiguous.
        host.exec("DELETE FROM B");
        Query q;
        q.setSQLText("INSERT INTO B (V) VALUES (:V)");
        c.bind(q.ParamByName("V"));
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1) << c.what;
        EXPECT_EQ(host.scalar("SELECT typeof(V) FROM B").toString(), c.storedType) << c.what;
        const QVariant stored = host.scalar("SELECT V FROM B");
        // A null is tested apart because its toString() would equal that of an empty text.
        if (c.stored.isNull())
            EXPECT_TRUE(stored.isNull()) << c.what;
        else
            EXPECT_EQ(stored.toString(), c.stored.toString()) << c.what;
    }
}

TEST_F(QueryTest, OneNameUsedTwiceIsBoundAtBothPlaces)
{
    Query q;
    // Traced with LIM = 2: ID >= 2 and ID <= 3 and 2 > 0 holds for rows 2 and 3, so N is 2. If one
    // of the three places were left unbound, its comparison would be null and N would be 0.
    q.setSQLText("SELECT COUNT(*) N FROM CLIENTE WHERE ID >= :LIM AND ID <= :lim + 1 AND :LIM > 0");
    ASSERT_EQ(q.paramCount(), 1);
    q.ParamByName("LIM").setAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

TEST_F(QueryTest, AFailingStatementCarriesTheSqlAndTheDriversMessage)
{
    Query q;
    q.setSQLText("SELECT X FROM NO_TABLE /*PRG#1*/");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // The text is reported as written, trailing comment included, so a failure can be traced
        // to the statement that caused it.
        EXPECT_EQ(e.sql(), "SELECT X FROM NO_TABLE /*PRG#1*/");
        EXPECT_EQ(e.driverMessage(), "no such table: NO_TABLE");
        EXPECT_EQ(e.message(), "no such table: NO_TABLE");
    }
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryTest, OpenNeedsRowsAndExecSqlAClosedQuery)
{
    Query q;
    // Setting NOME to itself leaves the data as it was, whatever the refused Open() did before it
    // threw.
    q.setSQLText("UPDATE CLIENTE SET NOME = NOME");
    EXPECT_THROW(q.Open(), DatabaseError);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 3);
    q.setSQLText("SELECT 1 FROM CLIENTE");
    q.Open();
    // The query is still open from the line above; ExecSQL() wants it closed.
    EXPECT_THROW(q.ExecSQL(), UsageError);
}

TEST_F(QueryTest, UnknownDatabaseNameIsRefused)
{
    Query q("Other");
    q.setSQLText("SELECT 1");
    EXPECT_THROW(q.Open(), DatabaseError);
}

TEST_F(QueryTest, LiveCountReturnsToZeroAfterFailures)
{
    // Relies on earlier tests having left no Query alive.
    ASSERT_EQ(Query::liveCount(), 0);
    // The three texts fail for different reasons: a syntax error, a missing table and a parameter
    // without a value. In each case q is destroyed while the exception unwinds, so the count must
    // drop again.
    for (const char* sql : {"SELECT FROM", "SELECT * FROM NO_TABLE", "SELECT :P"}) {
        try {
            Query q;
            EXPECT_EQ(Query::liveCount(), 1);
            q.setSQLText(sql);
            q.Open();
            ADD_FAILURE() << "no error for " << sql;
        } catch (const DatabaseError&) {
        }
    }
    EXPECT_EQ(Query::liveCount(), 0);
}

TEST_F(QueryTest, TheDialectTranslatesEachDistinctTextOnce)
{
    int calls = 0;
    QStringList seen;
    registerDialect("QSQLITE", [&](const QString& oracle) {
        ++calls;
        seen << oracle;
        QString sqlite = oracle;
        return QStringList{sqlite.replace("NVL(", "IFNULL(").replace(" FROM DUAL", "")};
    });
    // Three Query objects open the same text twice each with different values, six opens in all,
    // and the dialect is called once. The translation is therefore kept by text, not by query or
    // bound value. In the first round the empty text is bound as NULL, so IFNULL gives "none".
    for (int i = 0; i < 3; ++i) {
        Query q;
        q.setSQLText("SELECT NVL(:V, 'none') R FROM DUAL");
        q.ParamByName("V").setAsString(i == 0 ? "" : "x");
        q.Open();
        EXPECT_EQ(q.FieldByName("R").AsString(), i == 0 ? "none" : "x");
        q.Close();
        q.Open();
    }
    Query other;
    other.setSQLText("SELECT NVL(NULL, 1) R FROM DUAL");
    other.Open();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, (QStringList{"SELECT NVL(:V, 'none') R FROM DUAL", "SELECT NVL(NULL, 1) R FROM DUAL"}));

    // A new dialect must not meet the old one's translations.
    registerDialect("QSQLITE", [&](const QString&) {
        ++calls;
        return QStringList{"SELECT 'new' R"};
    });
    Query again;
    // The same text as in other, so a kept translation would give 1 instead of "new".
    again.setSQLText("SELECT NVL(NULL, 1) R FROM DUAL");
    again.Open();
    EXPECT_EQ(again.FieldByName("R").AsString(), "new");
    EXPECT_EQ(calls, 3);
}

TEST_F(QueryTest, ADialectBlockRunsItsStatementsInOrderWithTheirOwnParameters)
{
    host.exec("CREATE TABLE LOG (N INTEGER, T TEXT)");
    registerDialect("QSQLITE", [](const QString& oracle) {
        // Texts that are no block pass through unchanged as a single statement.
        if (!oracle.startsWith("BEGIN"))
            return QStringList{oracle};
        // The first statement names only :B, the second :a and then :B. Values must be matched to
        // each statement by name, in any letter case: binding by position in the block would give
        // the first statement "x".
        return QStringList{"INSERT INTO LOG VALUES (1, :B)", "INSERT INTO LOG VALUES (2, :a || :B)"};
    });
    Query q;
    q.setSQLText("BEGIN P(:A, :B); END;");
    q.ParamByName("A").setAsString("x");
    q.ParamByName("B").setAsString("y");
    q.ExecSQL();
    // The inner SELECT puts the rows in order of N before group_concat joins them.
    EXPECT_EQ(host.scalar("SELECT group_concat(N || '=' || T, ',') FROM (SELECT * FROM LOG ORDER BY N)").toString(),
              "1=y,2=xy");
}

// A block the dialect breaks up: statements separated by ";" in the stand-in's own text.
void registerSplittingDialect()
{
    registerDialect("QSQLITE", [](const QString& oracle) {
        if (!oracle.startsWith("BEGIN "))
            return QStringList{oracle};
        // mid(6) skips "BEGIN ". "BEGIN INSERT INTO LOG VALUES (1); END" gives the INSERT and
        // "END", and the latter is dropped below. The split is purely textual, so blocks in these
        // tests must keep ";" out of their literals.
        QStringList statements = oracle.mid(6).split(';', Qt::SkipEmptyParts);
        for (QString& statement : statements)
            statement = statement.trimmed();
        statements.removeAll("END");
        return statements;
    });
}

int logCount(HostSession& host)
{
    return host.scalar("SELECT COUNT(*) FROM LOG").toInt();
}

// Uses a new Query for each text, which is gone again on return or when ExecSQL() throws.
void execBlock(const QString& text)
{
    Query q;
    q.setSQLText(text);
    q.ExecSQL();
}

TEST_F(QueryTest, ABlockThatFailsHalfWayLeavesNothingOfItsEarlierStatements)
{
    // NOT NULL is what makes the second INSERT of a block fail after the first has already run.
    host.exec("CREATE TABLE LOG (N INTEGER NOT NULL)");
    registerSplittingDialect();
    EXPECT_THROW(execBlock("BEGIN INSERT INTO LOG VALUES (1); INSERT INTO LOG VALUES (NULL); END"), DatabaseError);
    EXPECT_EQ(logCount(host), 0);
    EXPECT_FALSE(db.InTransaction());

    // Inside the caller's transaction only the block's own part goes.
    db.StartTransaction();
    execBlock("BEGIN INSERT INTO LOG VALUES (1); END");
    EXPECT_THROW(execBlock("BEGIN INSERT INTO LOG VALUES (2); INSERT INTO LOG VALUES (NULL); END"), DatabaseError);
    EXPECT_TRUE(db.InTransaction());
    db.Commit();
    // Row 1 came from a block that succeeded in the caller's transaction and is committed; row 2
    // went with its failing block.
    EXPECT_EQ(host.scalar("SELECT group_concat(N) FROM LOG").toString(), "1");

    execBlock("BEGIN INSERT INTO LOG VALUES (3); INSERT INTO LOG VALUES (4); END");
    // Rows 1, 3 and 4: outside a transaction, a block that succeeds is kept without a Commit()
    // from the caller.
    EXPECT_EQ(logCount(host), 3);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(QueryTest, ACommitInABlockEndsTheSessionsTransactionThroughTheDataLayer)
{
    host.exec("CREATE TABLE LOG (N INTEGER NOT NULL)");
    registerSplittingDialect();
    // One block that ends the transaction by itself. In the failing case COMMIT has already kept 1
    // and 2, so only the 3 inserted after it is undone; ROLLBACK takes the caller's 1 along with
    // the 2.
    struct Case {
        const char* what;
        bool callerTransaction;
        const char* block;
        bool fails;
        const char* kept; // rows of LOG afterwards, with the caller's 1 where it had one
    } cases[] = {
        {"alone", false, "BEGIN INSERT INTO LOG VALUES (2); COMMIT; END", false, "2"},
        {"in the caller's transaction", true, "BEGIN INSERT INTO LOG VALUES (2); COMMIT; END", false, "1,2"},
        {"failing after its commit", true, "BEGIN INSERT INTO LOG VALUES (2); COMMIT; INSERT INTO LOG VALUES (3); "
                                           "INSERT INTO LOG VALUES (NULL); END", true, "1,2"},
        {"rolling back", true, "BEGIN INSERT INTO LOG VALUES (2); ROLLBACK; END", false, ""},
        {"only a commit, nothing open", false, "BEGIN COMMIT; END", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the 9 that the previous round inserted at its end.
        host.exec("DELETE FROM LOG");
        if (c.callerTransaction) {
            db.StartTransaction();
            execBlock("INSERT INTO LOG VALUES (1)");
        }
        if (c.fails)
            EXPECT_THROW(execBlock(c.block), DatabaseError);
        else
            EXPECT_NO_THROW(execBlock(c.block));
        EXPECT_FALSE(db.InTransaction());
        // SQLite refuses a rollback when no transaction is open, so false shows that the session
        // itself is free, not just that db believes so.
        EXPECT_FALSE(host.db.rollback()) << "the session was left in a transaction";
        // group_concat over no rows is NULL; IFNULL turns it into the empty text that the table
        // expects.
        EXPECT_EQ(host.scalar("SELECT IFNULL(group_concat(N), '') FROM (SELECT N FROM LOG ORDER BY N)").toString(), c.kept);
        // The next statement and the next transaction run as usual.
        EXPECT_NO_THROW(execBlock("INSERT INTO LOG VALUES (9)"));
        // SQLite does not nest transactions, so this would fail if the block had left one open.
        EXPECT_NO_THROW(db.StartTransaction());
        EXPECT_NO_THROW(db.Rollback());
    }
}

TEST_F(QueryTest, ADeclaredFieldTypeWinsOverTheFirstValuesType)
{
    // An expression column takes its type from its first value: 0 would make it an integer.
    for (bool declared : {false, true}) {
        SCOPED_TRACE(declared ? "declared" : "as the driver reports");
        Query q;
        // The first value is the integer 0 and the second is 2.5, so a type taken from the first
        // row does not suit the column.
        q.setSQLText("SELECT 0 PRECO UNION ALL SELECT 2.5");
        if (declared)
            q.setFieldType("preco", FieldType::Float);
        q.setCachedUpdates(true);
        q.Open();
        EXPECT_EQ(q.FieldByName("PRECO").DataType(), declared ? FieldType::Float : FieldType::Integer);
        q.Edit();
        q.FieldByName("PRECO").setValue(12.5);
        // An Integer field rounds 12.5 to the even neighbour 12 on assignment; the declared Float
        // field keeps it.
        EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), declared ? 12.5 : 12.0);
        q.Cancel();
    }
}

TEST_F(QueryTest, ADialectNamingAParameterTheTextLacksFails)
{
    // The text has no parameters, so there is no value that :OTHER could take.
    registerDialect("QSQLITE", [](const QString&) { return QStringList{"SELECT :OTHER"}; });
    Query q;
    q.setSQLText("SELECT 1 FROM DUAL");
    EXPECT_THROW(q.Open(), DatabaseError);
}

TEST_F(QueryTest, ATextTheDialectRefusesFailsWithTheLibrarysText)
{
    int calls = 0;
    registerDialect("QSQLITE", [&](const QString&) -> QStringList {
        ++calls;
        throw DatabaseError("unknown construct: CONNECT BY");
    });
    for (int i = 0; i < 2; ++i) {
        Query q;
        q.setSQLText("SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3");
        try {
            q.Open();
            FAIL() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), "unknown construct: CONNECT BY");
            EXPECT_EQ(e.sql(), "SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3");
        }
    }
    EXPECT_EQ(calls, 2); // a refusal is not kept: it stays loud
}

TEST_F(QueryTest, RepeatedTextsFollowSchemaChangesAndFailures)
{
    host.exec("CREATE TABLE X (A INTEGER)");
    host.exec("INSERT INTO X VALUES (1)");
    // Runs a text through a new Query and returns "NAME=value" for each column of the first row,
    // so one comparison covers both the column list and the values.
    auto columns = [](const char* sql) {
        Query q;
        q.setSQLText(sql);
        q.Open();
        QStringList out;
        for (const QString& name : q.fieldNames())
            out << name + "=" + q.FieldByName(name).AsString();
        return out;
    };
    // Runs each text once before the schema changes, so that anything kept for a repeated text is
    // already in place.
    for (const char* sql : {"SELECT * FROM X", "SELECT X.* FROM X /*PRG#7*/", "SELECT A FROM X"})
        EXPECT_EQ(columns(sql), (QStringList{"A=1"})) << sql;
    host.exec("ALTER TABLE X ADD COLUMN B TEXT DEFAULT 'b'");
    EXPECT_EQ(columns("SELECT * FROM X"), (QStringList{"A=1", "B=b"}));
    EXPECT_EQ(columns("SELECT X.* FROM X /*PRG#7*/"), (QStringList{"A=1", "B=b"}));
    EXPECT_EQ(columns("SELECT A FROM X"), (QStringList{"A=1"}));
    host.exec("DROP TABLE X");
    EXPECT_THROW(columns("SELECT A FROM X"), DatabaseError);
    host.exec("CREATE TABLE X (C INTEGER, A TEXT)");
    host.exec("INSERT INTO X VALUES (5, 'a')");
    // The failure on the dropped table must not stick to the text: the same SELECT works again and
    // reads the new TEXT column.
    EXPECT_EQ(columns("SELECT A FROM X"), (QStringList{"A=a"}));
    EXPECT_EQ(columns("SELECT * FROM X"), (QStringList{"C=5", "A=a"}));
    // Replaced between two runs, with no failure in between: the new column's type counts.
    host.exec("DROP TABLE X");
    host.exec("CREATE TABLE X (A DATE)");
    host.exec("INSERT INTO X VALUES ('2026-01-02')");
    // The day-first form shows that A is now read as a date; as plain text it would still be
    // 2026-01-02.
    EXPECT_EQ(columns("SELECT A FROM X"), (QStringList{"A=02/01/2026"}));
}

TEST_F(QueryTest, AfterReattachingTheSameTextRunsOnTheNewSession)
{
    // Has the same table name but another row 1, so the name read back tells which session
    // answered.
    HostSession other;
    other.exec("CREATE TABLE CLIENTE (ID INTEGER, NOME TEXT)");
    other.exec("INSERT INTO CLIENTE VALUES (1, 'Outra')");
    auto name = [] {
        Query q;
        q.setSQLText("SELECT NOME FROM CLIENTE WHERE ID = 1");
        q.Open();
        return q.FieldByName("NOME").AsString();
    };
    EXPECT_EQ(name(), "Ana");
    db.setHandle(other.handle());
    EXPECT_EQ(name(), "Outra");
    // Besides checking the way back, this takes db off the other session, which is destroyed at
    // the end of this test and thus before db.
    db.setHandle(host.handle());
    EXPECT_EQ(name(), "Ana");
}

TEST_F(QueryTest, EditKeepsOldAndNewValuesInMemory)
{
    Query q;
    q.setSQLText("SELECT ID, NOME, LIMITE, FOTO FROM CLIENTE WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    // Values can be set only after Edit() or an insert has begun; in Browse state it is a
    // UsageError.
    EXPECT_THROW(q.FieldByName("NOME").setValue("Ana Maria"), UsageError);

    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.FieldByName("NOME").setAsString("Ana Maria");
    q.FieldByName("LIMITE").setAsString("2000.25");
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana Maria");
    // OldValue() keeps what was read from the database while AsString() already shows the edit.
    EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), "Ana");
    EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 2000.25);
    EXPECT_FALSE(q.FieldByName("FOTO").Modified());
    q.FieldByName("FOTO").setValue(QByteArray("\x03", 1));
    EXPECT_TRUE(q.FieldByName("FOTO").Modified());
    // Text that is no number is refused for a Float field at assignment, not later at Post().
    EXPECT_THROW(q.FieldByName("LIMITE").setAsString("muito"), DatabaseError);
    q.FieldByName("ID").setValue(2.5); // an integer field takes a float rounded, halves to even
    EXPECT_EQ(q.FieldByName("ID").Value(), QVariant(qint64(2)));

    // Nothing is written without cached updates: the edit stays for the caller to cancel.
    EXPECT_THROW(q.Post(), UsageError);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.Cancel();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    EXPECT_FALSE(q.FieldByName("FOTO").Modified());
    // Read past the Query, straight from the table, to show that the edit never reached it.
    EXPECT_EQ(host.scalar("SELECT NOME FROM CLIENTE WHERE ID = 1").toString(), "Ana");
}

TEST_F(QueryTest, InsertStartsFromNullsAndEditOnNoRecordInserts)
{
    Query q;
    q.setSQLText("SELECT ID, NOME FROM CLIENTE WHERE ID = 0");
    q.Open();
    // There is no record to edit, so Edit() begins a new one and the state is Insert.
    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    q.FieldByName("ID").setValue(7);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 7);
    EXPECT_TRUE(q.FieldByName("ID").OldValue().isNull());
    q.Cancel();
    EXPECT_TRUE(q.IsEmpty());

    q.Append();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    // Leaving an unchanged new record drops it.
    q.First();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(QueryTest, EditNeedsAnOpenQuery)
{
    Query q;
    q.setSQLText("SELECT ID FROM CLIENTE");
    EXPECT_THROW(q.Edit(), UsageError);
    EXPECT_THROW(q.Next(), UsageError);
    // Eof() is true and does not throw on a query that was never opened, unlike Edit() and Next(),
    // so a loop on it ends at once.
    EXPECT_TRUE(q.Eof());
}

} // namespace
