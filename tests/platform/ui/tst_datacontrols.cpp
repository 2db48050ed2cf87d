/*
 * Tests how a grid and edits stay in step with the query they are bound to. Moving, posting,
 * deleting or closing in the query must show in the controls, and a selection or typed text must
 * reach the query. Typed text waits in the edit until the focus leaves or the query posts, so most
 * tests here move the focus on purpose. The fixture builds a fresh two-row table, a query with
 * cached updates and a real window for each test.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tests/platform/db/HostSession.h"
#include "tests/support/UiFixture.h"
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

using namespace tarok;

namespace {

// A window with a grid and two edits over one query of a small table.
class DataControlsTest : public test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        db.setHandle(host.handle());
        host.exec("CREATE TABLE ITEM (ID INTEGER, NOME VARCHAR2(20))");
        host.exec("INSERT INTO ITEM VALUES (1, 'Caneta')");
        host.exec("INSERT INTO ITEM VALUES (2, 'Lapis')");
        q->setSQLText("SELECT ID, NOME FROM ITEM ORDER BY ID");
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);

        window = std::make_unique<ui::TForm>(nullptr);
        auto* layout = new QVBoxLayout(window.get());
        grid = new ui::DataGrid(window.get());
        nome = new ui::DBEdit(window.get());
        outro = new ui::DBEdit(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{grid, nome, outro})
            layout->addWidget(w);
        grid->setDataSet(q.get());
        nome->setDataSet(q.get());
        nome->setDataField("NOME");
        outro->setDataSet(q.get());
        outro->setDataField("ID");
        window->show();
        // Qt gives keyboard focus to widgets of the active window, so the tests that rely on
        // entering and leaving an edit cannot start before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        // Destroys the grid and the edits with their window, while the query they are bound to
        // still exists or has been freed by the test itself.
        window.reset();
        UiFixture::TearDown();
    }
    QString cell(int row, int column) { return grid->model()->index(row, column).data().toString(); }

    HostSession host;
    db::Database db{"Data_Base"};
    db::UpdateSQL upd;
    // Held by pointer so that a test can free the query while the controls still live. It is
    // declared after upd, which it refers to, and so is destroyed before it.
    std::unique_ptr<db::Query> q = std::make_unique<db::Query>();
    std::unique_ptr<ui::TForm> window;
    // The three controls are children of the window, which deletes them; the pointers are not
    // valid after window.reset().
    ui::DataGrid* grid;
    ui::DBEdit* nome;
    ui::DBEdit* outro;
};

TEST_F(DataControlsTest, GridShowsTheRowsAndFollowsTheQuery)
{
    EXPECT_EQ(grid->model()->rowCount(), 0);
    q->Open();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), "Lapis");
    q->Next();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // The other direction: selecting in the grid moves the query. Grid rows count from 0 and RecNo
    // from 1, so row 0 is record 1.
    grid->setCurrentIndex(grid->model()->index(0, 1)); // a click on the first row
    EXPECT_EQ(q->RecNo(), 1);

    q->Append();
    q->FieldByName("ID").setValue(3);
    q->FieldByName("NOME").setAsString("Borracha");
    q->Post();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 1), "Borracha");
    // Deletes the current record, which is the one just posted, so the two original rows remain.
    q->Delete();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    q->Close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(DataControlsTest, AQueryFreedBeforeItsControlsLeavesThemEmpty)
{
    q->Open();
    // The controls outlive their data set here. They must forget it and show nothing, or the calls
    // below would reach a freed object.
    q.reset();
    EXPECT_EQ(grid->dataSet(), nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(nome->dataSet(), nullptr);
    EXPECT_EQ(nome->text(), "");
}

TEST_F(DataControlsTest, TypingEditsAndLeavingWritesTheFieldThenRunsTheExitHandler)
{
    q->Open();
    EXPECT_EQ(nome->text(), "Caneta");
    QString seenInExit;
    int exits = 0;
    // The handler reads the field, not the edit, which shows whether the value was written before
    // the handler ran.
    nome->OnExit = [&](QObject*) {
        ++exits;
        seenInExit = q->FieldByName("NOME").AsString();
    };
    nome->setFocus();
    QTest::keyClicks(nome, " azul");
    // The first key already puts the query in the Edit state, though the field keeps its old value
    // until the edit is left.
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Caneta"); // not written while typing
    outro->setFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(seenInExit, "Caneta azul");
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Caneta azul");
    // With cached updates Post keeps the change in the query, where it stays pending.
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(DataControlsTest, PostTakesWhatTheFocusedEditStillHolds)
{
    q->Open();
    outro->setFocus();
    QTest::keyClicks(outro, "0"); // 1 -> 10
    // The focus has not moved, so no exit has written the text. Post itself must collect it from
    // the edit before storing the record.
    q->Post();
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), 10);
}

TEST_F(DataControlsTest, CancelShowsTheStoredValueAgain)
{
    q->Open();
    nome->setFocus();
    QTest::keyClicks(nome, "X");
    // Cancel must drop the typed text as well as the field's change; otherwise "CanetaX" would
    // stay in view.
    q->Cancel();
    EXPECT_EQ(nome->text(), "Caneta");
    q->Next();
    EXPECT_EQ(nome->text(), "Lapis");
}

TEST_F(DataControlsTest, AValueTheFieldRefusesKeepsTheFocusInTheEdit)
{
    q->Open();
    outro->setFocus();
    QTest::keyClicks(outro, "x"); // "1x" is no integer
    // Leaving tries to write "1x", which fails: one message is shown and the focus goes back to
    // the edit that holds the text.
    nome->setFocus();
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(outro->hasFocus());
}

TEST_F(DataControlsTest, ViewTitleClickSortsTheOtherWayAfterTheHandlersRan)
{
    auto* view = new ui::GridTableView(window.get());
    view->setDataSet(q.get());
    q->Open();
    QList<ui::SortOrder> seen;
    // Records the order of the column as the handler sees it, which is the order before this click
    // changes it.
    QObject::connect(view, &ui::DataGrid::titleClicked, [&](int column) { seen << view->columns()[column].sortOrder; });
    // Emitting the header's signal stands in for a mouse click. The column goes None to Ascending,
    // Ascending to Descending, then Descending to Ascending, so the handler sees the first value
    // of each step.
    for (int i = 0; i < 3; ++i)
        emit view->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(seen, QList<ui::SortOrder>({ui::SortOrder::None, ui::SortOrder::Ascending, ui::SortOrder::Descending}));
    EXPECT_EQ(view->columns()[1].sortOrder, ui::SortOrder::Ascending);
    // A click on another title clears the mark on column 1, so it does not keep its old order.
    emit view->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(view->columns()[1].sortOrder, ui::SortOrder::None);
}

} // namespace
