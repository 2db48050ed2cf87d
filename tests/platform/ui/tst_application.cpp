/*
 * Tests the guard that runs a piece of code and catches what it throws. A silent abort ends there,
 * while another exception goes to the installed handler or, without one, to a default error box.
 * The handler belongs to the single Application instance, and the fixture records the boxes shown,
 * so each test can tell which path was taken.
 */
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "tests/support/UiFixture.h"
#include <stdexcept>

using tarok::ui::Application;

namespace {

class ApplicationTest : public tarok::test::UiFixture {};

TEST_F(ApplicationTest, SilentAbortIsNeverReported)
{
    int reported = 0;
    Application::instance().setOnException([&](const std::exception&) { ++reported; });
    Application::guard([] { tarok::ui::Abort(); });
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ApplicationTest, OtherExceptionsReachTheHandler)
{
    QString seen;
    // messageOf turns the exception's bytes into a QString; the accented letters in the text check
    // that they are decoded correctly.
    Application::instance().setOnException([&](const std::exception& e) { seen = Application::messageOf(e); });
    Application::guard([] { throw std::runtime_error("ORA-00942: tabela ou visão não existe"); });
    EXPECT_EQ(seen, QStringLiteral("ORA-00942: tabela ou visão não existe"));
    // An installed handler takes the place of the default box, so nothing is shown besides what
    // the handler does.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ApplicationTest, WithoutHandlerTheDefaultErrorBoxShowsTheMessage)
{
    Application::guard([] { throw std::runtime_error("falhou"); });
    ASSERT_EQ(messages().shown().size(), 1);
    const tarok::ui::Message& m = messages().shown().first();
    EXPECT_EQ(m.kind, tarok::ui::MessageKind::Error);
    EXPECT_EQ(m.caption, QStringLiteral("TAROK"));
    EXPECT_EQ(m.text, QStringLiteral("falhou"));
    EXPECT_EQ(m.buttons, int(tarok::ui::mbOK));
}

TEST_F(ApplicationTest, AFailingHandlerShowsBothMessagesInAPlainBox)
{
    // The handler itself fails. Its error must not escape the guard or hide the first one: the box
    // shows the original message, a blank line, then the handler's.
    Application::instance().setOnException([](const std::exception&) {
        throw std::runtime_error("ORA-03113: fim de arquivo no canal de comunicação");
    });
    Application::guard([] { throw std::runtime_error("CTB_ONLINE: lote sem contrapartida"); });
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
              QStringLiteral("CTB_ONLINE: lote sem contrapartida\n\nORA-03113: fim de arquivo no canal de comunicação"));

    // Emptied so that the box from the first half does not count in the check below.
    messages().clear();
    // A handler that aborts has ended the matter: neither the abort nor the original "x" is shown.
    Application::instance().setOnException([](const std::exception&) { tarok::ui::Abort(); });
    Application::guard([] { throw std::runtime_error("x"); });
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ApplicationTest, UnknownThrowsAreCaughtToo)
{
    // An int has no message to read, so the box shows a fixed text instead.
    Application::guard([] { throw 42; });
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, QStringLiteral("Unknown exception"));
}

} // namespace
