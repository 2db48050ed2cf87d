// The price-release windows at a real X display, worked by real keys and clicks through the
// server as a clerk works them: the keyboard map, the input method, the window manager and
// the screen's size all take part.
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "frame/Library.h"
#include "frame/U_Erro.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/GridDBTableView.h"
#include "platform/ui/Sound.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "frame/TNumEdit.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/XDisplay.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

using tarok::pricerelease::F_LiberacaoPrecoDetalhe;
using tarok::test::ModalScript;
using tarok::test::waitFor;
using tarok::test::XDisplay;

class NaTela : public tarok::test::ListaLiberacaoFixture {
protected:
    void SetUp() override
    {
        x = XDisplay::current();
        if (!x)
            GTEST_SKIP() << "no X display: " << XDisplay::whyNot().toStdString();
        ListaLiberacaoFixture::SetUp();
        // Real keys go through another process and the server: more time than posted events.
        tarok::ui::setModalWatchdogMs(60000);
        hostExec("SELECT tarok_pkg_tarok_set_empresa(1)");
        x->keyboard(layout(), variant());
        abreLista();
        ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); })) << "the list never became active";
        // The application's first window learns the frame around it only once shown, and is
        // placed again then: clicks wait for that placement.
        ASSERT_TRUE(waitFor([&] { return lista->screen()->availableGeometry().contains(lista->frameGeometry()); }));
    }
    virtual QString layout() const { return QStringLiteral("br"); }
    virtual QString variant() const { return QStringLiteral("abnt2"); }
    static QString focado()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    XDisplay* x = nullptr;
};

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

// Esc on the editor, then No to the question: the window closes without saving.
void fechaSemGravar(tarok::test::MessageRecorder& messages, XDisplay* x)
{
    messages.answer(tarok::ui::mbNo);
    x->key("Escape");
}

// The window and its frame lie within the screen's available area.
void dentroDaTela(QWidget* w)
{
    ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); })) << w->objectName().toStdString();
    const QRect area = w->screen()->availableGeometry();
    EXPECT_EQ(area.size(), QSize(1024, 768));
    EXPECT_TRUE(area.contains(w->frameGeometry()))
        << w->objectName().toStdString() << " at " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
}

// Every window of the price release on a 1024x768 screen: the list (wider than the
// screen), the editor, the sheet and its standard products, the filter, a search, the error window.
TEST_F(NaTela, EveryWindowLiesWithinTheScreen)
{
    dentroDaTela(lista.get());
    ModalScript script({[&](QWidget* w) {
                            dentroDaTela(w);
                            x->click(F_LiberacaoPrecoDetalhe->SpeedButton8);
                            ASSERT_TRUE(waitFor([&] { return script.shown == 2 && w->isActiveWindow(); }));
                            fechaSemGravar(ui->messages, x);
                        },
        [&](QWidget* pesquisa) { dentroDaTela(pesquisa); },
        [&](QWidget* filtro) { dentroDaTela(filtro); },
        [&](QWidget* planilha) {
            dentroDaTela(planilha);
            x->click(planilha->findChild<QAbstractButton*>(QStringLiteral("b_produtos")));
            ASSERT_TRUE(waitFor([&] { return script.shown == 5 && planilha->isActiveWindow(); }));
        },
        [&](QWidget* padrao) { dentroDaTela(padrao); },
        [&](QWidget* erro) { dentroDaTela(erro); }});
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
        x->type("2001");
        x->key("Tab");
        x->type("1001");
        x->key("Tab");
        ASSERT_TRUE(waitFor([&] { return e->DBText5->text().size() > 1; })) << "no table suggested";
        x->click(e->DBEdit2);
        x->type("100");
        x->key("Tab");
        ASSERT_TRUE(waitFor([&] { return e->DBText2->text().size() > 1; })) << "no product";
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

struct Teclado {
    const char* layout;
    const char* variant;
    bool compoe; // has dead keys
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
    ::testing::Values(Teclado{"br", "abnt2", true}, Teclado{"us", "", false}, Teclado{"us", "intl", true}),
    [](const auto& info) { return std::string(info.param.layout) + (*info.param.variant ? "_" : "") + info.param.variant; });

} // namespace
