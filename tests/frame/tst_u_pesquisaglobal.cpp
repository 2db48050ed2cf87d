/*
 * Tests sorting a grid by one of its columns and the handling of two of the search windows.
 * Sorting rewrites the SQL text of the query behind the grid, so those tests compare the whole
 * text, the order of the rows and the parameter that is kept. A search window blocks inside Open,
 * so the steps to run in it are handed to a ModalScript beforehand. The windows are globals that
 * exist from start-up and are shared by the tests.
 */
#include "frame/Library.h"
#include "frame/U_PesquisaGlobal.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Abort.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tarok::frame;
using tarok::db::Query;
using tarok::db::StatementTrace;
using tarok::test::ModalScript;

namespace {

class OutrasPesquisas : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("CREATE TABLE TAROK.PESQ_ITEM (CODIGO INTEGER, NOME VARCHAR(40))");
        const QVariantList rows[] = {{1, "ALFA"}, {2, "BETA"}, {3, "ALFAFA"}};
        for (const QVariantList& r : rows)
            hostExec("INSERT INTO TAROK.PESQ_ITEM (CODIGO, NOME) VALUES (?, ?)", r);
        // Drops the set-up statements, so that the trace holds just what a test causes.
        StatementTrace::clear();
    }
    static QStringList codigos(Query& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << QString::number(q.FieldByName("CODIGO").AsInteger());
        return out;
    }
};

TEST_F(OutrasPesquisas, StartUpCreatesTheFourSearchWindowsOwnedByTheApplication)
{
    const QList<QWidget*> janelas = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE};
    for (QWidget* w : janelas) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Pesquisa ");
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(OutrasPesquisas, SortByColumnTogglesAndKeepsTheCondition)
{
    Query q("Data_Base");
    q.setSQLText("select CODIGO, NOME from TAROK.PESQ_ITEM where NOME LIKE :padrao");
    q.ParamByName("padrao").setAsString("AL%");
    q.Open();
    tarok::ui::DataGrid grid;
    grid.setDataSet(&q);
    // A first sort on a column is ascending, a second one descending. The old order clause is
    // replaced together with its marker, while the condition and its bound value stay: AL% finds
    // codes 1 and 3 in both directions.
    OrdenaGridPorColuna(grid, 0);
    EXPECT_EQ(q.sqlText(),
              "select CODIGO, NOME from TAROK.PESQ_ITEM  where NOME LIKE :padrao order by \"CODIGO\" ASC /* ORDER ASC */");
    EXPECT_EQ(codigos(q), (QStringList{"1", "3"}));
    OrdenaGridPorColuna(grid, 0);
    EXPECT_EQ(q.sqlText(),
              // the base keeps the blank before "where" each time
              "select CODIGO, NOME from TAROK.PESQ_ITEM   where NOME LIKE :padrao order by \"CODIGO\" DESC /* ORDER DESC */");
    EXPECT_EQ(codigos(q), (QStringList{"3", "1"}));
    EXPECT_EQ(q.ParamByName("padrao").Value().toString(), "AL%");
}

TEST_F(OutrasPesquisas, SortSplitsAtTheFirstWhereEvenInsideASubquery)
{
    Query q("Data_Base");
    q.setSQLText("select * from (select CODIGO, NOME from TAROK.PESQ_ITEM where CODIGO > 1) T");
    q.Open();
    tarok::ui::DataGrid grid;
    grid.setDataSet(&q);
    // The cut falls inside the parentheses, which merely adds a blank there, since the order
    // clause goes to the very end, outside them. CODIGO > 1 leaves BETA and ALFAFA, so by name
    // code 3 comes before code 2.
    OrdenaGridPorColuna(grid, 1);
    EXPECT_EQ(q.sqlText(), "select * from (select CODIGO, NOME from TAROK.PESQ_ITEM  where CODIGO > 1) T"
                           " order by \"NOME\" ASC /* ORDER ASC */");
    EXPECT_EQ(codigos(q), (QStringList{"3", "2"}));
}

TEST_F(OutrasPesquisas, SortPutsBackATextTheDatabaseRefuses)
{
    Query q("Data_Base");
    // The first "order by" lies inside the subquery: the split cuts its parenthesis away.
    const QString original = "select CODIGO, NOME from (select * from TAROK.PESQ_ITEM order by NOME) T";
    q.setSQLText(original);
    q.Open();
    tarok::ui::DataGrid grid;
    grid.setDataSet(&q);
    QStringList mensagens;
    // Answers the message in place of a person. The handler refers to the local list, so it is
    // taken off again before the list goes out of scope.
    tarok::ui::setMessageHandler([&](const tarok::ui::Message& m) { mensagens << m.text; return int(tarok::ui::mbOK); });
    EXPECT_THROW(OrdenaGridPorColuna(grid, 0), tarok::ui::EAbort);
    tarok::ui::setMessageHandler({});
    EXPECT_EQ(mensagens, QStringList{"Erro no filtro!"});
    // After the refusal the query has its old text back and is open again with its 3 rows, so the
    // grid still has data to show.
    EXPECT_EQ(q.sqlText(), original);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(OutrasPesquisas, OldestWindowBindsThePatternOfItsMode)
{
    TF_PesquisaGlobal& w = *F_PesquisaGlobal;
    w.Query.setSQLText("select CODIGO, NOME from TAROK.PESQ_ITEM where NOME like :WordSearch order by CODIGO");
    w.WordSearch = true;
    // Columns count from 1 here, so the window returns CODIGO, and GetResults(2) reads NOME after
    // it has closed.
    w.ResultField = 1;
    struct Case { QRadioButton* mode; const char* typed; const char* bound; int result; };
    // The typed text is trimmed and put in capitals, then gets its % by mode: RadioButton2 matches
    // the start of a name, RadioButton3 the end. ALFAF% passes over ALFA and finds ALFAFA alone.
    const Case cases[] = {{w.RadioButton2, " alfaf ", "ALFAF%", 3}, {w.RadioButton3, "ta", "%TA", 2}};
    for (const Case& c : cases) {
        ModalScript script({[&](QWidget*) {
            // Holds for the second case too, although the first one typed into the field: the text
            // does not survive to the next opening.
            EXPECT_EQ(w.Word_Search->text(), "");
            c.mode->setChecked(true);
            QTest::keyClicks(w.Word_Search, c.typed);
            QTest::keyClick(w.Word_Search, Qt::Key_Return);
            EXPECT_EQ(StatementTrace::statements().last().binds[0].second.toString(), c.bound);
            EXPECT_EQ(w.Query.RecordCount(), 1);
            w.B_OK->click();
        }});
        EXPECT_EQ(w.Open().toInt(), c.result);
        EXPECT_EQ(w.GetResults(2).toString(), c.result == 3 ? "ALFAFA" : "BETA");
    }
}

TEST_F(OutrasPesquisas, SecondWindowKeepsRowIdAndNeverConfirmsByItself)
{
    TF_PesquisaGlobal2& w = *F_PesquisaGlobal2;
    ModalScript script({[&](QWidget* window) {
        EXPECT_EQ(w.ComboBox1->itemText(0).toUpper(), "ROWID");
        EXPECT_FALSE(w.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(w.ComboBox2->itemText(0), "Contendo");
        EXPECT_TRUE(w.B_Localiza->isEnabled()); // stays enabled without text
        EXPECT_EQ(w.B_Localiza->objectName(), "B_Pesquisa");
        w.ComboBox1->setCurrentText("NOME");
        QTest::keyClicks(w.Word_Search, "beta");
        QTest::keyClick(w.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()); // one hit, still open
        EXPECT_EQ(w.query().RecordCount(), 1);
        // Enter confirms from the grid; in the search field it would search again.
        w.DBGrid1->setFocus();
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    }});
    // The column numbers count ROWID, so the result column 2 is CODIGO, and the script itself
    // switches the search to NOME.
    EXPECT_EQ(w.Open("SELECT ROWID, CODIGO, NOME FROM TAROK.PESQ_ITEM", 2, 2, 1, pgWordSearch).toInt(), 2);
    const QString sql = StatementTrace::statements().last().sql;
    EXPECT_TRUE(sql.endsWith("/* Clausula WHERE */\nWHERE Upper(\"NOME\") LIKE :WordSearch\n/* Clausula ORDER BY */"));
}

} // namespace
