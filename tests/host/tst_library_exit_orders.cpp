// A host that ends out of the library's order ends without a crash: an exit() while the
// library is started, the QApplication destroyed before LibExit, a modeless window left to
// the QApplication's end. Each order is run several times, as what it breaks is the heap.
#include "HostRun.h"

namespace {

class LibraryExitOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        db = tmp.filePath(QStringLiteral("db"));
        ASSERT_EQ(runHost({QStringLiteral("init-db"), db}).exitCode, 0);
    }

    // Runs the host eight times in MODE; each run ends normally, with status 0, having printed
    // EXPECTED on its standard output (what Qt or the environment say goes to the error output).
    void endsCleanly(const char* mode, const QString& expected)
    {
        for (int run = 1; run <= 8; ++run) {
            QProcess p;
            p.start(QStringLiteral(END_OUT_OF_ORDER), {QStringLiteral(TAROK_LIBRARY), db, QString::fromLatin1(mode)});
            ASSERT_TRUE(p.waitForFinished(60000)) << mode;
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const std::string err = p.readAllStandardError().toStdString();
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << mode << " run " << run << " ended by a signal:\n"
                                                             << out.toStdString() << err;
            EXPECT_EQ(p.exitCode(), 0) << mode << " run " << run << ":\n" << out.toStdString() << err;
            EXPECT_EQ(out, expected) << mode << " run " << run << ":\n" << err;
            if (HasFailure())
                return;
        }
    }

    QTemporaryDir tmp;
    QString db;
};

TEST_F(LibraryExitOrders, ExitWhileTheLibraryIsStarted)
{
    endsCleanly("exit", QStringLiteral("DBSync: done\nexit\n"));
}

TEST_F(LibraryExitOrders, TheQApplicationDestroyedThenLibExitThenTheSessionClosed)
{
    endsCleanly("application-first",
                QStringLiteral("DBSync: done\n"
                               "QApplication destroyed\n"
                               "LibExit: logic_error: LibExit: the host's QApplication is gone; the host calls "
                               "LibExit before it destroys its QApplication\n"
                               "session closed\n"));
}

TEST_F(LibraryExitOrders, AModelessWindowThenTheQApplicationDestroyedThenUnloaded)
{
    endsCleanly("modeless-dlclose",
                QStringLiteral("DBSync: done\nEx_F_LiberacaoPreco: done\nQApplication destroyed\nunloaded\n"));
}

TEST_F(LibraryExitOrders, AModelessWindowThenTheQApplicationDestroyedThenTheProcessEnds)
{
    endsCleanly("modeless-exit", QStringLiteral("DBSync: done\nEx_F_LiberacaoPreco: done\nQApplication destroyed\n"));
}

} // namespace
