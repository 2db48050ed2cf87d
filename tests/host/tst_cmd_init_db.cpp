// init-db makes the whole database or leaves DIR as it was: a full disk (a small tmpfs, where
// the machine lets the test mount one), a file-size limit or a signal (a SIGTERM sent to the
// process as it creates a file, played by a preloaded fixture) leaves no part of one.
#include "HostRun.h"
#include "tests/support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString hostProgram = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");

// The main file and one a schema.
const QStringList kDatabaseFiles = {"TAROK.db",     "TAROK_FIN.db", "TAROK_FIS.db", "TAROK_FRO.db", "TAROK_MAT.db",
                                    "TAROK_PCP.db", "TAROK_RH.db",  "TAROK_VEN.db", "tarok.db"};

QStringList files(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct Ended {
    bool bySignal;
    int code;
    QString out;
};

struct How {
    const char* signalVariable = nullptr; // for the preloaded fixture
    QString signalAt;
    std::function<void()> inChild = {};
};

Ended initDb(const QString& dir, const How& how = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (how.signalVariable) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SIGNAL_AT_FILE));
        env.insert(QString::fromLatin1(how.signalVariable), how.signalAt);
        // A sanitized host would refuse a library preloaded before its runtime.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (how.inChild)
        p.setChildProcessModifier(how.inChild);
    p.start(hostProgram, {"init-db", dir});
    EXPECT_TRUE(p.waitForFinished(60000)) << dir.toStdString();
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(),
            QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

// DIR not there (made by init-db) and DIR an empty folder (kept, the database moved into it).
struct Target {
    QString dir;
    bool existed;
};

class InitDb : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }

    // The folder BASE holds nothing new, and DIR is as it was: not there, or empty.
    void expectAsItWas(const QString& base, const Target& t, const QStringList& baseBefore)
    {
        EXPECT_EQ(files(base), baseBefore);
        if (t.existed) {
            EXPECT_TRUE(QFileInfo(t.dir).isDir());
            EXPECT_EQ(files(t.dir), QStringList{});
        } else {
            EXPECT_FALSE(QFileInfo::exists(t.dir));
        }
    }
};

TEST_F(InitDb, TheDatabaseIsPutInPlaceWholeAndTheFolderGivenIsKept)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const ino_t kept = inodeOf(path("empty"));
    for (const Target& t : {Target{path("new"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir);
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 0) << e.out.toStdString();
        EXPECT_EQ(e.out, "created the stand-in TAROK database in " + t.dir + "\n");
        EXPECT_EQ(files(t.dir), kDatabaseFiles);
        EXPECT_EQ(runHost({"sync", "--db", t.dir}).exitCode, 0);
    }
    EXPECT_EQ(inodeOf(path("empty")), kept) << "the folder given was replaced";
    EXPECT_EQ(files(tmp.path()), (QStringList{"empty", "new"}));
}

// The disk fills up while the database is written: DIR is named, with the reason, status 1.
TEST_F(InitDb, AFullDiskLeavesTheFolderAsItWas)
{
    const QString full = path("full");
    ASSERT_TRUE(QDir().mkpath(full));
    const QByteArray point = QFile::encodeName(full);
    // A few pages: less than the database's files take.
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=128k") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(point.constData()); });
    for (const Target& t : {Target{full + "/db", false}, Target{full, true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir);
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 1) << e.out.toStdString();
        EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + t.dir + " (database or disk is full)\n");
        expectAsItWas(full, t, {});
    }
}

// A write beyond the file-size limit fails as a full disk does, never ends the command without a
// word.
TEST_F(InitDb, AFileSizeLimitLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    // Less than the largest schema file takes.
    const auto limit = [] {
        const struct rlimit r = {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {nullptr, {}, limit});
        ASSERT_FALSE(e.bySignal) << "ended by signal " << e.code;
        EXPECT_EQ(e.code, 1) << e.out.toStdString();
        EXPECT_TRUE(e.out.startsWith("tarok-host init-db: cannot create a database in " + t.dir + " ("))
            << e.out.toStdString();
        EXPECT_TRUE(e.out.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << e.out.toStdString();
        expectAsItWas(tmp.path(), t, before);
    }
}

// A signal while the files are made ends the command as the signal does and leaves no part of
// the database: at the first file, at a schema file, at a journal.
TEST_F(InitDb, ASignalWhileTheDatabaseIsMadeLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    for (const char* created : {"tarok.db", "TAROK_VEN.db", "TAROK_RH.db-journal"})
        for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
            SCOPED_TRACE(std::string(created) + " in " + t.dir.toStdString());
            const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_CREATE", QLatin1String(created)});
            EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
            EXPECT_EQ(e.code, SIGTERM);
            expectAsItWas(tmp.path(), t, before);
        }
}

// A signal as the database is put in place is taken once it is there whole.
TEST_F(InitDb, ASignalAsTheDatabaseIsPutInPlaceIsTakenOnceItIsWhole)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    for (const auto& [t, renamedTo] : {std::pair{Target{path("db"), false}, QString("db")},
                                       std::pair{Target{path("empty"), true}, QString("TAROK_FIN.db")}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_RENAME", renamedTo});
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM);
        EXPECT_EQ(files(t.dir), kDatabaseFiles);
        EXPECT_EQ(runHost({"sync", "--db", t.dir}).exitCode, 0);
    }
    EXPECT_EQ(files(tmp.path()), (QStringList{"db", "empty"}));
}

} // namespace
