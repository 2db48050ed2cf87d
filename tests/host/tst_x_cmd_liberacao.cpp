// tarok-host liberacao without a script, at a real X display, worked by a clerk's keys: the
// line that says a release was saved comes when the release is saved, while the window is
// still open, and a Ctrl-C after the save ends the command then and there.
#include "HostRun.h"
#include "tests/support/XDisplay.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <signal.h>

namespace {

using tarok::test::XDisplay;

// The title of the window the window manager has made active, or empty.
QString activeWindowTitle()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {"getactivewindow", "getwindowname"});
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Runs the event loop until the window titled TITLE is the active one.
bool waitForActive(const QString& title)
{
    return tarok::test::waitFor([&] { return activeWindowTitle() == title; });
}

class LiberacaoAtTheDisplay : public HostOnFreshDatabase {
protected:
    void SetUp() override
    {
        x = XDisplay::current();
        if (!x)
            GTEST_SKIP() << XDisplay::whyNot().toStdString();
        HostOnFreshDatabase::SetUp();
    }

    void TearDown() override
    {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished(5000);
        }
    }

    // The command as a person starts it on the desktop: the list opens on the display.
    void start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x->name());
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), {"liberacao", "--db", db});
        ASSERT_TRUE(host.waitForStarted(10000));
    }

    // Whether the command wrote LINE within MS, keeping what it wrote.
    bool said(const QString& line, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!out.split(u'\n').contains(line)) {
            if (clock.elapsed() > ms || (host.state() == QProcess::NotRunning && !host.bytesAvailable()))
                return false;
            host.waitForReadyRead(100);
            out += QString::fromUtf8(host.readAll());
        }
        return true;
    }

    XDisplay* x = nullptr;
    QProcess host;
    QString out;
};

} // namespace

TEST_F(LiberacaoAtTheDisplay, TheSaveIsSaidWhileTheWindowIsOpenAndACtrlCThenEndsTheCommand)
{
    start();
    ASSERT_TRUE(waitForActive(QStringLiteral("Liberação de Preço"))) << activeWindowTitle().toStdString();
    // Insert opens a new release; the representative, the client (which brings its table and
    // condition), the product and the price, each field left by Tab; Ctrl+S saves and closes.
    x->key("Insert");
    ASSERT_TRUE(waitForActive(QStringLiteral("Detalhes da Liberação de Preço"))) << activeWindowTitle().toStdString();
    x->type("2001");
    x->key("Tab");
    x->type("1001");
    x->keys({"Tab", "Tab", "Tab", "Tab"}); // the network's box, the table, the condition
    x->type("100");
    x->keys({"Tab", "Tab"}); // the date
    x->type("44");
    x->key("Tab");
    x->key("ctrl+s");
    ASSERT_TRUE(said(QStringLiteral("host: the release was saved"))) << out.toStdString();
    // The list is open still: the line came with the save, not with the window's closing.
    // The window manager gives the list back its activation once the editor is gone, in its
    // own time.
    EXPECT_TRUE(waitForActive(QStringLiteral("Liberação de Preço"))) << activeWindowTitle().toStdString();
    EXPECT_EQ(host.state(), QProcess::Running);
    EXPECT_FALSE(out.contains(QStringLiteral("window closed"))) << out.toStdString();

    ::kill(pid_t(host.processId()), SIGINT);
    ASSERT_TRUE(host.waitForFinished(20000)) << "a Ctrl-C after the save did not end the command";
    out += QString::fromUtf8(host.readAll());
    EXPECT_EQ(host.exitStatus(), QProcess::CrashExit) << out.toStdString();
    EXPECT_EQ(host.exitCode(), SIGINT) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("window closed"))) << out.toStdString();
    // What the line said stays.
    EXPECT_EQ(releasedPrices(db), QStringList{"44"});
}
