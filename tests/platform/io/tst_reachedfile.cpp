#include "platform/io/ReachedFile.h"
#include "platform/io/OwnDescriptors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarok::io;

namespace {

// The file a name reaches is the one the system opens: its folder followed through links
// before any "..", then the links of its last component, each read from its own folder.
TEST(ReachedFile, IsTheFileTheSystemOpens)
{
    QTemporaryDir tmp;
    const QString dir = realFolderPath(tmp.path()); // the test's folder may itself sit behind a link
    ASSERT_FALSE(dir.isEmpty());
    const auto at = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    ASSERT_TRUE(QDir().mkpath(at("deep/sub")));
    ASSERT_TRUE(QDir().mkpath(at("real")));
    for (const char* file : {"in.json", "real/t.txt"}) {
        QFile f(at(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("deep/sub"), at("L")));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/t.txt"), at("link.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../link.txt"), at("real/again.txt"))); // read from real/
    ASSERT_TRUE(QFile::link(QStringLiteral("real/new.txt"), at("dangling.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop2"), at("loop1")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop1"), at("loop2")));

    const struct {
        QString name;
        QString path; // empty: refused with `reason`
        bool exists;
        QString reason;
    } cases[] = {
        {at("in.json"), at("in.json"), true, {}},
        {at("deep/sub/../in.json"), at("deep/in.json"), false, {}},
        {at("L/../in.json"), at("deep/in.json"), false, {}},
        {at("./real/./../in.json"), at("in.json"), true, {}},
        {at("link.txt"), at("real/t.txt"), true, {}},
        {at("real/again.txt"), at("real/t.txt"), true, {}},
        {at("dangling.txt"), at("real/new.txt"), false, {}},
        {at("nosuch/../in.json"), {}, false, "no folder " + at("nosuch")},
        {at("in.json/x"), {}, false, at("in.json") + " is no folder"},
        {at("loop1"), {}, false, QString::fromLocal8Bit(std::strerror(ELOOP))},
        {QString(), {}, false, "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            const ReachedFile f = reachedFile(c.name);
            EXPECT_EQ(f.filePath(), c.path);
            EXPECT_EQ(f.exists, c.exists);
            EXPECT_FALSE(f.isInPlace());
            EXPECT_TRUE(c.reason.isEmpty()) << "not refused";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_TRUE(c.path.isEmpty()) << "refused";
        }
    }
}

// A device is taken where it is; a regular file this process holds open for writing since its
// start is found with its descriptor, one it opened since is no file of its own.
TEST(ReachedFile, KnowsDevicesAndTheProcesssOwnOpenFiles)
{
    const ReachedFile null = reachedFile(QStringLiteral("/dev/null"));
    EXPECT_TRUE(null.isInPlace());
    EXPECT_EQ(null.kind(), FileKind::Device);

    QTemporaryDir tmp;
    QFile open(tmp.filePath(QStringLiteral("open.txt")));
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    QFile readOnly(tmp.filePath(QStringLiteral("open.txt")));
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    NoteOwnDescriptors(); // as at the start of a process that inherited these
    QFile later(tmp.filePath(QStringLiteral("later.txt")));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));

    for (const QString& folder :
         {QStringLiteral("/proc/self/fd/"), QStringLiteral("/dev/fd/"), QStringLiteral("/proc/thread-self/fd/")}) {
        const ReachedFile viaProc = reachedFile(folder + QString::number(open.handle()));
        EXPECT_EQ(viaProc.openDescriptor, open.handle());
        EXPECT_TRUE(viaProc.isInPlace());
        EXPECT_EQ(viaProc.filePath(), realFolderPath(tmp.path()) + QStringLiteral("/open.txt"));
        const struct {
            int fd;
            const char* reason;
        } refused[] = {{later.handle(), "no such open file"}, {readOnly.handle(), "not open for writing"}, {987, "no such open file"}};
        for (const auto& r : refused) {
            const QString name = folder + QString::number(r.fd);
            SCOPED_TRACE(name.toStdString());
            try {
                reachedFile(name);
                ADD_FAILURE() << "taken as an open file of the process's own";
            } catch (const SaveError& e) {
                EXPECT_EQ(e.reason(), QLatin1String(r.reason));
            }
        }
    }
    // By its path, the file opened since is a file as any other, not written through its descriptor.
    EXPECT_EQ(reachedFile(later.fileName()).openDescriptor, -1);
    EXPECT_FALSE(reachedFile(later.fileName()).isInPlace());
    open.close();
    EXPECT_EQ(reachedFile(open.fileName()).openDescriptor, -1);
    EXPECT_FALSE(reachedFile(open.fileName()).isInPlace());
    NoteOwnDescriptors();
}

// The folder a name's folder part lacks first, as the system follows the name: the one to make.
TEST(ReachedFile, NamesTheFirstMissingFolder)
{
    QTemporaryDir tmp;
    const QString dir = realFolderPath(tmp.path());
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/there")));
    const struct {
        QString name;
        QString missing;
    } cases[] = {
        {dir + "/there/new", {}},
        {dir + "/there/new/", {}},
        {dir + "/nosuch/../x", dir + "/nosuch"},
        {dir + "/nosuch/sub/db", dir + "/nosuch"},
        {dir + "/there/nosuch/sub/", dir + "/there/nosuch"},
        {QStringLiteral("x"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(missingFolderOf(c.name), c.missing) << c.name.toStdString();
}

// A folder lies inside another when climbing from it by ".." reaches that one, by device and
// inode: through a link or a bind mount of it as well, never by a name that only looks alike.
TEST(ReachedFile, TellsAFolderInsideAnotherByDeviceAndInode)
{
    QTemporaryDir tmp;
    const QString dir = realFolderPath(tmp.path());
    for (const char* folder : {"/db/sub", "/dbx", "/mnt"})
        ASSERT_TRUE(QDir().mkpath(dir + QLatin1String(folder)));
    ASSERT_TRUE(QFile::link(dir + "/db", dir + "/link"));
    struct stat db;
    ASSERT_EQ(::stat(QFile::encodeName(dir + "/db").constData(), &db), 0);
    const auto inside = [&](const QString& folder) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << folder.toStdString();
        const bool is = isInsideFolder(fd, db.st_dev, db.st_ino);
        ::close(fd);
        return is;
    };
    EXPECT_TRUE(inside(dir + "/db"));
    EXPECT_TRUE(inside(dir + "/db/sub"));
    EXPECT_TRUE(inside(dir + "/link/sub"));
    EXPECT_FALSE(inside(dir + "/dbx"));
    EXPECT_FALSE(inside(dir));
    EXPECT_FALSE(inside(QStringLiteral("/")));
    if (::mount(QFile::encodeName(dir + "/db").constData(), QFile::encodeName(dir + "/mnt").constData(), nullptr,
                MS_BIND, nullptr)
        != 0)
        GTEST_SKIP() << "cannot bind-mount a folder here: " << std::strerror(errno);
    EXPECT_TRUE(inside(dir + "/mnt"));
    EXPECT_TRUE(inside(dir + "/mnt/sub"));
    ::umount(QFile::encodeName(dir + "/mnt").constData());
}

} // namespace
