// The price-release windows at a real X display, worked by real keys and clicks through the
// server as a clerk works them: the keyboard map, the input method, the window manager and
// the screen's size all take part.
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "frame/Library.h"
#include "frame/U_Erro.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/GridDBTableView.h"
#include "platform/ui/Sound.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "frame/TNumEdit.h"
#include "tests/pricerelease/NaTelaFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/XDisplay.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QScreen>
#include <functional>

namespace {

using tarok::pricerelease::F_LiberacaoPrecoDetalhe;
using tarok::test::dentroDaTela;
using tarok::test::fechaSemGravar;
using tarok::test::ModalScript;
using tarok::test::NaTela;
using tarok::test::waitFor;
using tarok::test::XDisplay;

// Representative 2001 and client 1001 typed from the editor's first field, the table the
// client brings suggested, then product 100 clicked into and typed.
void digitaChaves(XDisplay* x, tarok::pricerelease::TF_LiberacaoPrecoDetalhe* e)
{
    x->type("2001");
    x->key("Tab");
    x->type("1001");
    x->key("Tab");
    ASSERT_TRUE(waitFor([&] { return e->DBText5->text().size() > 1; })) << "no table suggested";
    x->click(e->DBEdit2);
    x->type("100");
    x->key("Tab");
    ASSERT_TRUE(waitFor([&] { return e->DBText2->text().size() > 1; })) << "no product";
}

// Esc and No after typing into another field, then New again: the clerk types blind into
// the first field of the tab order.
TEST_F(NaTela, TheEditorStartsInItsFirstFieldAtEveryShowing)
{
    ModalScript script({[&](QWidget* w) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
                            x->click(e->DBEdit5);
                            ASSERT_TRUE(waitFor([&] { return e->DBEdit5->hasFocus(); }));
                            x->type("10");
                            ui->messages.answer(tarok::ui::mbNo);
                            // The modal loop closes the window once this step returns.
                            x->key("Escape");
                        },
        [&](QWidget* w) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); }));
            x->type("2001");
            x->key("Tab");
            x->type("1001");
            x->key("Tab");
            EXPECT_TRUE(waitFor([&] { return e->DBText1->text().size() > 1; })) << focado().toStdString();
            EXPECT_EQ(e->DBEdit3->text(), "2001");
            EXPECT_EQ(e->DBEdit1->text(), "1001");
            EXPECT_TRUE(e->DBEdit5->text() != "1001");
            ui->messages.answer(tarok::ui::mbNo);
            x->key("Escape");
        }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 2 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    EXPECT_EQ(mensagens().filter("Tabela").join("\n"), "");
}

// Every window of the price release on a 1024x768 screen: the list (wider than the
// screen), the editor, the sheet and its standard products, the filter, a search, the error window.
TEST_F(NaTela, EveryWindowLiesWithinTheScreen)
{
    dentroDaTela(lista.get(), "F_LiberacaoPreco");
    ModalScript script({[&](QWidget* w) {
                            dentroDaTela(w, "F_LiberacaoPrecoDetalhe");
                            x->click(F_LiberacaoPrecoDetalhe->SpeedButton8);
                            ASSERT_TRUE(waitFor([&] { return script.shown == 2 && w->isActiveWindow(); }));
                            fechaSemGravar(ui->messages, x);
                        },
        [&](QWidget* pesquisa) { dentroDaTela(pesquisa, "F_PesquisaGlobal5"); },
        [&](QWidget* filtro) { dentroDaTela(filtro, "F_FiltroGlobal2"); },
        [&](QWidget* planilha) {
            dentroDaTela(planilha, "F_LiberacaoPrecoProduto");
            x->click(planilha->findChild<QAbstractButton*>(QStringLiteral("b_produtos")));
            ASSERT_TRUE(waitFor([&] { return script.shown == 5 && planilha->isActiveWindow(); }));
        },
        [&](QWidget* padrao) { dentroDaTela(padrao, "F_LiberacaoPrecoProdutoPadrao"); },
        [&](QWidget* erro) { dentroDaTela(erro, "F_Erro"); }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 2 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    x->click(lista->B_Filtro);
    ASSERT_TRUE(waitFor([&] { return script.shown == 3; }));
    tarok::pricerelease::registerPlanilhaLiberacao();
    ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
    x->click(lista->SpeedButton1);
    ASSERT_TRUE(waitFor([&] { return script.shown == 5 && lista->isActiveWindow(); }));
    tarok::pricerelease::setPlanilhaLiberacao({});
    tarok::frame::F_Erro->Translate(
        tarok::db::ConversionError(QStringLiteral("abc"), QStringLiteral("floating point"), QStringLiteral("PRECO_LIBERADO")));
    EXPECT_EQ(script.shown, 6);
}

// A clerk's release typed from the first field on, the price on the keypad, saved with the
// Grava button and read back from the database.
TEST_F(NaTela, AReleaseTypedOnAnAbnt2KeyboardIsSaved)
{
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
        digitaChaves(x, e);
        if (::testing::Test::HasFatalFailure())
            return;
        x->click(e->DBEdit4);
        x->keypad("46.125");
        ASSERT_TRUE(waitFor([&] { return e->DBEdit4->text() == "46,125"; })) << e->DBEdit4->text().toStdString();
        x->click(e->B_Grava);
    }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    EXPECT_EQ(liberacoes("CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PRODUTO, PRECO_LIBERADO"),
              QStringList{"501|601|1|46.125"});
    EXPECT_EQ(mensagens(), QStringList{});
}

// Novo, a click into Produto, 100 and Tab before any client: no error window (there is no
// agreement yet); the representative and the client typed after it bring the previous price
// and the agreement's table value, and the release saved is the one typed top to bottom.
TEST_F(NaTela, TheProductTypedFirstShowsNoErrorWindow)
{
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
        x->click(e->DBEdit2);
        ASSERT_TRUE(waitFor([&] { return e->DBEdit2->hasFocus(); })) << focado().toStdString();
        x->type("100");
        x->key("Tab");
        ASSERT_TRUE(waitFor([&] { return e->DBText2->text() == QStringLiteral("Picanha Bovina Resfriada"); }))
            << e->DBText2->text().toStdString();
        ASSERT_TRUE(waitFor([&] { return !e->DBEdit2->hasFocus() && w->isActiveWindow(); })) << focado().toStdString();
        EXPECT_FALSE(e->AcordoComercial->isVisible());
        EXPECT_EQ(e->lblVlrValorTabela->text(), QStringLiteral("0,0000")) << "no previous price, no discount";
        x->click(e->DBEdit3);
        ASSERT_TRUE(waitFor([&] { return e->DBEdit3->hasFocus(); })) << focado().toStdString();
        x->type("2001");
        x->key("Tab");
        x->type("1001");
        x->key("Tab");
        EXPECT_TRUE(waitFor([&] { return e->DBText4->text() == QStringLiteral("45,9000"); }))
            << "no previous price: " << e->DBText4->text().toStdString();
        EXPECT_TRUE(waitFor([&] { return e->lblVlrValorTabela->text() == QStringLiteral("43,6000"); }))
            << "45.90 less the agreement's 5%: " << e->lblVlrValorTabela->text().toStdString();
        x->click(e->DBEdit4);
        x->type("44");
        ASSERT_TRUE(waitFor([&] { return e->DBEdit4->text() == "44"; })) << e->DBEdit4->text().toStdString();
        x->click(e->B_Grava);
    }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    EXPECT_EQ(script.shown, 1) << "another window (the error window) was shown";
    EXPECT_EQ(liberacoes("CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                         "SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_CUSTO_ANTERIOR, PRECO_LIBERADO, VENDA_LIBERADA"),
              QStringList{"501|601|1|1|1|45.9|30|44|1"});
    EXPECT_EQ(mensagens(), QStringList{});
}

struct Teclado {
    const char* layout;
    const char* variant;
    bool compoe;  // has dead keys
    char decimal; // what the map gives the keypad's decimal key
};

void PrintTo(const Teclado& t, std::ostream* os)
{
    *os << t.layout << ' ' << t.variant;
}

// The keypad's decimal key types the settings' mark ("," here) in an edit, a sheet cell and
// a header edit whatever the map gives it; a letter composed from a dead key does not go
// into a numeric header edit any more than a typed letter does.
class Teclados : public NaTela, public ::testing::WithParamInterface<Teclado> {
protected:
    QString layout() const override { return QString::fromLatin1(GetParam().layout); }
    QString variant() const override { return QString::fromLatin1(GetParam().variant); }
};

TEST_P(Teclados, TheKeypadDecimalKeyAndComposedLetters)
{
    ModalScript script({[&](QWidget* w) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); }));
                            x->click(e->DBEdit4);
                            x->keypad("46.5");
                            EXPECT_TRUE(waitFor([&] { return e->DBEdit4->text() == "46,5"; })) << e->DBEdit4->text().toStdString();
                            // A text field keeps the key's own character.
                            const QString codigo = QStringLiteral("1") + QChar::fromLatin1(GetParam().decimal) + u'5';
                            x->click(e->DBEdit2);
                            x->keypad("1.5");
                            EXPECT_TRUE(waitFor([&] { return e->DBEdit2->text() == codigo; })) << e->DBEdit2->text().toStdString();
                            fechaSemGravar(ui->messages, x);
                        },
        [&](QWidget* w) {
            auto* planilha = static_cast<tarok::pricerelease::TF_LiberacaoPrecoProduto*>(w);
            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); }));
            auto* cliente = planilha->NumEdit2;
            x->click(cliente);
            ASSERT_TRUE(waitFor([&] { return cliente->hasFocus(); }));
            x->type("10");
            ASSERT_TRUE(waitFor([&] { return cliente->text() == "10"; })) << cliente->text().toStdString();
            const int bipes = tarok::ui::Sound::beepCount();
            if (GetParam().compoe) {
                x->keys({"dead_acute", "a"});
                EXPECT_TRUE(waitFor([&] { return tarok::ui::Sound::beepCount() == bipes + 1; })) << "no beep";
                EXPECT_EQ(cliente->text(), "10");
            }
            x->type("01");
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return planilha->Q_Produtos.RecordCount() > 0; })) << cliente->text().toStdString();
            auto* v = planilha->DTVProduto;
            const QModelIndex preco = v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"));
            x->click(v->viewport(), v->visualRect(preco).center());
            x->keypad("46.5");
            const auto celula = [] { auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget()); return l ? l->text() : QString(); };
            EXPECT_TRUE(waitFor([&] { return celula() == "46,5"; })) << celula().toStdString();
            x->key("Escape");
            ASSERT_TRUE(waitFor([&] { return celula().isEmpty(); }));
            // The code, a text cell, keeps the key's own character.
            const QModelIndex codigo = v->model()->index(0, v->columnIndex("DTVProdutoCODIGO_PRODUTO"));
            x->click(v->viewport(), v->visualRect(codigo).center());
            x->keypad("1.5");
            const QString esperado = QStringLiteral("1") + QChar::fromLatin1(GetParam().decimal) + u'5';
            EXPECT_TRUE(waitFor([&] { return celula() == esperado; })) << celula().toStdString();
            x->key("Escape");
            ASSERT_TRUE(waitFor([&] { return celula().isEmpty(); }));
            x->key("Escape");
        }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    tarok::pricerelease::registerPlanilhaLiberacao();
    ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
    x->click(lista->SpeedButton1);
    ASSERT_TRUE(waitFor([&] { return script.shown == 2 && lista->isActiveWindow(); }));
    tarok::pricerelease::setPlanilhaLiberacao({});
}

INSTANTIATE_TEST_SUITE_P(Mapas, Teclados,
    ::testing::Values(Teclado{"br", "abnt2", true, ','}, Teclado{"us", "", false, '.'}, Teclado{"us", "intl", true, '.'}),
    [](const auto& info) { return std::string(info.param.layout) + (*info.param.variant ? "_" : "") + info.param.variant; });

// The release sheet opened from the list, worked by `passo`, closed after it.
void naPlanilha(XDisplay* x, tarok::pricerelease::TF_LiberacaoPreco& lista,
                std::function<void(tarok::pricerelease::TF_LiberacaoPrecoProduto*)> passo)
{
    ModalScript script({[&](QWidget* w) {
        auto* planilha = static_cast<tarok::pricerelease::TF_LiberacaoPrecoProduto*>(w);
        ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); }));
        passo(planilha);
    }});
    tarok::pricerelease::registerPlanilhaLiberacao();
    x->click(lista.SpeedButton1);
    EXPECT_TRUE(waitFor([&] { return script.shown == 1 && lista.isActiveWindow(); }));
    tarok::pricerelease::setPlanilhaLiberacao({});
}

// Client 1001 clicked into and typed in the sheet's header, left by Tab: the representative,
// table and condition follow, and the grid is read for them.
void clienteDigitado(XDisplay* x, tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha)
{
    x->click(planilha->NumEdit2);
    ASSERT_TRUE(waitFor([&] { return planilha->NumEdit2->hasFocus(); }));
    x->type("1001");
    x->key("Tab");
    ASSERT_TRUE(waitFor([&] { return planilha->CodigoRepresentante != 0 && planilha->Q_Produtos.RecordCount() > 0; }));
}

// The sheet's dates as a clerk types them.
class NaPlanilha : public NaTela {
protected:
    // Client 1001, the two validity dates typed as given, a price of 44 in the first row: the
    // row is saved with the dates 20/12/2026 and 31/01/2027, and no box is shown.
    void salvaComAsDatas(const QString& primeira, const QString& segunda)
    {
        naPlanilha(x, *lista, [&](tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha) {
            clienteDigitado(x, planilha);
            if (::testing::Test::HasFatalFailure())
                return;
            x->click(planilha->AdrockDateTimeEdit1);
            x->key("ctrl+a");
            x->type(primeira);
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return planilha->AdrockDateTimeEdit2->hasFocus(); })) << focado().toStdString();
            x->type(segunda);
            EXPECT_TRUE(waitFor([&] { return planilha->AdrockDateTimeEdit2->text() == segunda; }))
                << planilha->AdrockDateTimeEdit2->text().toStdString();
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return !planilha->AdrockDateTimeEdit2->hasFocus(); })) << focado().toStdString();
            auto* v = planilha->DTVProduto;
            const QModelIndex preco = v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"));
            x->click(v->viewport(), v->visualRect(preco).center());
            x->type("44");
            x->key("Return");
            x->key("Down");
            EXPECT_TRUE(waitFor([&] { return !liberacoes("ID_LIBERACAO_PRECO").isEmpty(); })) << "nothing saved";
            EXPECT_EQ(liberacoes("DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, PRECO_LIBERADO"),
                      QStringList{"2026-12-20 00:00:00|2027-01-31 00:00:00|44"});
        });
        EXPECT_EQ(mensagens(), QStringList{});
    }
};

// The sheet's validity dates typed with "/" as docs/windows.md says, day and month short.
TEST_F(NaPlanilha, TheSheetsDatesTypedWithSlashesAreTheDatesSaved)
{
    salvaComAsDatas(QStringLiteral("20/12/2026"), QStringLiteral("31/1/2027"));
}

// "10a01" pasted with Ctrl+V into the sheet's client: refused where it is pasted, as "1.001"
// is, and no client is looked up for it.
TEST_F(NaTela, ALetterPastedIntoTheSheetsClientIsRefused)
{
    QStringList erros;
    tarok::ui::Application::instance().setOnException(
        [&](const std::exception& e) { erros << tarok::ui::Application::messageOf(e); });
    naPlanilha(x, *lista, [&](tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha) {
        x->click(planilha->NumEdit2);
        ASSERT_TRUE(waitFor([&] { return planilha->NumEdit2->hasFocus(); }));
        QGuiApplication::clipboard()->setText(QStringLiteral("10a01"));
        x->key("ctrl+v");
        EXPECT_TRUE(waitFor([&] { return !erros.isEmpty(); })) << planilha->NumEdit2->text().toStdString();
        EXPECT_EQ(erros, QStringList{tarok::test::recusa("10a01", "Cliente", QLocale(QLocale::Portuguese, QLocale::Brazil))});
        EXPECT_EQ(planilha->NumEdit2->text(), "0");
        // Leaving it runs the client rule on no client at all, which says so.
        x->key("Tab");
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); }));
        EXPECT_EQ(planilha->CodigoCliente, 0) << "a client was looked up";
    });
}

// The filter on a us keyboard under Brazil's settings: the keypad's decimal key types ","
// in the value of a number field, and the filter keeps its criteria.
class NaTelaUs : public NaTela {
protected:
    QString layout() const override { return QStringLiteral("us"); }
    QString variant() const override { return QString(); }
};

TEST_F(NaTelaUs, TheKeypadDecimalKeyInTheFiltersNumberValue)
{
    for (auto [id, preco] : {std::pair{71, 47.25}, std::pair{72, 46.0}})
        hostExec("INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, "
                 "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, "
                 "VENDA_LIBERADA) VALUES (?, 1, 501, 601, 1, 1, 1, 45.9, ?, '2026-12-01 00:00:00', NULL, 0, 0, 0)",
                 {id, preco});
    abreLista();
    ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow() && lista->MainTable.RecordCount() == 2; }));
    ModalScript script({[&](QWidget* filtro) {
        ASSERT_EQ(filtro->objectName(), "F_FiltroGlobal2");
        x->click(filtro->findChild<QPushButton*>("DBNavigator1Insert"));
        QWidget* linha = nullptr;
        ASSERT_TRUE(waitFor([&] { return (linha = filtro->findChild<QWidget*>("Linha0")) != nullptr; }));
        linha->findChild<QComboBox*>("DBComboBox1")->setCurrentText(QStringLiteral("Preço Liberado"));
        auto* valor = linha->findChild<QLineEdit*>("DBEdit1");
        x->click(valor);
        x->keypad("47.25");
        EXPECT_TRUE(waitFor([&] { return valor->text() == "47,25"; })) << valor->text().toStdString();
        x->click(filtro->findChild<QPushButton*>("B_OK"));
    }});
    x->click(lista->B_Filtro);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && lista->isActiveWindow(); }));
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
    EXPECT_EQ(lista->MainTable.FieldByName("Preço Liberado").AsFloat(), 47.25);
}

// F3 in the editor's Cliente before a representative is typed opens the client search,
// never an error window.
TEST_F(NaTela, F3OnTheEditorsClientWithoutARepresentativeOpensTheSearch)
{
    int listados = -1;
    ModalScript script({[&](QWidget* w) {
                            auto* e = F_LiberacaoPrecoDetalhe.data();
                            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); }));
                            x->click(e->DBEdit1);
                            ASSERT_TRUE(waitFor([&] { return e->DBEdit1->hasFocus(); }));
                            x->key("F3");
                            ASSERT_TRUE(waitFor([&] { return script.shown == 2 && w->isActiveWindow(); }));
                            fechaSemGravar(ui->messages, x);
                        },
        [&](QWidget* pesquisa) {
            dentroDaTela(pesquisa, "F_PesquisaGlobal5");
            listados = tarok::frame::F_PesquisaGlobal5->query().RecordCount();
            x->key("Escape");
        }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 2 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    EXPECT_EQ(listados, 4) << "every client that has a representative";
}


// The sheet's validity dates typed as digits alone, as into a masked date edit, the first
// with a blank before it as a paste may bring.
TEST_F(NaPlanilha, TheSheetsDatesTypedAsDigitsAloneAreTheDatesSaved)
{
    salvaComAsDatas(QStringLiteral(" 20122026"), QStringLiteral("310127"));
}

// A date the sheet takes is shown as dd/mm/aaaa once it is left by Tab, in each of its two
// date edits, as the editor's Data shows it; one that is no date stays as typed, selected.
TEST_F(NaPlanilha, TheSheetsDatesTakenAreShownAsTheyWereRead)
{
    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {"310127", "31/01/2027"}, {"010100", "01/01/2000"}, {"31/1/27", "31/01/2027"}, {" 31/01/2027 ", "31/01/2027"},
    };
    naPlanilha(x, *lista, [&](tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha) {
        clienteDigitado(x, planilha);
        if (::testing::Test::HasFatalFailure())
            return;
        auto* de = planilha->AdrockDateTimeEdit1;
        auto* ate = planilha->AdrockDateTimeEdit2;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            const QString digitado = QString::fromLatin1(c.digitado);
            // The same day in both: a period of one day, which the second date's exit takes.
            x->click(de);
            ASSERT_TRUE(waitFor([&] { return de->hasFocus(); })) << focado().toStdString();
            x->key("ctrl+a");
            x->type(digitado);
            EXPECT_TRUE(waitFor([&] { return de->text() == digitado; })) << de->text().toStdString();
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return ate->hasFocus(); })) << focado().toStdString();
            EXPECT_EQ(de->text(), QString::fromLatin1(c.mostrado));
            x->key("ctrl+a");
            x->type(digitado);
            EXPECT_TRUE(waitFor([&] { return ate->text() == digitado; })) << ate->text().toStdString();
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return !ate->hasFocus(); })) << focado().toStdString();
            EXPECT_TRUE(waitFor([&] { return ate->text() == QString::fromLatin1(c.mostrado); })) << ate->text().toStdString();
        }
        EXPECT_EQ(mensagens(), QStringList{});
        // No date: refused where it is left, and shown as typed.
        x->click(de);
        ASSERT_TRUE(waitFor([&] { return de->hasFocus(); })) << focado().toStdString();
        x->key("ctrl+a");
        x->type("3101");
        x->key("Tab");
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{"Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
        EXPECT_TRUE(waitFor([&] { return de->hasFocus(); })) << focado().toStdString();
        EXPECT_EQ(de->text(), QStringLiteral("3101"));
        EXPECT_EQ(de->selectedText(), QStringLiteral("3101"));
        x->key("Escape");
    });
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

// A date that is no date shows one box, whichever way the clerk leaves it at the display:
// Return, Tab, Shift+Tab, a click on the table's edit or into the grid, in each of the
// sheet's two dates (the second with its own check of the period); the clerk is kept there
// with the text selected.
TEST_F(NaPlanilha, ADateThatIsNoDateShowsOneBoxHoweverItIsLeft)
{
    naPlanilha(x, *lista, [&](tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha) {
        clienteDigitado(x, planilha);
        if (::testing::Test::HasFatalFailure())
            return;
        mensagens();
        auto* v = planilha->DTVProduto;
        const QPoint celula = v->visualRect(v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"))).center();
        const struct {
            const char* como;
            std::function<void()> sai;
        } saidas[] = {
            {"Return", [&] { x->key("Return"); }},
            {"Tab", [&] { x->key("Tab"); }},
            {"Shift+Tab", [&] { x->key("shift+Tab"); }},
            {"a click on the table", [&] { x->click(planilha->NumEdit3); }},
            {"a click into the grid", [&] { x->click(v->viewport(), celula); }},
        };
        for (tarok::ui::DateEdit* data : {planilha->AdrockDateTimeEdit1, planilha->AdrockDateTimeEdit2}) {
            for (const auto& saida : saidas) {
                SCOPED_TRACE(data->objectName().toStdString() + " left by " + saida.como);
                x->click(data);
                ASSERT_TRUE(waitFor([&] { return data->hasFocus(); })) << focado().toStdString();
                x->key("ctrl+a");
                x->type("3101");
                EXPECT_TRUE(waitFor([&] { return data->text() == QLatin1String("3101"); })) << data->text().toStdString();
                saida.sai();
                EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
                // Anything a second road would show comes while the events of the leaving are
                // still being delivered: let them all arrive before counting.
                QTest::qWait(300);
                EXPECT_EQ(mensagens(), QStringList{"Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
                EXPECT_TRUE(waitFor([&] { return data->hasFocus(); })) << focado().toStdString();
                EXPECT_EQ(data->selectedText(), QStringLiteral("3101"));
                // Back to a date, for the next way.
                x->key("ctrl+a");
                x->type("17/12/2026");
                EXPECT_TRUE(waitFor([&] { return data->text() == QLatin1String("17/12/2026"); }))
                    << data->text().toStdString() << " " << focado().toStdString();
                EXPECT_EQ(mensagens(), QStringList{});
            }
        }
        x->key("Escape");
    });
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

// The first day 31/12/2027 and the last 1/1/2027: refused where the second date is left,
// the clerk kept there; a click into the grid is refused the same way, and Sair saves
// nothing.
TEST_F(NaTela, TheSheetRefusesALastDayBeforeTheFirst)
{
    const QString recusa = QStringLiteral("Warning|A data final não pode ser anterior à data inicial!");
    naPlanilha(x, *lista, [&](tarok::pricerelease::TF_LiberacaoPrecoProduto* planilha) {
        clienteDigitado(x, planilha);
        if (::testing::Test::HasFatalFailure())
            return;
        mensagens();
        x->click(planilha->AdrockDateTimeEdit1);
        x->key("ctrl+a");
        x->type("31/12/2027");
        x->key("Tab");
        x->type("1/1/2027");
        x->key("Tab");
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{recusa});
        EXPECT_TRUE(waitFor([&] { return planilha->AdrockDateTimeEdit2->hasFocus(); })) << focado().toStdString();
        EXPECT_EQ(planilha->AdrockDateTimeEdit2->selectedText(), QStringLiteral("1/1/2027"));
        auto* v = planilha->DTVProduto;
        const QModelIndex preco = v->model()->index(0, v->columnIndex("DTVProdutoPRECO_LIBERADO"));
        x->click(v->viewport(), v->visualRect(preco).center());
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{recusa});
        EXPECT_TRUE(waitFor([&] { return planilha->AdrockDateTimeEdit2->hasFocus(); })) << focado().toStdString();
        x->key("Escape");
    });
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

// The editor's Data typed as digits alone is the date saved; a text that is no date is
// refused with the Portuguese box where it is typed, and an emptied Data at the save, the
// clerk kept in Data each time.
TEST_F(NaTela, TheEditorsDataAsAClerkTypesIt)
{
    const QString invalida = QStringLiteral("Error|Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        auto* data = e->AdrockDBDateTimeEdit1;
        ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
        digitaChaves(x, e);
        if (::testing::Test::HasFatalFailure())
            return;
        mensagens();
        // No date: refused where it is typed.
        x->click(data);
        x->key("ctrl+a");
        x->type("3101");
        x->key("Tab");
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{invalida});
        EXPECT_TRUE(waitFor([&] { return data->hasFocus(); })) << focado().toStdString();
        EXPECT_EQ(data->selectedText(), QStringLiteral("3101"));
        // Emptied: refused at the save, naming the field.
        x->key("BackSpace");
        x->key("Tab");
        x->click(e->DBEdit4);
        x->type("44");
        x->key("ctrl+s");
        EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{"Error|Não foi informada a Data. Por favor, verifique!"});
        EXPECT_TRUE(waitFor([&] { return data->hasFocus(); })) << focado().toStdString();
        EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
        // Digits alone, a two-digit year.
        x->type("310127");
        x->click(e->B_Grava);
    }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
    const int seculo = QDate::currentDate().year() / 100 * 100;
    EXPECT_EQ(liberacoes("DATA_VENCIMENTO, PRECO_LIBERADO"),
              QStringList{QString::number(seculo + 27) + "-01-31 00:00:00|44"});
    EXPECT_EQ(mensagens(), QStringList{});
}

// The filter cancelled with a click on Cancela, then at once a click on the list's
// "Planilha de Liberação": the sheet opens, as it does by hand.
TEST_F(NaTela, TheSheetOpensAfterACancelledFilter)
{
    ModalScript script({[&](QWidget* filtro) {
                            dentroDaTela(filtro, "F_FiltroGlobal2");
                            x->click(filtro->findChild<QPushButton*>("B_Cancela"));
                        },
        [&](QWidget* planilha) {
            dentroDaTela(planilha, "F_LiberacaoPrecoProduto");
            x->key("Escape");
        }});
    x->click(lista->B_Filtro);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !lista->findChild<QWidget*>("F_FiltroGlobal2"); }));
    tarok::pricerelease::registerPlanilhaLiberacao();
    x->click(lista->SpeedButton1);
    EXPECT_TRUE(waitFor([&] { return script.shown == 2; })) << "no sheet; list active: " << lista->isActiveWindow();
    EXPECT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
    tarok::pricerelease::setPlanilhaLiberacao({});
}

// Novo, Tab, F3 on Cliente with no representative, the inactive client 1003 picked in the
// search, Tab: the refusal, then Esc closes the editor (No to the question) and a following
// Novo opens a fresh editor with no refusal before it; so does Sair after the same refusal.
TEST_F(NaTela, NewOpensAFreshEditorAfterTheInactiveClient)
{
    const QString inativo = QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema.");
    const auto pesquisa = [&](QWidget* w) {
        dentroDaTela(w, "F_PesquisaGlobal5");
        auto& q = tarok::frame::F_PesquisaGlobal5->query();
        for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("Código")).AsFloat() != 1003;)
            q.Next();
        ASSERT_FALSE(q.Eof()) << "1003 not listed";
        x->key("alt+o");
        EXPECT_TRUE(waitFor([&] { return !w->isVisible(); })) << "Alt+O left the search open";
    };
    // Only the refusal, once or more (the pick and the Tab each check the client).
    const auto recusas = [&](const QStringList& vistas) {
        EXPECT_TRUE(!vistas.isEmpty() && vistas.filter(inativo).size() == vistas.size()) << vistas.join('\n').toStdString();
    };
    // Esc (`sair` false) or a click on Sair once the refusal came.
    const auto recusaEFecha = [&](bool sair) {
        return [&, sair](QWidget* w) {
            auto* e = F_LiberacaoPrecoDetalhe.data();
            ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
            mensagens();
            x->key("Tab");
            ASSERT_TRUE(waitFor([&] { return e->DBEdit1->hasFocus(); })) << focado().toStdString();
            x->key("F3");
            ASSERT_TRUE(waitFor([&] { return e->DBEdit1->text() == "1003" && w->isActiveWindow(); }))
                << e->DBEdit1->text().toStdString();
            x->key("Tab");
            EXPECT_TRUE(waitFor([&] { return !ui->messages.shown().isEmpty(); })) << focado().toStdString();
            recusas(mensagens());
            EXPECT_TRUE(waitFor([&] { return e->DBEdit1->hasFocus(); })) << focado().toStdString();
            // No answer is given: closing refuses the client again before any question.
            if (sair)
                x->click(e->B_Sair);
            else
                x->key("Escape");
            // The window closes once this step returns, as the modal loop ends then.
            EXPECT_TRUE(waitFor([&] { return e->ModalResult() == tarok::ui::mrCancel; })) << "no close asked; " << focado().toStdString();
        };
    };
    QStringList campos;
    const auto novo = [&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        ASSERT_TRUE(waitFor([&] { return w->isActiveWindow() && e->DBEdit3->hasFocus(); })) << focado().toStdString();
        EXPECT_EQ(mensagens(), QStringList{}) << "a refusal before the editor";
        for (tarok::ui::DBEdit* edit : {e->DBEdit3, e->DBEdit1, e->DBEdit5, e->DBEdit6, e->DBEdit2})
            campos << edit->objectName() + u'=' + edit->text();
        fechaSemGravar(ui->messages, x);
    };
    ModalScript script({recusaEFecha(false), pesquisa, novo, recusaEFecha(true), pesquisa, novo});
    for (int vezes : {3, 6}) {
        x->click(lista->B_Novo);
        ASSERT_TRUE(waitFor([&] { return script.shown == vezes - 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }))
            << "shown " << script.shown;
        // Closing runs the client's check once more: its refusal does not keep the editor open.
        recusas(mensagens());
        ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
        x->click(lista->B_Novo);
        ASSERT_TRUE(waitFor([&] { return script.shown == vezes && !F_LiberacaoPrecoDetalhe->isVisible(); }))
            << "Novo opened no editor; shown " << script.shown;
        ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); }));
    }
    const QStringList vazio{"DBEdit3=", "DBEdit1=", "DBEdit5=", "DBEdit6=", "DBEdit2="};
    EXPECT_EQ(campos, vazio + vazio);
    // The question of the last fresh editor's Esc, nothing else.
    EXPECT_EQ(mensagens(), QStringList{"Confirmation|Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(tarok::ui::modalWatchdogFires(), QStringList{});
    EXPECT_TRUE(liberacoes("ID_LIBERACAO_PRECO").isEmpty());
}

} // namespace
