/*
 * Drives a small window with two edits through showing, closing, key handling and focus changes,
 * and checks the message boxes. ShowModal does not return until the window is closed, so whatever
 * must happen meanwhile is queued beforehand with pushModalStep or left to the watchdog. Answers
 * to message boxes are likewise set before the call that asks. Tests that need the focus wait for
 * the window to become active first.
 */
#include "platform/ui/Application.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Sound.h"
#include "tests/support/UiFixture.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

using namespace tarok::ui;

namespace {

class Window : public TForm {
public:
    explicit Window(QWidget* owner) : TForm(owner)
    {
        // The watchdog test expects to find the window under this name in the list of fires.
        setObjectName(QStringLiteral("F_Teste"));
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("first"));
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    QLineEdit* first;
    QLineEdit* second;
};

class FormTest : public tarok::test::UiFixture {};

TEST_F(FormTest, ModalShowingReturnsTheResultAndHides)
{
    auto* w = Application::instance().CreateForm<Window>();
    int shows = 0;
    w->OnShow = [&](QObject*) { ++shows; };
    pushModalStep([](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Setting a result is enough to end the modal loop; nothing here calls Close.
        static_cast<TForm*>(window)->setModalResult(mrOk);
    });
    EXPECT_EQ(w->ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(w->isVisible());
    // The modal window was only hidden, so the test still has to delete it.
    delete w;
}

TEST_F(FormTest, CloseHandlerMayRefuseAModalClose)
{
    auto* w = Application::instance().CreateForm<Window>();
    int closes = 0;
    w->OnClose = [&](QObject*, TCloseAction& action) {
        // The first close is refused; the second leaves the action as it came, and the window
        // closes.
        if (++closes == 1)
            action = TCloseAction::caNone;
    };
    pushModalStep([](QWidget* window) {
        auto* form = static_cast<TForm*>(window);
        form->Close();
        // The second close comes from a timer, which can only fire if the modal loop is still
        // running after the refusal. With the form as context, the timer is dropped if the form
        // goes first.
        QTimer::singleShot(20, form, [form] {
            EXPECT_TRUE(form->isVisible()); // refused: the loop goes on
            form->Close();
        });
    });
    // A window closed without a result set gives mrCancel.
    EXPECT_EQ(w->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);
    delete w;
}

TEST_F(FormTest, ModelessCloseHidesAndFreeReleasesLater)
{
    // The QPointer turns null when the window is deleted, so the test can ask whether it still
    // exists without touching freed memory.
    QPointer<Window> w = Application::instance().CreateForm<Window>();
    w->Show();
    w->Close();
    EXPECT_FALSE(w->isVisible());
    // Would carry out a queued release if there were one: an ordinary close leaves the window
    // alive to be shown again.
    Application::instance().ProcessMessages();
    ASSERT_TRUE(w);

    w->OnClose = [](QObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    w->Show();
    w->Close();
    EXPECT_TRUE(w); // released only once the queued events are handled
    Application::instance().ProcessMessages();
    EXPECT_FALSE(w);
}

TEST_F(FormTest, CreateHandlerRunsGuarded)
{
    QString seen;
    Application::instance().setOnException([&](const std::exception& e) { seen = Application::messageOf(e); });
    struct Failing : Window {
        explicit Failing(QWidget* owner) : Window(owner)
        {
            // Set in the constructor, so it is in place when CreateForm calls it on the finished
            // window. The error goes to the exception handler, and CreateForm still returns the
            // window.
            OnCreate = [](QObject*) { throw std::runtime_error("create failed"); };
        }
    };
    auto* w = Application::instance().CreateForm<Failing>();
    EXPECT_EQ(seen, QStringLiteral("create failed"));
    EXPECT_EQ(w->parentWidget(), Application::instance().ownerWidget());
    delete w;
}

TEST_F(FormTest, KeyPreviewSeesKeysFirst)
{
    Window w(nullptr);
    w.KeyPreview = true;
    QList<QObject*> senders;
    // An emptied key is swallowed and a changed one is typed in its place: of "xa1", x is dropped,
    // a becomes b and 1 passes, leaving "b1". The sender is the edit with the focus, not the form.
    w.OnKeyPress = [&](QObject* sender, QChar& key) {
        senders << sender;
        if (key == u'x')
            key = QChar();
        else if (key == u'a')
            key = u'b';
    };
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.first->setFocus();
    QTest::keyClicks(w.first, QStringLiteral("xa1"));
    EXPECT_EQ(w.first->text(), QStringLiteral("b1"));
    ASSERT_EQ(senders.size(), 3);
    EXPECT_EQ(senders.first(), w.first);

    // Without the preview the handler is passed over, so the x it used to swallow reaches the
    // edit.
    w.KeyPreview = false;
    QTest::keyClick(w.first, 'x');
    EXPECT_EQ(w.first->text(), QStringLiteral("b1x"));
}

TEST_F(FormTest, WatchdogClosesAForgottenModalWindow)
{
    // No modal step is queued, so nothing but the watchdog ends this ShowModal, after 200 ms.
    setModalWatchdogMs(200);
    auto* w = Application::instance().CreateForm<Window>();
    EXPECT_EQ(w->ShowModal(), mrCancel);
    EXPECT_EQ(modalWatchdogFires(), QStringList{QStringLiteral("F_Teste")});
    // This fire was expected, so it is taken off the list.
    clearModalWatchdogFires();
    delete w;
}

TEST_F(FormTest, FailingExitHandlerKeepsTheFocus)
{
    Window w(nullptr);
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    int exits = 0;
    ExitHandler::install(w.first, [&](QWidget*) {
        if (++exits == 1)
            throw std::runtime_error("Código inexistente");
    });
    w.first->setFocus();
    // Leaving the first edit runs the handler. Its exception does not come out of setFocus: it is
    // shown as a box and the focus goes back.
    w.second->setFocus();
    EXPECT_TRUE(w.first->hasFocus());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, QStringLiteral("Código inexistente"));
    // The refusal holds for one attempt only; the handler runs again and this time lets the focus
    // go.
    w.second->setFocus();
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_EQ(exits, 2);
}

TEST_F(FormTest, MessageBoxesCarryTheirKindCaptionAndButtons)
{
    const struct {
        MessageKind kind;
        const char* caption;
    } kinds[] = {
        {MessageKind::Warning, "Advertência"}, {MessageKind::Error, "Erro"},
        {MessageKind::Information, "Informação"}, {MessageKind::Confirmation, "Confirmação"},
    };
    for (const auto& k : kinds)
        MessageDlg(QStringLiteral("texto"), k.kind, mbOK);
    // The recorded boxes add up over the test, which is why the later checks look at last().
    ASSERT_EQ(messages().shown().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(messages().shown().at(i).caption, QString::fromUtf8(kinds[i].caption));

    messages().answer(mbNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Confirma?"), MessageKind::Confirmation, mbYes | mbNo), int(mbNo));
    EXPECT_EQ(messages().shown().last().buttonCaptions, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));

    messages().answer(mbYes);
    // The same mbYes answer comes back as 6 here, whereas MessageDlg returns the button's own
    // flag. The question icon makes the box a Confirmation.
    EXPECT_EQ(tarok::ui::MessageBox(QStringLiteral("Continua?"), QStringLiteral("Título"), MB_YESNO | MB_ICONQUESTION), 6);
    EXPECT_EQ(messages().shown().last().kind, MessageKind::Confirmation);
    EXPECT_EQ(messages().shown().last().caption, QStringLiteral("Título"));
}

} // namespace

namespace {

TEST_F(FormTest, WindowShortcutReachesPastAReadOnlyMemo)
{
    TForm w(nullptr);
    auto* memo = new QPlainTextEdit(&w);
    memo->setReadOnly(true);
    auto* close = new QAction(&w);
    // Return and the keypad's Enter are different keys to Qt, so each needs its own sequence.
    close->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    w.addShortcutAction(close);
    int triggered = 0;
    QObject::connect(close, &QAction::triggered, [&] { ++triggered; });
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    memo->setFocus();
    // Sent to the memo, which has the focus: the window's action must get the key once, with no
    // line break typed.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

} // namespace
