// A click into the grid: it chooses the cell clicked, unless the control the clerk was in
// refused to be left, and whether or not the grid's window was the active one.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBTableView.h"
#include "tests/platform/db/HostSession.h"
#include "tests/support/UiFixture.h"
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tarok;

namespace {

// A grid of two rows below an edit. The focus starts in the edit, so a click into the grid has a
// control to leave.
class CliqueNaGrade : public test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        db.setHandle(host.handle());
        host.exec("CREATE TABLE PRODUTO (CODIGO VARCHAR2(10))");
        host.exec("INSERT INTO PRODUTO VALUES ('100')");
        host.exec("INSERT INTO PRODUTO VALUES ('200')");
        // The order puts '200' in row 1, the row the tests click.
        q.setSQLText("SELECT CODIGO FROM PRODUTO ORDER BY CODIGO");
        q.Open();
        window = std::make_unique<ui::TForm>(nullptr);
        auto* layout = new QVBoxLayout(window.get());
        campo = new QLineEdit(window.get());
        grade = new ui::GridDBTableView(window.get());
        layout->addWidget(campo);
        layout->addWidget(grade);
        grade->setDataSet(&q);
        grade->setColumns({{"Codigo", "CODIGO", "Código"}});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        campo->setFocus();
    }
    void TearDown() override
    {
        // The window goes before the fixture's own teardown, while the query its grid shows still
        // exists.
        window.reset();
        UiFixture::TearDown();
    }

    void clicaNaSegundaLinha()
    {
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid itself.
        const QRect celula = grade->visualRect(grade->model()->index(1, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    }

    // Members are destroyed in reverse order: the window before the query, and the database before
    // the host whose handle it uses.
    HostSession host;
    db::Database db{"Data_Base"};
    db::Query q;
    std::unique_ptr<ui::TForm> window;
    QLineEdit* campo;
    ui::GridDBTableView* grade;
};

TEST_F(CliqueNaGrade, AClickFromAnotherWindowChoosesTheCell)
{
    QWidget outra;
    auto* texto = new QLineEdit(&outra);
    outra.show();
    outra.activateWindow();
    // Only once the other window is active has the grid's window really lost its activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    texto->setFocus();

    clicaNaSegundaLinha();
    EXPECT_EQ(grade->currentIndex().row(), 1) << "the click that brings the window back chooses its cell";
}

TEST_F(CliqueNaGrade, AClickTheControlLeftRefusedDoesNothing)
{
    // Abort refuses the exit with the silent exception EAbort.
    ui::ExitHandler::install(campo, [](QWidget*) { ui::Abort(); });
    // The row is read beforehand, so the test does not depend on where the grid starts.
    const int antes = grade->currentIndex().row();

    clicaNaSegundaLinha();
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(grade->currentIndex().row(), antes);
}

} // namespace
