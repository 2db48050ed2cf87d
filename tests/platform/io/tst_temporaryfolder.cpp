// A folder of the process's own in the temporary folder goes with its files however the process
// ends: dropped, or ended by a signal.
#include "platform/io/SaveFile.h"
#include "platform/io/StagingFiles.h"
#include "platform/io/TemporaryFolder.h"
#include "ChildProcess.h"
#include "TestFiles.h"
#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarok::io;
using namespace tarok::io::test;

namespace {

struct TemporaryFolderTest : ::testing::Test {
    QTemporaryDir temporary;
    void SetUp() override { qputenv("TMPDIR", QFile::encodeName(temporary.path())); }
    void TearDown() override { qunsetenv("TMPDIR"); }
    QStringList entries() const
    {
        return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(TemporaryFolderTest, ItIsTheOwnersOnlyAndGoesWithItsFilesWhenDropped)
{
    {
        const TemporaryFolder folder(QStringLiteral("tarok-host"));
        EXPECT_TRUE(QFileInfo(folder.path()).fileName().startsWith("tarok-host-"));
        EXPECT_EQ(QFileInfo(folder.path()).path(), QDir::tempPath());
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(folder.path()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        SaveFile(folder.filePath(QStringLiteral("textoscliente.ini")), "[TextosCliente]\n");
        EXPECT_EQ(entries().size(), 1);
    }
    EXPECT_EQ(entries(), QStringList{});
}

// Ended by a signal while it holds a file, the process leaves nothing in the temporary folder.
TEST_F(TemporaryFolderTest, ASignalRemovesItWithItsFiles)
{
    const int status = statusOfChild([] {
        RemoveStagingFilesOnSignals();
        const TemporaryFolder folder(QStringLiteral("tarok-host"));
        SaveFile(folder.filePath(QStringLiteral("textoscliente.ini")), "[TextosCliente]\n");
        signalTheProcessAndWait(SIGTERM);
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status;
    EXPECT_EQ(entries(), QStringList{});
}
