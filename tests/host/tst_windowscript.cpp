// A window script's steps against windows of the test's own: a step waits for its window and
// for its control, as a person waits for a window that is still being made.
#include "host/WindowScript.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
