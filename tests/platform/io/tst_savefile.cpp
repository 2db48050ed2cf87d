#include "platform/io/SaveFile.h"
#include "platform/io/OwnDescriptors.h"
#include "platform/io/StagingFiles.h"
#include "tests/support/FifoWait.h"
#include "ChildProcess.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarok::io;
using namespace tarok::io::test;

namespace {

struct SaveFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Nothing but the files named: no temporary file left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    void TearDown() override { InjectSaveFault(std::nullopt); }
};

} // namespace

TEST_F(SaveFileTest, WritesANewFileAndReplacesAnOldOne)
{
    SaveFile(path("a.txt"), "first");
    EXPECT_EQ(contents(path("a.txt")), "first");
    SaveFile(path("a.txt"), "second, longer");
    EXPECT_EQ(contents(path("a.txt")), "second, longer");
    EXPECT_EQ(files(), QStringList{"a.txt"});
}

TEST_F(SaveFileTest, EveryFailingStepLeavesTheOldFileAndNoTemporary)
{
    const struct {
        SaveStep step;
        int error;
    } cases[] = {
        {SaveStep::Create, EACCES}, {SaveStep::Write, ENOSPC}, {SaveStep::Sync, EIO},
        {SaveStep::Close, ENOSPC}, {SaveStep::Rename, EXDEV},
    };
    write(path("old.txt"), "kept as it was");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        InjectSaveFault(c.step, c.error);
        try {
            SaveFile(path("old.txt"), "new bytes");
            ADD_FAILURE() << "a failed save was reported as done";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.file(), path("old.txt"));
            EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(c.error)));
            EXPECT_FALSE(e.alreadyExists());
        }
        EXPECT_EQ(contents(path("old.txt")), "kept as it was");
        EXPECT_EQ(files(), QStringList{"old.txt"});
    }
}

TEST_F(SaveFileTest, RefusingAnExistingNameKeepsItsFile)
{
    write(path("taken.png"), "someone else's");
    try {
        SaveFile(path("taken.png"), "mine", {ExistingFile::Refuse, {}});
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const SaveError& e) {
        EXPECT_TRUE(e.alreadyExists());
    }
    EXPECT_EQ(contents(path("taken.png")), "someone else's");
    SaveFile(path("free.png"), "mine", {ExistingFile::Refuse, {}});
    EXPECT_EQ(contents(path("free.png")), "mine");
    EXPECT_EQ(files(), (QStringList{"free.png", "taken.png"}));
}

TEST_F(SaveFileTest, PermissionsAsAskedOrKeptFromTheReplacedFile)
{
    SaveFile(path("own.pdf"), "x", {ExistingFile::Replace, QFileDevice::ReadOwner | QFileDevice::WriteOwner});
    EXPECT_EQ(QFile::permissions(path("own.pdf")) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SaveFile(path("own.pdf"), "y");
    EXPECT_EQ(QFile::permissions(path("own.pdf")) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

// The writers of a replaced file: root, who may give a file any group, and a user (nobody)
// who may give it a group it is in, with the file's group among its own or without.
enum class Writer { Root, InTheGroup, NotInTheGroup };
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kTheFilesGroup = 4242; // by number: a group no one else is in

// What the staged file gave its group as it was given the replaced file's group, else -1: every
// fchown of the process passes here on its way to the system's.
std::atomic<int> g_groupRightsWhenGiven{-1};

} // namespace

extern "C" int fchown(int fd, uid_t owner, gid_t group)
{
    struct stat st;
    if (::fstat(fd, &st) == 0)
        g_groupRightsWhenGiven = int(st.st_mode & S_IRWXG);
    using Call = int (*)(int, uid_t, gid_t);
    static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fchown"));
    return system(fd, owner, group);
}

namespace {

// In a child: false where the child cannot become the writer.
bool become(Writer writer)
{
    if (writer == Writer::Root)
        return true;
    const gid_t groups[] = {kTheFilesGroup};
    return ::setgroups(writer == Writer::InTheGroup ? 1 : 0, groups) == 0 && ::setgid(kNogroup) == 0
        && ::setuid(kNobody) == 0;
}

} // namespace

// A replaced file keeps its group where the writer may give it (root, a user in the group) or
// the folder gives it (set-group-ID), with its permissions, root's set-ID bits too (another
// user's go as it writes, as they do wherever it writes a file); elsewhere the file is of the
// writer's group and that group gains nothing: the group's permissions and a set-group-ID go,
// the rest stays. Saved by name and into a held folder alike.
TEST_F(SaveFileTest, AReplacedFileKeepsItsGroupWhereTheWriterMayGiveIt)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to give files a group and to save as another user";
    const struct {
        Writer writer;
        mode_t before;
        mode_t after;
        gid_t group;
        bool folderGivesTheGroup = false; // set-group-ID, of the file's group
    } cases[] = {
        {Writer::Root, 0664, 0664, kTheFilesGroup},          {Writer::InTheGroup, 0664, 0664, kTheFilesGroup},
        {Writer::NotInTheGroup, 0664, 0604, kNogroup},       {Writer::Root, 04750, 04750, kTheFilesGroup},
        {Writer::Root, 02770, 02770, kTheFilesGroup},        {Writer::NotInTheGroup, 02770, 0700, kNogroup},
        {Writer::NotInTheGroup, 0664, 0664, kTheFilesGroup, true},
    };
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const bool heldFolder : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "writer " << int(c.writer) << ", mode " << std::oct << c.before
                                            << (c.folderGivesTheGroup ? ", the folder's group by set-group-ID" : "")
                                            << (heldFolder ? ", in a held folder" : ", by name"));
            const QString file = path("replaced.txt");
            const QByteArray encoded = QFile::encodeName(file);
            ASSERT_EQ(::chown(folder.constData(), kNobody, c.folderGivesTheGroup ? kTheFilesGroup : kNogroup), 0);
            ASSERT_EQ(::chmod(folder.constData(), c.folderGivesTheGroup ? 02700 : 0700), 0);
            write(file, "the old file");
            ASSERT_EQ(::chown(encoded.constData(), kNobody, kTheFilesGroup), 0);
            ASSERT_EQ(::chmod(encoded.constData(), c.before), 0);
            const int status = statusOfChild([&] {
                if (!become(c.writer))
                    ::_exit(125);
                try {
                    if (heldFolder)
                        SaveFile(OutputFile(HeldFolder::open(dir.path()), QStringLiteral("replaced.txt")), "the new file");
                    else
                        SaveFile(file, "the new file");
                } catch (const SaveError&) {
                    ::_exit(1);
                }
                // Until then its group was the writer's: one of that group who opened it then
                // would read it for as long as it held it open.
                if (g_groupRightsWhenGiven > 0)
                    ::_exit(2);
            });
            ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the staged file gave its group rights before it had its group";
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            EXPECT_EQ(contents(file), "the new file");
            struct stat st;
            ASSERT_EQ(::stat(encoded.constData(), &st), 0);
            EXPECT_EQ(st.st_gid, c.group);
            EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << (st.st_mode & 07777);
            EXPECT_EQ(files(), QStringList{"replaced.txt"});
        }
    }
}

// A file system may take a change of group without making it (a FUSE share that ignores it,
// played by bindfs --chgrp-ignore): the group is the one the file shows, and that one gets
// nothing of what the replaced file gave its own.
TEST_F(SaveFileTest, AGroupChangeTheFileSystemIgnoresGivesTheGroupNothing)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to give files a group and to mount a FUSE share";
    const QString source = path("source");
    const QString point = path("share");
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().mkpath(point));
    QProcess bindfs;
    bindfs.start("bindfs", {"--chgrp-ignore", source, point});
    if (!bindfs.waitForStarted(10000))
        GTEST_SKIP() << "no bindfs here";
    bindfs.waitForFinished(30000);
    if (bindfs.exitStatus() != QProcess::NormalExit || bindfs.exitCode() != 0)
        GTEST_SKIP() << "no FUSE share here: " << bindfs.readAllStandardError().trimmed().toStdString();
    const auto unmount = qScopeGuard([&] {
        if (QProcess::execute("fusermount", {"-u", point}) != 0)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    });
    const QByteArray old = QFile::encodeName(source + "/replaced.txt");
    write(source + "/replaced.txt", "the old file");
    ASSERT_EQ(::chown(old.constData(), 0, kTheFilesGroup), 0);
    ASSERT_EQ(::chmod(old.constData(), 0664), 0);
    SaveFile(point + "/replaced.txt", "the new file");
    EXPECT_EQ(contents(source + "/replaced.txt"), "the new file");
    struct stat st;
    ASSERT_EQ(::stat(old.constData(), &st), 0);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0604u) << std::oct << (st.st_mode & 07777);
}

// Unasked, a new file gets what the umask leaves of 0666, as any program's new file does, and
// a change of the umask counts from the next save on.
TEST_F(SaveFileTest, ANewFileGets0666LessTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const mode_t before = ::umask(mask);
        const auto restore = qScopeGuard([&] { ::umask(before); });
        const QString file = path("new") + QStringLiteral("-%1.txt").arg(mask, 3, 8, QLatin1Char('0'));
        SaveFile(file, "x");
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

// A real full disk: a tiny tmpfs, where the machine lets the test mount one.
TEST_F(SaveFileTest, AFullDiskIsAnErrorAndTheOldFileStays)
{
    const QString mountPoint = path("small");
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(mountPoint).constData()); });
    const QString file = mountPoint + QStringLiteral("/remessa.rem");
    write(file, "the old remittance");
    try {
        SaveFile(file, QByteArray(200 * 1024, 'x'));
        ADD_FAILURE() << "a full disk was reported as a save";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    EXPECT_EQ(contents(file), "the old remittance");
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), QStringList{"remessa.rem"});
}

TEST_F(SaveFileTest, AStagedFileAppearsOnlyWhenPublished)
{
    write(path("o.txt"), "old");
    {
        StagedFile staged(path("o.txt"), "dropped");
        EXPECT_FALSE(staged.isInPlace());
        EXPECT_EQ(contents(path("o.txt")), "old");
    }
    EXPECT_EQ(contents(path("o.txt")), "old");
    EXPECT_EQ(files(), QStringList{"o.txt"});

    StagedFile staged(path("o.txt"), "published");
    EXPECT_EQ(files().size(), 2); // the old file and the staged one beside it
    staged.publish();
    EXPECT_EQ(contents(path("o.txt")), "published");
    EXPECT_EQ(files(), QStringList{"o.txt"});
}

// A device stays a device: written where it is, and a write it refuses is an error.
TEST_F(SaveFileTest, ADeviceIsWrittenInPlaceAndAFolderRefused)
{
    SaveFile(QStringLiteral("/dev/null"), "bytes");
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
    try {
        SaveFile(QStringLiteral("/dev/full"), "bytes");
        ADD_FAILURE() << "a full device took the bytes";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.file(), QStringLiteral("/dev/full"));
        EXPECT_EQ(e.reason(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    StagedFile staged(QStringLiteral("/dev/full"), "bytes");
    EXPECT_TRUE(staged.isInPlace());
    EXPECT_THROW(staged.publish(), SaveError);

    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_THROW(SaveFile(path("sub"), "x"), SaveError);
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
}

namespace {

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

// A name is saved to the file the system reaches by it, as a shell's ">" writes it: through
// a link (which stays a link), from the folder a link's ".." really leads to, and never where
// the text would fold to when a folder of it is missing.
TEST_F(SaveFileTest, SavesTheFileTheNameReaches)
{
    ASSERT_TRUE(QDir().mkpath(path("deep/sub")));
    ASSERT_TRUE(QDir().mkpath(path("real")));
    ASSERT_TRUE(QFile::link(QStringLiteral("deep/sub"), path("L")));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/t.txt"), path("link.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/new.txt"), path("dangling.txt")));
    const struct {
        const char* name;
        const char* written; // empty: refused with `reason`
        QString reason;
    } cases[] = {
        {"L/../in.json", "deep/in.json", {}},
        {"link.txt", "real/t.txt", {}},
        {"dangling.txt", "real/new.txt", {}},
        {"nosuch/../in.json", "", "no folder " + path("nosuch")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("in.json"), "the input");
        write(path("real/t.txt"), "old");
        try {
            SaveFile(path(c.name), "saved");
            EXPECT_EQ(contents(path(c.written)), "saved");
            EXPECT_TRUE(c.reason.isEmpty()) << "not refused";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.reason(), c.reason);
        }
        EXPECT_EQ(contents(path("in.json")), "the input");
        EXPECT_TRUE(isLink(path("link.txt")));
        EXPECT_TRUE(isLink(path("dangling.txt")) || QByteArray(c.name) == "dangling.txt");
        EXPECT_EQ(QDir(path("real")).entryList(QDir::Files, QDir::Name).filter(QStringLiteral(".txt.")), QStringList{})
            << "a staging file was left";
    }
    EXPECT_TRUE(isLink(path("dangling.txt")));
    // A name taken by a link is taken, even where the link leads nowhere.
    EXPECT_THROW(SaveFile(path("dangling.txt"), "x", {ExistingFile::Refuse, {}}), SaveError);
}

// A file this process holds open for writing (its standard output sent to a file) is written
// through that descriptor, after what was written to it before and before what follows.
TEST_F(SaveFileTest, TheProcesssOwnOpenFileIsWrittenThroughItsDescriptor)
{
    const int fd = ::open(QFile::encodeName(path("out.txt")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    NoteOwnDescriptors(); // as a process started with it open
    const auto closeIt = qScopeGuard([&] {
        ::close(fd);
        NoteOwnDescriptors();
    });
    ASSERT_EQ(::write(fd, "before\n", 7), 7);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/fd/%1").arg(fd), path("stdout")));
    SaveFile(path("stdout"), "saved\n");
    ASSERT_EQ(::write(fd, "after\n", 6), 6);
    EXPECT_EQ(contents(path("out.txt")), "before\nsaved\nafter\n");
    EXPECT_TRUE(isLink(path("stdout")));
}

// Opened for writing, a FIFO without a reader would wait for one for ever: it is refused at
// once, and one with a reader is written in place. The wait is bounded.
TEST_F(SaveFileTest, AFifoWithoutAReaderIsRefusedAtOnce)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const bool refused = tarok::test::returnsWithoutWaitingOn(fifo, O_RDONLY, [&] {
        try {
            SaveFile(fifo, "bytes");
            ADD_FAILURE() << "written to a FIFO nobody reads";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.reason(), QStringLiteral("a FIFO with no reader"));
        }
        EXPECT_THROW(OutputFile{fifo}, SaveError);
    });
    EXPECT_TRUE(refused) << "the save waited for a reader";

    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto closeIt = qScopeGuard([&] { ::close(reader); });
    EXPECT_NO_THROW(OutputFile{fifo});
    SaveFile(fifo, "bytes");
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    EXPECT_STREQ(got, "bytes");
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// A signal that ends the process during a save removes the staging file and ends it as the
// signal would; the file it was to replace stays as it was. The child's wait is bounded.
TEST_F(SaveFileTest, ASignalDuringASaveLeavesNoStagingFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        write(path("target.txt"), "as it was");
        const int status = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            StagedFile staged(path("target.txt"), "half done");
            // The thread that takes it ends the child.
            signalTheProcessAndWait(signal);
        });
        EXPECT_TRUE(endedBy(status, signal)) << "status " << status;
        EXPECT_EQ(contents(path("target.txt")), "as it was");
        EXPECT_EQ(files(), QStringList{"target.txt"});
    }
}

// A name as long as the file system takes (255 bytes) is saved, its staging name kept within
// that limit too; a name cut there loses no part of a UTF-8 character.
TEST_F(SaveFileTest, ANameTheSystemTakesIsSaved)
{
    const QByteArray names[] = {QByteArray(249, 'a'), QByteArray(255, 'b'), QByteArray(127, 'c') + QByteArray(64, '\xc3').replace("\xc3", "\xc3\xa7")};
    for (const QByteArray& name : names) {
        const QString file = dir.filePath(QFile::decodeName(name));
        SCOPED_TRACE(name.size());
        write(file, "old");
        {
            StagedFile staged(file, "new");
            const QStringList beside = files();
            ASSERT_EQ(beside.size(), 2);
            for (const QString& f : beside)
                EXPECT_LE(QFile::encodeName(f).size(), 255);
            staged.publish();
        }
        EXPECT_EQ(contents(file), "new");
        EXPECT_EQ(files(), QStringList{QFile::decodeName(name)});
        QFile::remove(file);
    }
}

namespace {

// SIGPIPE ignored, as the host ignores it: a write without a reader fails with EPIPE.
struct BrokenPipesIgnored {
    BrokenPipesIgnored() { previous = std::signal(SIGPIPE, SIG_IGN); }
    ~BrokenPipesIgnored() { std::signal(SIGPIPE, previous); }
    void (*previous)(int);
};

QString reasonOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const SaveError& e) {
        return e.reason();
    }
    return QStringLiteral("<saved>");
}

} // namespace

// A reader that goes away is a failed write, whether it left before the save or during it.
TEST_F(SaveFileTest, AReaderThatGoesAwayIsAFailedWrite)
{
    const BrokenPipesIgnored ignored;
    const QString brokenPipe = QString::fromLocal8Bit(std::strerror(EPIPE));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    NoteOwnDescriptors();
    const auto closeIt = qScopeGuard([&] {
        ::close(ends[1]);
        NoteOwnDescriptors();
    });
    EXPECT_EQ(reasonOf([&] { SaveFile(QStringLiteral("/dev/fd/%1").arg(ends[1]), "bytes"); }), brokenPipe);

    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StagedFile staged(fifo, "bytes"); // decided while the reader is there
    ::close(reader);
    EXPECT_EQ(reasonOf([&] { staged.publish(); }), brokenPipe);
}

// ENXIO means "no reader" only for a FIFO: a socket is named as the system names its refusal.
TEST_F(SaveFileTest, ASocketIsRefusedWithTheSystemsReason)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const auto closeIt = qScopeGuard([&] { ::close(fd); });
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path("s.sock"));
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(reasonOf([&] { SaveFile(path("s.sock"), "bytes"); }), QString::fromLocal8Bit(std::strerror(ENXIO)));
}

// The new files of a group go with it unless it is kept, and with a signal that ends the
// process before it is kept; a file that took one's name since is left alone.
TEST_F(SaveFileTest, NewFilesOfAGroupStayOnlyOnceKept)
{
    const SaveOptions fresh{ExistingFile::Refuse, {}};
    {
        NewFilesUntilKept group;
        SaveFile(path("dropped.pdf"), "x", fresh);
        SaveFile(path("replaced.pdf"), "x", fresh);
        SaveFile(path("old.txt"), "an old file replaced is no new file");
        write(path("other"), "another's"); // made while the group's file still holds its inode
        ASSERT_EQ(::rename(QFile::encodeName(path("other")).constData(), QFile::encodeName(path("replaced.pdf")).constData()), 0);
    }
    EXPECT_EQ(files(), (QStringList{"old.txt", "replaced.pdf"}));
    EXPECT_EQ(contents(path("replaced.pdf")), "another's");
    {
        NewFilesUntilKept group;
        SaveFile(path("kept.pdf"), "x", fresh);
        group.keep();
    }
    EXPECT_EQ(files(), (QStringList{"kept.pdf", "old.txt", "replaced.pdf"}));

    const int status = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        NewFilesUntilKept group;
        SaveFile(path("a.pdf"), "x", fresh);
        SaveFile(path("a.png"), "x", fresh);
        signalTheProcessAndWait(SIGTERM);
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(files(), (QStringList{"kept.pdf", "old.txt", "replaced.pdf"}));
}

namespace {

// A folder holding a SQLite database, as the stand-in's folder holds its files.
void makeDatabase(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "made");
        db.setDatabaseName(folder + "/TAROK_VEN.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE PEDIDO (NUMERO INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(q.exec("INSERT INTO PEDIDO VALUES (7001)"));
    }
    QSqlDatabase::removeDatabase("made");
}

// The database reads as a sound one, with its row.
void expectSoundDatabase(const QString& folder)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sound");
        db.setDatabaseName(folder + "/TAROK_VEN.db");
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("PRAGMA quick_check") && q.next() && q.value(0).toString() == "ok")
            << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec("SELECT NUMERO FROM PEDIDO") && q.next() && q.value(0).toInt() == 7001)
            << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("sound");
}

} // namespace

// The folder an output was decided in is the folder it lands in: `out` moved aside and replaced
// by a link to the database's folder after the check, before the staging file is made or
// before it is renamed, leaves the database as it was and the file in the folder checked.
TEST_F(SaveFileTest, AFolderSwappedAfterTheCheckKeepsTheFileWhereItWasDecided)
{
    enum class Swap { BeforeStaging, BeforeRename };
    for (const Swap swap : {Swap::BeforeStaging, Swap::BeforeRename}) {
        SCOPED_TRACE(swap == Swap::BeforeStaging ? "swapped before staging" : "swapped before the rename");
        QTemporaryDir tmp;
        const QString db = tmp.filePath("db"), out = tmp.filePath("out"), aside = tmp.filePath("out.old");
        makeDatabase(db);
        const QByteArray database = contents(db + "/TAROK_VEN.db");
        ASSERT_TRUE(QDir().mkpath(out));
        const auto swapOut = [&] {
            ASSERT_TRUE(QDir().rename(out, aside));
            ASSERT_TRUE(QFile::link(db, out));
        };
        OutputFile target(out + "/TAROK_VEN.db");
        if (swap == Swap::BeforeStaging)
            swapOut();
        StagedFile staged(std::move(target), "%PDF the preview");
        if (swap == Swap::BeforeRename)
            swapOut();
        staged.publish();
        EXPECT_EQ(contents(aside + "/TAROK_VEN.db"), "%PDF the preview");
        EXPECT_EQ(QDir(aside).entryList(QDir::Files), QStringList{"TAROK_VEN.db"});
        EXPECT_EQ(contents(db + "/TAROK_VEN.db"), database);
        EXPECT_EQ(QDir(db).entryList(QDir::Files), QStringList{"TAROK_VEN.db"});
        expectSoundDatabase(db);
    }
}

// The final name was followed at the check; a link put there since is replaced by the rename,
// never followed into the file it names. A new file's name, taken since, is refused.
TEST_F(SaveFileTest, ALinkPlantedAtTheNameAfterTheCheckIsReplacedNotFollowed)
{
    const QString db = path("db");
    makeDatabase(db);
    const QByteArray database = contents(db + "/TAROK_VEN.db");
    OutputFile target(path("s.png"));
    ASSERT_TRUE(QFile::link(db + "/TAROK_VEN.db", path("s.png")));
    StagedFile(std::move(target), "PNG picture").publish();
    EXPECT_FALSE(QFileInfo(path("s.png")).isSymLink());
    EXPECT_EQ(contents(path("s.png")), "PNG picture");
    EXPECT_EQ(contents(db + "/TAROK_VEN.db"), database);
    expectSoundDatabase(db);

    OutputFile fresh(path("new.png"));
    ASSERT_TRUE(QFile::link(db + "/TAROK_VEN.db", path("new.png")));
    try {
        StagedFile(std::move(fresh), "PNG picture", {ExistingFile::Refuse, std::nullopt}).publish();
        ADD_FAILURE() << "a name taken since was written";
    } catch (const SaveError& e) {
        EXPECT_TRUE(e.alreadyExists()) << e.what();
    }
    EXPECT_TRUE(QFileInfo(path("new.png")).isSymLink());
    EXPECT_EQ(contents(db + "/TAROK_VEN.db"), database);
    EXPECT_EQ(files(), (QStringList{"new.png", "s.png"}));
}
