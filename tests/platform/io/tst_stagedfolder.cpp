// Files that are one whole, written into the folder given and put there together or not at all:
// the folder itself is never replaced.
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

const std::vector<QByteArray> kFiles = {"a.db", "main.db"};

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

bool isStaging(const QString& name)
{
    return name.startsWith(".staging.") && name.size() == 15;
}

} // namespace

TEST_F(StagedFolderTest, AFolderNotThereIsMadeWithEveryFile)
{
    StagedFolder staged(missing(), kFiles);
    build(staged);
    EXPECT_EQ(entries(dir.path()), (QStringList{"db", "empty"}));
    ASSERT_EQ(entries(missing()).size(), 1);
    EXPECT_TRUE(isStaging(entries(missing()).front())) << "made inside the folder";
    staged.publish();
    EXPECT_EQ(entries(missing()), (QStringList{"a.db", "main.db"}));
    EXPECT_EQ(contents(missing() + "/main.db"), "main");
    EXPECT_EQ(entries(dir.path()), (QStringList{"db", "empty"}));
}

// The folder given is the folder that holds the files: the same inode, owner and rights.
TEST_F(StagedFolderTest, AnEmptyFolderTakesTheFilesAndStaysTheSameFolder)
{
    ASSERT_EQ(::chmod(QFile::encodeName(empty()).constData(), 0750), 0);
    struct stat given;
    ASSERT_EQ(::stat(QFile::encodeName(empty()).constData(), &given), 0);
    StagedFolder staged(empty() + "/", kFiles);
    EXPECT_EQ(QFileInfo(staged.path()).path(), empty()) << "made inside the folder given";
    build(staged);
    staged.publish();
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
    struct stat made;
    ASSERT_EQ(::stat(QFile::encodeName(empty()).constData(), &made), 0);
    EXPECT_EQ(made.st_ino, given.st_ino);
    EXPECT_EQ(made.st_mode & 07777, 0750u);
    EXPECT_EQ(made.st_uid, given.st_uid);
    EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
}

TEST_F(StagedFolderTest, DroppedUnpublishedItLeavesTheTargetAsItWas)
{
    for (const QString& target : {missing(), empty()}) {
        SCOPED_TRACE(target.toStdString());
        {
            StagedFolder staged(target, kFiles);
            build(staged);
        }
        EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
        EXPECT_EQ(entries(empty()), QStringList{});
    }
}

// What took a name meanwhile is another's: never replaced, and none of the files stays.
TEST_F(StagedFolderTest, ANameTakenMeanwhileIsNeverReplaced)
{
    for (const char* taken : {"a.db", "main.db"}) {
        SCOPED_TRACE(taken);
        {
            StagedFolder staged(empty(), kFiles);
            build(staged);
            write(empty() + "/" + taken, "another's");
            EXPECT_THROW(staged.publish(), SaveError);
        }
        EXPECT_EQ(entries(empty()), QStringList{QString::fromLatin1(taken)});
        EXPECT_EQ(contents(empty() + "/" + taken), "another's");
        QFile::remove(empty() + "/" + taken);
    }
}

TEST_F(StagedFolderTest, ATargetThatIsNoFolderIsRefused)
{
    write(path("file"), "x");
    try {
        StagedFolder staged(path("file"), kFiles);
        ADD_FAILURE() << "taken";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.file(), path("file"));
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(EEXIST)));
    }
    EXPECT_THROW((StagedFolder{path("nosuch/db"), kFiles}), SaveError);
    EXPECT_EQ(entries(dir.path()), (QStringList{"empty", "file"}));
}

// What a kill left (staging folders, and beside one the files moved in already, never the last)
// is taken over; anything else is a stranger, named by strangerIn and refused.
TEST_F(StagedFolderTest, WhatAKillLeftIsTakenOverAndNothingElse)
{
    ASSERT_TRUE(QDir().mkpath(empty() + "/.staging.aB3xY9"));
    write(empty() + "/.staging.aB3xY9/main.db", "half");
    write(empty() + "/a.db", "moved");
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), QString());
    {
        StagedFolder staged(empty(), kFiles);
        build(staged);
        staged.publish();
    }
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
    EXPECT_EQ(contents(empty() + "/a.db"), "a");

    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), "a.db") << "no staging folder beside it";
    EXPECT_THROW((StagedFolder{empty(), kFiles}), SaveError);
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
}

// A staging folder another StagedFolder works in is none of a kill's: it is left, and the
// second one refused.
TEST_F(StagedFolderTest, AStagingFolderInUseIsNotTakenOver)
{
    StagedFolder first(empty(), kFiles);
    build(first);
    EXPECT_THROW((StagedFolder{empty(), kFiles}), SaveError);
    EXPECT_TRUE(QFileInfo::exists(first.path() + "/main.db"));
    first.publish();
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
}

// A signal while the files are made removes the staging folder with them, and a folder made
// for them.
TEST_F(StagedFolderTest, ASignalWhileTheFilesAreMadeRemovesThem)
{
    for (const QString& target : {missing(), empty()}) {
        SCOPED_TRACE(target.toStdString());
        const int status = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            StagedFolder staged(target, kFiles);
            build(staged);
            signalTheProcessAndWait(SIGTERM);
        });
        EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
        EXPECT_EQ(entries(dir.path()), (QStringList{"empty"}));
        EXPECT_EQ(entries(empty()), QStringList{});
    }
}
