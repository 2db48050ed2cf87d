#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "frame/Library.h"
#include "frame/TNumEdit.h"
#include "frame/U_Erro.h"
#include "frame/U_PesquisaGlobal5.h"
#include "tarokdb/StandIn.h"
#include "tests/pricerelease/PlanilhaFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NumerosDigitados.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <functional>

using tarok::test::ModalScript;
namespace ui = tarok::ui;

namespace {

class LiberacaoPrecoProduto : public tarok::test::PlanilhaFixture {};

const char* const kPicanha = "100|Picanha Bovina Resfriada";
const char* const kCostela = "200|Costela Bovina Congelada";

TEST_F(LiberacaoPrecoProduto, AnEmptyHeaderListsTheStandardProductsAndKeepsTheGridShut)
{
    abre();
    EXPECT_EQ(janela->CodigoEmpresa, 1);
    EXPECT_EQ(janela->dblEmpresa->currentText(), "( 01) Frigorífico Tarok Ltda");
    EXPECT_EQ(janela->Panel1->text(), "");
    EXPECT_FALSE(janela->DTVProduto->isEnabled());
    EXPECT_FALSE(janela->B_Adiciona->isEnabled());
    EXPECT_FALSE(janela->B_Exclui->isEnabled());
    EXPECT_EQ(janela->Q_Produtos.RecordCount(), 1);
    EXPECT_EQ(janela->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString(), "100");
    EXPECT_EQ(janela->Q_Produtos.FieldByName("PADRAO").AsInteger(), 1);
}

TEST_F(LiberacaoPrecoProduto, TheClientBringsItsRepresentativeTableAndConditionAndTheThreeKindsOfRows)
{
    // Product 200 released for the period, 900 for another client, 200 again outside the period.
    liberacao(90, 2, 22.5, 21, "2026-03-01", "2026-03-31");
    liberacao(91, 3, 8, 7, "2026-03-01", "2026-03-31", 1, 502);
    liberacao(92, 2, 22.5, 20, "2026-04-01", "2026-04-30");
    abre();
    cabecalho();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(janela->CodigoCliente, 501);
    EXPECT_EQ(janela->NumEdit1->Value(), 2001);
    EXPECT_EQ(janela->CodigoRepresentante, 601);
    EXPECT_EQ(janela->NumEdit3->text(), "10");
    EXPECT_EQ(janela->SequencialTabelaPreco, 1);
    EXPECT_EQ(janela->NumEdit4->text(), "30");
    EXPECT_EQ(janela->SequencialCondicaoPagamento, 1);
    EXPECT_EQ(janela->Label5->text(), "Bom Preço");
    EXPECT_EQ(janela->Label2->text(), "João Representante");
    EXPECT_EQ(janela->Label6->text(), "Tabela Varejo");
    EXPECT_EQ(janela->Label9->text(), "30 dias");
    EXPECT_TRUE(janela->DTVProduto->isEnabled());
    EXPECT_TRUE(janela->B_Adiciona->isEnabled());
    // The standard product without release at the table's minimum price, the other product
    // with its release.
    EXPECT_EQ(linhas(), QStringList({QString(kPicanha) + "|45,90|0,00|1", QString(kCostela) + "|22,50|21,00|0"}));

    // With a release of its own the standard product shows that release.
    liberacao(93, 1, 45.9, 44, "2026-03-01", "2026-03-31");
    janela->b_execute->click();
    EXPECT_EQ(linhas(), QStringList({QString(kPicanha) + "|45,90|44,00|1", QString(kCostela) + "|22,50|21,00|0"}));
}

// Types into a header field and leaves it with Tab.
void digitaCampo(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

TEST_F(LiberacaoPrecoProduto, TheClientRuleRefusesAnInactiveClientOrOneWithoutRepresentative)
{
    hostExec("DELETE FROM TAROK_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 502");
    abre();
    cabecalho();
    struct Caso {
        const char* cliente;
        const char* mensagem;
        const char* nome;
        double codigoCliente; // the inactive one is cleared, the one without a link is kept
    } casos[] = {
        {"1003", "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "Mercearia Fechada", 0},
        {"1002", "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!", "Açougue Central", 502},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        mensagens().clear();
        digitaCampo(janela->NumEdit2, c.cliente);
        ASSERT_EQ(mensagens().shown().size(), 1);
        EXPECT_EQ(mensagens().shown()[0].text, c.mensagem);
        EXPECT_EQ(mensagens().shown()[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(janela->Label5->text(), c.nome);
        EXPECT_EQ(janela->CodigoCliente, c.codigoCliente);
        EXPECT_TRUE(janela->NumEdit2->hasFocus());
        // Representative and table stay as they were.
        EXPECT_EQ(janela->NumEdit1->Value(), 2001);
        EXPECT_EQ(janela->NumEdit3->text(), "10");
    }
}

TEST_F(LiberacaoPrecoProduto, TheHighestRepresentativeAndTheClientsOwnTableWhenTheCompanyHasNoneOfHis)
{
    hostExec("INSERT INTO TAROK_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (501, 602)");
    abre();
    cabecalho();
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(janela->NumEdit1->Value(), 2002);
    EXPECT_EQ(janela->CodigoRepresentante, 602);
    EXPECT_EQ(janela->Label2->text(), "Maria Representante");
    // Maria's only table belongs to company 12: the client's own table comes in.
    EXPECT_EQ(janela->NumEdit3->text(), "10");
    EXPECT_EQ(janela->SequencialTabelaPreco, 1);
    EXPECT_EQ(janela->Label6->text(), "Tabela Varejo");
}

TEST_F(LiberacaoPrecoProduto, AConditionCodeMustNameAConditionTheTableAllows)
{
    hostExec("DELETE FROM TAROK_VEN.TABELA_PRECO_CONDICAO WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 2");
    abre();
    cabecalho();
    // A condition code that names no condition.
    digitaCampo(janela->NumEdit4, "99");
    ASSERT_EQ(mensagens().shown().size(), 1);
    EXPECT_EQ(mensagens().shown()[0].text, "Condição não informada ou não cadastrada!");
    EXPECT_EQ(mensagens().shown()[0].caption, "Atenção");
    EXPECT_EQ(janela->SequencialCondicaoPagamento, 0);
    EXPECT_TRUE(janela->NumEdit4->hasFocus());
    // A condition of the client's situation that the table does not list.
    mensagens().clear();
    digitaCampo(janela->NumEdit4, "3060");
    EXPECT_EQ(textos(), QStringList({"Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"}));
    EXPECT_EQ(janela->SequencialCondicaoPagamento, 0);
    EXPECT_EQ(janela->NumEdit4->text(), "3060");
    EXPECT_EQ(janela->Label9->text(), "");
}

TEST_F(LiberacaoPrecoProduto, ATableOfTypeUnCarriesNoCondition)
{
    abre();
    cabecalho();
    ASSERT_EQ(janela->SequencialCondicaoPagamento, 1);
    digitaCampo(janela->NumEdit3, "20");
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(janela->SequencialTabelaPreco, 2);
    EXPECT_EQ(janela->Label6->text(), "Tabela Única");
    EXPECT_EQ(janela->NumEdit4->text(), "");
    EXPECT_FALSE(janela->NumEdit4->isEnabled());
    EXPECT_FALSE(janela->SpeedButton4->isEnabled());
    EXPECT_EQ(janela->SequencialCondicaoPagamento, 0);
    EXPECT_EQ(janela->Label9->text(), "") << "the condition's description stayed";
}

// A header code the clerk empties takes its key and its name with it: the sheet shows no
// representative or condition, and saves its rows with none.
TEST_F(LiberacaoPrecoProduto, AnEmptiedCodeTakesItsKeyAndNameWithIt)
{
    const struct {
        const char* campo;
        const char* rotulo;
        double Planilha::*chave;
    } casos[] = {
        {"NumEdit1", "Label2", &Planilha::CodigoRepresentante},
        {"NumEdit4", "Label9", &Planilha::SequencialCondicaoPagamento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        abre();
        cabecalho();
        auto* rotulo = janela->findChild<QLabel*>(QString::fromLatin1(c.rotulo));
        auto* campo = janela->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE((*janela).*c.chave, 0);
        ASSERT_FALSE(rotulo->text().isEmpty());
        mensagens().clear();
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
        EXPECT_EQ((*janela).*c.chave, 0);
        EXPECT_EQ(rotulo->text(), "") << "the name stayed";
        janela.reset();
    }
}

TEST_F(LiberacaoPrecoProduto, LeavingAnEditedRowSavesItAtOnce)
{
    struct Caso {
        const char* oque;
        const char* de;   // an existing release of product 100, or none
        const char* ate;
        QStringList esperadas;
    } casos[] = {
        {"a new release", nullptr, nullptr,
         {"1|1|45.9|44|2026-03-09 00:00:00|2026-03-15 00:00:00|1|0|0|0"}},
        {"the covering release narrowed to the sheet's week", "2026-01-01", "2026-12-31",
         {"50|1|45.9|44|2026-03-09 00:00:00|2026-03-15 00:00:00|1|0|0|0"}},
        {"a release holding one date only stays, a second one is written", "2026-03-01", "2026-03-10",
         {"1|1|45.9|44|2026-03-09 00:00:00|2026-03-15 00:00:00|1|0|0|0",
          "50|1|45.9|45|2026-03-01 00:00:00|2026-03-10 00:00:00|1|-|-|-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        hostExec("UPDATE main.STANDIN_SEQUENCE SET LAST_VALUE = 0 WHERE NAME = 'TAROK_VEN.SQ_LIBERACAO_PRECO'");
        if (c.de)
            liberacao(50, 1, 45.9, 45, c.de, c.ate);
        abre();
        cabecalho();
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "44");
        EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Edit);
        EXPECT_LE(gravadas().size(), 1); // nothing written while the row is being edited
        desce();
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Browse);
        EXPECT_EQ(gravadas(), c.esperadas);
        EXPECT_EQ(hostValue("SELECT USUARIO FROM TAROK_VEN.LIBERACAO_PRECO WHERE PRECO_LIBERADO = 44").toString(), "TAROK");
        EXPECT_EQ(janela->DTVProduto->cellText(0, "DTVProdutoPRECO_LIBERADO"), "44,00");
        janela.reset();
    }
}

TEST_F(LiberacaoPrecoProduto, ARedeReleaseStoresNoMinimumWeightAndAPriceOfZeroWritesNothing)
{
    abre();
    cabecalho();
    janela->CheckBox1->click();
    digitaCelula(0, "DTVProdutoPESO_MINIMO", "150");
    digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "45");
    desce();
    EXPECT_EQ(gravadas(), QStringList({"1|1|45.9|45|2026-03-09 00:00:00|2026-03-15 00:00:00|1|-|1|0"}));

    // A price of 0 on the row (a discount of 100%: a user who may release outside his
    // ranges): no change to the release, commission and its flag cleared.
    tarokdb::SessionControls::setUser(session, "SUPERVISOR");
    janela->b_execute->click();
    digitaCelula(0, "DTVProdutoCOMISSAO", "3");
    digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "0");
    desce();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(gravadas(), QStringList({"1|1|45.9|45|2026-03-09 00:00:00|2026-03-15 00:00:00|1|-|1|0"}));
    EXPECT_EQ(janela->Q_Produtos.FieldByName("COMISSAO").AsFloat(), 0);
    EXPECT_EQ(hostValue("SELECT LAST_VALUE FROM main.STANDIN_SEQUENCE WHERE NAME = 'TAROK_VEN.SQ_LIBERACAO_PRECO'").toInt(), 2);
}

// The released-price cell reads a number as the format settings write it and refuses, naming
// the column, what is no number: a refused text stores nothing, and a
// row left at 0 writes no release. A user who may release anything, so that no range check
// stands between the cell and the database.
TEST_F(LiberacaoPrecoProduto, ThePriceCellReadsNumbersAsTheFormatSettingsWriteThem)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    struct Caso {
        QLocale localidade;
        const char* digitado; // "\b" erases
        double naCelula;      // the row's price after the cell is left
        const char* gravado;  // the stored price; empty: no release written
        const char* erro;     // the text refused; empty: none
    } casos[] = {
        {brasil, "44,5", 44.5, "44.5", ""},
        {brasil, "1.044,5", 1044.5, "1044.5", ""},
        // "." groups thousands here, and "44.5" is no grouping of them: not 445, not 44,5.
        {brasil, "44.5", 0, "", "44.5"},
        {brasil, "1.04,5", 0, "", "1.04,5"},
        {brasil, "abc", 0, "", "abc"},
        {brasil, "4\b", 0, "", ""}, // empty: no release
        {eua, "44.5", 44.5, "44.5", ""},
        {eua, "1,044.5", 1044.5, "1044.5", ""},
        {eua, "44,5", 0, "", "44,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " under " + c.localidade.name().toStdString());
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        tarokdb::SessionControls::setUser(session, "SUPERVISOR");
        tarok::test::UiEnvironment::pinLocale(c.localidade);
        erros.clear();
        abre();
        cabecalho();
        QString texto = QString::fromUtf8(c.digitado);
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", texto);
        EXPECT_EQ(erros, *c.erro ? QStringList{tarok::test::recusa(QString::fromUtf8(c.erro), "Preço Liberado", c.localidade)}
                                 : QStringList{});
        EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), c.naCelula);
        desce();
        const QStringList gravadas = this->gravadas();
        if (*c.gravado) {
            ASSERT_EQ(gravadas.size(), 1);
            EXPECT_EQ(gravadas[0].section('|', 3, 3), QString::fromUtf8(c.gravado));
        } else {
            EXPECT_TRUE(gravadas.isEmpty()) << gravadas.join('\n').toStdString();
        }
        janela.reset();
    }
    tarok::test::UiEnvironment::pinLocale(brasil);
}

// What a clerk types into a price cell of the sheet, in each locale: saved as written, or
// refused where it is typed, naming the column, with no release written.
TEST_F(LiberacaoPrecoProduto, ATypedPriceCellMeansOneNumberOrIsRefusedWithNothingSaved)
{
    for (const auto& l : tarok::test::tresLocalidades()) {
        for (const auto& c : tarok::test::kNumerosDigitados) {
            const QString texto = tarok::test::escritoEm(c.brasil, l.locale);
            SCOPED_TRACE(texto.toStdString() + " under " + l.nome);
            hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
            tarokdb::SessionControls::setUser(session, "SUPERVISOR");
            tarok::test::UiEnvironment::pinLocale(l.locale);
            erros.clear();
            abre();
            cabecalho();
            digitaCelula(0, "DTVProdutoPRECO_LIBERADO", texto);
            const QStringList recusadoAoDigitar = erros;
            desce();
            const QStringList gravadas = this->gravadas();
            if (c.lido) {
                EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
                ASSERT_EQ(gravadas.size(), 1);
                EXPECT_DOUBLE_EQ(gravadas[0].section('|', 3, 3).toDouble(), c.valor);
            } else {
                EXPECT_EQ(recusadoAoDigitar, QStringList{tarok::test::recusa(texto, "Preço Liberado", l.locale)});
                // Moving off the row tries the text again: refused again, the row not saved.
                EXPECT_EQ(erros, QStringList(2, tarok::test::recusa(texto, "Preço Liberado", l.locale)));
                EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 0);
                EXPECT_TRUE(gravadas.isEmpty()) << gravadas.join('\n').toStdString();
            }
            janela.reset();
        }
    }
    tarok::test::UiEnvironment::pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// The price cell as the clerk meets it after a refusal (46.125 under pt_BR) and OK in the
// error window: the same cell, in edit, the refused text there and selected, the keyboard in
// the grid and not in the company box. Moving off the cell is refused again and comes back to
// it; nothing is saved until the cell holds a number, which the next keys type over the text.
TEST_F(LiberacaoPrecoProduto, ARefusedPriceCellKeepsTheClerkOnItInEdit)
{
    tarokdb::SessionControls::setUser(session, "SUPERVISOR");
    ui::Application::instance().setOnException([](const std::exception& e) { tarok::frame::F_Erro->Translate(e); });
    abre();
    cabecalho();
    QStringList recusas;
    const auto ok = [&](QWidget* w) {
        EXPECT_EQ(w, tarok::frame::F_Erro);
        recusas << tarok::frame::F_Erro->Memo1->toPlainText();
        QTest::mouseClick(tarok::frame::F_Erro->SpeedButton1, Qt::LeftButton);
    };
    ModalScript script({ok, ok});
    auto* v = janela->DTVProduto;
    const QModelIndex celula = v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"));
    const auto naCelulaRecusada = [&](const char* depois) {
        SCOPED_TRACE(depois);
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        EXPECT_EQ(v->currentIndex(), celula);
        QWidget* foco = janela->focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_NE(foco, janela->dblEmpresa);
        EXPECT_TRUE(v->isAncestorOf(foco)) << "the focus in " << foco->objectName().toStdString();
        auto* editor = qobject_cast<QLineEdit*>(foco);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "46.125");
        EXPECT_EQ(editor->selectedText(), "46.125");
        EXPECT_TRUE(v->holdsRefusedText());
        EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 0);
        EXPECT_TRUE(gravadas().isEmpty());
    };
    digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "46.125");
    naCelulaRecusada("Enter");
    desce();
    naCelulaRecusada("the down arrow");
    EXPECT_EQ(recusas, QStringList(2, tarok::test::recusa("46.125", "Preço Liberado", QLocale(QLocale::Portuguese, QLocale::Brazil))));

    QTest::keyClicks(janela->focusWidget(), "46,125");
    QTest::keyClick(janela->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(recusas.size(), 2);
    EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 46.125);
    EXPECT_FALSE(v->holdsRefusedText());
    desce();
    const QStringList gravadas = this->gravadas();
    ASSERT_EQ(gravadas.size(), 1);
    EXPECT_EQ(gravadas[0].section('|', 3, 3), "46.125");
}

// A cell keeps 15 significant digits: a price typed with more is refused with the same
// message, the cell kept, and nothing is saved; one of 15 digits is saved as typed.
TEST_F(LiberacaoPrecoProduto, APriceCellWithMoreDigitsThanTheFieldKeepsIsRefused)
{
    const struct {
        const char* digitado;
        const char* gravado; // empty: refused
    } casos[] = {{"123456789012345678", ""}, {"1234567890123456", ""}, {"123456789012345", "123456789012345"},
                 {"1234567890,12345", "1234567890.12345"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        tarokdb::SessionControls::setUser(session, "SUPERVISOR");
        erros.clear();
        abre();
        cabecalho();
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", QString::fromLatin1(c.digitado));
        if (*c.gravado) {
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
            desce();
            ASSERT_EQ(gravadas().size(), 1);
            EXPECT_EQ(gravadas()[0].section('|', 3, 3), QString::fromLatin1(c.gravado));
        } else {
            EXPECT_EQ(erros, QStringList{tarok::test::recusa(QString::fromLatin1(c.digitado), "Preço Liberado",
                                                             QLocale(QLocale::Portuguese, QLocale::Brazil))});
            EXPECT_TRUE(janela->DTVProduto->holdsRefusedText());
            EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 0);
            QTest::keyClick(janela->focusWidget(), Qt::Key_F9); // Execute posts the row first: refused again
            EXPECT_EQ(erros.size(), 2);
            EXPECT_TRUE(gravadas().isEmpty());
        }
        janela.reset();
    }
}

// Closing the sheet, or dropping the cell's edit with Esc, takes a refused text away without
// refusing it again; nothing of it is saved.
TEST_F(LiberacaoPrecoProduto, ClosingOrCancellingDropsARefusedCellWithoutRefusingItAgain)
{
    enum class Saida { Sair, Fechar, EscNaCelula };
    const struct {
        const char* nome;
        Saida saida;
    } casos[] = {{"Sair", Saida::Sair}, {"the window's close", Saida::Fechar}, {"Esc in the cell", Saida::EscNaCelula}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        tarokdb::SessionControls::setUser(session, "SUPERVISOR");
        erros.clear();
        abre();
        cabecalho();
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "46.125");
        ASSERT_EQ(erros.size(), 1);
        ASSERT_TRUE(janela->DTVProduto->holdsRefusedText());
        if (c.saida == Saida::Sair) {
            QTest::mouseClick(janela->B_Sair, Qt::LeftButton);
            EXPECT_FALSE(janela->isVisible());
        } else if (c.saida == Saida::Fechar) {
            janela->close();
            EXPECT_FALSE(janela->isVisible());
        } else {
            QTest::keyClick(janela->focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(janela->DTVProduto->holdsRefusedText());
            EXPECT_DOUBLE_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 0);
            desce();
        }
        EXPECT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
        EXPECT_TRUE(gravadas().isEmpty());
        janela.reset();
    }
}

// The client's numeric edit: keys never bring a thousands mark, but a pasted "1.001" could be
// client 1001 or 1: it is refused where it is pasted, naming the field, and no release is
// written for any client; so is a pasted "10a01", whose letter no key could type there and
// which would look client 1001 up; the code pasted plainly is taken and its release saved.
TEST_F(LiberacaoPrecoProduto, APastedClientCodeMeansOneNumberOrIsRefused)
{
    for (const auto& l : tarok::test::tresLocalidades()) {
        SCOPED_TRACE(l.nome);
        for (const char* colado : {"1.001", "1001", "10a01"}) {
            const QString texto = tarok::test::escritoEm(colado, l.locale);
            hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
            tarokdb::SessionControls::setUser(session, "SUPERVISOR");
            tarok::test::UiEnvironment::pinLocale(l.locale);
            erros.clear();
            abre();
            janela->AdrockDateTimeEdit1->setDate(QDate(2026, 3, 9));
            janela->AdrockDateTimeEdit2->setDate(QDate(2026, 3, 15));
            janela->NumEdit2->setFocus();
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(janela->NumEdit2, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(janela->NumEdit2, Qt::Key_Tab);
            if (QByteArray(colado) == "1001") {
                EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
                EXPECT_EQ(janela->CodigoCliente, 501);
                digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "45");
                desce();
                ASSERT_EQ(gravadas().size(), 1);
                EXPECT_EQ(hostValue("SELECT CODIGO_CLIENTE FROM TAROK_VEN.LIBERACAO_PRECO").toInt(), 501);
            } else {
                EXPECT_EQ(erros, QStringList{tarok::test::recusa(texto, "Cliente", l.locale)});
                EXPECT_EQ(janela->NumEdit2->Value(), 0);
                EXPECT_FALSE(janela->DTVProduto->isEnabled()) << "no client, no products to release";
                EXPECT_TRUE(gravadas().isEmpty());
            }
            janela.reset();
        }
    }
    tarok::test::UiEnvironment::pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// The user's ranges: percentage 0-5 and amount 0.10-1.00 (sample data), plus those a case adds.
TEST_F(LiberacaoPrecoProduto, TheChecksRefuseWithTheirMessagesAndWriteNothing)
{
    struct Caso {
        const char* oque;
        const char* usuario;
        QStringList faixas; // extra ranges of TAROK: min|max|type; "without 1" drops the sample's 0-5
        const char* preco;
        const char* mensagem; // empty: saved
        int foraDaAlcada;
    } casos[] = {
        {"within the percentage range", "TAROK", {}, "44", "", 0},
        {"outside both, the amount range last", "TAROK", {}, "40", "Usuário não tem permissão de liberação de preço de R$ 40,0000", 0},
        {"the aggregated range spans the gap between 0-5 and 8-15 (7.41%)", "TAROK", {"8|15|P"}, "42,5", "", 0},
        {"at the aggregated upper bound", "TAROK", {"8|15|P"}, "39,015", "", 0},
        {"just above it, the amount range last", "TAROK", {"8|15|P"}, "39", "Usuário não tem permissão de liberação de preço de R$ 39,0000", 0},
        {"just above it, the percentage range last", "TAROK", {"without 1", "0.5|15|P"}, "39", "Usuário não tem permissão de liberação de preço de 15,03%", 0},
        {"no range, no permission", "VENDEDOR", {}, "44", "Usuário não tem permissão para liberação de preço.", 0},
        {"no range, with the permission", "SUPERVISOR", {}, "30", "", 1},
        {"a price above the table price skips the ranges", "VENDEDOR", {}, "50", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        hostExec("DELETE FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER");
        hostExec("INSERT INTO TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (1, 'TAROK'), (2, 'TAROK')");
        hostExec("DELETE FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO WHERE ID_FAIXA_LIBERACAO_PRECO > 2");
        int id = 10;
        for (const QString& f : c.faixas) {
            if (f == "without 1") {
                hostExec("DELETE FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER WHERE ID_FAIXA_LIBERACAO_PRECO = 1");
                continue;
            }
            const QStringList p = f.split('|');
            hostExec("INSERT INTO TAROK_VEN.FAIXA_LIBERACAO_PRECO VALUES (?, ?, ?, ?)", {id, p[0].toDouble(), p[1].toDouble(), p[2]});
            hostExec("INSERT INTO TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (?, 'TAROK')", {id++});
        }
        tarokdb::SessionControls::setUser(session, c.usuario);
        mensagens().clear();
        abre();
        cabecalho();
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", c.preco);
        desce();
        if (*c.mensagem) {
            EXPECT_EQ(textos(), QStringList({c.mensagem}));
            EXPECT_TRUE(gravadas().isEmpty());
            EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Edit);
            EXPECT_EQ(janela->DTVProduto->currentIndex().row(), 0);
        } else {
            EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
            ASSERT_EQ(gravadas().size(), 1);
            EXPECT_EQ(gravadas()[0].section('|', 9), QString::number(c.foraDaAlcada));
        }
        janela.reset();
    }
}

TEST_F(LiberacaoPrecoProduto, AConditionNoLongerAllowedForTheTableIsRefusedOnSaving)
{
    abre();
    cabecalho();
    hostExec("DELETE FROM TAROK_VEN.TABELA_PRECO_CONDICAO WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
    digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "44");
    desce();
    EXPECT_EQ(textos(), QStringList({"Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"}));
    EXPECT_TRUE(gravadas().isEmpty());
    EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Edit);
    EXPECT_EQ(janela->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 44);
}

TEST_F(LiberacaoPrecoProduto, AFailingSaveBlockLeavesTheDatabaseAsItWasAndTheRowInEdit)
{
    liberacao(50, 2, 22.5, 21, "2026-03-01", "2026-03-31");
    hostExec("CREATE TRIGGER TAROK_VEN.FALHA_LIBERACAO BEFORE UPDATE ON LIBERACAO_PRECO "
             "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    abre();
    cabecalho();
    digitaCelula(1, "DTVProdutoPRECO_LIBERADO", "22");
    desce();
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("falha injetada")) << erros[0].toStdString();
    EXPECT_EQ(gravadas(), QStringList({"50|2|22.5|21|2026-03-01 00:00:00|2026-03-31 00:00:00|1|-|-|-"}));
    EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Edit);
    // The session is usable: the next save goes through once the fault is gone.
    hostExec("DROP TRIGGER TAROK_VEN.FALHA_LIBERACAO");
    erros.clear();
    desce();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(gravadas(), QStringList({"50|2|22.5|22|2026-03-09 00:00:00|2026-03-15 00:00:00|1|0|0|0"}));
}

TEST_F(LiberacaoPrecoProduto, DeleteRemovesTheRowsReleasesOnlyAfterYes)
{
    liberacao(50, 2, 22.5, 21, "2026-03-01", "2026-03-31");
    liberacao(51, 1, 45.9, 44, "2026-03-01", "2026-03-31");
    abre();
    cabecalho();
    janela->DTVProduto->setCurrentIndex(janela->DTVProduto->model()->index(1, 0));
    EXPECT_TRUE(janela->B_Exclui->isEnabled());
    mensagens().answer(ui::mbNo);
    janela->B_Exclui->click();
    EXPECT_EQ(textos(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(gravadas().size(), 2);
    mensagens().answer(ui::mbYes);
    janela->B_Exclui->click();
    EXPECT_EQ(gravadas(), QStringList({"51|1|45.9|44|2026-03-01 00:00:00|2026-03-31 00:00:00|1|-|-|-"}));
    EXPECT_EQ(linhas(), QStringList({QString(kPicanha) + "|45,90|44,00|1"}));

    // On the standard product the button is off, the menu's shortcut still deletes.
    EXPECT_FALSE(janela->B_Exclui->isEnabled());
    mensagens().answer(ui::mbYes);
    janela->DTVProduto->setFocus();
    QTest::keyClick(janela->DTVProduto, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(gravadas().isEmpty());
    EXPECT_EQ(linhas(), QStringList({QString(kPicanha) + "|45,90|0,00|1"}));
}

TEST_F(LiberacaoPrecoProduto, AddingAProductByItsCodeLoadsItAndAnUnknownCodeDropsTheRow)
{
    abre();
    cabecalho();
    janela->B_Adiciona->click();
    EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Insert);
    EXPECT_EQ(janela->DTVProduto->focusedColumnName(), "DTVProdutoCODIGO_PRODUTO");
    for (QChar c : QString("999"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList({"Produto não encontrado!"}));
    EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Browse);
    EXPECT_EQ(janela->Q_Produtos.RecordCount(), 1);

    mensagens().clear();
    janela->B_Adiciona->click();
    for (QChar c : QString("200"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(janela->DTVProduto->cellText(1, "DTVProdutoDESCRICAO_PRODUTO"), "Costela Bovina Congelada");
    EXPECT_EQ(janela->DTVProduto->cellText(1, "DTVProdutoPRECO_ANTERIOR"), "22,50");
    digitaCelula(1, "DTVProdutoPRECO_LIBERADO", "22");
    janela->DTVProduto->focusColumn("DTVProdutoCOMISSAO");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab after the commission of a new row saves it and starts the next one.
    EXPECT_EQ(gravadas(), QStringList({"1|2|22.5|22|2026-03-09 00:00:00|2026-03-15 00:00:00|1|0|0|0"}));
    EXPECT_EQ(janela->Q_Produtos.State(), tarok::db::DataSetState::Insert);
    EXPECT_EQ(janela->DTVProduto->focusedColumnName(), "DTVProdutoCODIGO_PRODUTO");
}

TEST_F(LiberacaoPrecoProduto, TheStandardProductListOpensFromTheSheetWhichReadsItsGridAfterwards)
{
    abre();
    cabecalho();
    QDir().mkpath(QStringLiteral(TAROK_BINARY_DIR "/screenshots"));
    janela->grab().save(QStringLiteral(TAROK_BINARY_DIR "/screenshots/planilha_liberacao.png"));
    ModalScript script({[&](QWidget* w) {
                            EXPECT_EQ(w->objectName(), "F_LiberacaoPrecoProdutoPadrao");
                            auto* lista = static_cast<tarok::pricerelease::TF_LiberacaoPrecoProdutoPadrao*>(w);
                            lista->B_Adiciona->click();
                            EXPECT_EQ(lista->Q_ProdutosPadrao.RecordCount(), 2);
                            lista->grab().save(QStringLiteral(TAROK_BINARY_DIR "/screenshots/produtos_padrao.png"));
                        },
                        [&](QWidget*) {
                            auto* pesquisa = tarok::frame::F_PesquisaGlobal5;
                            pesquisa->Word_Search->setFocus();
                            QTest::keyClicks(pesquisa->Word_Search, "Costela");
                            QTest::keyClick(pesquisa->Word_Search, Qt::Key_Return);
                        }});
    // The search window is shown from inside the list's script: its step comes second.
    janela->b_produtos->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas(), QStringList({QString(kPicanha) + "|45,90|0,00|1", QString(kCostela) + "|22,50|0,00|1"}));
}

TEST_F(LiberacaoPrecoProduto, TheListsButtonOpensTheSheetModallyAndReleasesItAfterwards)
{
    std::unique_ptr<tarok::pricerelease::TF_LiberacaoPreco> lista(
        ui::Application::instance().CreateForm<tarok::pricerelease::TF_LiberacaoPreco>());
    lista->Show();
    QPointer<QWidget> planilha;
    ModalScript script({[&](QWidget* w) {
        planilha = w;
        EXPECT_EQ(w->objectName(), "F_LiberacaoPrecoProduto");
        EXPECT_EQ(w->windowTitle(), "Planilha de Liberação");
        EXPECT_EQ(w->parentWidget(), lista.get());
        EXPECT_EQ(tarok::pricerelease::F_LiberacaoPrecoProduto, w);
        static_cast<Planilha*>(w)->B_Sair->click();
    }});
    lista->SpeedButton1->click();
    EXPECT_EQ(script.shown, 1);
    EXPECT_TRUE(planilha.isNull());
    EXPECT_EQ(tarok::pricerelease::F_LiberacaoPrecoProduto, nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace

namespace {

// The validity dates are typed as every date of the windows is: day, month and year apart
// by "/", day and month of one or two digits, a year of four digits or two; the row is saved
// with the dates typed, never with a month or a year carried into another part.
TEST_F(LiberacaoPrecoProduto, TheValidityDatesTypedAreTheDatesSaved)
{
    const struct {
        const char* de;
        const char* ate;
        const char* gravadas; // DATA_VENCIMENTO|DATA_VENCIMENTO_FINAL
    } casos[] = {
        {"20/12/2026", "31/1/2027", "2026-12-20 00:00:00|2027-01-31 00:00:00"},
        {"20/12/2026", "21/12/2027", "2026-12-20 00:00:00|2027-12-21 00:00:00"},
        {"5/1/27", "31/01/27", "2027-01-05 00:00:00|2027-01-31 00:00:00"},
        {" 1/2/2027", "28/2/2027 ", "2027-02-01 00:00:00|2027-02-28 00:00:00"},
        // Digits alone, as a masked date edit takes them; one day, the last of February in a
        // leap year.
        {"20122026", "310127", "2026-12-20 00:00:00|2027-01-31 00:00:00"},
        {" 29022028", "29/02/2028 ", "2028-02-29 00:00:00|2028-02-29 00:00:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " to " + c.ate);
        hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
        erros.clear();
        abre();
        cabecalho();
        for (auto [edit, texto] : {std::pair{janela->AdrockDateTimeEdit1, c.de}, std::pair{janela->AdrockDateTimeEdit2, c.ate}}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(texto));
            EXPECT_EQ(edit->text(), QString::fromLatin1(texto)) << "shown as typed";
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
        digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "44");
        desce();
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        const QStringList linhas = gravadas();
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].section('|', 4, 5), QString::fromLatin1(c.gravadas));
        janela.reset();
    }
}

// A date taken is shown as dd/mm/aaaa once its edit is left, as the editor's Data shows it:
// the clerk sees the day read, and the century a two-digit year was given (within fifty
// years of today, 2000 for "00" in this century's first half).
TEST_F(LiberacaoPrecoProduto, AValidityDateTakenIsShownAsItWasRead)
{
    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {"310127", "31/01/2027"}, {"010100", "01/01/2000"}, {"31/1/27", "31/01/2027"}, {" 31/01/2027 ", "31/01/2027"},
        {"5/1/2027", "05/01/2027"}, {"29022028", "29/02/2028"}, {"31/01/2027", "31/01/2027"},
    };
    for (const auto& c : casos) {
        for (int qual : {1, 2}) {
            SCOPED_TRACE(std::string(c.digitado) + " in date " + std::to_string(qual));
            erros.clear();
            abre();
            cabecalho(QDate(2000, 1, 1), QDate(2030, 12, 31));
            mensagens().clear();
            ui::DateEdit* edit = qual == 1 ? janela->AdrockDateTimeEdit1 : janela->AdrockDateTimeEdit2;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.digitado));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.digitado)) << "shown as typed while typed";
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_FALSE(edit->hasFocus());
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.mostrado));
            EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
            janela.reset();
        }
    }
}

// A text that is no date by those rules is refused where it is typed: the error box, the
// clerk kept in the edit with the text selected, and no row saved over it.
TEST_F(LiberacaoPrecoProduto, AValidityDateThatIsNoDateIsRefusedWhereItIsTyped)
{
    const QString refusal = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    for (const char* texto : {"31/2/2027", "31/13/2027", "3101202", "3101", "29022027", "31/1/202", "31-1-2027", "", "31/1/2027/1"}) {
        for (int qual : {1, 2}) {
            SCOPED_TRACE(std::string(texto) + " in date " + std::to_string(qual));
            hostExec("DELETE FROM TAROK_VEN.LIBERACAO_PRECO");
            abre();
            cabecalho();
            mensagens().clear();
            ui::DateEdit* edit = qual == 1 ? janela->AdrockDateTimeEdit1 : janela->AdrockDateTimeEdit2;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(texto));
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_EQ(textos(), QStringList{refusal});
            EXPECT_TRUE(edit->hasFocus()) << "the clerk left elsewhere";
            EXPECT_EQ(edit->selectedText(), QString::fromLatin1(texto));
            EXPECT_TRUE(gravadas().isEmpty());
            janela.reset();
        }
    }
}

// One refusal is one box, whichever way the clerk leaves a date that is no date: Tab,
// Shift+Tab, Enter (which the window turns into the next field), a click into another edit
// or into the grid. The second date's own exit check reads the same date: it refuses with
// the same one box, and the clerk is kept there with the text selected.
TEST_F(LiberacaoPrecoProduto, ADateThatIsNoDateShowsOneBoxHoweverItIsLeft)
{
    const QString refusal = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    const struct {
        const char* como;
        std::function<void(tarok::test::PlanilhaFixture::Planilha&, ui::DateEdit*)> sai;
    } saidas[] = {
        {"Tab", [](auto&, ui::DateEdit* e) { QTest::keyClick(e, Qt::Key_Tab); }},
        {"Shift+Tab", [](auto&, ui::DateEdit* e) { QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [](auto&, ui::DateEdit* e) { QTest::keyClick(e, Qt::Key_Return); }},
        {"keypad Enter", [](auto&, ui::DateEdit* e) { QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"a click on the table", [](auto& p, ui::DateEdit*) { QTest::mouseClick(p.NumEdit3, Qt::LeftButton); }},
        {"a click into the grid", [](auto& p, ui::DateEdit*) {
             auto* v = p.DTVProduto;
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                               v->visualRect(v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"))).center());
         }},
    };
    for (const auto& saida : saidas) {
        for (int qual : {1, 2}) {
            SCOPED_TRACE(std::string(saida.como) + " from date " + std::to_string(qual));
            abre();
            cabecalho();
            ASSERT_NE(janela->Q_Produtos.RecordCount(), 0);
            mensagens().clear();
            ui::DateEdit* edit = qual == 1 ? janela->AdrockDateTimeEdit1 : janela->AdrockDateTimeEdit2;
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("3101"));
            saida.sai(*janela, edit);
            EXPECT_EQ(textos(), QStringList{refusal});
            EXPECT_TRUE(edit->hasFocus()) << "the clerk left elsewhere";
            EXPECT_EQ(edit->selectedText(), QStringLiteral("3101"));
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
            janela.reset();
        }
    }
    EXPECT_TRUE(gravadas().isEmpty());
}

// A last day of validity before the first is refused where the second date is left, the
// clerk kept there; the sheet, which finds a release by both days lying within it, saves
// nothing over such a period, neither when the first date is changed afterwards and the row
// is left nor when the sheet is closed. The same day twice is a period of one day.
TEST_F(LiberacaoPrecoProduto, ALastDayBeforeTheFirstIsRefusedAndNothingSaved)
{
    const QString refusal = QStringLiteral("A data final não pode ser anterior à data inicial!");
    const auto digitaData = [](ui::DateEdit* edit, const char* texto) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(texto));
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    abre();
    cabecalho();
    mensagens().clear();
    digitaData(janela->AdrockDateTimeEdit1, "31/12/2027");
    digitaData(janela->AdrockDateTimeEdit2, "30122027");
    EXPECT_EQ(textos(), QStringList{refusal});
    EXPECT_TRUE(janela->AdrockDateTimeEdit2->hasFocus()) << "the clerk left elsewhere";
    EXPECT_EQ(janela->AdrockDateTimeEdit2->selectedText(), QStringLiteral("30122027"));
    mensagens().clear();
    digitaData(janela->AdrockDateTimeEdit2, "31/12/2027");
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    // A price typed under a good period, then the first date moved past the second: leaving
    // the row and closing the sheet are both refused.
    digitaCelula(0, "DTVProdutoPRECO_LIBERADO", "44");
    janela->AdrockDateTimeEdit1->setDate(QDate(2028, 1, 1));
    desce();
    EXPECT_EQ(textos(), QStringList{refusal});
    EXPECT_TRUE(janela->AdrockDateTimeEdit2->hasFocus());
    mensagens().clear();
    janela->B_Sair->click();
    EXPECT_EQ(textos(), QStringList{refusal});
    EXPECT_TRUE(janela->isVisible()) << "closed with the row unsaved";
    EXPECT_TRUE(gravadas().isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each date edit of the sheet shows the format while it is empty, as a date mask would.
TEST_F(LiberacaoPrecoProduto, TheDateEditsShowTheirFormat)
{
    abre();
    for (ui::DateEdit* edit : {janela->AdrockDateTimeEdit1, janela->AdrockDateTimeEdit2}) {
        EXPECT_EQ(edit->placeholderText(), QStringLiteral("dd/mm/aaaa"));
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->placeholderText())) << "cut";
    }
}

// Closing the sheet drops a date typed wrong, as it drops any change: nothing refuses it.
TEST_F(LiberacaoPrecoProduto, ClosingTheSheetDropsADateTypedWrongWithoutRefusingIt)
{
    abre();
    cabecalho();
    mensagens().clear();
    janela->AdrockDateTimeEdit1->setFocus();
    janela->AdrockDateTimeEdit1->selectAll();
    QTest::keyClicks(janela->AdrockDateTimeEdit1, QStringLiteral("31/2/2027"));
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_TRUE(gravadas().isEmpty());
}

} // namespace
