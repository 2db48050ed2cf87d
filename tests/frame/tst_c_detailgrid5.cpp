/*
 * Drives a test edit window through its showings for editing, inserting, viewing and deleting, and
 * checks the statements sent, the stored rows and the state the record is left in. Each test sets
 * rights or rows, prepares a ModalScript whose steps act while the modal window is up, and then
 * makes the call that shows the window. Two sources are compared throughout: the window's query,
 * which holds pending changes, and direct reads of the database. Failures are told apart by where
 * they arrive, either in the list of reported errors or as an exception at the caller.
 */
#include "frame/C_DetailGrid5.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "tarokdb/StandIn.h"
#include "tests/frame/support/DetalheTeste.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <QDir>
#include <QTest>
#include <QApplication>
#include <QTimer>

using namespace tarok::frame;
using tarok::db::DataSetState;
using tarok::db::StatementTrace;
using tarok::test::DetalheTeste;
using tarok::test::digita;
using tarok::test::ModalScript;
using tarok::ui::Application;
namespace ui = tarok::ui;

namespace {

// Compared as a whole with the traced statement, so a change of wording or spacing in the window's
// rights query has to be repeated here.
const QString kDireitos = QStringLiteral(
    "SELECT NVL(tarok.pkg_tarok.get_NO_INSERT,0) NO_INSERT, NVL(tarok.pkg_tarok.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(tarok.pkg_tarok.get_NO_DELETE,0) NO_DELETE from DUAL");
// The trace holds a statement as one text with line breaks, while the SQL constants are lists of
// lines; joining them makes the two comparable.
const QString kAltera = tarok::test::kSqlAltera.join(u'\n');
const QString kInclui = tarok::test::kSqlInclui.join(u'\n');
const QString kExclui = tarok::test::kSqlExclui.join(u'\n');
// These two questions are the texts of language 1, which the tests run in unless they switch it.
const QString kPerguntaFechar = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kPerguntaExcluir = QStringLiteral("Deseja excluir registro?");

QString screenshots()
{
    const QString dir = QStringLiteral(TAROK_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Names and values of a statement's binds, as "NAME=value".
QStringList bindsDe(const tarok::db::TracedStatement& s)
{
    QStringList out;
    // The binds keep the order of the trace, so the lists the tests expect also fix the order in
    // which the parameters appear.
    for (const auto& [name, value] : s.binds)
        out << name + u'=' + value.toString();
    return out;
}

// Holds one edit window and the query it edits, which stands in for the list's side. The window
// refers to the query, so it is created after it and deleted before it; tests that replace either
// of them keep that order.
class DetailGrid5Test : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        ambiente = std::make_unique<tarok::test::UiEnvironment>();
        Application::instance().setOnException([this](const std::exception& e) { erros << Application::messageOf(e); });
        // The tables come before RegistrosDetalhe, whose constructor already opens the query on
        // them, and the window comes after it because its fields are bound to that query. Clearing
        // the trace at the end keeps these opening statements out of the counts.
        tarok::test::criaTabelasDetalhe(session);
        registros = std::make_unique<tarok::test::RegistrosDetalhe>();
        janela = Application::instance().CreateForm<DetalheTeste>(nullptr, registros->MainTable);
        StatementTrace::clear();
    }
    void TearDown() override
    {
        // The window was created without an owner, so it is deleted here, and before the query its
        // fields point to.
        delete janela;
        registros.reset();
        ambiente.reset();
        StandInFixture::TearDown();
    }
    tarok::test::MessageRecorder& mensagens() { return ambiente->messages; }
    tarok::db::Query& tabela() { return registros->MainTable; }
    // Reads the current record of the window's query, with changes not yet saved. Compare
    // nomeGravado, which reads what the database holds.
    QString campo(const char* nome) { return tabela().FieldByName(QLatin1String(nome)).AsString(); }
    QVariant nomeGravado(int codigo)
    {
        return hostValue(QStringLiteral("SELECT NOME FROM TAROK.DETALHE_TESTE WHERE CODIGO = ?"), {codigo});
    }
    int linhas(const char* tabela)
    {
        return hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.%1").arg(QLatin1String(tabela))).toInt();
    }
    // Statements of the trace that change something or end a transaction.
    static QStringList escritas()
    {
        QStringList out;
        for (const QString& sql : tarok::test::tracedSql())
            if (!sql.startsWith(QLatin1String("SELECT")))
                out << sql;
        return out;
    }
    // Walks from the first record until the code matches and leaves the query there, which makes
    // it the record the next call edits or deletes. A missing code is reported as a failure, but
    // the test goes on.
    void posiciona(int codigo)
    {
        for (tabela().First(); !tabela().Eof(); tabela().Next())
            if (tabela().FieldByName(QStringLiteral("CODIGO")).AsInteger() == codigo)
                return;
        ADD_FAILURE() << "no record " << codigo;
    }
    // The speed buttons and menu items as read-only mode sees them, by name.
    QMap<QString, bool> habilitados() const
    {
        QMap<QString, bool> out;
        // Qt gives its own internal buttons names that begin with qt_; they and nameless ones are
        // left out, so the map holds just the controls the window itself names.
        for (QToolButton* b : janela->findChildren<QToolButton*>())
            if (!b->objectName().isEmpty() && !b->objectName().startsWith(QLatin1String("qt_")))
                out[b->objectName()] = b->isEnabled();
        for (QAction* a : janela->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                out[a->objectName()] = a->isEnabled();
        return out;
    }

    std::unique_ptr<tarok::test::UiEnvironment> ambiente;
    std::unique_ptr<tarok::test::RegistrosDetalhe> registros;
    // A QPointer turns null when the window is deleted, so a test may delete it and put another in
    // its place, and TearDown still deletes the right one.
    QPointer<DetalheTeste> janela;
    QStringList erros;
};

TEST_F(DetailGrid5Test, SaveRunsUpdateAndOnCommitInsideOneTransaction)
{
    posiciona(1);
    ModalScript script({[&](QWidget*) {
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit1); // the first field
        digita(janela->DBEdit2, "ANA MARIA");
        janela->B_Grava->click();
    }});
    janela->AlteraRegistro(tabela());
    EXPECT_FALSE(janela->isVisible());

    const auto trace = StatementTrace::statements();
    // Stops the test before the indexed reads below if the count is wrong. The five are the rights
    // query, BEGIN, the update, the history row and COMMIT.
    ASSERT_EQ(trace.size(), 5) << tarok::test::tracedSql().join(u'\n').toStdString();
    EXPECT_EQ(trace[0].sql, kDireitos);
    EXPECT_EQ(trace[1].sql, "BEGIN");
    EXPECT_EQ(trace[2].sql, kAltera);
    EXPECT_EQ(bindsDe(trace[2]), (QStringList{"CODIGO=1", "NOME=ANA MARIA", "CIDADE=Bauru", "OLD_CODIGO=1"}));
    EXPECT_EQ(trace[3].sql, tarok::test::kSqlHistorico);
    EXPECT_EQ(bindsDe(trace[3]), (QStringList{"ID=1", "EXCLUSAO=0"}));
    EXPECT_EQ(trace[4].sql, "COMMIT");
    EXPECT_EQ(nomeGravado(1), "ANA MARIA");
    EXPECT_EQ(linhas("DETALHE_HISTORICO"), 1);
    EXPECT_EQ(tabela().State(), DataSetState::Browse);
    EXPECT_FALSE(tabela().UpdatesPending());
    // A click() from code does not move the focus, so DBEdit2 never loses it in the usual way. The
    // save itself has to run the exit handler, and must not run it twice.
    EXPECT_EQ(janela->saidas, 1); // the save ran the field's exit check once
    EXPECT_EQ(janela->nomeNaSaida, "ANA MARIA");
    EXPECT_TRUE(mensagens().shown().isEmpty());
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(DetailGrid5Test, NewThenSaveAndInsertAnotherKeepsTheWindowOnANewRecord)
{
    ModalScript script({[&](QWidget*) {
        // CODIGO 3 is free, as the table starts with 1 and 2. B_Novo then saves this record and
        // starts another in the same showing.
        digita(janela->DBEdit1, "3");
        digita(janela->DBEdit2, "CARLA");
        janela->B_Novo->click();
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(tabela().State(), DataSetState::Insert);
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit1); // the show handler ran again
        EXPECT_EQ(janela->DBEdit2->text(), "");
        janela->B_Sair->click(); // nothing typed: no question
    }});
    janela->NovoRegistro(tabela());
    EXPECT_EQ(nomeGravado(3), "CARLA");
    // One insert and one transaction: the second new record was left empty and is dropped on
    // closing, so the count below is 2 + 1 = 3.
    EXPECT_EQ(escritas(), (QStringList{"BEGIN", kInclui, tarok::test::kSqlHistorico, "COMMIT"}));
    EXPECT_EQ(tabela().State(), DataSetState::Browse);
    EXPECT_EQ(tabela().RecordCount(), 3);
    EXPECT_TRUE(mensagens().shown().isEmpty());
}

// A failed save must undo the database's side and keep the user's side. The stored record and the
// new one go through the same steps; both are expected in Edit afterwards, the new one too,
// although it began as an insert.
TEST_F(DetailGrid5Test, FailingOnCommitLeavesTheDatabaseAndTheRecordInEdit)
{
    struct Case {
        const char* what;
        bool novo;
        int codigo;
        QString nome;
    };
    const Case cases[] = {{"stored record", false, 1, "ANA MARIA"}, {"new record", true, 3, "CARLA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The history row the window's OnCommit writes first is taken already.
        hostExec("DELETE FROM TAROK.DETALHE_HISTORICO");
        hostExec("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (1, 9)");
        // The window raises this number after a successful history insert only, so a failing hook
        // leaves it at 1. Setting it here makes each case meet the row with ID 1 whatever ran
        // before.
        janela->proximoHistorico = 1;
        erros.clear();
        mensagens().clear();
        posiciona(1);
        StatementTrace::clear();
        ModalScript script({[&](QWidget*) {
            if (c.novo)
                digita(janela->DBEdit1, QString::number(c.codigo));
            digita(janela->DBEdit2, c.nome);
            janela->B_Grava->click();
            EXPECT_EQ(erros.size(), 1); // reached the error window
            EXPECT_TRUE(janela->isVisible());
            EXPECT_EQ(tabela().State(), DataSetState::Edit);
            EXPECT_EQ(campo("CODIGO"), QString::number(c.codigo));
            EXPECT_EQ(campo("NOME"), c.nome);
            EXPECT_EQ(janela->DBEdit2->text(), c.nome);
            EXPECT_EQ(escritas().last(), "ROLLBACK");
            EXPECT_FALSE(escritas().contains("COMMIT"));
            // The new record's code 3 has no row after the rollback, which reads as an invalid
            // value; the stored record still has its old name.
            EXPECT_EQ(nomeGravado(c.codigo), c.novo ? QVariant() : QVariant("ANA"));
            mensagens().answer(ui::mbNo); // then the user drops it
        }});
        if (c.novo)
            janela->NovoRegistro(tabela());
        else
            janela->AlteraRegistro(tabela());
        EXPECT_EQ(linhas("DETALHE_TESTE"), 2);
        // The one history row is the row inserted above, not one from the window.
        EXPECT_EQ(linhas("DETALHE_HISTORICO"), 1);
        EXPECT_FALSE(tabela().UpdatesPending());
        EXPECT_EQ(tabela().RecordCount(), 2);
    }
}

TEST_F(DetailGrid5Test, ReadOnlyWithoutTheUpdateRightUntilANewRecord)
{
    tarokdb::SessionControls::setRight(session, "NO_UPDATE", 1);
    // Taken before the first showing, as the state that leaving read-only mode has to bring back.
    // SpeedButton2 is disabled by design, so a restore that simply enabled everything would be
    // caught by the comparison further down.
    const QMap<QString, bool> antes = habilitados();
    ASSERT_FALSE(antes.value("SpeedButton2"));
    // The second showing enters the mode again while it is in force.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        posiciona(1);
        ModalScript script({[&](QWidget*) {
            const QMap<QString, bool> agora = habilitados();
            for (const QString& nome : {"B_Novo", "B_Grava", "SpeedButton1", "SpeedButton2", "Novo1", "Grava1",
                                        "Adiciona1", "Modifica1", "Exclui1"})
                EXPECT_FALSE(agora.value(nome)) << nome.toStdString();
            EXPECT_TRUE(agora.value("B_Sair"));
            EXPECT_TRUE(agora.value("Sair1"));
            EXPECT_TRUE(janela->DBGrid1->ReadOnly());
            EXPECT_FALSE(janela->cxGridTV->ReadOnly()); // a grid-pack view is no plain grid
            // The typed name must have no effect: no question on closing, no statement, and the
            // record still reads ANA afterwards.
            digita(janela->DBEdit2, "OUTRO NOME");
            janela->B_Sair->click();
        }});
        janela->AlteraRegistro(tabela());
        EXPECT_TRUE(mensagens().shown().isEmpty()); // closing asks nothing
        EXPECT_EQ(tabela().State(), DataSetState::Browse);
        EXPECT_EQ(campo("NOME"), "ANA");
    }
    EXPECT_EQ(nomeGravado(1), "ANA");
    EXPECT_TRUE(escritas().isEmpty());

    ModalScript script({[&](QWidget*) {
        // The update right is still missing here, but a new record is no update, so the mode is
        // left and each control returns to its own earlier state.
        EXPECT_EQ(habilitados(), antes);
        EXPECT_FALSE(janela->DBGrid1->ReadOnly());
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit1); // the show handler is back
        janela->B_Sair->click();
    }});
    janela->DBEdit2->setFocus(); // where the last showing left the focus
    janela->NovoRegistro(tabela());
    // Nothing stays recorded once the mode is over; leftovers would mix with the controls recorded
    // by a later read-only showing.
    EXPECT_EQ(janela->savedObjectsCount(), 0);
}

TEST_F(DetailGrid5Test, WithoutTheInsertRightNewIsDisabledForThatShowing)
{
    // First without the right, then with it: the second pass shows that the disabling belongs to
    // one showing and that the rights are read again for the next.
    for (const int sem : {1, 0}) {
        SCOPED_TRACE(sem);
        tarokdb::SessionControls::setRight(session, "NO_INSERT", sem);
        ModalScript script({[&](QWidget*) {
            EXPECT_EQ(janela->B_Novo->isEnabled(), sem == 0);
            EXPECT_EQ(janela->Novo1->isEnabled(), sem == 0);
            EXPECT_TRUE(janela->B_Grava->isEnabled());
            EXPECT_TRUE(janela->Grava1->isEnabled());
        }});
        janela->AlteraRegistro(tabela());
        EXPECT_EQ(janela->NO_Insert, sem == 1);
    }
}

TEST_F(DetailGrid5Test, CloseQuestionAfterAChange)
{
    struct Case {
        const char* what;
        int resposta;
        QVariant gravado;
    };
    // Cancel refuses the close, so that case needs a second answer; its expected stored name is
    // the one after the final No.
    const Case cases[] = {{"Cancel keeps the window, then No", ui::mbCancel, "ANA"},
                          {"No drops the change", ui::mbNo, "ANA"},
                          {"Yes saves", ui::mbYes, "ANA MARIA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mensagens().clear();
        posiciona(1);
        bool aindaAberta = false;
        ModalScript script({[&](QWidget* w) {
            digita(janela->DBEdit2, "ANA MARIA");
            mensagens().answer(c.resposta);
            janela->B_Sair->click();
            if (c.resposta != ui::mbCancel)
                return;
            // Once the close was refused, the window runs on with the change.
            QTimer::singleShot(0, w, [&] {
                // Runs from the window's event loop, after the click that was refused has
                // returned. Visibility is read before the second B_Sair click, which does close
                // the window.
                aindaAberta = janela->isVisible();
                EXPECT_EQ(tabela().State(), DataSetState::Edit);
                EXPECT_EQ(campo("NOME"), "ANA MARIA");
                mensagens().answer(ui::mbNo);
                janela->B_Sair->click();
            });
        }});
        janela->AlteraRegistro(tabela());
        ASSERT_FALSE(mensagens().shown().isEmpty());
        const ui::Message& m = mensagens().shown().first();
        EXPECT_EQ(m.text, kPerguntaFechar);
        EXPECT_EQ(m.kind, ui::MessageKind::Confirmation);
        EXPECT_EQ(m.caption, "Confirm");
        EXPECT_EQ(m.buttonCaptions, (QStringList{"&Yes", "&No", "Cancel"}));
        // Cancel leads to two questions, the refused close and the final one; Yes and No settle it
        // with the first.
        EXPECT_EQ(mensagens().shown().size(), c.resposta == ui::mbCancel ? 2 : 1);
        EXPECT_EQ(aindaAberta, c.resposta == ui::mbCancel);
        EXPECT_EQ(nomeGravado(1), c.gravado);
        EXPECT_EQ(campo("NOME"), c.gravado.toString());
        EXPECT_EQ(tabela().State(), DataSetState::Browse);
        EXPECT_FALSE(tabela().UpdatesPending());
        // The window's own titles and buttons were in force only while it asked.
        EXPECT_EQ(ui::messageTexts().buttons.value(ui::mbYes), "&Sim");
    }
}

// Here the save runs as part of closing, so its failure leaves AlteraRegistro as an exception,
// where a failed click on B_Grava is reported and keeps the window open. The window is gone, but
// the record stays in Edit with the typed name for the caller to deal with.
TEST_F(DetailGrid5Test, SaveFailingWhileClosingLeavesTheShowingWithTheRecordInEdit)
{
    hostExec("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (1, 9)");
    posiciona(1);
    ModalScript script({[&](QWidget*) {
        digita(janela->DBEdit2, "ANA MARIA");
        mensagens().answer(ui::mbYes);
        janela->B_Sair->click();
    }});
    EXPECT_THROW(janela->AlteraRegistro(tabela()), tarok::db::DatabaseError);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(erros.isEmpty()); // the caller reports it
    EXPECT_EQ(escritas().last(), "ROLLBACK");
    EXPECT_EQ(nomeGravado(1), "ANA");
    EXPECT_EQ(tabela().State(), DataSetState::Edit);
    EXPECT_EQ(campo("NOME"), "ANA MARIA");
    // The caller's part after the exception: without it the rejected change would still be pending
    // in the query.
    tabela().CancelUpdates();
}

TEST_F(DetailGrid5Test, ClosingWithoutARealChangeAsksNothing)
{
    struct Case {
        const char* what;
        bool novo;
    };
    const Case cases[] = {{"same text retyped", false}, {"new record left empty", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posiciona(1);
        ModalScript script({[&](QWidget*) {
            // Typing the same text touches the field without changing its value. Moving the focus
            // afterwards makes the edit write its text, so the question must depend on the values
            // and not on the typing.
            if (!c.novo)
                digita(janela->DBEdit2, "ANA");
            janela->DBEdit1->setFocus();
            janela->B_Sair->click();
        }});
        if (c.novo)
            janela->NovoRegistro(tabela());
        else
            janela->AlteraRegistro(tabela());
        EXPECT_TRUE(mensagens().shown().isEmpty());
        EXPECT_EQ(tabela().State(), DataSetState::Browse);
        EXPECT_EQ(tabela().RecordCount(), 2);
        EXPECT_TRUE(escritas().isEmpty());
    }
}

TEST_F(DetailGrid5Test, DeleteByAnswerOrByRetorno)
{
    struct Case {
        const char* what;
        bool pergunta;
        // When asking, the call gets 0 instead and this value is queued as the user's answer, so
        // the outcome cannot come from the argument.
        int retorno;     // passed, or the scripted answer when asking
        bool exclui;
    };
    const Case cases[] = {{"Retorno 6", false, ui::mrYes, true},
                          {"Retorno 7", false, ui::mrNo, false},
                          {"asked, Yes", true, ui::mbYes, true},
                          {"asked, No", true, ui::mbNo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list query over the two rows each time.
        delete janela;
        // The window went first because its fields refer to this query. The rows are then put back
        // to ANA and BRUNO, and the history is emptied so that the new window, counting from 1
        // again, does not hit an ID left by the case before.
        registros.reset();
        hostExec("DELETE FROM TAROK.DETALHE_TESTE WHERE CODIGO > 2");
        hostExec("INSERT OR IGNORE INTO TAROK.DETALHE_TESTE (CODIGO, NOME, CIDADE) VALUES (1, 'ANA', 'Bauru')");
        hostExec("DELETE FROM TAROK.DETALHE_HISTORICO");
        registros = std::make_unique<tarok::test::RegistrosDetalhe>();
        janela = Application::instance().CreateForm<DetalheTeste>(nullptr, registros->MainTable);
        mensagens().clear();
        StatementTrace::clear();
        if (c.pergunta)
            mensagens().answer(c.retorno);
        janela->ExcluiRegistro(tabela(), c.pergunta, c.pergunta ? 0 : c.retorno);

        if (c.pergunta) {
            ASSERT_EQ(mensagens().shown().size(), 1);
            EXPECT_EQ(mensagens().shown()[0].text, kPerguntaExcluir);
            EXPECT_EQ(mensagens().shown()[0].buttonCaptions, (QStringList{"&Yes", "&No"}));
        } else {
            EXPECT_TRUE(mensagens().shown().isEmpty());
        }
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(nomeGravado(1), c.exclui ? QVariant() : QVariant("ANA"));
        EXPECT_EQ(tabela().RecordCount(), c.exclui ? 1 : 2);
        EXPECT_FALSE(tabela().UpdatesPending());
        if (!c.exclui) {
            // A refused delete sends nothing at all, not even the rights query.
            EXPECT_TRUE(tarok::test::tracedSql().isEmpty());
            continue;
        }
        EXPECT_EQ(escritas(), (QStringList{"BEGIN", kExclui, tarok::test::kSqlHistorico, "COMMIT"}));
        const auto trace = StatementTrace::statements();
        // Counted from the end, because reads may come before the transaction: the last entry is
        // COMMIT, the one before it the history row, and the third from the end the delete.
        EXPECT_EQ(bindsDe(trace[trace.size() - 3]), QStringList{"OLD_CODIGO=1"});
        EXPECT_EQ(bindsDe(trace[trace.size() - 2]), (QStringList{"ID=1", "EXCLUSAO=1"}));
    }
}

// The hook fails on the taken ID 1 after the delete has run. Unlike a failed save, which keeps the
// change pending, a failed delete is dropped completely: the record is back in the query and no
// update is left waiting.
TEST_F(DetailGrid5Test, FailedDeleteBringsTheRecordBack)
{
    hostExec("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (1, 9)");
    posiciona(1);
    EXPECT_THROW(janela->ExcluiRegistro(tabela(), false, ui::mrYes), tarok::db::DatabaseError);
    EXPECT_EQ(escritas().last(), "ROLLBACK");
    EXPECT_EQ(nomeGravado(1), "ANA");
    EXPECT_EQ(tabela().RecordCount(), 2);
    EXPECT_FALSE(tabela().UpdatesPending());
    // The query is positioned anew, which also fails the test if the record did not come back.
    posiciona(1);
    EXPECT_EQ(campo("NOME"), "ANA");
}

TEST_F(DetailGrid5Test, ChangesWithoutTheRightAreRefusedBeforeAnyStatement)
{
    struct Case {
        const char* what;
        const char* direito;
        bool novo;
        QString mensagem;
    };
    const Case cases[] = {
        {"edit without the update right", "NO_UPDATE", false, "Usuário sem permissão para alterar registros."},
        {"new without the insert right", "NO_INSERT", true, "Usuário sem permissão para incluir registros."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rights last for the session, so both are given back before the case takes its own away;
        // otherwise the second case would also run without the update right.
        tarokdb::SessionControls::setRight(session, "NO_UPDATE", 0);
        tarokdb::SessionControls::setRight(session, "NO_INSERT", 0);
        tarokdb::SessionControls::setRight(session, c.direito, 1);
        posiciona(1);
        mensagens().clear();
        ModalScript script({[&](QWidget*) {
            if (c.novo)
                digita(janela->DBEdit1, "3");
            digita(janela->DBEdit2, "RECUSADO");
            janela->DBEdit1->setFocus(); // the edit writes its text
            // Showing the window has already read the rights. Clearing here leaves the trace to
            // Grava alone, which has to refuse from what was read then, without asking the
            // database again.
            StatementTrace::clear();
            QString recusa;
            try {
                // Called directly, past the buttons. If nothing is thrown, recusa stays empty and
                // the comparison below fails.
                janela->Grava();
            } catch (const std::runtime_error& e) {
                recusa = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(recusa, c.mensagem);
            EXPECT_TRUE(tarok::test::tracedSql().isEmpty());
            EXPECT_EQ(tabela().State(), c.novo ? DataSetState::Insert : DataSetState::Edit);
            EXPECT_EQ(campo("NOME"), "RECUSADO");
            if (c.novo)
                mensagens().answer(ui::mbNo); // the close question; without the update right none comes
        }});
        if (c.novo)
            janela->NovoRegistro(tabela());
        else
            janela->AlteraRegistro(tabela());
        EXPECT_EQ(linhas("DETALHE_TESTE"), 2);
        EXPECT_EQ(nomeGravado(1), "ANA");
        EXPECT_EQ(linhas("DETALHE_HISTORICO"), 0);
    }

    // Delete reads the right itself.
    tarokdb::SessionControls::setRight(session, "NO_DELETE", 1);
    posiciona(1);
    StatementTrace::clear();
    QString recusa;
    try {
        janela->ExcluiRegistro(tabela(), false, ui::mrYes);
    } catch (const std::runtime_error& e) {
        recusa = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(recusa, "Usuário sem permissão para excluir registros.");
    // The rights query alone, with no BEGIN after it: unlike a save, a delete may come without a
    // showing before it, so it cannot rely on rights read earlier.
    EXPECT_EQ(tarok::test::tracedSql(), QStringList{kDireitos});
    EXPECT_EQ(tabela().RecordCount(), 2);
    EXPECT_EQ(campo("CODIGO"), "1");
    EXPECT_FALSE(tabela().UpdatesPending());
    EXPECT_EQ(linhas("DETALHE_TESTE"), 2);
}

TEST_F(DetailGrid5Test, ExecutaOnExitRunsTheExitCheckOnce)
{
    posiciona(1);
    ModalScript script({[&](QWidget*) {
        digita(janela->DBEdit2, "ANA PAULA");
        // Set to zero after the typing, so the counts below cover ExecutaOnExit and the later
        // focus change and nothing before them.
        janela->saidas = 0;
        janela->ExecutaOnExit();
        EXPECT_EQ(janela->saidas, 1);
        EXPECT_EQ(janela->nomeNaSaida, "ANA PAULA"); // written before the check ran
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit2);
        EXPECT_TRUE(janela->DBEdit2->OnExit); // given back
        janela->DBEdit1->setFocus();
        // Leaving the field normally raises the count from 1 to 2, which shows that the handler is
        // not just set again but still runs.
        EXPECT_EQ(janela->saidas, 2);
        mensagens().answer(ui::mbNo);
    }});
    janela->AlteraRegistro(tabela());
}

TEST_F(DetailGrid5Test, EnterMovesToTheNextFieldAndEscCloses)
{
    posiciona(1);
    ModalScript script({[&](QWidget*) {
        QTest::keyClick(janela->DBEdit1, Qt::Key_Return);
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit2);
        EXPECT_EQ(janela->DBEdit1->text(), "1"); // swallowed, no character typed
        digita(janela->DBEdit2, "ANA MARIA");
        mensagens().answer(ui::mbNo);
        // The name was changed, so Esc has to bring the close question; the No queued above then
        // drops the change.
        QTest::keyClick(janela->DBEdit2, Qt::Key_Escape);
    }});
    janela->AlteraRegistro(tabela());
    ASSERT_EQ(mensagens().shown().size(), 1); // Esc went the normal way, through the question
    EXPECT_EQ(mensagens().shown()[0].text, kPerguntaFechar);
    EXPECT_EQ(campo("NOME"), "ANA");
}

TEST_F(DetailGrid5Test, TextsFollowTheLanguage)
{
    struct Case {
        int idioma;
        const char* sufixo;
        QString novo, sair, adiciona, exclui, excluir, fechar;
    };
    const Case cases[] = {
        {1, "pt", "&Novo", "&Sair", "&Adiciona", "&Exclui", kPerguntaExcluir, kPerguntaFechar},
        {2, "es", "&Nuevo", "&Salir", QStringLiteral("&Añade"), "&Borra", "Desea borrar el registro?", "Desea gravar el registro?"},
        {3, "en", "&New", "E&xit", "&Adds", "&Delete", "Do you delete record?", "Do you save record?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sufixo);
        // The window already exists, so its texts have to change in place. Grava, Modifica and the
        // hints are expected to read the same in all three languages.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        EXPECT_EQ(janela->B_Novo->text(), c.novo);
        EXPECT_EQ(janela->Novo1->text(), c.novo);
        EXPECT_EQ(janela->B_Grava->text(), "&Grava");
        EXPECT_EQ(janela->Grava1->text(), "&Grava");
        EXPECT_EQ(janela->B_Sair->text(), c.sair);
        EXPECT_EQ(janela->Sair1->text(), c.sair);
        EXPECT_EQ(janela->Adiciona1->text(), c.adiciona);
        EXPECT_EQ(janela->Modifica1->text(), "&Modifica");
        EXPECT_EQ(janela->Exclui1->text(), c.exclui);
        EXPECT_EQ(janela->Caption(), "F_DetailGrid5");
        EXPECT_EQ(janela->B_Grava->toolTip(), "Gravar e fechar a tela");
        EXPECT_EQ(janela->B_Novo->toolTip(), "Gravar e inserir um registro");
        EXPECT_EQ(janela->B_Sair->toolTip(), "Fechar a janela");
        EXPECT_EQ(janela->siLang_F_DetailGrid5.GetText("IDS_0"), c.excluir);
        EXPECT_EQ(janela->siLang_F_DetailGrid5.GetText("IDS_1"), c.fechar);
        mensagens().clear();
        // No keeps the record, so there is one to ask about in the next language too.
        mensagens().answer(ui::mbNo);
        janela->ExcluiRegistro(tabela(), true, 0);
        ASSERT_EQ(mensagens().shown().size(), 1);
        EXPECT_EQ(mensagens().shown()[0].text, c.excluir);
        EXPECT_EQ(mensagens().shown()[0].caption, "Confirm");

        janela->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        janela->grab().save(screenshots() + QStringLiteral("/detailgrid5_%1.png").arg(QLatin1String(c.sufixo)));
        janela->hide();
    }
    // The dispatcher is shared and outlives this window; without this, a later test would begin in
    // language 3 and meet other questions.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
}

TEST_F(DetailGrid5Test, TitleClickSortsTheDetailGridAscending)
{
    // The values are chosen so that the two orders differ: sorted by EXCLUSAO (0, 1, 2) the IDs
    // come as 2, 1, 3, sorted by ID as 1, 2, 3. The query was opened before these rows existed, so
    // finding them also proves that the click opened it again.
    for (const auto& [id, exclusao] : {std::pair{1, 1}, {2, 0}, {3, 2}})
        hostExec("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (?, ?)", {id, exclusao});
    tarok::db::Query& q = janela->Q_Historico;
    const QString base = "SELECT ID, EXCLUSAO FROM TAROK.DETALHE_HISTORICO";
    struct Case {
        int coluna;
        QString ordem;
        QList<int> ids;
    };
    // Column 1 is sorted twice with column 0 in between, which shows that a click replaces the
    // earlier ORDER BY line instead of adding another, and that a repeated column does not turn
    // the order round.
    const Case cases[] = {{1, "ORDER BY \"EXCLUSAO\"", {2, 1, 3}}, {0, "ORDER BY \"ID\"", {1, 2, 3}}, {1, "ORDER BY \"EXCLUSAO\"", {2, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordem.toStdString());
        emit janela->DBGrid1->titleClicked(c.coluna);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(q.SQL(), (QStringList{base, "/* Clausula WHERE */", "/* Clausula ORDER BY */", c.ordem}));
        ASSERT_TRUE(q.Active());
        QList<int> ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.FieldByName("ID").AsInteger();
        EXPECT_EQ(ids, c.ids);
    }
}

// A window with more speed buttons than read-only mode can record.
class MuitosBotoes : public DetalheTeste {
public:
    MuitosBotoes(QWidget* owner, tarok::db::Query& registros) : DetalheTeste(owner, registros)
    {
        // The buttons sit on a panel inside the window, so they are reached only by a search that
        // goes below the direct children. With 520 of them the limit of 512 is passed whatever the
        // window adds of its own.
        auto* painel = new QWidget(this);
        for (int i = 0; i < 520; ++i)
            extras << new QToolButton(painel);
    }
    QList<QToolButton*> extras;
};

TEST_F(DetailGrid5Test, ReadOnlyRecordsAtMost512Controls)
{
    delete janela;
    auto* muitos = Application::instance().CreateForm<MuitosBotoes>(nullptr, registros->MainTable);
    // Handing the new window to janela lets TearDown delete it before the query.
    janela = muitos;
    tarokdb::SessionControls::setRight(session, "NO_UPDATE", 1);
    ModalScript script({[&](QWidget*) {
        EXPECT_EQ(muitos->savedObjectsCount(), 513);
        // The first ones recorded and disabled, the ones beyond the limit left as they were.
        int desabilitados = 0;
        // Finds the first extra button still enabled; those from there on must all be enabled, so
        // the cut is one clean point. The exact place is left open between 400 and 520, because
        // the window's own controls take some of the room.
        while (desabilitados < muitos->extras.size() && !muitos->extras[desabilitados]->isEnabled())
            ++desabilitados;
        EXPECT_GT(desabilitados, 400);
        EXPECT_LT(desabilitados, muitos->extras.size());
        for (int i = desabilitados; i < muitos->extras.size(); ++i)
            EXPECT_TRUE(muitos->extras[i]->isEnabled()) << i;
        EXPECT_FALSE(muitos->B_Novo->isEnabled());
    }});
    muitos->AlteraRegistro(tabela());
    // A new record ends read-only mode, and the buttons that were recorded must come back along
    // with those that never were.
    ModalScript depois({[&](QWidget*) {
        for (QToolButton* b : muitos->extras)
            ASSERT_TRUE(b->isEnabled());
        EXPECT_TRUE(muitos->B_Grava->isEnabled());
    }});
    muitos->NovoRegistro(tabela());
}

TEST_F(DetailGrid5Test, ConsultaSwitchesSavingOffForTheShowing)
{
    ModalScript script({[&](QWidget*) {
        EXPECT_FALSE(janela->B_Grava->isEnabled());
        EXPECT_FALSE(janela->Grava1->isEnabled());
        EXPECT_FALSE(janela->B_Novo->isEnabled());
        EXPECT_FALSE(janela->Novo1->isEnabled());
        // Viewing does not put the record into Edit, where AlteraRegistro does, so there is
        // nothing to save or ask about on closing.
        EXPECT_EQ(tabela().State(), DataSetState::Browse);
    }});
    janela->ConsultaRegistro(tabela());
    // The buttons are enabled again as soon as the call returns, not at the next showing.
    EXPECT_TRUE(janela->B_Grava->isEnabled());
    EXPECT_TRUE(janela->Grava1->isEnabled());
    EXPECT_TRUE(janela->B_Novo->isEnabled());
    EXPECT_TRUE(janela->Novo1->isEnabled());
    EXPECT_TRUE(tarok::test::tracedSql().isEmpty()); // no rights read
}

} // namespace
