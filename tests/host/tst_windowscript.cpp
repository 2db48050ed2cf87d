// A window script's steps against windows of the test's own: a step waits for its window and
// for its control, as a person waits for a window that is still being made.
#include "host/WindowScript.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A window named NAME with one line edit "Edit".
std::unique_ptr<QWidget> windowWithEdit(const char* name, QWidget* owner = nullptr)
{
    auto window = std::make_unique<QWidget>(owner, owner ? Qt::Window : Qt::WindowFlags());
    window->setObjectName(QLatin1String(name));
    auto* edit = new QLineEdit(window.get());
    edit->setObjectName(QStringLiteral("Edit"));
    (new QVBoxLayout(window.get()))->addWidget(edit);
    return window;
}

QLineEdit* editOf(QWidget& window)
{
    return window.findChild<QLineEdit*>(QStringLiteral("Edit"));
}

// Runs SCRIPT while SHOW shows the windows; returns once every window the script left open
// is closed, or after a bound.
int runScript(const char* script, const std::function<void()>& show, const QWidget& main)
{
    WindowScript steps(WindowScript::parse(QString::fromLatin1(script), QStringLiteral("s.script")), {});
    steps.run([&] {
        show();
        for (int i = 0; i < 400 && main.isVisible(); ++i)
            QTest::qWait(50);
    });
    // The step last scheduled finds the script ended: it comes while the script is there.
    QTest::qWait(100);
    return steps.failedLine();
}

} // namespace

// A control the window enables some time after it is shown is waited for.
TEST(WindowScript, AStepWaitsForItsControlToBeEnabled)
{
    const std::unique_ptr<QWidget> main = windowWithEdit("Main");
    editOf(*main)->setEnabled(false);
    const int failed = runScript("focus Edit\ntype abc\n", [&] {
        main->show();
        QTimer::singleShot(300, main.get(), [&] { editOf(*main)->setEnabled(true); });
    }, *main);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(editOf(*main)->text(), QStringLiteral("abc"));
}

// A window that lets pending events run while it is made (as the library's windows do on
// creation), before it is shown: its control is none of the window shown meanwhile, and the
// steps wait for the new window rather than work it unseen.
TEST(WindowScript, AStepWaitsForTheWindowBeingMade)
{
    const std::unique_ptr<QWidget> main = windowWithEdit("Main");
    editOf(*main)->setObjectName(QStringLiteral("MainEdit"));
    std::unique_ptr<QWidget> made;
    const int failed = runScript("focus Edit\ntype abc\n", [&] {
        main->show();
        made = windowWithEdit("Made", main.get());
        QTest::qWait(300); // the step's time comes here
        made->setWindowModality(Qt::ApplicationModal);
        made->show();
    }, *main);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(editOf(*made)->text(), QStringLiteral("abc"));
    EXPECT_EQ(main->findChild<QLineEdit*>(QStringLiteral("MainEdit"))->text(), QString());
}

// A control that is never enabled fails the step once the wait is over, naming the control
// and the window.
TEST(WindowScript, AControlNeverEnabledFailsTheStep)
{
    const std::unique_ptr<QWidget> main = windowWithEdit("Main");
    editOf(*main)->setEnabled(false);
    testing::internal::CaptureStdout();
    const int failed = runScript("focus Edit\ntype abc\n", [&] { main->show(); }, *main);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failed, 1);
    EXPECT_NE(said.find("FAILED: no enabled control Edit in Main\n"), std::string::npos) << said;
    EXPECT_EQ(editOf(*main)->text(), QString());
}

namespace {

// A window named NAME with a button "Act" that counts its clicks.
struct Clickable {
    std::unique_ptr<QWidget> window;
    QPushButton* act = nullptr;
    int clicks = 0;

    explicit Clickable(const char* name, QWidget* owner = nullptr) : window(windowWithEdit(name, owner))
    {
        act = new QPushButton(QStringLiteral("Act"), window.get());
        act->setObjectName(QStringLiteral("Act"));
        window->layout()->addWidget(act);
        QObject::connect(act, &QPushButton::clicked, [this] { ++clicks; });
    }
};

} // namespace

// A click whose handler lets pending events run before the window it opens is shown (as the
// library's windows do while they are made) is followed by the next step in that window: the
// window it came from has a control of the same name, which no step may work meanwhile. So
// too after that window closed, while the handler goes on before opening another. The window
// it came from may be application-modal itself, as liberacao's list is: shown last before the
// click, it is none the click opened.
TEST(WindowScript, AStepWaitsUntilTheStepBeforeReturnsOrOpensItsWindow)
{
    for (const Qt::WindowModality modality : {Qt::NonModal, Qt::ApplicationModal}) {
        SCOPED_TRACE(modality == Qt::NonModal ? "main window not modal" : "main window application-modal");
        Clickable main("Main");
        main.window->setWindowModality(modality);
        auto* open = new QPushButton(QStringLiteral("Open"), main.window.get());
        open->setObjectName(QStringLiteral("Open"));
        main.window->layout()->addWidget(open);
        int firstClicks = 0, secondClicks = 0;
        QObject::connect(open, &QPushButton::clicked, [&] {
            for (int* clicks : {&firstClicks, &secondClicks}) {
                QDialog made(main.window.get());
                made.setObjectName(clicks == &firstClicks ? QStringLiteral("First") : QStringLiteral("Second"));
                auto* act = new QPushButton(QStringLiteral("Act"), &made);
                act->setObjectName(QStringLiteral("Act"));
                (new QVBoxLayout(&made))->addWidget(act);
                QObject::connect(act, &QPushButton::clicked, &made, [&made, clicks] {
                    ++*clicks;
                    made.accept();
                });
                QTest::qWait(300); // the next step's time comes here
                made.exec();
            }
        });
        const int failed = runScript("click Open\nclick Act\nclick Act\n", [&] { main.window->show(); }, *main.window);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(main.clicks, 0);
        EXPECT_EQ(firstClicks, 1);
        EXPECT_EQ(secondClicks, 1);
    }
}

// A control the window shows some time after it appears (a panel shown once its data is
// read) is waited for, as a control not yet enabled is: focus and click work it once shown.
TEST(WindowScript, AStepWaitsForItsControlToBeShown)
{
    const struct {
        const char* script;
        const char* shownLate;
    } cases[] = {
        {"focus Edit\ntype abc\n", "Edit"},
        {"click Act\n", "Act"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Clickable main("Main");
        QWidget* late = main.window->findChild<QWidget*>(QLatin1String(c.shownLate));
        late->hide();
        const int failed = runScript(c.script, [&] {
            main.window->show();
            QTimer::singleShot(300, late, [late] { late->show(); });
        }, *main.window);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(editOf(*main.window)->text(), c.shownLate == std::string("Edit") ? QStringLiteral("abc") : QString());
        EXPECT_EQ(main.clicks, c.shownLate == std::string("Act") ? 1 : 0);
    }
}

// A control that is there and enabled but not visible (itself or a panel it lies on hidden) is
// none a clerk could reach: focus and click fail on it, naming it, and nothing is typed.
TEST(WindowScript, AHiddenControlIsRefused)
{
    const struct {
        const char* script;
        const char* hide; // the widget hidden: the control or its panel
        const char* said;
    } cases[] = {
        {"focus Edit\ntype abc\n", "Edit", "FAILED: no visible control Edit in Main\n"},
        {"click Act\n", "Panel", "FAILED: no visible control Act in Main\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " with " + c.hide + " hidden");
        auto main = std::make_unique<QWidget>();
        main->setObjectName(QStringLiteral("Main"));
        auto* panel = new QWidget(main.get());
        panel->setObjectName(QStringLiteral("Panel"));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("Edit"));
        auto* act = new QPushButton(QStringLiteral("Act"), panel);
        act->setObjectName(QStringLiteral("Act"));
        int clicks = 0;
        QObject::connect(act, &QPushButton::clicked, [&] { ++clicks; });
        auto* rows = new QVBoxLayout(panel);
        rows->addWidget(edit);
        rows->addWidget(act);
        (new QVBoxLayout(main.get()))->addWidget(panel);
        main->findChild<QWidget*>(QLatin1String(c.hide))->hide();
        testing::internal::CaptureStdout();
        const int failed = runScript(c.script, [&] { main->show(); }, *main);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(failed, 1);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(clicks, 0);
    }
}

// A message box is printed when it opens, before the step that answers it, and once.
TEST(WindowScript, AMessageBoxIsPrintedWhenItOpens)
{
    Clickable main("Main");
    QObject::connect(main.act, &QPushButton::clicked, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Pergunta"), QStringLiteral("Deseja seguir?"),
                        QMessageBox::Yes | QMessageBox::No, main.window.get());
        box.setEscapeButton(QMessageBox::No);
        box.exec();
    });
    testing::internal::CaptureStdout();
    const int failed = runScript("click Act\nanswer yes\nclick Act\n", [&] { main.window->show(); }, *main.window);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failed, 0);
    const std::string box = "message box [Pergunta]: Deseja seguir?\n";
    EXPECT_EQ(said.rfind("step: click Act\n" + box + "step: answer yes\n", 0), 0u) << said;
    // The second box, left unanswered at the end, is printed once as well, then answered as Esc does.
    EXPECT_NE(said.find("step: click Act\n" + box + "  (no step answers it: No, as Esc answers)\n"), std::string::npos)
        << said;
}
