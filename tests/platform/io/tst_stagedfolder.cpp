// Files that are one whole, written into the folder given and put there together or not at all:
// the folder itself is never replaced.
#include "platform/io/StagedFolder.h"
#include "platform/io/StagingFiles.h"
#include "ChildProcess.h"
#include "tests/support/QtPrinters.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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
    // The staging folder a kill before the first move leaves in the empty folder: its name.
    QString leftByAKill()
    {
        const int status = statusOfChild([&] {
            StagedFolder staged(empty(), kFiles);
            build(staged);
            ::_exit(0); // nothing of it runs after
        });
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(entries(empty()).size(), 1);
        return entries(empty()).value(0);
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

// What a kill left (a staging folder with its record and its files) is taken over; a folder of
// the staging folder's name that anyone could make vouches for nothing, and whatever it does not
// vouch for is a stranger, named by strangerIn and refused with nothing removed.
TEST_F(StagedFolderTest, WhatAKillLeftIsTakenOverAndNothingElse)
{
    const QString left = leftByAKill();
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), QString());

    write(empty() + "/a.db", "mine");
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), "a.db") << "not moved by it";
    EXPECT_THROW((StagedFolder{empty(), kFiles}), SaveError);
    EXPECT_EQ(entries(empty()), (QStringList{left, "a.db"}));
    EXPECT_EQ(contents(empty() + "/a.db"), "mine");
    QFile::remove(empty() + "/a.db");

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

    // A folder of the name, made by hand: another user's rights, or holding a folder.
    QFile::remove(empty() + "/main.db");
    ASSERT_TRUE(QDir().mkpath(empty() + "/.staging.aB3xY9/sub"));
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), ".staging.aB3xY9");
    ASSERT_EQ(::chmod(QFile::encodeName(empty() + "/.staging.aB3xY9").constData(), 0700), 0);
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), ".staging.aB3xY9");
    EXPECT_THROW((StagedFolder{empty(), kFiles}), SaveError);
    EXPECT_EQ(entries(empty()), (QStringList{".staging.aB3xY9", "a.db"}));
    EXPECT_EQ(entries(empty() + "/.staging.aB3xY9"), QStringList{"sub"});
}

// The staging folder is its user's alone whatever the umask, and the files get the rights the
// umask gives as they are moved.
TEST_F(StagedFolderTest, TheStagingFolderIsItsUsersAloneWhateverTheUmask)
{
    const mode_t was = ::umask(0);
    const auto restore = qScopeGuard([was] { ::umask(was); });
    StagedFolder staged(empty(), kFiles);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(staged.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    staged.makeFiles({"a.db"});
    write(staged.path() + "/main.db", "main");
    staged.publish();
    ASSERT_EQ(::stat(QFile::encodeName(empty() + "/a.db").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A file the caller did not make where makeFiles made one is never moved.
TEST_F(StagedFolderTest, AFileOtherThanTheOneMadeIsNeverMoved)
{
    {
        StagedFolder staged(empty(), kFiles);
        staged.makeFiles({"a.db"});
        // Made while the first is there, so that it cannot have its inode.
        write(staged.path() + "/another", "another");
        ASSERT_EQ(::rename(QFile::encodeName(staged.path() + "/another").constData(),
                           QFile::encodeName(staged.path() + "/a.db").constData()), 0);
        write(staged.path() + "/main.db", "main");
        try {
            staged.publish();
            ADD_FAILURE() << "moved";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.reason(), "a.db in its staging folder is not its own");
        }
    }
    EXPECT_EQ(entries(empty()), QStringList{});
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

// What a kill left is init-db's only without an ACL: one that lets another user in (an access
// ACL on the staging folder, its rights still 0700) may hold what that user put there. Emptied,
// it vouches for nothing and goes whatever its rights.
TEST_F(StagedFolderTest, AKillsStagingFolderWithAnAclIsAStrangers)
{
    const QString left = leftByAKill();
    ASSERT_FALSE(left.isEmpty());
    const QString staging = empty() + "/" + left;
    QProcess acl;
    acl.start("setfacl", {"-m", "u:nobody:rwx", staging});
    if (!acl.waitForStarted(10000) || !acl.waitForFinished(10000) || acl.exitCode() != 0)
        GTEST_SKIP() << "no ACLs here (setfacl of the acl package)";
    ASSERT_EQ(::chmod(QFile::encodeName(staging).constData(), 0700), 0);
    const QStringList held = entries(staging);
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), left);
    EXPECT_THROW((StagedFolder{empty(), kFiles}), SaveError);
    EXPECT_EQ(entries(empty()), QStringList{left});
    EXPECT_EQ(entries(staging), held);

    for (const QString& name : held)
        ASSERT_TRUE(QFile::remove(staging + "/" + name));
    EXPECT_EQ(StagedFolder::strangerIn(empty(), kFiles), QString());
    {
        StagedFolder staged(empty(), kFiles);
        build(staged);
        staged.publish();
    }
    EXPECT_EQ(entries(empty()), (QStringList{"a.db", "main.db"}));
}

// A staged file with a second link (one made by makeFiles, or one written there) is not the
// process's own: another name reaches it, and it is never moved.
TEST_F(StagedFolderTest, AStagedFileWithASecondLinkIsNeverMoved)
{
    for (const char* linked : {"a.db", "main.db"}) {
        SCOPED_TRACE(linked);
        const QString elsewhere = path("elsewhere");
        {
            StagedFolder staged(empty(), kFiles);
            staged.makeFiles({"a.db"});
            write(staged.path() + "/main.db", "main");
            ASSERT_EQ(::link(QFile::encodeName(staged.path() + "/" + linked).constData(),
                             QFile::encodeName(elsewhere).constData()), 0);
            try {
                staged.publish();
                ADD_FAILURE() << "moved";
            } catch (const SaveError& e) {
                EXPECT_EQ(e.reason(), QString::fromLatin1(linked) + " in its staging folder is not its own");
            }
        }
        EXPECT_EQ(entries(empty()), QStringList{});
        ASSERT_TRUE(QFile::remove(elsewhere));
    }
}

// Once the files are moved, the staging folder goes only where it holds nothing but its record:
// a file or a folder put there, or a file in place of the record, keeps it with what it holds,
// the files go again, and the staging folder is named with what it holds.
TEST_F(StagedFolderTest, AStagingFolderHoldingMoreThanItsRecordIsKeptAndNothingIsPutInPlace)
{
    const struct {
        const char* target;
        QString entry;
        bool folder;
    } cases[] = {{"with-a-file", "notes.txt", false}, {"with-a-folder", "sub", true}, {"with-another-record", "record", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QString target = path(c.target);
        QString staging;
        {
            StagedFolder staged(target, kFiles);
            build(staged);
            staging = QFileInfo(staged.path()).fileName();
            const QString put = staged.path() + "/" + c.entry;
            if (c.folder) {
                ASSERT_TRUE(QDir().mkpath(put));
            } else { // a file of its own, never the one of that name written over
                write(put + ".new", "mine");
                ASSERT_EQ(::rename(QFile::encodeName(put + ".new").constData(), QFile::encodeName(put).constData()), 0);
            }
            try {
                staged.publish();
                ADD_FAILURE() << "published";
            } catch (const SaveError& e) {
                EXPECT_EQ(e.reason(), "it holds " + staging + "/" + c.entry);
            }
        }
        EXPECT_EQ(entries(target), QStringList{staging}) << "the files stayed, or the staging folder went";
        QStringList held = {c.entry, "record"};
        held.removeDuplicates();
        held.sort();
        EXPECT_EQ(entries(target + "/" + staging), held);
    }
}
