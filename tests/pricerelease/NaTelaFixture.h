#pragma once
// The price-release list at a real X display (tests/support/XDisplay), open and active,
// with the keyboard map a fixture asks for; helpers for the windows it opens.
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/XDisplay.h"
#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace tarok::test {

class NaTela : public ListaLiberacaoFixture {
protected:
    void SetUp() override
    {
        x = XDisplay::current();
        if (!x)
            GTEST_SKIP() << "no X display: " << XDisplay::whyNot().toStdString();
        ListaLiberacaoFixture::SetUp();
        // Real keys go through another process and the server: more time than posted events.
        ui::setModalWatchdogMs(60000);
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

// Esc on the editor, then No to the question: the window closes without saving.
inline void fechaSemGravar(MessageRecorder& messages, XDisplay* x)
{
    messages.answer(ui::mbNo);
    x->key("Escape");
}

// "x,y wxh" of a window's frame, for failure messages.
inline std::string molduraDe(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    return w->objectName().toStdString() + " at " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " "
        + std::to_string(f.width()) + "x" + std::to_string(f.height());
}

// The window shown is the one expected (a window of another kind in its place, an error
// window above all, fails), active, and it and its frame lie within the screen's available
// area, of the size `tela` (any size when not given).
inline void dentroDaTela(QWidget* w, const char* esperada, QSize tela = QSize(1024, 768))
{
    ASSERT_EQ(w->objectName().toStdString(), esperada) << "another window was shown";
    ASSERT_TRUE(waitFor([&] { return w->isActiveWindow(); })) << w->objectName().toStdString();
    const QRect area = w->screen()->availableGeometry();
    if (tela.isValid())
        EXPECT_EQ(area.size(), tela);
    EXPECT_TRUE(area.contains(w->frameGeometry())) << molduraDe(w);
}

} // namespace tarok::test
