// The screen fit at a real X display, where the window manager places the windows and frames
// them: a window that grows once shown, near the bottom of a small screen.
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include "tests/support/ModalScript.h"
#include "tests/support/XDisplay.h"
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Before the test main starts the server and Qt, which read it: a netbook's short screen.
const bool kTelaBaixa = [] {
    qputenv("TAROK_X_SCREEN", "1024x450");
    return true;
}();

using tarok::test::waitFor;
using tarok::test::XDisplay;

const QRect kTela(0, 0, 1024, 450);

std::string moldura(const QRect& f)
{
    return std::to_string(f.x()) + "," + std::to_string(f.y()) + " " + std::to_string(f.width()) + "x"
        + std::to_string(f.height());
}

// The print dialog a report shows when it prints to a printer (a slip printed with no PDF
// asked for) is placed by the window manager; its "&Options >>" grows it from about 339x183
// to 439x372 once shown. Grown near the bottom of a 1024x450 screen it is moved back, whole
// and with its frame, within the screen, as a person sees it on the server.
TEST(TelaBaixa, ThePrintDialogGrownNearTheBottomIsMovedBackWithinTheScreen)
{
    XDisplay* x = XDisplay::current();
    if (!x)
        GTEST_SKIP() << "no X display: " << XDisplay::whyNot().toStdString();
    tarok::ui::setModalWatchdogMs(60000);
    tarok::ui::Printer::setPdfOutput(QString());
    QRect antes;
    QRect crescida;
    tarok::test::ModalScript script({[&](QWidget* dialogo) {
        ASSERT_EQ(dialogo->objectName(), "ReportPrintDialog");
        ASSERT_TRUE(waitFor([&] { return dialogo->isActiveWindow(); }));
        ASSERT_EQ(dialogo->screen()->availableGeometry(), kTela);
        QPushButton* opcoes = nullptr;
        for (QPushButton* b : dialogo->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("&Options >>"))
                opcoes = b;
        ASSERT_NE(opcoes, nullptr) << "no Options button";
        // Framed and placed, then put near the bottom as the window manager may put it: the
        // program never placed it, so it carries no mark of a move of its own (which a fit
        // might take as its reason to move it back).
        ASSERT_TRUE(waitFor([&] { return kTela.contains(x->frameOnServer(dialogo)); })) << moldura(x->frameOnServer(dialogo));
        const int altura = x->frameOnServer(dialogo).height();
        ASSERT_LT(altura, 300) << "the dialog is shown grown already";
        dialogo->move(200, kTela.height() - altura - 10);
        dialogo->setAttribute(Qt::WA_Moved, false);
        ASSERT_TRUE(waitFor([&] { return x->frameOnServer(dialogo).bottom() >= kTela.height() - 12; }))
            << moldura(x->frameOnServer(dialogo));
        antes = x->frameOnServer(dialogo);
        x->click(opcoes);
        ASSERT_TRUE(waitFor([&] { return dialogo->height() > 300; })) << "the options never showed";
        EXPECT_TRUE(waitFor([&] {
            crescida = x->frameOnServer(dialogo);
            return crescida.height() > altura + 100 && kTela.contains(crescida);
        })) << "grown from " << moldura(antes) << " to " << moldura(crescida);
        // Qt learns the frame the server has from the window manager's notice, which may come later.
        EXPECT_TRUE(waitFor([&] { return dialogo->screen()->availableGeometry().contains(dialogo->frameGeometry()); }))
            << moldura(dialogo->frameGeometry());
        x->key("Escape");
        EXPECT_TRUE(waitFor([&] { return !dialogo->isVisible(); }));
    }});
    tarok::report::Report relatorio;
    relatorio.setTitle(QStringLiteral("Boleto"));
    EXPECT_FALSE(tarok::report::printPages(relatorio, {})) << "the cancelled dialog printed";
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(tarok::ui::modalWatchdogFires(), QStringList{});
}

} // namespace
