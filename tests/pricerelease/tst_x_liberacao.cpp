// The price-release windows at a real X display, worked by real keys and clicks through the
// server as a clerk works them: the keyboard map, the input method, the window manager and
// the screen's size all take part.
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/XDisplay.h"
#include <QApplication>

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
        x->keyboard("br", "abnt2");
        abreLista();
        ASSERT_TRUE(waitFor([&] { return lista->isActiveWindow(); })) << "the list never became active";
    }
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

} // namespace
