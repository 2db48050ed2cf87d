#include "frame/C_EntryGrid5.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_FiltroGlobal2.h"
#include "frame/U_Listagem5.h"
#include "frame/U_TAROK.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "tarokdb/StandIn.h"
#include "tests/support/ModalScript.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tarok::frame;
using tarok::db::StatementTrace;
using tarok::test::ModalScript;

namespace {

// Column order matters to the tests: header section 0 is CODIGO, 1 is NOME and 2 is PRECO. The
// list has two entries, so mid(2) on a window's SQL yields just what sorting or filtering has
// added.
const QStringList ListaSql = {"SELECT CODIGO, NOME, PRECO", "FROM TAROK.ITEM_LISTA"};

// A list window as a descendant builds one: its query, a grid and a view over it.
class TF_ListaTeste : public TF_EntryGrid5 {
public:
    // Both grids show the same MainTable, but their title clicks go to different handlers:
    // CliqueTitulo for the plain grid and CliqueTituloCxGrid for the view. The SQL must be set
    // before a test shows the window.
    explicit TF_ListaTeste(QWidget* owner) : TF_EntryGrid5(owner)
    {
        setObjectName(QStringLiteral("F_ListaTeste"));
        MainTable.setSQL(ListaSql);
        DBGrid1 = new tarok::ui::DataGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSet(&MainTable);
        clientLayout()->addWidget(DBGrid1);
        cxGridDBTableView1 = new tarok::ui::GridTableView(this);
        cxGridDBTableView1->setObjectName(QStringLiteral("cxGridDBTableView1"));
        cxGridDBTableView1->setDataSet(&MainTable);
        clientLayout()->addWidget(cxGridDBTableView1);
        // Printing works from Grid, so a descendant has to point it at the grid to be listed; with
        // null, printing does nothing.
        Grid = DBGrid1;
        // The handler reopens the query and may throw when the database refuses it. Running it
        // inside guard is what lets the refused-sort test see an error window instead of an
        // exception passing through Qt's signal delivery.
        QObject::connect(DBGrid1, &tarok::ui::DataGrid::titleClicked, this,
                         [this](int c) { tarok::ui::Application::guard([&] { CliqueTitulo(*DBGrid1, c); }); });
        QObject::connect(cxGridDBTableView1, &tarok::ui::DataGrid::titleClicked, this, [this](int c) {
            tarok::ui::Application::guard([&] { CliqueTituloCxGrid(*cxGridDBTableView1, c); });
        });
    }
    tarok::ui::DataGrid* DBGrid1;
    tarok::ui::GridTableView* cxGridDBTableView1;
};

// Owns the UI environment and the one window under test. The seeded prices 2.5, 1 and 0.75 are all
// different, so the first row after a sort tells which order was applied.
class EntryGrid5 : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        ui = std::make_unique<tarok::test::UiEnvironment>();
        hostExec("CREATE TABLE TAROK.ITEM_LISTA (CODIGO INTEGER, NOME VARCHAR(20), PRECO NUMBER(10,2))");
        hostExec("INSERT INTO TAROK.ITEM_LISTA VALUES (1, 'Caneta', 2.5)");
        hostExec("INSERT INTO TAROK.ITEM_LISTA VALUES (2, 'Lapis', 1)");
        hostExec("INSERT INTO TAROK.ITEM_LISTA VALUES (3, 'Borracha', 0.75)");
    }
    void TearDown() override
    {
        // The window goes first, while the UI environment and the database fixture that it uses
        // still exist.
        janela.reset();
        ui.reset();
        // The language lives in a shared dispatcher, so without this a test that ends in language
        // 3 would change the captions seen by the next one.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
        StandInFixture::TearDown();
    }
    TF_ListaTeste& abre()
    {
        // The argument is evaluated before reset() deletes the old window, so on repeated calls
        // the new window is created while the previous one still exists. References from an
        // earlier call dangle afterwards.
        janela.reset(tarok::ui::Application::instance().CreateForm<TF_ListaTeste>());
        janela->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        return *janela;
    }
    // Changes the session only; an open window notices at its next showing. A value of 1 takes the
    // right away and 0 gives it back.
    void direito(const char* flag, int valor) { tarokdb::SessionControls::setRight(session, flag, valor); }
    // Enabled states of New, Edit, Delete, Print, each with its menu item: "NAEP" letters for on.
    QString ativos() const
    {
        QString s;
        const std::pair<QWidget*, QAction*> pares[] = {{janela->B_Novo, janela->Novo1},
                                                       {janela->B_Altera, janela->Altera1},
                                                       {janela->B_Exclui, janela->Exclui1},
                                                       {janela->B_Print, janela->Imprime1}};
        const char letras[] = "NAEP";
        for (int i = 0; i < 4; ++i) {
            // The result string is built from the buttons alone, so this check is what ties each
            // menu item to its button; a mismatch prints the letter of the pair.
            EXPECT_EQ(pares[i].first->isEnabled(), pares[i].second->isEnabled()) << letras[i];
            s += pares[i].first->isEnabled() ? QChar(letras[i]) : QChar('-');
        }
        return s;
    }
    // The kept criteria, one "campo operador valor1" a row.
    QStringList criteriosGuardados()
    {
        // Walks the dataset itself, so its cursor is left at the end. Values are trimmed so that
        // padding does not affect the comparison.
        QStringList out;
        auto& q = janela->Q_Criterio_Filtro2;
        for (q.First(); !q.Eof(); q.Next())
            out << (q.FieldByName("CAMPO").AsString().trimmed() + " " + q.FieldByName("OPERADOR").AsString().trimmed()
                    + " " + q.FieldByName("VALOR1").AsString().trimmed());
        return out;
    }
    // Puts a criterion straight into the window's dataset, as if an earlier filter had left it.
    // Call it after abre(), because showing the window is what makes this dataset active.
    void guardaCriterio(const QString& campo, const QString& operador, const QString& valor)
    {
        auto& q = janela->Q_Criterio_Filtro2;
        q.Append();
        q.FieldByName("CONECTOR").setAsString("E");
        q.FieldByName("CAMPO").setAsString(campo);
        q.FieldByName("OPERADOR").setAsString(operador);
        q.FieldByName("VALOR1").setAsString(valor);
        q.Post();
    }

    // Declared before janela, so that even without TearDown the window would be destroyed first.
    std::unique_ptr<tarok::test::UiEnvironment> ui;
    std::unique_ptr<TF_ListaTeste> janela;
};

TEST_F(EntryGrid5, RightsReadAtShowingDecideTheButtonsAndTheirMenuItems)
{
    struct Case {
        int noInsert, noDelete;
        bool vazia;
        const char* esperado;
    };
    // Cases with an empty table must stay last, because the rows deleted for them are not put
    // back. With rows present and the delete right taken, {0, 1, false} gives "NA-P"; with no
    // rows, Edit, Delete and Print go off whatever the rights, leaving "N---".
    const Case cases[] = {
        {0, 0, false, "NAEP"},
        {1, 0, false, "-AEP"},
        {0, 1, false, "NA-P"},
        {1, 1, false, "-A-P"},
        {0, 0, true, "N---"},
        {0, 1, true, "N---"},
    };
    for (const Case& c : cases) {
        direito("NO_INSERT", c.noInsert);
        direito("NO_DELETE", c.noDelete);
        if (c.vazia)
            hostExec("DELETE FROM TAROK.ITEM_LISTA");
        // Cleared for each case, so the rights query found below was sent by this showing and not
        // by an earlier one.
        StatementTrace::clear();
        abre();
        EXPECT_EQ(ativos(), c.esperado) << c.noInsert << c.noDelete << c.vazia;
        EXPECT_TRUE(tarok::test::tracedSql().contains(
            "SELECT NVL(tarok.pkg_tarok.get_NO_INSERT,0) NO_INSERT, NVL(tarok.pkg_tarok.get_NO_UPDATE,0) NO_UPDATE, "
            "NVL(tarok.pkg_tarok.get_NO_DELETE,0) NO_DELETE from DUAL"));
        EXPECT_EQ(NomeFormAtivo, "F_ListaTeste");
        EXPECT_TRUE(janela->Q_Criterio_Filtro2.Active());
    }
}

TEST_F(EntryGrid5, TheFirstRecordPostedEnablesEditDeleteAndPrint)
{
    hostExec("DELETE FROM TAROK.ITEM_LISTA");
    direito("NO_DELETE", 1);
    abre();
    EXPECT_EQ(ativos(), "N---");
    janela->MainTable.Append();
    janela->MainTable.FieldByName("CODIGO").setValue(9);
    janela->MainTable.Post();
    EXPECT_EQ(ativos(), "NA-P"); // the delete right stays taken away
    // Has no effect on the window that is already open; the Close and Show that follow make it
    // read the rights again.
    direito("NO_DELETE", 0);
    janela->Close();
    janela->Show(); // rights are read again at each showing
    EXPECT_EQ(ativos(), "NAEP");
    // Removes the only record, so the buttons must fall back at once, without another showing.
    janela->MainTable.Delete();
    EXPECT_EQ(ativos(), "N---");
}

TEST_F(EntryGrid5, AHiddenButtonKeepsItsState)
{
    abre();
    janela->Close();
    // Disabled between Close and Show: with rows and full rights the showing would normally enable
    // Edit, so a button still off proves that a hidden one is skipped. The menu item is not
    // touched here, yet must be off as well.
    janela->B_Altera->setEnabled(false);
    janela->setToolButtonVisible(janela->B_Altera, false);
    janela->Show();
    EXPECT_FALSE(janela->B_Altera->isEnabled());
    EXPECT_FALSE(janela->Altera1->isEnabled());
}

TEST_F(EntryGrid5, TitleClicksKeepOneMarkerOfEachAndOneSortLine)
{
    abre();
    // The header signal is emitted directly, which avoids depending on pixel positions; section 1
    // is NOME.
    emit janela->DBGrid1->horizontalHeader()->sectionClicked(1);
    const QStringList primeira = ListaSql + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
    EXPECT_EQ(janela->MainTable.SQL(), primeira);
    StatementTrace::clear();
    emit janela->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(janela->MainTable.SQL(), primeira);
    // A second click on the same column leaves the text alone but still runs the query, exactly
    // once.
    EXPECT_EQ(tarok::test::tracedSql(), QStringList{primeira.join('\n')});
    emit janela->DBGrid1->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(janela->MainTable.SQL().mid(2),
              QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    // Caneta has CODIGO 1. Under the previous sort by name Borracha came first, so this shows that
    // the rows were really fetched again in the new order.
    EXPECT_EQ(janela->MainTable.FieldByName("NOME").AsString(), "Caneta");
}

TEST_F(EntryGrid5, ViewTitleClicksFlipTheDirection)
{
    abre();
    QStringList ordens;
    for (int i = 0; i < 3; ++i) {
        // Unlike the plain grid, the view writes a direction. Three clicks give ASC, DESC and ASC
        // again, so the last order is ascending and the cheapest item, Borracha at 0.75, comes
        // first.
        emit janela->cxGridDBTableView1->horizontalHeader()->sectionClicked(2);
        ordens << janela->MainTable.SQL().last();
    }
    EXPECT_EQ(ordens, QStringList({"ORDER BY \"PRECO\" ASC", "ORDER BY \"PRECO\" DESC", "ORDER BY \"PRECO\" ASC"}));
    EXPECT_EQ(janela->MainTable.FieldByName("NOME").AsString(), "Borracha");
}

TEST_F(EntryGrid5, ARefusedSortLeavesTheQueryClosedAndReportsTheError)
{
    abre();
    // Renamed only after opening, so the window still has a NOME column to click while the
    // database no longer knows that name.
    hostExec("ALTER TABLE TAROK.ITEM_LISTA RENAME COLUMN NOME TO DESCRICAO");
    QString erro;
    ModalScript script({[&](QWidget* w) { erro = w->objectName(); }});
    emit janela->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_FALSE(janela->MainTable.Active());
    EXPECT_EQ(erro, "F_Erro"); // the database's refusal reaches the error window
    // The refused sort line stays in the SQL; the text is not rolled back.
    EXPECT_EQ(janela->MainTable.SQL().last(), "ORDER BY \"NOME\"");
}

TEST_F(EntryGrid5, AFilterAfterASortKeepsTheSortAfterTheConditionAndKeepsTheCriteria)
{
    abre();
    emit janela->DBGrid1->horizontalHeader()->sectionClicked(1);
    // MAIOR becomes a strict ">" in the SQL, and the value 1 travels as the parameter
    // FiltroValor1. Only Caneta at 2.5 passes, since Lapis costs exactly 1.
    guardaCriterio("PRECO", "MAIOR", "1");
    ModalScript script({[](QWidget* w) { w->findChild<QPushButton*>("B_OK")->click(); }});
    janela->B_Filtro->click();
    // The condition is placed between the two markers that the sort had written, so WHERE comes
    // before ORDER BY although the filter was applied later.
    EXPECT_EQ(janela->MainTable.SQL(),
              ListaSql + QStringList({"/* Clausula WHERE */", "WHERE ", "  \"PRECO\" > :FiltroValor1",
                                      "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(janela->MainTable.RecordCount(), 1);
    EXPECT_EQ(criteriosGuardados(), QStringList{"PRECO MAIOR 1"});
    EXPECT_EQ(janela->findChild<QWidget*>("F_FiltroGlobal2"), nullptr); // released
}

TEST_F(EntryGrid5, RefusedOrCancelledCriteriaLeaveTheKeptOnes)
{
    abre();
    guardaCriterio("PRECO", "MAIOR", "1");
    {
        // The filter window starts from the kept row; a value that is no number is refused.
        ModalScript script({[](QWidget* w) {
            auto* valor = w->findChild<QLineEdit*>("DBEdit1");
            ASSERT_NE(valor, nullptr);
            EXPECT_EQ(valor->text().trimmed(), "1");
            valor->setFocus();
            valor->selectAll();
            // Typed over the selected text, so the field holds "x" rather than "1x".
            QTest::keyClicks(valor, "x");
            w->findChild<QPushButton*>("B_OK")->click();
        }});
        janela->B_Filtro->click();
    }
    EXPECT_EQ(ui->messages.shown().size(), 1);
    EXPECT_EQ(ui->messages.shown().value(0).text, "Erro no Critério de Seleção!");
    // No markers have been added either: a refused filter does not touch the query text.
    EXPECT_EQ(janela->MainTable.SQL(), ListaSql);
    EXPECT_EQ(criteriosGuardados(), QStringList{"PRECO MAIOR 1"});
    {
        // This time the filter window is opened from the menu item, which covers the second way
        // into it.
        ModalScript script({[](QWidget* w) { w->findChild<QPushButton*>("B_Cancela")->click(); }});
        janela->Filtro1->trigger();
    }
    EXPECT_EQ(criteriosGuardados(), QStringList{"PRECO MAIOR 1"});
    janela->Close();
    EXPECT_FALSE(janela->Q_Criterio_Filtro2.Active()); // closing drops the kept criteria
}

TEST_F(EntryGrid5, PrintingListsTheGridTitledInTheActiveLanguage)
{
    struct Case {
        int lingua;
        const char* titulo;
    };
    const Case cases[] = {{1, "Listagem EntryGrid5"}, {2, "Listado EntryGrid5"}, {3, "Report EntryGrid5"}};
    for (const Case& c : cases) {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.lingua);
        abre();
        QString titulo;
        // Starts at a value no count can have, so a listing that was never found cannot look like
        // an empty one.
        int linhas = -1;
        // The listing exists only while its preview is up, so it is looked up among the
        // application's children from inside the script and its values are copied out.
        ModalScript script({[&](QWidget*) {
            for (QObject* o : tarok::ui::Application::instance().children())
                if (auto* pagina = dynamic_cast<TF_Listagem5*>(o)) {
                    titulo = pagina->QRLabel1().text;
                    linhas = int(pagina->DetailBand1().elements().size());
                }
        }});
        janela->Imprime1->trigger();
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(linhas, 3); // one data field a grid column
        EXPECT_EQ(script.shown, 1);
    }
    for (QObject* o : tarok::ui::Application::instance().children())
        EXPECT_EQ(dynamic_cast<TF_Listagem5*>(o), nullptr); // freed after the preview
}

TEST_F(EntryGrid5, PrintingWithoutAGridDoesNothing)
{
    abre();
    janela->Grid = nullptr;
    // Has no steps and serves only to count modal windows, of which there must be none.
    ModalScript script({});
    janela->B_Print->click();
    EXPECT_EQ(script.shown, 0);
}

TEST_F(EntryGrid5, CaptionsFollowTheLanguageAndHintsStayPortuguese)
{
    struct Case {
        int lingua;
        const char* sufixo;
        QStringList botoes; // New, Edit, Delete, Find, Search, Filter, Print, Exit
        const char* legenda;
    };
    const Case cases[] = {
        {1, "pt", {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Pesquisa", "&Filtro", "&Imprime", "&Sair"}, "EntryGrid5"},
        {2, "es", {"&Nuevo", "&Edita", "&Borra", "En&contra", "&Pesquisa", "&Filtro", "&Imprime", "&Salir"}, "EntryGrid5"},
        {3, "en", {"&New", "&Edit", "&Delete", "&Find", "&Pesquisa", "&Filter", "&Print", "E&xit"}, "EntryGrid5"},
    };
    // Opened once, before the loop, so the captions have to change in a window that is already
    // showing. Search keeps "&Pesquisa" in all three languages.
    abre();
    const QString pasta = QStringLiteral(TAROK_BINARY_DIR "/screenshots");
    QDir().mkpath(pasta);
    for (const Case& c : cases) {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.lingua);
        const QList<QToolButton*> botoes = {janela->B_Novo, janela->B_Altera, janela->B_Exclui, janela->B_Localiza,
                                            janela->B_Pesquisa_Principal, janela->B_Filtro, janela->B_Print,
                                            janela->B_Sair};
        QStringList textos;
        for (QToolButton* b : botoes)
            textos << b->text();
        EXPECT_EQ(textos, c.botoes) << c.sufixo;
        EXPECT_EQ(janela->Novo1->text(), c.botoes[0]);
        EXPECT_EQ(janela->Sair1->text(), c.botoes[7]);
        EXPECT_EQ(janela->Caption(), c.legenda);
        EXPECT_EQ(janela->B_Print->toolTip(), "Imprime relatório de conferência");
        janela->grab().save(pasta + "/entrygrid5_" + c.sufixo + ".png");
    }
    // The window's message texts reach the boxes it asks.
    EXPECT_EQ(tarok::ui::messageTexts().buttons.value(tarok::ui::mbYes), "&Yes");
}

TEST_F(EntryGrid5, ShortcutsOfTheMenu)
{
    abre();
    const std::pair<QAction*, QKeySequence> atalhos[] = {
        {janela->Novo1, QKeySequence(Qt::Key_Insert)},        {janela->Altera1, QKeySequence(Qt::ALT | Qt::Key_Return)},
        {janela->Exclui1, QKeySequence(Qt::CTRL | Qt::Key_Delete)}, {janela->Filtro1, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {janela->Imprime1, QKeySequence(Qt::CTRL | Qt::Key_P)}, {janela->Sair1, QKeySequence(Qt::ALT | Qt::Key_F4)},
    };
    for (const auto& [item, atalho] : atalhos) {
        EXPECT_EQ(item->shortcut(), atalho) << item->objectName().toStdString();
        // A Qt shortcut fires only when its action is attached to a widget, so having the key set
        // on the item is not enough.
        EXPECT_TRUE(janela->actions().contains(item));
    }
    EXPECT_TRUE(janela->N1->isSeparator());
    janela->Sair1->trigger();
    // Leaving only hides the window; the object still belongs to janela and can be queried.
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(EntryGrid5, WithKeyPreviewEnterMovesOnFromAMemoTooAndAlongTheGridsColumns)
{
    abre();
    janela->KeyPreview = true; // as a descendant turns it on
    // The memo is created just before the line edit, and Qt's default tab order follows creation,
    // so the line edit is the next stop after the memo.
    auto* memo = new QPlainTextEdit(janela.get());
    auto* depois = new QLineEdit(janela.get());
    janela->clientLayout()->insertWidget(0, memo);
    janela->clientLayout()->insertWidget(1, depois);
    // Children added to a window that is already visible stay hidden until shown, and a hidden
    // widget cannot take the focus.
    memo->show();
    depois->show();
    QApplication::setActiveWindow(janela.get());
    // hasFocus() is true only in the active window, so the focus checks below would mean nothing
    // if activation failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    // A plain text edit would normally insert a line break on Return; the empty text shows that
    // the key was taken before reaching it.
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_TRUE(depois->hasFocus());

    janela->DBGrid1->setFocus();
    // Starts on the last of the three columns, index 2, so the first Enter has to wrap to 0 and
    // the second moves on to 1.
    janela->DBGrid1->setCurrentIndex(janela->DBGrid1->model()->index(0, 2));
    QTest::keyClick(janela->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(janela->DBGrid1->currentIndex().column(), 0); // wraps to the first column
    QTest::keyClick(janela->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(janela->DBGrid1->currentIndex().column(), 1);
}

TEST_F(EntryGrid5, CreatingMarksTheBrowseWindowAndDestroyingClosesItsQuery)
{
    // The flag is global and earlier windows may have set it, so it is cleared first.
    EntryGridCriado = false;
    abre();
    EXPECT_TRUE(EntryGridCriado);
    bool fechou = false;
    // reset() empties janela before deleting the window, so the callback below needs its own
    // pointer to reach the table during destruction.
    TF_ListaTeste* j = janela.get();
    j->MainTable.addDataLink([&fechou, j](tarok::db::DataEvent e) {
        // The event only says that the state changed, so Active() is checked to count closing
        // alone.
        if (e == tarok::db::DataEvent::ActiveChanged && !j->MainTable.Active())
            fechou = true;
    });
    janela.reset();
    EXPECT_TRUE(fechou);
}

} // namespace
