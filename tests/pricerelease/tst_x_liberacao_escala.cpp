// The price-release windows on a laptop's 1366x768 screen at a scale of 1.5: about 910x512
// of Qt's pixels, less than the windows were drawn for.
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "tests/pricerelease/NaTelaFixture.h"
#include "tests/support/ModalScript.h"
#include <QScreen>

namespace {

// Before the test main starts the server and Qt, which read them.
const bool kTelaDeNotebook = [] {
    qputenv("TAROK_X_SCREEN", "1366x768");
    qputenv("QT_SCALE_FACTOR", "1.5");
    return true;
}();

using tarok::pricerelease::F_LiberacaoPrecoDetalhe;
using tarok::test::dentroDaTela;
using tarok::test::fechaSemGravar;
using tarok::test::molduraDe;
using tarok::test::ModalScript;
using tarok::test::NaTela;
using tarok::test::waitFor;

// Within the screen in Qt's pixels and in the server's, where rounding at a scale of 1.5
// may add one.
bool dentro(const QWidget* w)
{
    return w->screen()->availableGeometry().contains(w->frameGeometry())
        && QRect(0, 0, 1366, 768).contains(tarok::test::XDisplay::current()->frameOnServer(w));
}

std::string naTelaDoServidor(const QWidget* w)
{
    const QRect f = tarok::test::XDisplay::current()->frameOnServer(w);
    return tarok::test::molduraDe(w) + "; on the server at " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " "
        + std::to_string(f.width()) + "x" + std::to_string(f.height());
}

// The editor opens within the screen, then grows when the client brings its "Acordo
// Comercial": it is fitted into the screen again, its last row ("Usuário Liberação") shown.
TEST_F(NaTela, TheEditorThatGrowsStaysWithinTheScreen)
{
    ASSERT_EQ(lista->devicePixelRatio(), 1.5) << "QT_SCALE_FACTOR=1.5 is not in force";
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        dentroDaTela(w, "F_LiberacaoPrecoDetalhe", QSize());
        const int antes = w->height();
        ASSERT_TRUE(waitFor([&] { return e->DBEdit3->hasFocus(); })) << focado().toStdString();
        x->type("2001");
        x->key("Tab");
        x->type("1001");
        x->key("Tab");
        ASSERT_TRUE(waitFor([&] { return e->AcordoComercial->isVisible(); })) << "no agreement shown";
        EXPECT_TRUE(waitFor([&] { return w->height() > antes && dentro(w); }, 10000)) << naTelaDoServidor(w);
        // The rows are laid out again once the window was moved and sized: on a busy machine
        // after the frame is already in place.
        const auto ultima = [&] { return QRect(e->DBText7->mapToGlobal(QPoint(0, 0)), e->DBText7->size()); };
        EXPECT_TRUE(waitFor([&] { return w->screen()->availableGeometry().contains(ultima()); }, 10000))
            << "the last row is cut off";
        fechaSemGravar(ui->messages, x);
    }});
    x->click(lista->B_Novo);
    ASSERT_TRUE(waitFor([&] { return script.shown == 1 && !F_LiberacaoPrecoDetalhe->isVisible(); }));
}

// The sheet, larger than the screen at this scale, is sized down to it, its frame included.
TEST_F(NaTela, TheSheetFitsTheScreenAtAScaleOf1Point5)
{
    ModalScript script({[&](QWidget* w) {
        dentroDaTela(w, "F_LiberacaoPrecoProduto", QSize());
        EXPECT_TRUE(waitFor([&] { return dentro(w); }, 5000)) << naTelaDoServidor(w);
    }});
    tarok::pricerelease::registerPlanilhaLiberacao();
    x->click(lista->SpeedButton1);
    EXPECT_TRUE(waitFor([&] { return script.shown == 1 && lista->isActiveWindow(); }));
    tarok::pricerelease::setPlanilhaLiberacao({});
}

} // namespace
