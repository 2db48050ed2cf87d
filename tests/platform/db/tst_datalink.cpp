/*
 * Checks the events a Query sends to its data links while records are opened, moved, edited,
 * posted, deleted and cancelled. A test adds a callback with addDataLink, drives the query and
 * compares what was told. Links that come and go while being told, and reads of stored rows
 * without a scroll, are covered too.
 */
#include "HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include <gtest/gtest.h>

using namespace tarok::db;

namespace {

const char* name(DataEvent e)
{
    switch (e) {
    case DataEvent::ActiveChanged: return "active";
    case DataEvent::DataSetChanged: return "rows";
    case DataEvent::RecordChanged: return "record";
    case DataEvent::StateChanged: return "state";
    case DataEvent::UpdateRecord: return "update";
    case DataEvent::Destroyed: return "destroyed";
    }
    return "?";
}

class DataLinkTest : public ::testing::Test {
protected:
    DataLinkTest()
    {
        db.setHandle(host.handle());
        host.exec("CREATE TABLE ITEM (ID INTEGER, NOME VARCHAR2(20))");
        host.exec("INSERT INTO ITEM VALUES (1, 'Caneta')");
        host.exec("INSERT INTO ITEM VALUES (2, 'Lapis')");
        q->setSQLText("SELECT ID, NOME FROM ITEM ORDER BY ID");
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
    }
    // Every event a link is told, in order, as "event" words.
    int record(Query& query)
    {
        return query.addDataLink([this](DataEvent e) { told << name(e); });
    }

    HostSession host;
    Database db{"Data_Base"};
    UpdateSQL upd;
    // Held by pointer so a test can destroy the query midway. The list told is declared later and
    // so is destroyed first: a test that uses record must reset q itself, as the Destroyed event
    // still writes to the list.
    std::unique_ptr<Query> q = std::make_unique<Query>();
    QStringList told;
};

TEST_F(DataLinkTest, TellsEachStepOfTheRecordsLife)
{
    record(*q);
    q->Open();
    q->Next();
    q->Edit();
    q->FieldByName("NOME").setAsString("Lápis");
    q->Post();
    q->Delete();
    q->CancelUpdates();
    q->Close();
    q.reset();
    EXPECT_EQ(told, QStringList({"active", "record", "record", "state", "record", "update", "rows", "rows",
                                 "record", "rows", "active", "destroyed"}));
}

TEST_F(DataLinkTest, PostAsksTheControlsBeforeTheRecordIsTaken)
{
    q->Open();
    q->Edit();
    // A control writes what it still holds when told a post is coming.
    q->addDataLink([this](DataEvent e) {
        if (e == DataEvent::UpdateRecord)
            q->FieldByName("NOME").setAsString("Caneta azul");
    });
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Caneta azul");
}

TEST_F(DataLinkTest, ALinkMayRemoveItselfOrAddAnotherWhileBeingTold)
{
    q->Open();
    int self = 0;
    // The id is captured by reference because it is known only once addDataLink returns. The
    // callback goes on using its captures after removing itself, so it must stay alive until it
    // returns.
    self = q->addDataLink([&](DataEvent) {
        q->removeDataLink(self);
        record(*q); // joins from the next event on
    });
    int second = 0;
    q->addDataLink([&](DataEvent) { ++second; });
    q->Next();
    q->Prior();
    // Next and Prior make two: the removal of the link added before it made it miss nothing.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(told, QStringList({"record"}));
    q.reset(); // before the counters its links hold go
}

TEST_F(DataLinkTest, StoredRowsReadWithoutMovingTheCurrentRecord)
{
    int scrolls = 0;
    q->AfterScroll = [&](Query&) { ++scrolls; };
    q->Open();
    q->Last();
    scrolls = 0;
    EXPECT_EQ(q->FieldByName("NOME").AsStringAt(0), "Caneta");
    // Rows and columns count from 0 here while RecNo counts from 1, so row 1 is record 2.
    EXPECT_EQ(q->storedValue(1, 0).toInt(), 2);
    EXPECT_FALSE(q->storedValue(2, 0).isValid()); // past the last row
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
}

} // namespace
