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

struct Ended {
    bool bySignal;
    int code;
    QString out;
};

struct How {
    const char* signalVariable = nullptr; // for the preloaded fixture
    QString signalAt;
    std::function<void()> inChild = {};
    QStringList fixtureSettings = {}; // NAME=VALUE, for the preloaded fixture
};

Ended initDb(const QString& dir, const How& how = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (how.signalVariable || !how.fixtureSettings.isEmpty()) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SIGNAL_AT_FILE));
        if (how.signalVariable)
            env.insert(QString::fromLatin1(how.signalVariable), how.signalAt);
        for (const QString& setting : how.fixtureSettings)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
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

// The folder given is exchanged for the full one in one step: the full one has its owner and
// rights, and nothing is left beside it.
TEST_F(InitDb, TheDatabaseIsPutInPlaceWholeAndTheFolderGivenKeepsItsOwnerAndRights)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("empty")).constData(), 0751), 0);
    struct stat given;
    ASSERT_EQ(::stat(QFile::encodeName(path("empty")).constData(), &given), 0);
    for (const Target& t : {Target{path("new"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir);
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 0) << e.out.toStdString();
        EXPECT_EQ(e.out, "created the stand-in TAROK database in " + t.dir + "\n");
        EXPECT_EQ(files(t.dir), kDatabaseFiles);
        EXPECT_EQ(runHost({"sync", "--db", t.dir}).exitCode, 0);
    }
    struct stat made;
    ASSERT_EQ(::stat(QFile::encodeName(path("empty")).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0751u);
    EXPECT_EQ(made.st_uid, given.st_uid);
    EXPECT_EQ(made.st_gid, given.st_gid);
    EXPECT_EQ(files(tmp.path()), (QStringList{"empty", "new"}));
}

// A folder that holds a hidden file only is not empty: the file would go with it.
TEST_F(InitDb, AFolderHoldingAHiddenFileIsNotEmpty)
{
    ASSERT_TRUE(QDir().mkpath(path("hidden")));
    writeFile(path("hidden/.kept"), "mine");
    const Ended e = initDb(path("hidden"));
    EXPECT_FALSE(e.bySignal);
    EXPECT_EQ(e.code, 2) << e.out.toStdString();
    EXPECT_TRUE(e.out.startsWith("tarok-host init-db: " + path("hidden") + " is not empty\n")) << e.out.toStdString();
    EXPECT_EQ(files(path("hidden")), QStringList{".kept"});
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

// A write beyond the file-size limit fails as a write of any command does, naming the file as it
// was to be in DIR with the system's reason, and never ends the command without a word.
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
        const QString start = "tarok-host init-db: cannot write " + t.dir + "/";
        const QString end = ": " + QString::fromLocal8Bit(std::strerror(EFBIG)) + "\n";
        ASSERT_TRUE(e.out.startsWith(start) && e.out.endsWith(end)) << e.out.toStdString();
        const QString file = e.out.mid(start.size(), e.out.size() - start.size() - end.size());
        EXPECT_TRUE(kDatabaseFiles.contains(file) || kDatabaseFiles.contains(file.chopped(qMin(file.size(), 8))))
            << "no file of the database: " << file.toStdString();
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

// A signal as the database is put in place is taken once it is there whole and said to be.
TEST_F(InitDb, ASignalAsTheDatabaseIsPutInPlaceIsTakenOnceItIsWhole)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_RENAME", QFileInfo(t.dir).fileName()});
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM);
        EXPECT_EQ(e.out, "created the stand-in TAROK database in " + t.dir + "\n");
        EXPECT_EQ(files(t.dir), kDatabaseFiles);
        EXPECT_EQ(runHost({"sync", "--db", t.dir}).exitCode, 0);
    }
    EXPECT_EQ(files(tmp.path()), (QStringList{"db", "empty"}));
}

// A signal sent while the files are made, left pending by a thread that takes signals late,
// ends the command before the database is put in place: DIR is as it was.
TEST_F(InitDb, ASignalPendingBeforeTheDatabaseIsPutInPlaceLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_CREATE", "tarok.db", {}, {"TAROK_SIGNAL_TAKEN_LATE=1"}});
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM);
        EXPECT_EQ(e.out, QString());
        expectAsItWas(tmp.path(), t, before);
    }
}

// A kill cannot be caught: at any moment it leaves DIR as it was or whole. Killed as the files
// are made, and before and after each rename the command makes, until one run makes no more;
// then DIR as it was takes the next init-db, and a whole one is a database. What a kill leaves
// beside DIR is a hidden folder of its name.
TEST_F(InitDb, AKillAtAnyMomentLeavesTheFolderAsItWasOrWhole)
{
    struct Moment {
        QString description;
        How how;
    };
    QList<Moment> moments{{"as tarok.db is made", {"TAROK_SIGNAL_AT_CREATE", "tarok.db", {}, {"TAROK_SIGNAL_NUMBER=9"}}}};
    for (int rename = 1; rename <= 12; ++rename)
        for (const char* when : {"TAROK_KILL_AT_RENAME", "TAROK_KILL_AFTER_RENAME"})
            moments.append({QStringLiteral("%1=%2").arg(QLatin1String(when)).arg(rename),
                            {nullptr, {}, {}, {QStringLiteral("%1=%2").arg(QLatin1String(when)).arg(rename)}}});
    for (const bool existed : {false, true}) {
        int killed = 0;
        for (const Moment& m : moments) {
            SCOPED_TRACE((existed ? "an empty DIR, " : "no DIR, ") + m.description.toStdString());
            QTemporaryDir home;
            const QString dir = home.filePath("db");
            if (existed)
                ASSERT_TRUE(QDir().mkpath(dir));
            const Ended e = initDb(dir, m.how);
            if (!e.bySignal) {
                EXPECT_EQ(e.code, 0) << e.out.toStdString();
                EXPECT_EQ(files(dir), kDatabaseFiles);
                continue;
            }
            ++killed;
            EXPECT_EQ(e.code, SIGKILL) << e.out.toStdString();
            for (const QString& left : files(home.path()))
                EXPECT_TRUE(left == "db" || left.startsWith(".db.")) << left.toStdString();
            if (files(dir) == kDatabaseFiles) {
                EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
            } else {
                EXPECT_EQ(QFileInfo(dir).isDir(), existed);
                EXPECT_EQ(files(dir), QStringList{});
                const Ended next = initDb(dir);
                EXPECT_EQ(next.code, 0) << next.out.toStdString();
                EXPECT_EQ(files(dir), kDatabaseFiles);
            }
        }
        // The kill at the making of a file, and at least before and after the one rename.
        EXPECT_GE(killed, 3) << (existed ? "an empty DIR" : "no DIR");
    }
}

} // namespace
