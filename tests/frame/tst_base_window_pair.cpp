// A list window and its edit window built on the two base windows, worked together as a
// user works them: the list's buttons open the edit window on the list's own query.
#include "frame/C_EntryGrid5.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "tarokdb/StandIn.h"
#include "tests/frame/support/DetalheTeste.h"
#include "tests/support/ModalScript.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QDir>
#include <QTest>

using namespace tarok::frame;
using tarok::db::StatementTrace;
using tarok::test::DetalheTeste;
using tarok::test::digita;
using tarok::test::ModalScript;
using tarok::ui::Application;
namespace ui = tarok::ui;

namespace {

// The list: the records of TAROK.DETALHE_TESTE in a grid; New, Edit and Delete go through
// its edit window, created together with it.
class ListaTeste : public TF_EntryGrid5 {
public:
    explicit ListaTeste(QWidget* owner) : TF_EntryGrid5(owner)
    {
        setObjectName(QStringLiteral("F_ListaTeste"));
        MainTable.setSQL(tarok::test::kSqlRegistros);
        UPD_MainTable.setModifySQL(tarok::test::kSqlAltera);
        UPD_MainTable.setInsertSQL(tarok::test::kSqlInclui);
        UPD_MainTable.setDeleteSQL(tarok::test::kSqlExclui);
        DBGrid1 = new ui::DataGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSet(&MainTable);
        clientLayout()->addWidget(DBGrid1);
        Grid = DBGrid1;
        // The edit window binds its fields to this list's MainTable and keeps a reference to it in
        // an exit handler. Both windows therefore work on one current record: what is typed in the
        // edit window is the list's own pending change, and the query has to stay alive as long as
        // the window does.
        detalhe = Application::instance().CreateForm<DetalheTeste>(this, MainTable);
    }
    void B_NovoClick(QObject*) override { detalhe->NovoRegistro(MainTable); }
    void B_AlteraClick(QObject*) override { detalhe->AlteraRegistro(MainTable); }
    // With true the user is asked and the answer decides, so the 0 passed as the ready-made answer
    // plays no part.
    void B_ExcluiClick(QObject*) override { detalhe->ExcluiRegistro(MainTable, true, 0); }

    ui::DataGrid* DBGrid1;
    DetalheTeste* detalhe;
};

// Runs list and edit window over a fresh pair of tables. Exceptions that reach the application are
// collected in erros, so a test can tell a reported failure from a silent one; questions are
// answered through ambiente->messages, which also records what was shown.
class BaseWindowPair : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        ambiente = std::make_unique<tarok::test::UiEnvironment>();
        Application::instance().setOnException([this](const std::exception& e) { erros << Application::messageOf(e); });
        tarok::test::criaTabelasDetalhe(session);
    }
    void TearDown() override
    {
        // The list goes first, while the UI environment and the session it works with are still
        // there. The language is put back to 1 because the caption test switches a setting that
        // outlives the windows.
        lista.reset();
        ambiente.reset();
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
        StandInFixture::TearDown();
    }
    // Builds, shows and waits for a new list. Anything that must be in force when the list opens,
    // such as rights, deleted rows or the language, has to be set before this call. The trace is
    // cleared last, so the statements of opening do not count in a test's expectations.
    ListaTeste& abre()
    {
        lista.reset(Application::instance().CreateForm<ListaTeste>());
        lista->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
        StatementTrace::clear();
        return *lista;
    }
    void direito(const char* flag, int valor) { tarokdb::SessionControls::setRight(session, flag, valor); }
    // Row and column count from 0 in the order of kSqlRegistros, so celula(1, 1) is the NOME of
    // the second record, BRUNO at the start.
    QString celula(int linha, int coluna) { return lista->DBGrid1->model()->index(linha, coluna).data().toString(); }
    // Asks the database directly instead of the list's query, so a change that is still pending
    // does not show here. A code with no row gives an invalid QVariant.
    QVariant nomeGravado(int codigo)
    {
        return hostValue(QStringLiteral("SELECT NOME FROM TAROK.DETALHE_TESTE WHERE CODIGO = ?"), {codigo});
    }
    // The trace without the reads: what changed the database and how the transaction ended.
    static QStringList escritas()
    {
        QStringList out;
        for (const auto& s : StatementTrace::statements())
            if (!s.sql.startsWith(QLatin1String("SELECT")))
                out << s.sql;
        return out;
    }

    std::unique_ptr<tarok::test::UiEnvironment> ambiente;
    std::unique_ptr<ListaTeste> lista;
    QStringList erros;
};

TEST_F(BaseWindowPair, EditingFromTheListSavesInOneTransactionWithTheCommitHook)
{
    abre();
    lista->MainTable.Next(); // BRUNO
    // The script is set up before the click, because the click comes back only after the modal
    // edit window has closed.
    ModalScript script({[&](QWidget*) {
        digita(lista->detalhe->DBEdit2, "BRUNA");
        lista->detalhe->B_Grava->click();
    }});
    lista->B_Altera->click();
    EXPECT_EQ(script.shown, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The history row must lie between the update and the COMMIT: that proves the hook ran inside
    // the same transaction as the record's change.
    EXPECT_EQ(escritas(), QStringList({"BEGIN", tarok::test::kSqlAltera.join('\n'), tarok::test::kSqlHistorico, "COMMIT"}));
    const auto statements = StatementTrace::statements();
    const auto update = std::find_if(statements.begin(), statements.end(),
                                     [](const auto& s) { return s.sql.startsWith("UPDATE"); });
    ASSERT_NE(update, statements.end());
    QStringList binds;
    for (const auto& [nome, valor] : update->binds)
        binds << nome + "=" + valor.toString();
    // OLD_CODIGO carries the key as it was read and picks the row, while CODIGO carries the
    // current value. Here both are 2, since only the name was changed.
    EXPECT_EQ(binds, QStringList({"CODIGO=2", "NOME=BRUNA", "CIDADE=Lins", "OLD_CODIGO=2"}));
    EXPECT_EQ(nomeGravado(2), "BRUNA");
    EXPECT_EQ(celula(1, 1), "BRUNA"); // the list's grid shows the saved record
    EXPECT_FALSE(lista->MainTable.UpdatesPending());
}

TEST_F(BaseWindowPair, ANewRecordIntoAnEmptyListEnablesItsButtons)
{
    // Emptied before the list opens, so its buttons start from a query without records.
    hostExec("DELETE FROM TAROK.DETALHE_TESTE");
    abre();
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    ModalScript script({[&](QWidget*) {
        digita(lista->detalhe->DBEdit1, "7");
        digita(lista->detalhe->DBEdit2, "CARLA");
        lista->detalhe->B_Grava->click();
    }});
    // Goes in through the menu item, where the other tests click the buttons. After the save the
    // list has one record, 7, and everything that needs a current record must be enabled again
    // without reopening the list.
    lista->Novo1->trigger();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(nomeGravado(7), "CARLA");
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_TRUE(lista->B_Exclui->isEnabled());
    EXPECT_TRUE(lista->Imprime1->isEnabled());
}

// The edit window numbers its history rows from 1, so a row with ID 1 makes the hook's insert fail
// on the primary key after the update has already run. The rollback must undo the update, yet the
// typed name has to survive in the window until the user drops it.
TEST_F(BaseWindowPair, AFailingCommitHookLeavesTheDatabaseAndTheRecordInEdit)
{
    hostExec("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (1, 0)"); // the hook's row is taken
    abre();
    bool emEdicao = false;
    QString nomeNaJanela;
    ModalScript script({[&](QWidget*) {
        digita(lista->detalhe->DBEdit2, "ANA PAULA");
        lista->detalhe->B_Grava->click();
        // The failure reached the error window; the window stays open on the record.
        emEdicao = lista->MainTable.State() == tarok::db::DataSetState::Edit && lista->detalhe->isVisible();
        nomeNaJanela = lista->MainTable.FieldByName("NOME").AsString();
        ambiente->messages.answer(ui::mbNo); // closing: drop the change
        lista->detalhe->B_Sair->click();
    }});
    lista->B_Altera->click();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(emEdicao);
    EXPECT_EQ(nomeNaJanela, "ANA PAULA");
    // Closing with No comes after the failed save and writes nothing, so the rollback stays the
    // last entry of the trace.
    EXPECT_EQ(escritas().last(), "ROLLBACK");
    EXPECT_EQ(nomeGravado(1), "ANA");
    EXPECT_EQ(celula(0, 1), "ANA"); // dropped at the close question
    ASSERT_EQ(ambiente->messages.shown().size(), 1);
    EXPECT_EQ(ambiente->messages.shown()[0].text, "Dados alterados. Deseja gravar o registro?");
}

TEST_F(BaseWindowPair, DeletingAsksThenDeletesWithTheHookInOneTransaction)
{
    abre();
    // The answer is queued before the click, since the question is asked and answered within it.
    // The current record after opening is the first one, ANA with code 1.
    ambiente->messages.answer(ui::mbYes);
    lista->B_Exclui->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(ambiente->messages.shown().value(0).text, "Deseja excluir registro?");
    EXPECT_EQ(escritas(), QStringList({"BEGIN", tarok::test::kSqlExclui.join('\n'), tarok::test::kSqlHistorico, "COMMIT"}));
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
    EXPECT_EQ(lista->DBGrid1->model()->rowCount(), 1);
    EXPECT_FALSE(nomeGravado(1).isValid());
}

TEST_F(BaseWindowPair, RightsTakenAwayDisableTheListAndAreRefusedWhereTheChangeHappens)
{
    // Rights are set before the list opens, because its buttons are checked right after opening.
    direito("NO_INSERT", 1);
    direito("NO_UPDATE", 1);
    direito("NO_DELETE", 1);
    abre();
    EXPECT_FALSE(lista->B_Novo->isEnabled());
    EXPECT_FALSE(lista->Novo1->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_FALSE(lista->Exclui1->isEnabled());
    EXPECT_TRUE(lista->B_Altera->isEnabled()); // opens the read-only view

    bool gravaDesligado = false;
    ModalScript script({[&](QWidget*) {
        gravaDesligado = !lista->detalhe->B_Grava->isEnabled() && !lista->detalhe->Grava1->isEnabled();
        // A save reached past the disabled button is refused all the same.
        lista->MainTable.Edit();
        lista->MainTable.FieldByName("NOME").setAsString("X");
        // Grava is called directly, as the click on a disabled button would do nothing. The guard
        // passes the refusal to the exception handler, which is how it ends up in erros instead of
        // leaving the script.
        ui::Application::guard([&] { lista->detalhe->Grava(); });
        lista->detalhe->B_Sair->click();
    }});
    lista->B_Altera->click();
    EXPECT_TRUE(gravaDesligado);
    // A delete reached past the disabled button as well.
    ui::Application::guard([&] { lista->detalhe->ExcluiRegistro(lista->MainTable, false, 6); });
    // One message per attempt, in the order made: first the save, then the delete, whose 6 stands
    // for a Yes given without asking. The empty list of writes below shows that neither attempt
    // got as far as a BEGIN.
    EXPECT_EQ(erros, QStringList({"Usuário sem permissão para alterar registros.",
                                  "Usuário sem permissão para excluir registros."}));
    EXPECT_EQ(escritas(), QStringList());
    EXPECT_EQ(nomeGravado(1), "ANA");
    EXPECT_EQ(lista->MainTable.RecordCount(), 2);
}

TEST_F(BaseWindowPair, CaptionsOfThePairInEachLanguage)
{
    struct Case {
        int lingua;
        const char* sufixo;
        QStringList lista;   // New, Edit, Delete, Exit of the list
        QStringList detalhe; // New, Save, Exit of the edit window
        const char* pergunta;
    };
    const Case cases[] = {
        {1, "pt", {"&Novo", "&Altera", "&Exclui", "&Sair"}, {"&Novo", "&Grava", "&Sair"}, "Deseja excluir registro?"},
        {2, "es", {"&Nuevo", "&Edita", "&Borra", "&Salir"}, {"&Nuevo", "&Grava", "&Salir"}, "Desea borrar el registro?"},
        {3, "en", {"&New", "&Edit", "&Delete", "E&xit"}, {"&New", "&Grava", "E&xit"}, "Do you delete record?"},
    };
    const QString pasta = QStringLiteral(TAROK_BINARY_DIR "/screenshots");
    QDir().mkpath(pasta);
    for (const Case& c : cases) {
        // Switched before abre, so both windows of this pass are built with the language already
        // in force. abre creates the new pair before it deletes the one of the pass before.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.lingua);
        abre();
        EXPECT_EQ(QStringList({lista->B_Novo->text(), lista->B_Altera->text(), lista->B_Exclui->text(),
                               lista->B_Sair->text()}), c.lista) << c.sufixo;
        lista->grab().save(pasta + "/pair_list_" + c.sufixo + ".png");
        QStringList detalhe;
        ModalScript script({[&](QWidget* w) {
            detalhe = {lista->detalhe->B_Novo->text(), lista->detalhe->B_Grava->text(), lista->detalhe->B_Sair->text()};
            w->grab().save(pasta + "/pair_edit_" + c.sufixo + ".png");
            lista->detalhe->B_Sair->click();
        }});
        lista->B_Altera->click();
        EXPECT_EQ(detalhe, c.detalhe) << c.sufixo;
        // Answering No keeps the record, so the next language again finds a list with something to
        // edit and delete. The recorded questions pile up over the passes, hence last() below.
        ambiente->messages.answer(ui::mbNo);
        lista->B_Exclui->click();
        EXPECT_EQ(ambiente->messages.shown().last().text, c.pergunta) << c.sufixo;
    }
}

} // namespace
