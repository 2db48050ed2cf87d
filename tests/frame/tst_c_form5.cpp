/*
 * Drives a small window derived from TF_Single_Form5 with real key events and checks what the base
 * does on Enter, Esc and the Sair button, and how it keeps the globals NomeFormAtivo and
 * FormCriado. The fixture resets both globals and then has Application create the window, so a
 * case starts from a known state. Cases that send keys first wait until the window is active,
 * because focus and key handling depend on it.
 */
#include "frame/C_Form5.h"
#include "frame/U_TAROK.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Sound.h"
#include "tests/support/UiFixture.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

using namespace tarok::frame;
using tarok::ui::Application;

namespace {

// Supplies one control for each way Enter is treated: two line edits to move between, a grid that
// keeps the focus and changes column, and a memo that takes the key as text.
class Plain : public TF_Single_Form5 {
public:
    explicit Plain(QWidget* owner) : TF_Single_Form5(owner)
    {
        setObjectName(QStringLiteral("F_Plain"));
        first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("first"));
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("second"));
        grid = new QTableWidget(2, 3, this);
        memo = new QPlainTextEdit(this);
        clientLayout()->addWidget(first);
        clientLayout()->addWidget(second);
        clientLayout()->addWidget(grid);
        clientLayout()->addWidget(memo);
    }
    QLineEdit* first;
    QLineEdit* second;
    QTableWidget* grid;
    QPlainTextEdit* memo;
};

class SingleForm5Test : public tarok::test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Both globals outlive a window, so they are reset before CreateForm; a FormCriado of true
        // afterwards can then only come from creating this window.
        NomeFormAtivo.clear();
        FormCriado = false;
        w = Application::instance().CreateForm<Plain>();
    }
    void TearDown() override
    {
        // w is a QPointer, so it is null once a case has deleted the window itself, and deleting
        // null does nothing.
        delete w.data();
        UiFixture::TearDown();
    }
    void showActive()
    {
        w->Show();
        // Activation arrives through the event loop, and hasFocus() is true only in the active
        // window, so the keys have to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    QPointer<Plain> w;
};

TEST_F(SingleForm5Test, CarriesItsComponents)
{
    EXPECT_TRUE(FormCriado);
    auto* sair = w->findChild<QToolButton*>(QStringLiteral("B_Sair"));
    ASSERT_TRUE(sair);
    EXPECT_EQ(sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(sair->toolTip(), QStringLiteral("Fechar a tela"));
    auto* sair1 = w->findChild<QAction*>(QStringLiteral("Sair1"));
    ASSERT_TRUE(sair1);
    EXPECT_EQ(sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("ToolBar1")));
    EXPECT_TRUE(w->KeyPreview);
}

TEST_F(SingleForm5Test, EnterInAnEditMovesToTheNextField)
{
    showActive();
    w->first->setFocus();
    QTest::keyClick(w->first, Qt::Key_Return);
    EXPECT_TRUE(w->second->hasFocus());
    EXPECT_TRUE(w->first->text().isEmpty());
    EXPECT_EQ(tarok::ui::Sound::beepCount(), 0);
}

TEST_F(SingleForm5Test, EnterInAGridMovesTheColumnAndWraps)
{
    showActive();
    w->grid->setFocus();
    // The target is (from + 1) % columns: of three columns, 2 goes back to 0, and a single column
    // stays on 0. The row must not change on the wrap.
    const struct {
        int columns, from, to;
    } cases[] = {{3, 0, 1}, {3, 1, 2}, {3, 2, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        w->grid->setColumnCount(c.columns);
        w->grid->setCurrentCell(1, c.from);
        QTest::keyClick(w->grid, Qt::Key_Return);
        EXPECT_EQ(w->grid->currentColumn(), c.to) << c.columns << " " << c.from;
        EXPECT_EQ(w->grid->currentRow(), 1);
        EXPECT_TRUE(w->grid->hasFocus());
    }
}

TEST_F(SingleForm5Test, EnterInAMemoIsANewLine)
{
    showActive();
    w->memo->setFocus();
    QTest::keyClicks(w->memo, QStringLiteral("linha"));
    QTest::keyClick(w->memo, Qt::Key_Return);
    QTest::keyClicks(w->memo, QStringLiteral("dois"));
    EXPECT_EQ(w->memo->toPlainText(), QStringLiteral("linha\ndois"));
    EXPECT_TRUE(w->memo->hasFocus());
}

TEST_F(SingleForm5Test, EscClosesFromAnyControl)
{
    QWidget* Plain::*controls[] = {
        reinterpret_cast<QWidget* Plain::*>(&Plain::first),
        reinterpret_cast<QWidget* Plain::*>(&Plain::grid),
        reinterpret_cast<QWidget* Plain::*>(&Plain::memo),
    };
    for (auto control : controls) {
        // Queued before ShowModal, which returns only once the window is closed; the Esc has to be
        // sent from inside it.
        tarok::ui::pushModalStep([control](QWidget* window) {
            auto* plain = static_cast<Plain*>(window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QWidget* target = plain->*control;
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        EXPECT_EQ(w->ShowModal(), tarok::ui::mrCancel);
        // Hidden and not destroyed: the same window is shown again for the next control.
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(SingleForm5Test, SairClosesTheNormalWay)
{
    int closes = 0;
    // The handler leaves the close action as it came, so the default applies, which hides the
    // window.
    w->OnClose = [&](QObject*, tarok::ui::TCloseAction&) { ++closes; };
    showActive();
    w->B_Sair->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(SingleForm5Test, ShownNameIsClearedByAnyDestroyedBaseWindow)
{
    showActive();
    EXPECT_EQ(NomeFormAtivo, QStringLiteral("F_Plain"));
    // TearDown deletes only w, so this case deletes the second window itself.
    auto* other = Application::instance().CreateForm<Plain>();
    other->setObjectName(QStringLiteral("F_Other"));
    other->Show();
    EXPECT_EQ(NomeFormAtivo, QStringLiteral("F_Other"));
    w->Close(); // hiding keeps it
    EXPECT_EQ(NomeFormAtivo, QStringLiteral("F_Other"));
    delete w.data(); // destroying the earlier window still clears the later one's name
    EXPECT_EQ(NomeFormAtivo, QString());
    delete other;
    // Unlike the name, this flag is not reset when windows are destroyed.
    EXPECT_TRUE(FormCriado);
}

} // namespace
