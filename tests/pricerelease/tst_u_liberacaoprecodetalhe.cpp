// The release detail editor through its keys and buttons, opened from the list.
#include "frame/Library.h"
#include "frame/U_Erro.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Application.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tarokdb/StandIn.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/QtPrinters.h"
#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

using tarok::pricerelease::F_LiberacaoPrecoDetalhe;
using tarok::pricerelease::TF_LiberacaoPrecoDetalhe;
using tarok::test::ModalScript;

class Detalhe : public tarok::test::ListaLiberacaoFixture {
protected:
    void SetUp() override
    {
        ListaLiberacaoFixture::SetUp();
        tarok::db::Query q;
        q.setSQLText(QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(1); END;"));
        q.ExecSQL();
        abreLista();
    }
    // Types into an edit of the editor and leaves it with Tab, as a user does.
    static void digita(tarok::ui::DBEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Types "edit|text" lines into the editor; "caixa|name" ticks a check box instead.
    static void preenche(TF_LiberacaoPrecoDetalhe* e, const QStringList& linhas)
    {
        for (const QString& l : linhas) {
            const QString nome = l.section(u'|', 0, 0);
            if (nome == QLatin1String("caixa"))
                QTest::mouseClick(e->findChild<QWidget*>(l.section(u'|', 1)), Qt::LeftButton);
            else
                digita(e->findChild<tarok::ui::DBEdit*>(nome), l.section(u'|', 1));
        }
    }
    QString campo(const char* nome) { return lista->MainTable.FieldByName(QString::fromUtf8(nome)).AsString(); }
    // Representative 2001 and client 1001 typed in: names, table and condition suggested.
    void representanteECliente(TF_LiberacaoPrecoDetalhe* e)
    {
        digita(e->DBEdit3, "2001");
        digita(e->DBEdit1, "1001");
    }
    // The clerk's case: a price typed into a new release and saved, the release opened again
    // with Edit and what its price edit shows typed back and saved. Returns what it showed;
    // the row must hold `gravado` both times, with no warning.
    QString precoDigitadoEReaberto(const QLocale& locale, const QString& digitado, const QString& gravado)
    {
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        tarok::test::UiEnvironment::pinLocale(locale);
        abreLista();
        QString mostrado;
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                representanteECliente(e);
                                digita(e->DBEdit2, "100");
                                digita(e->DBEdit4, digitado);
                                QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                            },
            [&](QWidget*) {
                auto* e = F_LiberacaoPrecoDetalhe.data();
                mostrado = e->DBEdit4->text();
                digita(e->DBEdit4, mostrado);
                QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(liberacoes("PRECO_LIBERADO"), QStringList{gravado}) << "saved as typed";
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(script.shown, 2);
        EXPECT_EQ(liberacoes("PRECO_LIBERADO"), QStringList{gravado}) << "typed back as shown";
        EXPECT_TRUE(mensagens().isEmpty());
        return mostrado;
    }
};

TEST_F(Detalhe, NewReleaseTypedCodeByCodeIsSaved)
{
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        EXPECT_TRUE(e->DBEdit3->hasFocus());
        representanteECliente(e);
        EXPECT_EQ(e->DBText3->text(), QStringLiteral("João Representante"));
        EXPECT_EQ(e->DBText1->text(), QStringLiteral("Bom Preço"));
        EXPECT_EQ(campo("Número Tabela"), "10") << "the client's default table";
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), "30") << "the situation's main condition";
        EXPECT_TRUE(e->AcordoComercial->isVisibleTo(e));
        EXPECT_EQ(e->dblblDescontoFixo->text(), QStringLiteral("5,00"));
        digita(e->DBEdit2, "100");
        EXPECT_EQ(e->DBText2->text(), QStringLiteral("Picanha Bovina Resfriada"));
        EXPECT_EQ(e->DBText4->text(), QStringLiteral("45,9000")) << "the previous price looked up";
        EXPECT_EQ(e->lblVlrValorTabela->text(), QStringLiteral("43,6000")) << "45.90 less 5%: 43.605, half to even";
        digita(e->DBEdit4, "44");
        QTest::mouseClick(e->B_Grava, Qt::LeftButton);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(liberacoes("CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                         "SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, LIBERADO_PRECO_FORA_ALCADA, USUARIO"),
        QStringList{"501|601|1|1|1|45.9|44|0|TAROK"});
}

// A clerk may fill the editor in any order: the product typed before the client or the
// representative shows no error window (there is no agreement yet, and the table value is
// the previous price, with no discount), and the release saved is the one typed top to bottom.
TEST_F(Detalhe, TheOrderTheFieldsAreFilledInChangesNothingSaved)
{
    const struct {
        const char* ordem;
        QStringList campos;
    } casos[] = {
        {"top to bottom", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|100", "DBEdit4|44"}},
        {"product first", {"DBEdit2|100", "DBEdit3|2001", "DBEdit1|1001", "DBEdit4|44"}},
        {"product, client, representative", {"DBEdit2|100", "DBEdit1|1001", "DBEdit3|2001", "DBEdit4|44"}},
        {"client, product, representative", {"DBEdit1|1001", "DBEdit2|100", "DBEdit3|2001", "DBEdit4|44"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        QStringList erros;
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                for (const QString& l : c.campos) {
                                    preenche(e, {l});
                                    if (l.startsWith(QLatin1String("DBEdit2")) && campo("CODIGO_CLIENTE").isEmpty()) {
                                        EXPECT_EQ(e->DBText2->text(), QStringLiteral("Picanha Bovina Resfriada"));
                                        EXPECT_FALSE(e->AcordoComercial->isVisibleTo(e));
                                        EXPECT_EQ(e->lblVlrValorTabela->text(),
                                            campo("Preço Anterior").isEmpty() ? QStringLiteral("0,0000") : e->DBText4->text())
                                            << "no agreement: no discount";
                                    }
                                }
                                // Once both are given the agreement of client 501 and representative 601 (5%, added) shows.
                                EXPECT_TRUE(e->AcordoComercial->isVisibleTo(e));
                                EXPECT_EQ(e->DBText4->text(), QStringLiteral("45,9000")) << "the previous price looked up";
                                EXPECT_EQ(e->lblVlrValorTabela->text(), QStringLiteral("43,6000")) << "45.90 less 5%";
                                QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                            },
            [&](QWidget*) { erros << tarok::frame::F_Erro->Memo1->toPlainText(); }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(script.shown, 1) << erros.join('\n').toStdString();
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(liberacoes("CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
                             "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_CUSTO_ANTERIOR, "
                             "PRECO_LIBERADO, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, COMISSAO, ALTERA_COMISSAO"),
            QStringList{"1|501|601|1|1|1|45.9|30|44|1|0|0|0"});
    }
}

// The released price reads a number as the format settings write it; what is no number is
// refused in the error window, nothing is stored and the user stays in the edit.
TEST_F(Detalhe, TheReleasedPriceRefusesWhatIsNoNumber)
{
    QString erro;
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        representanteECliente(e);
        digita(e->DBEdit2, "100");
        digita(e->DBEdit4, "abc");
        EXPECT_TRUE(lista->MainTable.FieldByName("Preço Liberado").IsNull());
        EXPECT_EQ(e->focusWidget(), e->DBEdit4);
        // The error window gone, the editor is the active window again.
        QApplication::setActiveWindow(e);
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        digita(e->DBEdit4, "1.044,5");
        EXPECT_EQ(lista->MainTable.FieldByName("Preço Liberado").AsFloat(), 1044.5);
    },
        [&](QWidget* janela) {
            erro = tarok::frame::F_Erro->Memo1->toPlainText();
            EXPECT_EQ(janela, tarok::frame::F_Erro);
        }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(erro, tarok::test::recusa(QStringLiteral("abc"), QStringLiteral("Preço Liberado"),
                                        QLocale(QLocale::Portuguese, QLocale::Brazil)));
}

TEST_F(Detalhe, UnknownAndInactiveCodesAreRefusedWhereTyped)
{
    struct {
        const char* edit;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {"DBEdit3", "9999", "Warning|Representante não cadastrado!"},
        {"DBEdit3", "2003", "Error|Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"DBEdit1", "9999", "Warning|Cliente não cadastrado!"},
        {"DBEdit1", "1003", "Error|Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"DBEdit5", "77", "Warning|Tabela de preço não cadastrada!"},
        {"DBEdit2", "555", "Warning|Produto não cadastrado!"},
    };
    for (const auto& c : casos) {
        abreLista();
        ui->messages.answer(tarok::ui::mbNo); // the question on closing the changed record
        ModalScript script({[&](QWidget*) {
            auto* edit = F_LiberacaoPrecoDetalhe->findChild<tarok::ui::DBEdit*>(c.edit);
            digita(edit, c.codigo);
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.edit << " " << c.codigo;
            if (QByteArray(c.mensagem).contains("cadastrad"))
                EXPECT_TRUE(edit->hasFocus()) << "the focus back in the field";
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(script.shown, 1) << c.edit << " " << c.codigo << ": the editor opened";
        mensagens();
    }
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

TEST_F(Detalhe, UnitPriceTableLocksTheConditionAndEmptyingTheConditionClearsItsKey)
{
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        representanteECliente(e);
        ASSERT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), "1");
        digita(e->DBEdit6, "");
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), "");
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), "") << "the key goes with the code";
        digita(e->DBEdit5, "20");
        EXPECT_TRUE(e->DBEdit6->isReadOnly());
        EXPECT_FALSE(e->SpeedButton4->isEnabled());
        digita(e->DBEdit5, "30");
        EXPECT_FALSE(e->DBEdit6->isReadOnly());
        EXPECT_TRUE(e->Panel2->isVisibleTo(e)) << "table 30 varies by the unit sold";
        digita(e->DBEdit6, "3060");
        EXPECT_EQ(mensagens(),
            QStringList{"Warning|Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"});
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), "");
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), "");
        ui->messages.answer(tarok::ui::mbNo);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
}

// A representative or a client whose code the clerk empties takes its key and its name
// with it, as an emptied condition does: no box, the name beside the edit goes, and the
// save is what the editor shows. The rules let a release have no representative, so it is
// saved without one; one without a client has no condition the client's situation allows,
// and the save refuses it as it refuses a condition not allowed, saving nothing.
TEST_F(Detalhe, AnEmptiedRepresentativeOrClientIsNotSavedWithTheRelease)
{
    const struct {
        const char* edit;
        const char* chave;
        const char* nome;
        const char* texto; // the name's text
        QStringList recusa;
        QStringList gravadas; // representative | client | price
    } casos[] = {
        {"DBEdit3", "CODIGO_REPRESENTANTE", "Representante", "DBText3", {}, {"<null>|501|44"}},
        {"DBEdit1", "CODIGO_CLIENTE", "Cliente", "DBText1",
         {"Warning|Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            representanteECliente(e);
            digita(e->DBEdit2, "100");
            digita(e->DBEdit4, "44");
            auto* texto = e->findChild<tarok::ui::DBText*>(QString::fromLatin1(c.texto));
            ASSERT_FALSE(texto->text().isEmpty());
            ASSERT_FALSE(campo(c.chave).isEmpty());
            mensagens();
            digita(e->findChild<tarok::ui::DBEdit*>(QString::fromLatin1(c.edit)), QString());
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_EQ(campo(c.chave), "") << "the key stayed";
            EXPECT_EQ(campo(c.nome), "") << "the name stayed";
            EXPECT_EQ(texto->text(), QString()) << "the name is still shown";
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            EXPECT_EQ(mensagens(), c.recusa);
            if (e->isVisible())
                ui->messages.answer(tarok::ui::mbNo);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(liberacoes("CODIGO_REPRESENTANTE, CODIGO_CLIENTE, PRECO_LIBERADO"), c.gravadas);
        mensagens();
    }
}

TEST_F(Detalhe, ReleasedPriceOutsideTheRangesWarnsAndARefusedSaveStaysOpen)
{
    bool aberta = false;
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        representanteECliente(e);
        digita(e->DBEdit2, "100");
        digita(e->DBEdit4, "43");
        EXPECT_EQ(mensagens(), QStringList{"Warning|Usuário não tem permissão de liberação de preço de R$ 43,0000"});
        EXPECT_EQ(campo("LIBERADO_PRECO_FORA_ALCADA"), "");
        QTest::mouseClick(e->B_Grava, Qt::LeftButton);
        EXPECT_EQ(mensagens(), QStringList{"Warning|Usuário não tem permissão de liberação de preço de R$ 43,0000"});
        aberta = w->isVisible();
        ui->messages.answer(tarok::ui::mbNo);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(aberta) << "a refused save leaves the editor open";
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

TEST_F(Detalhe, F3OpensTheRepresentativeSearchAndTheChoiceRunsTheLookup)
{
    ModalScript script({[&](QWidget*) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            e->DBEdit3->setFocus();
                            QTest::keyClick(e->DBEdit3, Qt::Key_F3);
                            EXPECT_EQ(campo("CODIGO_REPRESENTANTE"), "602");
                            EXPECT_EQ(script.shown, 2) << "the search window opened";
                            EXPECT_EQ(e->DBText3->text(), QStringLiteral("Maria Representante"));
                            ui->messages.answer(tarok::ui::mbNo);
                        },
        [&](QWidget*) {
            auto* s = tarok::frame::F_PesquisaGlobal5;
            s->Word_Search->setFocus();
            QTest::keyClicks(s->Word_Search, "Maria");
            QTest::keyClick(s->Word_Search, Qt::Key_Return);
        }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
}

TEST_F(Detalhe, StoredReleaseKeepsItsKeysReadOnly)
{
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
             "DATA_VENCIMENTO) VALUES (7, 1, 501, 601, 1, 1, 1, 45.9, 46, '2026-03-10 00:00:00')");
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        for (auto* edit : {e->DBEdit3, e->DBEdit1, e->DBEdit5, e->DBEdit6, e->DBEdit2})
            EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
        EXPECT_FALSE(e->SpeedButton2->isEnabled());
        digita(e->AdrockDBDateTimeEdit1, "1/3/26");
        digita(e->DBEdit4, "45,5"); // as a Brazilian user types it
        QTest::mouseClick(e->B_Grava, Qt::LeftButton);
    }});
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(liberacoes("PRECO_ANTERIOR, PRECO_LIBERADO"), QStringList{"45.9|45.5"});
    EXPECT_EQ(lista->MainTable.FieldByName("Data").AsDateTime().date(), QDate(2026, 3, 10))
        << "a stored release's date is read-only";
}

// How a user of each locale types 46.125, and what the editor's number edits show of a
// release: 46.125 as a price, then 45.7 as a price, 1234.5 as a cost, 2.5 as a commission and
// 45.7 as an expected quantity.
struct Local {
    const char* nome;
    QLocale locale;
    const char* digitado;
    const char* mostrado;
    const char* preco;
    const char* custo;
    const char* comissao;
    const char* quantidade;
};
const Local kLocais[] = {
    {"Brazil", QLocale(QLocale::Portuguese, QLocale::Brazil), "46,125", "46,1250", "45,7000", "1.234,5000", "2,50", "45,7"},
    {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "46.125", "46.1250", "45.7000", "1,234.5000", "2.50", "45.7"},
};

// The clerk's case: a price typed in, saved, opened again with Edit. The edit shows it as
// the window writes its prices (four decimals, the locale's marks), and typing back what it
// shows saves the same price, with no warning.
TEST_F(Detalhe, AReopenedReleasedPriceTypedBackAsShownKeepsThePrice)
{
    for (const Local& c : kLocais) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(precoDigitadoEReaberto(c.locale, QString::fromUtf8(c.digitado), QStringLiteral("46.125")),
                  QString::fromUtf8(c.mostrado));
    }
}

// Every number edit of the editor: prices and costs in four decimals, the commission in two,
// the expected quantity (of a table that varies by the unit sold) as its number has them;
// each typed back as shown keeps its value.
TEST_F(Detalhe, AStoredReleasesNumberEditsShowTheirFormatsAndTypedBackKeepTheirValues)
{
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
             "DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, PESO_MINIMO_LIBERACAO) "
             "VALUES (7, 1, 504, 602, 3, 1, 3, 45, 45.7, '2026-03-10 00:00:00', 2.5, 1, 1234.5, 1, 45.7)");
    for (const Local& c : kLocais) {
        SCOPED_TRACE(c.nome);
        tarok::test::UiEnvironment::pinLocale(c.locale);
        abreLista();
        QStringList mostrados;
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            for (auto* edit : {e->DBEdit4, e->DBEdit8, e->DBEdit7, e->DBEdit9})
                mostrados << edit->text();
            for (auto* edit : {e->DBEdit4, e->DBEdit8, e->DBEdit7})
                digita(edit, edit->text());
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
        }});
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(mostrados.join(u'|'), QStringList({c.preco, c.custo, c.comissao, c.quantidade}).join(u'|'));
        EXPECT_EQ(liberacoes("PRECO_LIBERADO, PRECO_CUSTO_LIBERADO, COMISSAO, PESO_MINIMO_LIBERACAO"),
            QStringList{"45.7|1234.5|2.5|45.7"});
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// What a clerk types for the released price or the minimum weight of a new release, in
// each locale: saved as written, or refused where it is typed (in the error window, the focus
// kept in the edit) and refused again by Save, with no row written.
TEST_F(Detalhe, ATypedPriceOrWeightMeansOneNumberOrIsRefusedWithNothingSaved)
{
    // The weight shows for a table that varies by the unit sold (table 30, product 900); the
    // price is typed before it, above the table price, so that no range check decides.
    struct Campo {
        const char* edit;
        const char* nome;    // the list's field
        const char* legenda; // the caption beside the edit, as the refusal names it
        const char* coluna;
        QStringList antes; // edit|text typed first
    } campos[] = {{"DBEdit4", "Preço Liberado", "Preço Liberado", "PRECO_LIBERADO", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|100"}},
                  {"DBEdit9", "PESO_MINIMO_LIBERACAO", "Quantidade Prevista", "PESO_MINIMO_LIBERACAO",
                   {"DBEdit3|2002", "DBEdit1|1004", "DBEdit5|30", "DBEdit2|900", "DBEdit4|9"}}};
    for (const auto& l : tarok::test::tresLocalidades()) {
        tarok::test::UiEnvironment::pinLocale(l.locale);
        for (const Campo& campo : campos) {
            for (const auto& c : tarok::test::kNumerosDigitados) {
                const QString texto = tarok::test::escritoEm(c.brasil, l.locale);
                SCOPED_TRACE(texto.toStdString() + " in " + campo.coluna + " under " + l.nome);
                hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
                abreLista();
                if (!c.lido)
                    ui->messages.answer(tarok::ui::mbNo); // the question on closing the changed record
                QStringList erros;
                const auto erro = [&](QWidget*) { erros << tarok::frame::F_Erro->Memo1->toPlainText(); };
                ModalScript script({[&](QWidget*) {
                                        auto* e = F_LiberacaoPrecoDetalhe.data();
                                        auto* edit = e->findChild<tarok::ui::DBEdit*>(campo.edit);
                                        for (const QString& a : campo.antes)
                                            digita(e->findChild<tarok::ui::DBEdit*>(a.section(u'|', 0, 0)), a.section(u'|', 1));
                                        ASSERT_TRUE(edit->isVisibleTo(e));
                                        digita(edit, texto);
                                        if (!c.lido) {
                                            EXPECT_TRUE(lista->MainTable.FieldByName(QString::fromUtf8(campo.nome)).IsNull());
                                            EXPECT_EQ(e->focusWidget(), edit);
                                            QApplication::setActiveWindow(e);
                                            ASSERT_TRUE(QTest::qWaitForWindowActive(e));
                                        }
                                        QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                                        if (!c.lido) {
                                            // The clerk gives up: empties the edit and closes without saving.
                                            QApplication::setActiveWindow(e);
                                            ASSERT_TRUE(QTest::qWaitForWindowActive(e));
                                            digita(edit, QString());
                                        }
                                    },
                    erro, erro}); // where it is typed, and again at Save
                QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
                const QStringList gravadas = liberacoes(QString::fromLatin1(campo.coluna));
                if (c.lido) {
                    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
                    ASSERT_EQ(gravadas.size(), 1);
                    EXPECT_DOUBLE_EQ(gravadas[0].toDouble(), c.valor);
                } else {
                    ASSERT_FALSE(erros.isEmpty());
                    for (const QString& e : erros)
                        EXPECT_EQ(e, tarok::test::recusa(texto, QString::fromUtf8(campo.legenda), l.locale));
                    EXPECT_TRUE(gravadas.isEmpty()) << gravadas.join('\n').toStdString();
                }
                mensagens();
            }
        }
    }
}

// A four-digit price shows grouped ("1.234,5000"), with its decimal mark after the group, and
// typed back as shown keeps its value in every locale.
TEST_F(Detalhe, AFourDigitPriceReopenedAndTypedBackAsShownKeepsItsValue)
{
    for (const auto& l : tarok::test::tresLocalidades()) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(precoDigitadoEReaberto(l.locale, tarok::test::escritoEm("1234,5", l.locale), QStringLiteral("1234.5")),
                  tarok::test::escritoEm("1.234,5000", l.locale));
    }
}

TEST_F(Detalhe, RepresentativesOnlyTableAndThePriceOfTheExpectedQuantity)
{
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        digita(e->DBEdit3, "2002");
        digita(e->DBEdit1, "1004");
        EXPECT_EQ(campo("Número Tabela"), "30") << "the representative's only table, the client having none";
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), "30");
        EXPECT_FALSE(e->AcordoComercial->isVisibleTo(e)) << "no agreement of this client and representative";
        EXPECT_FALSE(e->Panel2->isVisibleTo(e)) << "a suggestion does not switch the expected-quantity panel";
        digita(e->DBEdit5, "30");
        EXPECT_TRUE(e->Panel2->isVisibleTo(e));
        digita(e->DBEdit2, "900");
        EXPECT_EQ(campo("Preço Anterior"), "8.5") << "up to 100 units: 0.50 more";
        digita(e->DBEdit9, "200");
        EXPECT_EQ(campo("Preço Anterior"), "8.25") << "leaving the quantity looks the price up again";
        digita(e->DBEdit4, "8");
        QTest::mouseClick(e->B_Grava, Qt::LeftButton);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(liberacoes("CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PESO_MINIMO_LIBERACAO, PRECO_ANTERIOR, "
                         "PRECO_LIBERADO"),
        QStringList{"504|3|3|200|8.25|8"});
}

TEST_F(Detalhe, WithoutTheUpdateRightAStoredReleaseIsOnlyShown)
{
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
             "DATA_VENCIMENTO) VALUES (7, 1, 501, 601, 1, 1, 1, 45.9, 46, '2026-03-10 00:00:00')");
    tarokdb::SessionControls::setRight(session, "NO_UPDATE", 1);
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        EXPECT_FALSE(e->B_Grava->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_TRUE(e->B_Sair->isEnabled());
    }});
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(liberacoes("PRECO_LIBERADO"), QStringList{"46"});
}

TEST_F(Detalhe, AnOrderScreensReleaseFillsTheEditorAndLeavesOnlyThePriceOpen)
{
    tarok::pricerelease::TLiberacaoTelaPedido p;
    p.CODIGO_EMPRESA = 1;
    p.CODIGO_REPRESENTANTE = 2001;
    p.CODIGO_CLIENTE = 1001;
    p.NUMERO_TABELA = "10";
    p.CODIGO_PRODUTO = 200;
    p.PRECO_LIBERADO = 23;
    p.DATA = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
    p.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
    p.CODIGO_CONDICAO_PAGAMENTO = "30";
    p.SEQUENCIAL_ITEM_PEDIDO = 7102;
    F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {p};
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        EXPECT_EQ(e->DBText2->text(), QStringLiteral("Costela Bovina Congelada"));
        EXPECT_EQ(campo("Preço Anterior"), "22.5") << "the table's price for the product";
        EXPECT_TRUE(e->DBEdit3->isReadOnly());
        EXPECT_FALSE(e->SpeedButton1->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_FALSE(e->Panel3->isEnabled()) << "a release of an order item is only looked at";
        ui->messages.answer(tarok::ui::mbNo);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(script.shown, 1);
    F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
}

// What the editor shows of the error window's wording.
QString textoDoErro()
{
    return tarok::frame::F_Erro->Memo1->toPlainText();
}

// Back in the editor once the error window closed (the offscreen platform activates nothing).
void voltaAoEditor(QWidget* e)
{
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
}

// A refusal names the field by the caption beside its edit, as the window shows it: the
// representative's and the client's codes, the expected quantity as "Quantidade Prevista",
// the price, the commission and the cost by theirs. The text stays in the edit, selected.
TEST_F(Detalhe, ARefusalNamesTheFieldByTheCaptionBesideItsEdit)
{
    const QStringList representanteClienteProduto = {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|100"};
    const struct {
        const char* edit;
        const char* legenda;
        QStringList antes;
    } casos[] = {
        {"DBEdit3", "Representante", {}},
        {"DBEdit1", "Cliente", {"DBEdit3|2001"}},
        {"DBEdit9", "Quantidade Prevista", {"DBEdit3|2002", "DBEdit1|1004", "DBEdit5|30", "DBEdit2|900", "DBEdit4|9"}},
        {"DBEdit4", "Preço Liberado", representanteClienteProduto},
        {"DBEdit7", "Comissão", representanteClienteProduto + QStringList{"DBEdit4|46", "caixa|AdrockDBCheckBox1"}},
        {"DBEdit8", "Preço Custo Liberado", representanteClienteProduto + QStringList{"DBEdit4|46", "caixa|cxDBCheckBox1"}},
    };
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        ui->messages.answer(tarok::ui::mbNo); // the question on closing the changed record
        QStringList erros;
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                auto* edit = e->findChild<tarok::ui::DBEdit*>(c.edit);
                                preenche(e, c.antes);
                                ASSERT_TRUE(edit->isVisibleTo(e) && edit->isEnabled() && !edit->isReadOnly());
                                const QVariant antes = lista->MainTable.FieldByName(edit->DataField()).Value();
                                digita(edit, QStringLiteral("1.001"));
                                voltaAoEditor(e);
                                EXPECT_EQ(e->focusWidget(), edit);
                                EXPECT_EQ(edit->selectedText(), QStringLiteral("1.001"));
                                EXPECT_EQ(lista->MainTable.FieldByName(edit->DataField()).Value(), antes) << "nothing written";
                            },
            [&](QWidget*) { erros << textoDoErro(); }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(erros, QStringList{tarok::test::recusa(QStringLiteral("1.001"), QString::fromUtf8(c.legenda), brasil)});
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        mensagens();
    }
}

// A refused text left in an edit is dropped by Esc, by Sair and by the window's own close,
// as any change is: no second refusal and nothing saved. The question about the record's
// other changes still decides; Cancel there keeps the window open, the refused text gone.
TEST_F(Detalhe, ClosingOrCancellingDropsARefusedTextWithoutRefusingItAgain)
{
    enum class Saida { Esc, Sair, Fechar };
    const auto sai = [](TF_LiberacaoPrecoDetalhe* e, Saida saida) {
        if (saida == Saida::Esc)
            QTest::keyClick(e->focusWidget(), Qt::Key_Escape);
        else if (saida == Saida::Sair)
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
        else
            e->close();
    };
    const QString pergunta = QStringLiteral("Confirmation|Dados alterados. Deseja gravar o registro?");
    const struct {
        const char* nome;
        Saida saida;
        bool cancelaAntes; // Cancel the question first, then leave again with No
    } casos[] = {
        {"Esc", Saida::Esc, false},
        {"Sair", Saida::Sair, false},
        {"the window's close", Saida::Fechar, false},
        {"Cancel, then Esc", Saida::Esc, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        if (c.cancelaAntes)
            ui->messages.answer(tarok::ui::mbCancel);
        ui->messages.answer(tarok::ui::mbNo);
        int erros = 0;
        bool abertaDepoisDeCancelar = false;
        QString textoDepoisDeCancelar = QStringLiteral("(not seen)");
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                preenche(e, {"DBEdit3|2002", "DBEdit1|1004", "DBEdit5|30", "DBEdit2|900", "DBEdit4|9"});
                                digita(e->DBEdit9, QStringLiteral("46.125"));
                                voltaAoEditor(e);
                                ASSERT_TRUE(e->DBEdit9->HoldsRefusedText());
                                mensagens();
                                if (c.cancelaAntes) // once the question was answered, the window open again
                                    QTimer::singleShot(100, e, [&, e] {
                                        abertaDepoisDeCancelar = e->isVisible();
                                        textoDepoisDeCancelar = e->DBEdit9->text();
                                        sai(e, c.saida);
                                    });
                                sai(e, c.saida);
                            },
            [&](QWidget*) { ++erros; }}); // where it is typed, and never again
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_FALSE(F_LiberacaoPrecoDetalhe->isVisible());
        EXPECT_EQ(erros, 1);
        EXPECT_EQ(script.shown, 2);
        EXPECT_EQ(mensagens(), QStringList(c.cancelaAntes ? 2 : 1, pergunta));
        if (c.cancelaAntes) {
            EXPECT_TRUE(abertaDepoisDeCancelar) << "Cancel keeps the window open";
            EXPECT_EQ(textoDepoisDeCancelar, QString()) << "the field's own value, empty";
        }
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
    }

    // A stored release: its price refused, then Esc; the refused text is no change to ask about.
    hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
             "DATA_VENCIMENTO) VALUES (7, 1, 501, 601, 1, 1, 1, 45.9, 46, '2026-03-10 00:00:00')");
    abreLista();
    ui->messages.answer(tarok::ui::mbNo); // should the showing itself have changed the record
    int erros = 0;
    ModalScript script({[&](QWidget*) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            digita(e->DBEdit4, QStringLiteral("46.5.0"));
                            voltaAoEditor(e);
                            QTest::keyClick(e->DBEdit4, Qt::Key_Escape);
                        },
        [&](QWidget*) { ++erros; }});
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_FALSE(F_LiberacaoPrecoDetalhe->isVisible());
    EXPECT_EQ(erros, 1);
    for (const QString& m : mensagens())
        EXPECT_EQ(m, pergunta);
    EXPECT_EQ(liberacoes("PRECO_LIBERADO"), QStringList{"46"});
}

// A price with more significant digits than the field keeps (15) is refused where it is
// typed, with the same message, and never saved; one of 15 digits is saved as typed.
TEST_F(Detalhe, APriceWithMoreDigitsThanTheFieldKeepsIsRefused)
{
    QStringList erros;
    ModalScript script({[&](QWidget*) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            representanteECliente(e);
                            digita(e->DBEdit2, "100");
                            digita(e->DBEdit4, QStringLiteral("123456789012345678"));
                            voltaAoEditor(e);
                            EXPECT_TRUE(lista->MainTable.FieldByName("Preço Liberado").IsNull());
                            EXPECT_EQ(e->focusWidget(), e->DBEdit4);
                            EXPECT_EQ(e->DBEdit4->selectedText(), QStringLiteral("123456789012345678"));
                            digita(e->DBEdit4, QStringLiteral("1234567890,12345"));
                            EXPECT_EQ(lista->MainTable.FieldByName("Preço Liberado").AsFloat(), 1234567890.12345);
                            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                        },
        [&](QWidget*) { erros << textoDoErro(); }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(erros, QStringList{tarok::test::recusa(QStringLiteral("123456789012345678"), QStringLiteral("Preço Liberado"),
                                                     QLocale(QLocale::Portuguese, QLocale::Brazil))});
    EXPECT_EQ(liberacoes("PRECO_LIBERADO"), QStringList{"1234567890.12345"});
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace

namespace {

// The client codes the search window lists, in its order.
QStringList codigosListados()
{
    QStringList out;
    tarok::db::Query& q = tarok::frame::F_PesquisaGlobal5->query();
    for (q.First(); !q.Eof(); q.Next())
        out << q.fieldAt(0).AsString();
    return out;
}

// The client search lists the representative's clients; before a representative is given
// it lists every client that has one (the client's lookup takes any of them), and never
// sends a text with an empty code in it.
TEST_F(Detalhe, TheClientSearchOpensWithOrWithoutARepresentative)
{
    const struct {
        const char* representante; // typed first, or none
        QStringList listados;      // by trade name
    } casos[] = {
        {"", {"1002", "1001", "1004", "1003"}},
        {"2001", {"1002", "1001", "1004"}},
        {"2002", {"1003"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.representante);
        QStringList listados;
        QStringList erros;
        tarok::ui::Application::instance().setOnException(
            [&](const std::exception& e) { erros << tarok::ui::Application::messageOf(e); });
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                if (*c.representante)
                                    digita(e->DBEdit3, QString::fromLatin1(c.representante));
                                e->DBEdit1->setFocus();
                                QTest::keyClick(e->DBEdit1, Qt::Key_F3);
                                EXPECT_EQ(script.shown, 2) << "the search window did not open";
                                ui->messages.answer(tarok::ui::mbNo);
                            },
            [&](QWidget* w) {
                EXPECT_EQ(w->objectName(), "F_PesquisaGlobal5");
                listados = codigosListados();
            }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(listados, c.listados);
        for (const QString& sql : tarok::test::tracedSql())
            EXPECT_FALSE(sql.contains(QRegularExpression(QStringLiteral("=\\s+(AND|\\)|ORDER|$)"))))
                << sql.toStdString();
    }
}

// The table search hangs on the representative and the product search on the table: before
// them each says so in the clerk's words and sends him to the edit that gives it.
TEST_F(Detalhe, TheTableAndProductSearchesAskForTheirKeyFirst)
{
    const struct {
        const char* botao;
        const char* aviso;
        const char* focado;
    } casos[] = {
        {"SpeedButton3", "Informe o Representante antes de pesquisar as Tabelas de Preço!", "DBEdit3"},
        {"SpeedButton1", "Informe a Tabela de Preço antes de pesquisar os Produtos!", "DBEdit5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        QStringList erros;
        tarok::ui::Application::instance().setOnException(
            [&](const std::exception& e) { erros << tarok::ui::Application::messageOf(e); });
        QString focado;
        ModalScript script({[&](QWidget* w) {
            QTest::mouseClick(w->findChild<QAbstractButton*>(QString::fromLatin1(c.botao)), Qt::LeftButton);
            EXPECT_EQ(script.shown, 1) << "a search window opened";
            focado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            ui->messages.answer(tarok::ui::mbNo);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        const QStringList vistas = mensagens();
        EXPECT_EQ(vistas.filter(QString::fromUtf8(c.aviso)), QStringList{"Warning|" + QString::fromUtf8(c.aviso)})
            << vistas.join('\n').toStdString();
        EXPECT_EQ(focado, c.focado);
    }
    // With their keys given, both open.
    ModalScript script({[&](QWidget*) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            representanteECliente(e);
                            QTest::mouseClick(e->SpeedButton3, Qt::LeftButton);
                            QTest::mouseClick(e->SpeedButton1, Qt::LeftButton);
                            EXPECT_EQ(script.shown, 3);
                            ui->messages.answer(tarok::ui::mbNo);
                        },
        [&](QWidget* w) { EXPECT_EQ(w->objectName(), "F_PesquisaGlobal5"); },
        [&](QWidget* w) { EXPECT_EQ(w->objectName(), "F_PesquisaGlobal5"); }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(mensagens().filter("antes de pesquisar"), QStringList{});
}


// The editor's Data reads a date as every date edit of the windows does: digits alone as a
// masked date edit takes them, beside the forms with "/"; the release is saved with it.
TEST_F(Detalhe, TheDateTypedAsDigitsAloneIsTheDateSaved)
{
    const int seculo = QDate::currentDate().year() / 100 * 100;
    const struct {
        const char* digitado;
        QDate data;
    } casos[] = {
        {"31012027", {2027, 1, 31}}, {"310127", {seculo + 27, 1, 31}}, {" 29022028 ", {2028, 2, 29}}, {"5/1/2027", {2027, 1, 5}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            EXPECT_EQ(e->AdrockDBDateTimeEdit1->placeholderText(), QStringLiteral("dd/mm/aaaa"));
            representanteECliente(e);
            digita(e->DBEdit2, "100");
            digita(e->AdrockDBDateTimeEdit1, QString::fromLatin1(c.digitado));
            digita(e->DBEdit4, "44");
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(liberacoes("DATA_VENCIMENTO"), QStringList{c.data.toString("yyyy-MM-dd") + " 00:00:00"});
    }
}

// A text in Data that is no date is refused where it is typed with the Portuguese box, the
// clerk kept in Data with the text selected and the record's date untouched; nothing is
// saved over it.
TEST_F(Detalhe, ADateThatIsNoDateIsRefusedWithThePortugueseBox)
{
    for (const char* texto : {"3101", "3101202", "29022027", "31/2/2027", "31-01-2027"}) {
        SCOPED_TRACE(texto);
        abreLista();
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            representanteECliente(e);
            digita(e->DBEdit2, "100");
            mensagens();
            const QVariant antes = lista->MainTable.FieldByName("Data").Value();
            digita(e->AdrockDBDateTimeEdit1, QString::fromLatin1(texto));
            EXPECT_EQ(mensagens(), QStringList{"Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
            EXPECT_TRUE(e->AdrockDBDateTimeEdit1->hasFocus()) << "the clerk left elsewhere";
            EXPECT_EQ(e->AdrockDBDateTimeEdit1->selectedText(), QString::fromLatin1(texto));
            EXPECT_EQ(lista->MainTable.FieldByName("Data").Value(), antes) << "nothing written";
            // Saving tries it again and refuses it again.
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            EXPECT_EQ(mensagens(), QStringList{"Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
            EXPECT_TRUE(e->isVisible());
            ui->messages.answer(tarok::ui::mbNo);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        mensagens();
    }
}

// One refusal is one box, whichever way the clerk leaves Data holding no date: Tab,
// Shift+Tab, Enter (which the window turns into the next field) or a click into another
// edit; the clerk is kept in Data with the text selected.
TEST_F(Detalhe, ADateThatIsNoDateShowsOneBoxHoweverItIsLeft)
{
    const struct {
        const char* como;
        std::function<void(TF_LiberacaoPrecoDetalhe*)> sai;
    } saidas[] = {
        {"Tab", [](TF_LiberacaoPrecoDetalhe* e) { QTest::keyClick(e->AdrockDBDateTimeEdit1, Qt::Key_Tab); }},
        {"Shift+Tab",
         [](TF_LiberacaoPrecoDetalhe* e) { QTest::keyClick(e->AdrockDBDateTimeEdit1, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [](TF_LiberacaoPrecoDetalhe* e) { QTest::keyClick(e->AdrockDBDateTimeEdit1, Qt::Key_Return); }},
        {"a click on the price", [](TF_LiberacaoPrecoDetalhe* e) { QTest::mouseClick(e->DBEdit4, Qt::LeftButton); }},
        {"a click on the product", [](TF_LiberacaoPrecoDetalhe* e) { QTest::mouseClick(e->DBEdit2, Qt::LeftButton); }},
    };
    for (const auto& saida : saidas) {
        SCOPED_TRACE(saida.como);
        abreLista();
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            representanteECliente(e);
            digita(e->DBEdit2, "100");
            mensagens();
            e->AdrockDBDateTimeEdit1->setFocus(Qt::TabFocusReason);
            e->AdrockDBDateTimeEdit1->selectAll();
            QTest::keyClicks(e->AdrockDBDateTimeEdit1, QStringLiteral("3101"));
            saida.sai(e);
            EXPECT_EQ(mensagens(), QStringList{"Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
            EXPECT_TRUE(e->AdrockDBDateTimeEdit1->hasFocus()) << "the clerk left elsewhere";
            EXPECT_EQ(e->AdrockDBDateTimeEdit1->selectedText(), QStringLiteral("3101"));
            ui->messages.answer(tarok::ui::mbNo);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(script.shown, 1);
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        mensagens();
    }
}

// The caption of the box is the library's own for an error, as every other error box.
TEST_F(Detalhe, TheDateRefusalCarriesTheLibrarysErrorCaption)
{
    ModalScript script({[&](QWidget*) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        digita(e->AdrockDBDateTimeEdit1, "3101");
        ASSERT_FALSE(ui->messages.shown().isEmpty());
        EXPECT_EQ(ui->messages.shown().back().caption, QStringLiteral("Erro"));
        ui->messages.answer(tarok::ui::mbNo);
    }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    mensagens();
}

// Data emptied is refused at the save, naming the field, the clerk put in Data; nothing is
// saved and the list shows no release without a date.
TEST_F(Detalhe, AReleaseWithoutADateIsNotSaved)
{
    for (const char* vazio : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + vazio + "'");
        abreLista();
        ModalScript script({[&](QWidget*) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            representanteECliente(e);
            digita(e->DBEdit2, "100");
            digita(e->AdrockDBDateTimeEdit1, QString::fromLatin1(vazio));
            digita(e->DBEdit4, "44");
            mensagens();
            QTest::keyClick(e->DBEdit4, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(mensagens(), QStringList{"Error|Não foi informada a Data. Por favor, verifique!"});
            EXPECT_TRUE(e->isVisible());
            EXPECT_TRUE(e->AdrockDBDateTimeEdit1->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
            ui->messages.answer(tarok::ui::mbNo);
        }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        EXPECT_EQ(lista->MainTable.RecordCount(), 0);
        mensagens();
    }
}

// After every refusal the editor has, and Esc, Novo opens a fresh editor: the refused
// client, representative, table, condition, product, date or post is not carried into the
// next record, which starts empty, and nothing is saved.
TEST_F(Detalhe, NewOpensAFreshEditorAfterEveryRefusal)
{
    const struct {
        const char* nome;
        QStringList digitado; // "edit|text" lines
        bool grava;           // then the save is tried
        const char* recusa;   // "kind|text" the refusal begins with
    } casos[] = {
        {"inactive client", {"DBEdit1|1003"}, false,
         "Error|Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"unknown client", {"DBEdit3|2001", "DBEdit1|1999"}, false, "Warning|Cliente não cadastrado!"},
        {"inactive representative", {"DBEdit3|2003"}, false,
         "Error|Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"unknown representative", {"DBEdit3|2999"}, false, "Warning|Representante não cadastrado!"},
        {"unknown table", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit5|99"}, false, "Warning|Tabela de preço não cadastrada!"},
        {"condition not allowed", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit6|99"}, false,
         "Warning|Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"unknown product", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|999"}, false, "Warning|Produto não cadastrado!"},
        {"no date", {"AdrockDBDateTimeEdit1|3101"}, false, "Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"no product at the save", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit4|44"}, true,
         "Error|Não foi informado o produto. Por favor, verifique!"},
        {"empty date at the save", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|100", "AdrockDBDateTimeEdit1|", "DBEdit4|44"}, true,
         "Error|Não foi informada a Data. Por favor, verifique!"},
        {"a price outside the ranges at the save", {"DBEdit3|2001", "DBEdit1|1001", "DBEdit2|100", "DBEdit4|30"}, true,
         "Warning|Usuário não tem permissão de liberação de preço de "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        abreLista();
        QStringList vistas;
        QStringList campos;
        ModalScript script({[&](QWidget*) {
                                auto* e = F_LiberacaoPrecoDetalhe.data();
                                preenche(e, c.digitado);
                                if (c.grava)
                                    QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                                vistas = mensagens();
                                ASSERT_TRUE(e->isVisible()) << "the refusal closed the editor";
                                // The question on closing, where the refusal does not come again first.
                                ui->messages.answer(tarok::ui::mbNo);
                                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                            },
            [&](QWidget* w) {
                auto* e = F_LiberacaoPrecoDetalhe.data();
                EXPECT_EQ(w, e);
                EXPECT_EQ(lista->MainTable.State(), tarok::db::DataSetState::Insert);
                for (tarok::ui::DBEdit* edit : {e->DBEdit3, e->DBEdit1, e->DBEdit5, e->DBEdit6, e->DBEdit2, e->DBEdit4})
                    campos << edit->objectName() + u'=' + edit->text();
                EXPECT_EQ(e->DBText1->text(), QString());
                EXPECT_FALSE(e->DBEdit6->isReadOnly());
                EXPECT_TRUE(e->DBEdit3->hasFocus());
                EXPECT_EQ(mensagens(), QStringList{}) << "a refusal before the editor";
                ui->messages.answer(tarok::ui::mbNo);
            }});
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(std::any_of(vistas.begin(), vistas.end(), [&](const QString& v) { return v.startsWith(QString::fromUtf8(c.recusa)); }))
            << vistas.join('\n').toStdString();
        mensagens();
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_EQ(script.shown, 2) << "Novo opened no editor";
        EXPECT_EQ(campos, QStringList({"DBEdit3=", "DBEdit1=", "DBEdit5=", "DBEdit6=", "DBEdit2=", "DBEdit4="}));
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        EXPECT_EQ(lista->MainTable.State(), tarok::db::DataSetState::Browse);
        EXPECT_EQ(lista->MainTable.RecordCount(), 0);
        mensagens();
    }
}

} // namespace
