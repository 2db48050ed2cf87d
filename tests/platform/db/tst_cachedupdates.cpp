/*
 * Checks that a query with cached updates holds edits, inserts and deletes in memory until
 * ApplyUpdates writes them through the UpdateSQL statements, and keeps them pending until
 * CommitUpdates, CancelUpdates or Close. The fixture attaches the Database to the host's in-memory
 * session, so tests change records through the query and read the table back through the host. A
 * save runs as Post or Delete, then ApplyUpdates, then CommitUpdates once the database commit is
 * done. StatementTrace is reached through static calls and outlives a test, so it is cleared and
 * switched on just before the apply it watches.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "platform/db/UpdateSQL.h"
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

// The SET list takes the current field values and the WHERE takes the key as read, so a record
// whose key was edited is still found: ID changed from 1 to 10 runs as SET ID = 10 with WHERE ID =
// 1.
const QStringList kModify{"UPDATE ITEM SET", "  ID = :ID, NOME = :NOME, PRECO = :PRECO", "WHERE ID = :OLD_ID"};
const QStringList kInsert{"INSERT INTO ITEM (ID, NOME, PRECO)", "VALUES (:ID, :NOME, :PRECO)"};
const QStringList kDelete{"DELETE FROM ITEM", "WHERE ID = :OLD_ID"};

// Gives a test a table of three rows and a query set up over it but not yet open, so handlers and
// further settings can be added before Open.
class CachedUpdatesTest : public ::testing::Test {
protected:
    CachedUpdatesTest()
    {
        db.setHandle(host.handle());
        // SQLite accepts these type names and picks an affinity from them: VARCHAR2 contains CHAR
        // and becomes text, NUMBER becomes numeric. A numeric column stores 3.0 as the integer 3,
        // so prices read back as 1 or 3, while 2.5 keeps its fraction.
        host.exec("CREATE TABLE ITEM (ID INTEGER, NOME VARCHAR2(20), PRECO NUMBER(10,2))");
        host.exec("INSERT INTO ITEM VALUES (1, 'Caneta', 2.5)");
        host.exec("INSERT INTO ITEM VALUES (2, 'Lapis', 1)");
        host.exec("INSERT INTO ITEM VALUES (3, 'Borracha', 0.75)");
        upd.setModifySQL(kModify);
        upd.setInsertSQL(kInsert);
        upd.setDeleteSQL(kDelete);
        q.setSQLText("SELECT ID, NOME, PRECO FROM ITEM ORDER BY ID");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    ~CachedUpdatesTest() override
    {
        // Runs even when an ASSERT ends the test early, so a trace left on does not go on
        // recording in the next test.
        StatementTrace::setEnabled(false);
        StatementTrace::clear();
    }

    // The table as the host sees it: "id:name:price" a row, in key order.
    QStringList table()
    {
        // This is the connection the Database is attached to, so rows applied but not yet
        // committed show up here too.
        QSqlQuery r(host.db);
        EXPECT_TRUE(r.exec("SELECT ID, NOME, PRECO FROM ITEM ORDER BY ID"));
        QStringList rows;
        // A NULL column reads as an empty string, so a row without a price ends in a bare colon,
        // as in 5:Cola:.
        while (r.next())
            rows << QString("%1:%2:%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return rows;
    }
    // Reads the query's own records, cached changes included, where table() reads the database. It
    // moves the current record and leaves the query at Eof.
    QStringList names()
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("NOME").AsString();
        return out;
    }

    // Members are destroyed in reverse order: the query first, then the UpdateSQL it points to,
    // then the Database, and last the host session that one is attached to.
    HostSession host;
    Database db{"Data_Base"};
    UpdateSQL upd;
    Query q;
};

TEST_F(CachedUpdatesTest, AnEditWaitsInTheCacheAndIsWrittenWithItsOldKey)
{
    q.Open();
    q.Edit();
    q.FieldByName("ID").setValue(10);
    q.FieldByName("NOME").setAsString("Caneta azul");
    q.Post();

    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Caneta azul");
    EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), "Caneta");
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Lapis:1", "3:Borracha:0.75"}));

    // A second edit of the same record keeps the values as read for the OLD_ parameters.
    q.Edit();
    q.FieldByName("PRECO").setValue(3.0);
    q.Post();
    EXPECT_EQ(q.FieldByName("ID").OldValue().toInt(), 1);

    StatementTrace::clear();
    StatementTrace::setEnabled(true);
    // The test owns this transaction, so ApplyUpdates adds no BEGIN or COMMIT of its own. The
    // trace then holds three statements, as the two posts of one record make a single UPDATE.
    db.StartTransaction();
    q.ApplyUpdates();
    db.Commit();
    // Comes after the database commit: it ends the pending state and makes the written values the
    // new old ones, so OldValue of ID goes from 1 to 10.
    q.CommitUpdates();

    const QList<TracedStatement> trace = StatementTrace::statements();
    // An ASSERT, since the checks below index into the list.
    ASSERT_EQ(trace.size(), 3);
    EXPECT_EQ(trace[0].sql, "BEGIN");
    EXPECT_EQ(trace[1].sql, kModify.join('\n'));
    ASSERT_EQ(trace[1].binds.size(), 4);
    const QStringList bindNames{"ID", "NOME", "PRECO", "OLD_ID"};
    // Binds follow the order of the markers in the statement. PRECO was set as 3.0, which QVariant
    // prints as 3, and OLD_ID is still the 1 that was read.
    const QStringList bindValues{"10", "Caneta azul", "3", "1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trace[1].binds[i].first, bindNames[i]);
        EXPECT_EQ(trace[1].binds[i].second.toString(), bindValues[i]) << bindNames[i].toStdString();
    }
    EXPECT_EQ(trace[2].sql, "COMMIT");
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("ID").OldValue().toInt(), 10);
    EXPECT_EQ(table(), (QStringList{"2:Lapis:1", "3:Borracha:0.75", "10:Caneta azul:3"}));
}

TEST_F(CachedUpdatesTest, InsertsAndDeletesApplyInTheOrderMadeInOneTransactionOfTheirOwn)
{
    q.Open();
    // Record numbers start at 1, so 2 is Lapis.
    q.setRecNo(2);
    q.Delete(); // Lapis
    // The record after the deleted one has become current.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Borracha");
    q.Append();
    q.FieldByName("ID").setValue(2); // reuses the deleted key: the delete must go first
    q.FieldByName("NOME").setAsString("Regua");
    q.Post();
    q.Append();
    q.FieldByName("ID").setValue(4);
    q.Post();
    q.Delete(); // an insert never applied leaves nothing to delete
    EXPECT_EQ(names(), (QStringList{"Caneta", "Borracha", "Regua"}));
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Lapis:1", "3:Borracha:0.75"}));

    StatementTrace::clear();
    StatementTrace::setEnabled(true);
    // With no transaction open, ApplyUpdates begins one and commits it itself. The record with ID
    // 4 sends nothing, so one DELETE and one INSERT are left.
    q.ApplyUpdates();
    QStringList sent;
    for (const TracedStatement& t : StatementTrace::statements())
        sent << t.sql.section(' ', 0, 0);
    EXPECT_EQ(sent, (QStringList{"BEGIN", "DELETE", "INSERT", "COMMIT"}));
    EXPECT_FALSE(db.InTransaction());
    // PRECO of Regua was never set, so its price reads back empty.
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Regua:", "3:Borracha:0.75"}));
    // Applied but not committed: the cache still holds the changes until CommitUpdates.
    EXPECT_TRUE(q.UpdatesPending());
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
}

// A statement that touches no row, or more than one, fails the whole apply.
struct ForeignChange {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* what;
    const char* otherUser;
    // Rows that the UPDATE of Lapis touches after the foreign change, as the error text must
    // report them. The table has no unique key, so a second row with ID 2 makes WHERE ID = 2 match
    // two.
    int affected;
};

class OptimisticCheck : public CachedUpdatesTest, public ::testing::WithParamInterface<ForeignChange> {};

TEST_P(OptimisticCheck, FailsAndLeavesTheDatabaseAndTheCacheAsTheyWere)
{
    q.Open();
    q.Edit(); // Caneta, applied first and fine
    q.FieldByName("PRECO").setValue(9);
    q.Post();
    q.setRecNo(2); // Lapis, the row someone else changed
    q.Edit();
    q.FieldByName("NOME").setAsString("Lapiseira");
    q.Post();
    host.exec(GetParam().otherUser);
    // Taken after the foreign change, so a match at the end shows that Caneta's update, applied
    // before the failure, was undone.
    const QStringList before = table();

    db.StartTransaction();
    try {
        q.ApplyUpdates();
        FAIL() << "the apply succeeded";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QString("affected %1 rows instead of one").arg(GetParam().affected)))
            << e.message().toStdString();
        EXPECT_EQ(e.sql(), kModify.join('\n'));
    }
    // Rollback throws when no transaction is open, so a failed ApplyUpdates must leave the
    // caller's transaction for the caller to end.
    db.Rollback();
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Lapiseira");
    EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), "Lapis");
}

INSTANTIATE_TEST_SUITE_P(Rows, OptimisticCheck,
                         ::testing::Values(ForeignChange{"removed", "DELETE FROM ITEM WHERE ID = 2", 0},
                                           ForeignChange{"doubled", "INSERT INTO ITEM VALUES (2, 'Outro', 5)", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CachedUpdatesTest, AFailedSaveCanBeCorrectedAndSavedAgain)
{
    // The table is created without a key, so without this index a second row with ID 3 would be
    // accepted and the first save would not fail.
    host.exec("CREATE UNIQUE INDEX ITEM_ID ON ITEM (ID)");
    q.Open();
    q.Append();
    q.FieldByName("ID").setValue(3); // taken
    q.FieldByName("NOME").setAsString("Cola");
    db.StartTransaction();
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
    db.Rollback();
    q.Edit(); // back to editing the record the user typed
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Cola");
    // The insert never took effect, so the record still counts as new and the next apply sends an
    // INSERT with ID 5, not an UPDATE.
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Inserted);
    q.FieldByName("ID").setValue(5);
    db.StartTransaction();
    q.Post();
    q.ApplyUpdates();
    db.Commit();
    q.CommitUpdates();
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Lapis:1", "3:Borracha:0.75", "5:Cola:"}));
}

TEST_F(CachedUpdatesTest, CancelUpdatesBringsBackTheRecordsAsRead)
{
    q.Open();
    q.Edit();
    q.FieldByName("NOME").setAsString("Caneta azul");
    q.Post();
    q.Last();
    q.Delete();
    q.Append();
    q.FieldByName("ID").setValue(7);
    q.Post();
    q.Insert();
    q.FieldByName("ID").setValue(8); // left in insert state
    // Has to undo a posted edit, a delete, a posted insert and the insert still being typed.
    q.CancelUpdates();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(names(), (QStringList{"Caneta", "Lapis", "Borracha"}));
    q.ApplyUpdates(); // nothing left to write
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Lapis:1", "3:Borracha:0.75"}));
}

TEST_F(CachedUpdatesTest, EventsRunInTheEngineOrder)
{
    QStringList events;
    // The returned handler holds name by value and events by reference, so the list must still
    // exist whenever a handler runs.
    auto log = [&](const char* name) { return [&events, name](Query&) { events << name; }; };
    q.BeforeOpen = log("BeforeOpen");
    q.AfterOpen = log("AfterOpen");
    q.AfterScroll = log("AfterScroll");
    q.OnNewRecord = [&](Query& ds) {
        events << "OnNewRecord";
        ds.FieldByName("PRECO").setValue(1);
    };
    q.AfterInsert = log("AfterInsert");
    q.BeforePost = log("BeforePost");
    q.AfterPost = log("AfterPost");
    q.BeforeDelete = log("BeforeDelete");
    q.AfterDelete = log("AfterDelete");

    q.Open();
    q.Next();
    q.Last();
    q.Next(); // already at the end: no scroll
    // Open gives the first three events, Next and Last give one AfterScroll each, and the second
    // Next gives none.
    EXPECT_EQ(events, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll", "AfterScroll", "AfterScroll"}));

    // From here the list is built up as follows: Append gives OnNewRecord, AfterInsert and
    // AfterScroll, First gives two AfterScroll, the second Append repeats the first, Post gives
    // its Before and After pair, and Delete gives its own pair and an AfterScroll.
    events.clear();
    q.Append();
    EXPECT_EQ(q.FieldByName("PRECO").AsInteger(), 1);
    q.First(); // the default alone is no change: the new record is dropped, not posted
    EXPECT_EQ(q.RecordCount(), 3);
    q.Append();
    q.FieldByName("ID").setValue(4);
    q.Post();
    q.Delete();
    // Dropping the new record scrolls back, then First scrolls again.
    EXPECT_EQ(events, (QStringList{"OnNewRecord", "AfterInsert", "AfterScroll", "AfterScroll", "AfterScroll", "OnNewRecord",
                                   "AfterInsert", "AfterScroll", "BeforePost", "AfterPost", "BeforeDelete",
                                   "AfterDelete", "AfterScroll"}));
}

TEST_F(CachedUpdatesTest, ARefusingHandlerLeavesTheRecordAsItWas)
{
    // An exception thrown by a Before handler stops the operation before it takes effect and
    // reaches the caller with its own type.
    q.BeforePost = [](Query&) { throw std::runtime_error("refused"); };
    q.BeforeDelete = [](Query&) { throw std::runtime_error("refused"); };
    q.Open();
    q.Edit();
    q.FieldByName("NOME").setAsString("Caneta azul");
    EXPECT_THROW(q.Post(), std::runtime_error);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Caneta azul");
    EXPECT_FALSE(q.UpdatesPending());
    // The refused post left the query in edit state with the typed text, so that edit is dropped
    // before the delete is tried.
    q.Cancel();
    EXPECT_THROW(q.Delete(), std::runtime_error);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(CachedUpdatesTest, RowsOfAnEmptyResultOfExpressionsLiveInTheCache)
{
    // No declared type and no row to read one from: the values keep what was set.
    Query rows;
    // WHERE 1 = 0 yields the two columns but no row.
    rows.setSQLText("SELECT substr('  ', 1, 2) conector, substr(' ', 1, 1) valor FROM ITEM WHERE 1 = 0");
    rows.setCachedUpdates(true);
    rows.Open();
    ASSERT_TRUE(rows.IsEmpty());
    ASSERT_EQ(rows.fieldNames(), (QStringList{"conector", "valor"}));
    // Texts that a guess at a type would alter: as a number, 007 would become 7 and the spaces
    // around 5 would go.
    const char* values[] = {"007", " 5 ", "31/01/2024"};
    for (const char* v : values) {
        rows.Append();
        rows.FieldByName("conector").setAsString("E");
        rows.FieldByName("valor").setAsString(v);
        rows.Post();
    }
    EXPECT_EQ(rows.RecordCount(), 3);
    EXPECT_TRUE(rows.UpdatesPending());
    int i = 0;
    // Append adds at the end, so the record at step i holds values[i].
    for (rows.First(); !rows.Eof(); rows.Next(), ++i) {
        EXPECT_EQ(rows.FieldByName("conector").AsString(), "E");
        EXPECT_EQ(rows.FieldByName("valor").Value(), QVariant(QString(values[i])));
        EXPECT_EQ(rows.updateStatus(), UpdateStatus::Inserted);
    }
}

TEST_F(CachedUpdatesTest, MisuseIsRefusedClearly)
{
    q.Open();
    q.Edit();
    q.Post();
    EXPECT_THROW(q.setCachedUpdates(false), UsageError); // would lose the change
    q.Close(); // closing drops the cache
    EXPECT_FALSE(q.UpdatesPending());

    struct Case {
        QStringList modify;
        QString message;
    } cases[] = {
        {{"UPDATE ITEM SET NOME = :NOMBRE WHERE ID = :OLD_ID"}, "parameter 'NOMBRE' of the modify statement names no field"},
        {{}, "no modify statement"},
        {{"/* inserido para permitir alterar */"}, {}}, // the driver refuses a text without a statement
    };
    for (const Case& c : cases) {
        // The statement is set and the record posted outside the try, so a bad statement has to be
        // refused by ApplyUpdates and not earlier.
        upd.setModifySQL(c.modify);
        q.Open();
        q.Edit();
        q.FieldByName("NOME").setAsString("X");
        q.Post();
        try {
            q.ApplyUpdates();
            ADD_FAILURE() << "applied " << c.modify.join(' ').toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << e.what();
        }
        EXPECT_TRUE(q.UpdatesPending());
        // Drops the change that failed, so the next case starts from the rows in the table.
        q.Close();
    }
    EXPECT_EQ(table(), (QStringList{"1:Caneta:2.5", "2:Lapis:1", "3:Borracha:0.75"}));
}

} // namespace
