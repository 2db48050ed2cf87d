// Files made aside and put in place together or not at all.
#include "platform/io/StagedFolder.h"
#include "platform/io/StagingFiles.h"
#include "ChildProcess.h"
#include "tests/support/QtPrinters.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace tarok::io;
using namespace tarok::io::test;

namespace {

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct StagedFolderTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A target not there, and an empty folder.
    QString missing() const { return path("db"); }
    QString empty() const { return path("empty"); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(empty())); }
    void build(const StagedFolder& staged)
    {
        write(staged.path() + "/a.db", "a");
        write(staged.path() + "/main.db", "main");
    }
};

} // namespace

TEST_F(StagedFolderTest, AFolderNotThereIsMadeWithEveryFileAtOnce)
{
    StagedFolder staged(missing());
    EXPECT_FALSE(staged.targetExisted());
    build(staged);
    EXPECT_FALSE(QFileInfo::exists(missing()));
    staged.publish("main.db");
    EXPECT_EQ(entries(missing()), (QStringList{"a.db", "main.db"}));
    EXPECT_EQ(contents(missing() + "/main.db"), "main");
    EXPECT_EQ(entries(dir.path()), (QStringList{"db", "empty"}));
}

// An empty folder is exchanged in one step for the full one made beside it, which takes its
// owner and rights; the empty one goes. Until then the folder given is as it was.
TEST_F(StagedFolderTest, AnEmptyFolderIsExchangedForTheFullOneWithItsOwnerAndRights)
{
    ASSERT_EQ(::chmod(QFile::encodeName(empty()).constData(), 0750), 0);
    struct stat given;
    ASSERT_EQ(::stat(QFile::encodeName(empty()).constData(), &given), 0);
    StagedFolder staged(empty() + "/");
    EXPECT_TRUE(staged.targetExisted());
    EXPECT_EQ(QFileInfo(staged.path()).path(), dir.path()) << "made beside the folder given";
    build(staged);
    EXPECT_EQ(entries(empty()), QStringList{});
    EXPECT_EQ(inodeOf(empty()), given.st_ino);
    staged.publish("main.db");
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
    struct stat made;
    ASSERT_EQ(::stat(QFile::encodeName(empty()).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0750u);
    EXPECT_EQ(made.st_uid, given.st_uid);
    EXPECT_EQ(made.st_gid, given.st_gid);
    EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
}

TEST_F(StagedFolderTest, DroppedUnpublishedItLeavesTheTargetAsItWas)
{
    for (const QString& target : {missing(), empty()}) {
        SCOPED_TRACE(target.toStdString());
        {
            StagedFolder staged(target);
            build(staged);
        }
        EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
        EXPECT_EQ(entries(empty()), QStringList{});
    }
}

// What took a name meanwhile is another's: never replaced, and none of the files stays.
TEST_F(StagedFolderTest, ANameTakenMeanwhileIsNeverReplaced)
{
    {
        StagedFolder staged(empty());
        build(staged);
        write(empty() + "/main.db", "another's");
        EXPECT_THROW(staged.publish("main.db"), SaveError);
    }
    EXPECT_EQ(entries(empty()), QStringList{"main.db"});
    EXPECT_EQ(contents(empty() + "/main.db"), "another's");
    {
        StagedFolder staged(missing());
        build(staged);
        ASSERT_TRUE(QDir().mkpath(missing()));
        write(missing() + "/x", "another's");
        EXPECT_THROW(staged.publish(), SaveError);
    }
    EXPECT_EQ(entries(missing()), QStringList{"x"});
    EXPECT_EQ(entries(dir.path()), (QStringList{"db", "empty"}));
}

TEST_F(StagedFolderTest, ATargetThatIsNoFolderIsRefused)
{
    write(path("file"), "x");
    try {
        StagedFolder staged(path("file"));
        ADD_FAILURE() << "taken";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.file(), path("file"));
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(EEXIST)));
    }
    EXPECT_THROW(StagedFolder{path("nosuch/db")}, SaveError);
    EXPECT_EQ(entries(dir.path()), (QStringList{"empty", "file"}));
}

// A signal while the files are made removes the folder made aside with them.
TEST_F(StagedFolderTest, ASignalWhileTheFilesAreMadeRemovesThem)
{
    for (const QString& target : {missing(), empty()}) {
        SCOPED_TRACE(target.toStdString());
        const int status = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            StagedFolder staged(target);
            build(staged);
            signalTheProcessAndWait(SIGTERM);
        });
        EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
        EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
        EXPECT_EQ(entries(empty()), QStringList{});
    }
}
