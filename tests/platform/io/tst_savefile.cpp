#include "platform/io/SaveFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace tarok::io;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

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
