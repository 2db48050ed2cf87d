#include "platform/io/HeldFolder.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/SaveFile.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarok::io;
using namespace tarok::io::test;

namespace {

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileId idOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {st.st_dev, st.st_ino};
}

struct HeldFolderTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Standard input open for reading only on FILE while it stands.
struct StandardInputFrom {
    int saved;
    explicit StandardInputFrom(const QString& file)
        : saved(::dup(0))
    {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        ::dup2(fd, 0);
        ::close(fd);
    }
    ~StandardInputFrom()
    {
        ::dup2(saved, 0);
        ::close(saved);
    }
};

} // namespace

// Files saved into a held folder land in that folder, though its name leads elsewhere by then.
TEST_F(HeldFolderTest, FilesLandInTheFolderLookedUpThoughItWasSwapped)
{
    ASSERT_TRUE(QDir().mkdir(path("out")));
    const HeldFolder folder = HeldFolder::open(path("out"));
    ASSERT_TRUE(QDir().rename(path("out"), path("out.first")));
    ASSERT_TRUE(QDir().mkdir(path("other")));
    ASSERT_TRUE(QFile::link(path("other"), path("out")));
    SaveFile(OutputFile(folder, QStringLiteral("a.txt")), "bytes");
    EXPECT_EQ(contents(path("out.first/a.txt")), "bytes");
    EXPECT_TRUE(QDir(path("other")).isEmpty());
    EXPECT_EQ(folder.filePath(QStringLiteral("a.txt")), path("out") + "/a.txt");
}

// A folder made and dropped before it was kept goes again, empty; one kept stays, and one that
// was there is never removed.
TEST_F(HeldFolderTest, AFolderMadeGoesAgainUnlessKept)
{
    { const HeldFolder made = HeldFolder::make(path("dropped")); }
    EXPECT_FALSE(QFileInfo::exists(path("dropped")));
    {
        HeldFolder made = HeldFolder::make(path("kept/"));
        made.keepMade();
    }
    EXPECT_TRUE(QFileInfo(path("kept")).isDir());
    { const HeldFolder there = HeldFolder::make(path("kept")); }
    EXPECT_TRUE(QFileInfo(path("kept")).isDir());
    {
        // What another program put in it meanwhile stays, and so does the folder.
        const HeldFolder made = HeldFolder::make(path("used"));
        write(path("used/theirs"), "theirs");
    }
    EXPECT_EQ(contents(path("used/theirs")), "theirs");
}

TEST_F(HeldFolderTest, RefusesWhatIsNoFolder)
{
    write(path("f"), "a file");
    const struct {
        QString name;
        QString reason;
    } cases[] = {
        {path("f"), path("f") + " is no folder"},
        {path("nosuch"), "no folder " + path("nosuch")},
        {path("nosuch/sub"), "no folder " + path("nosuch")},
    };
    for (const auto& c : cases) {
        try {
            HeldFolder::open(c.name);
            ADD_FAILURE() << "opened " << c.name.toStdString();
        } catch (const SaveError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name.toStdString();
        }
    }
    EXPECT_THROW(HeldFolder::make(path("f")), SaveError);
    EXPECT_THROW(HeldFolder::make(path("nosuch/sub")), SaveError);
    EXPECT_FALSE(QFileInfo::exists(path("nosuch")));
}

// A name in a held folder is taken as it is there: a link is a name taken, never followed; a
// new file refuses it, a replacing one replaces the link and leaves what it led to.
TEST_F(HeldFolderTest, ALinkInAHeldFolderIsANameTakenNeverFollowed)
{
    write(path("input"), "input");
    const HeldFolder folder = HeldFolder::open(dir.path());
    ASSERT_TRUE(QFile::link(path("input"), path("link")));
    SaveOptions fresh;
    fresh.existing = ExistingFile::Refuse;
    try {
        SaveFile(OutputFile(folder, QStringLiteral("link")), "new", fresh);
        ADD_FAILURE() << "written over a link";
    } catch (const SaveError& e) {
        EXPECT_TRUE(e.alreadyExists()) << e.what();
    }
    SaveFile(OutputFile(folder, QStringLiteral("link")), "replaced");
    EXPECT_FALSE(isLink(path("link")));
    // The new file takes no mode of the link's.
    EXPECT_FALSE(QFileInfo(path("link")).permissions() & QFileDevice::WriteOther);
    EXPECT_EQ(contents(path("link")), "replaced");
    EXPECT_EQ(contents(path("input")), "input");
    for (const char* notAName : {"", ".", "..", "a/b"})
        EXPECT_THROW({ const OutputFile output(folder, QString::fromLatin1(notAName)); }, SaveError) << notAName;
}

// A decided output is looked at through its folder: a link put at its name since is that link,
// not the file it leads to; two outputs not there yet are one where they share folder and name.
TEST_F(HeldFolderTest, ADecidedOutputIsTheFileItsFolderHoldsNow)
{
    write(path("input"), "input");
    ASSERT_TRUE(QDir().mkdir(path("real")));
    ASSERT_TRUE(QFile::link(path("real"), path("alias")));
    const OutputFile output(path("out"));
    EXPECT_FALSE(output.currentFile().has_value());
    EXPECT_TRUE(output.landsWhere(OutputFile(path("./out"))));
    EXPECT_FALSE(output.landsWhere(OutputFile(path("out2"))));
    EXPECT_TRUE(OutputFile(path("real/c")).landsWhere(OutputFile(path("alias/c"))));
    ASSERT_TRUE(QFile::link(path("input"), path("out")));
    ASSERT_TRUE(output.currentFile().has_value());
    EXPECT_FALSE(*output.currentFile() == idOf(path("input")));
    EXPECT_TRUE(*OutputFile(path("input")).currentFile() == idOf(path("input")));
}

// An input named by a descriptor is the file it is open on, open for reading only or not.
TEST_F(HeldFolderTest, AnInputNamedByADescriptorIsTheFileItReads)
{
    write(path("input"), "input");
    const StandardInputFrom input(path("input"));
    for (const char* name : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
        const std::optional<FileId> file = fileReadBy(QString::fromLatin1(name));
        ASSERT_TRUE(file.has_value()) << name;
        EXPECT_TRUE(*file == idOf(path("input"))) << name;
    }
    EXPECT_FALSE(fileReadBy(path("nosuch")).has_value());
    EXPECT_FALSE(fileReadBy(QString()).has_value());
}
