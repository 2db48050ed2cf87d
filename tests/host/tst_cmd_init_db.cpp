// init-db makes the whole database in DIR or leaves DIR as it was: a full disk (a small tmpfs,
// where the machine lets the test mount one), a file-size limit or a signal (a SIGTERM sent to
// the process as it creates a file, played by a preloaded fixture) leaves no part of one. DIR
// itself is never replaced: its owner, rights, ACLs, attributes, mount and the shell standing in
// it stay, and the rights over its parent do not matter (as a service user meets them).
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
#include <optional>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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
    QString workingDirectory = {};
    QString preload = {}; // another fixture than the signal one
};

// A service user's account: nobody, without root's groups.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
void becomeNobody()
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
        ::_exit(125);
}

Ended initDb(const QString& dir, const How& how = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (how.signalVariable || !how.fixtureSettings.isEmpty()) {
        env.insert(QStringLiteral("LD_PRELOAD"), how.preload.isEmpty() ? QStringLiteral(SIGNAL_AT_FILE) : how.preload);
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
    if (!how.workingDirectory.isEmpty())
        p.setWorkingDirectory(how.workingDirectory);
    p.start(hostProgram, {"init-db", dir});
    EXPECT_TRUE(p.waitForFinished(60000)) << dir.toStdString();
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(),
            QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

// The command ran as nobody and failed or succeeded: what it printed, Qt's warnings on a foreign
// runtime folder aside.
Ended initDbAsNobody(const QString& dir)
{
    return initDb(dir, {nullptr, {}, becomeNobody});
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat statOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A print of the sample orders in DIR works: the database is whole.
void expectAPrint(const QString& dir, const QString& out)
{
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", dir, "--orders", "7001", "--text", out});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith("ex_ImpressaoGuiaTransitoWelnor: done, ")) << r.out.toStdString();
}

// The staging folder init-db makes inside DIR, as a kill may leave it.
bool isStagingFolder(const QString& name)
{
    return name.startsWith(".staging.") && name.size() == 15;
}

QString aclOf(const QString& path)
{
    QProcess p;
    p.start("getfacl", {"--omit-header", "--absolute-names", path});
    p.waitForFinished(10000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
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

    // init-db into a mount POINT itself while it is empty, into an empty folder on it and into a
    // folder to be made there: each refused for REASON, the mount left as it was.
    void expectRefusedOnTheMount(const QString& point, const QString& reason)
    {
        for (const Target& t : {Target{point, true}, Target{point + "/empty", true}, Target{point + "/db", false}}) {
            SCOPED_TRACE(t.dir.toStdString());
            if (t.existed)
                ASSERT_TRUE(QDir().mkpath(t.dir));
            const QStringList before = files(point);
            const Ended e = initDb(t.dir);
            EXPECT_FALSE(e.bySignal);
            EXPECT_EQ(e.code, 1) << e.out.toStdString();
            EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + t.dir + " (" + reason + ")\n");
            EXPECT_EQ(files(point), before);
            if (t.dir != point)
                expectAsItWas(point, t, before);
        }
    }
};

// The database is written into the folder given, which stays the same folder with its owner and
// rights, and nothing is left beside it or in it.
TEST_F(InitDb, TheDatabaseIsPutInPlaceWholeAndTheFolderGivenKeepsItsOwnerAndRights)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("empty")).constData(), 0751), 0);
    if (::getuid() == 0) // an owner other than the one running init-db
        ASSERT_EQ(::chown(QFile::encodeName(path("empty")).constData(), kNobody, kNogroup), 0);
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
    EXPECT_EQ(made.st_ino, given.st_ino) << "the folder given was replaced";
    EXPECT_EQ(files(tmp.path()), (QStringList{"empty", "new"}));
}

// A folder that holds anything init-db did not leave is not empty, and the message names one
// thing it holds, hidden or not (the first by name): a hidden file only, a database's file
// without init-db's staging folder beside it, a whole database, a folder of a name like the
// staging folder's but not its. Nothing in it changes.
TEST_F(InitDb, AFolderHoldingAnythingButWhatAKilledInitDbLeftIsNotEmpty)
{
    // A folder of the staging folder's name as a kill at its making leaves it (this user's,
    // empty, whatever its rights: it vouches for nothing beside it), and as anyone may make one:
    // holding a folder or a file of no database, another user's.
    enum Staging { None, AsAKillLeftIt, ByHand, HoldingAFolder, HoldingANote, AnotherUsers };
    struct Case {
        QStringList filesIn, foldersIn;
        QString named;
        Staging staging = None;
    } cases[] = {
        {{".keep"}, {}, ".keep"},
        {{".kept"}, {}, ".kept"},
        {{"notes.txt", ".keep"}, {}, ".keep"},
        {{"TAROK_VEN.db"}, {}, "TAROK_VEN.db"},
        {{"tarok.db"}, {}, "tarok.db", AsAKillLeftIt},
        {{"notes.txt"}, {}, "notes.txt", AsAKillLeftIt},
        {{"TAROK_VEN.db"}, {}, "TAROK_VEN.db", AsAKillLeftIt},
        {{"TAROK_VEN.db"}, {}, "TAROK_VEN.db", ByHand},
        {{"TAROK_VEN.db"}, {}, ".staging.abcdef", HoldingAFolder},
        {{"TAROK_VEN.db"}, {}, ".staging.abcdef", HoldingANote},
        {{"TAROK_VEN.db"}, {}, ".staging.abcdef", AnotherUsers},
        {{}, {".staging.abcde"}, ".staging.abcde"},
        {{}, {".staging.abc-ef"}, ".staging.abc-ef"},
        {{}, {"TAROK.db"}, "TAROK.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString() + " " + std::to_string(c.staging));
        if (c.staging == AnotherUsers && ::getuid() != 0)
            continue; // only root gives a folder to another user
        QTemporaryDir home;
        const QString dir = home.filePath("hidden");
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const QString& folder : c.foldersIn)
            ASSERT_TRUE(QDir().mkpath(dir + "/" + folder));
        const QString staging = dir + "/.staging.abcdef";
        const QByteArray encoded = QFile::encodeName(staging);
        if (c.staging != None)
            ASSERT_TRUE(QDir().mkpath(staging));
        if (c.staging != None && c.staging != ByHand)
            ASSERT_EQ(::chmod(encoded.constData(), 0700), 0);
        if (c.staging == HoldingAFolder)
            ASSERT_TRUE(QDir().mkpath(staging + "/sub"));
        if (c.staging == HoldingANote)
            writeFile(staging + "/notes.txt", "mine");
        if (c.staging == AnotherUsers)
            ASSERT_EQ(::chown(encoded.constData(), kNobody, kNogroup), 0);
        for (const QString& file : c.filesIn)
            writeFile(dir + "/" + file, "mine");
        const QStringList before = files(dir);
        const QStringList stagingBefore = files(staging);
        const Ended e = initDb(dir);
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 2) << e.out.toStdString();
        EXPECT_TRUE(e.out.startsWith("tarok-host init-db: " + dir + " is not empty (it holds " + c.named + ")\n"))
            << e.out.toStdString();
        EXPECT_EQ(files(dir), before);
        EXPECT_EQ(files(staging), stagingBefore);
        for (const QString& file : c.filesIn)
            EXPECT_EQ(QFileInfo(dir + "/" + file).size(), 4) << file.toStdString();
    }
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
    for (const char* created : {".staging.", "tarok.db", "TAROK_VEN.db", "TAROK_RH.db-journal"})
        for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
            SCOPED_TRACE(std::string(created) + " in " + t.dir.toStdString());
            const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_CREATE", QLatin1String(created)});
            EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
            EXPECT_EQ(e.code, SIGTERM);
            expectAsItWas(tmp.path(), t, before);
        }
}

// A signal as the database is put in place is taken once it is there whole and said to be: at
// the first file moved into DIR and at the last.
TEST_F(InitDb, ASignalAsTheDatabaseIsPutInPlaceIsTakenOnceItIsWhole)
{
    for (const char* moved : {"TAROK.db", "tarok.db"})
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(moved + (" into " + t.dir.toStdString()));
        QDir(t.dir).removeRecursively();
        if (t.existed)
            ASSERT_TRUE(QDir().mkpath(t.dir));
        const Ended e = initDb(t.dir, {"TAROK_SIGNAL_AT_RENAME", QLatin1String(moved)});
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

// A kill cannot be caught: at any moment it leaves DIR as it was, whole, or holding what the next
// init-db takes over, and no command takes it for a database until it is whole. Killed as the
// staging folder and the files are made, and before and after each file is moved into DIR,
// until one run moves no more; then a command says DIR holds no database, the next init-db
// makes it whole, and a print works. Nothing is ever left beside DIR.
TEST_F(InitDb, AKillAtAnyMomentLeavesWhatTheNextInitDbMakesWhole)
{
    struct Moment {
        QString description;
        How how;
    };
    QList<Moment> moments;
    for (const char* created : {".staging.", "tarok.db", "TAROK_VEN.db", "TAROK_RH.db-journal"})
        moments.append({QStringLiteral("as %1 is made").arg(QLatin1String(created)),
                        {"TAROK_SIGNAL_AT_CREATE", QLatin1String(created), {}, {"TAROK_SIGNAL_NUMBER=9"}}});
    for (int rename = 1; rename <= 11; ++rename)
        for (const char* when : {"TAROK_KILL_AT_RENAME", "TAROK_KILL_AFTER_RENAME"})
            moments.append({QStringLiteral("%1=%2").arg(QLatin1String(when)).arg(rename),
                            {nullptr, {}, {}, {QStringLiteral("%1=%2").arg(QLatin1String(when)).arg(rename)}}});
    for (const bool existed : {false, true}) {
        int killed = 0, takenOver = 0;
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
            EXPECT_EQ(files(home.path()), QStringList{"db"}) << "left beside DIR";
            const QStringList left = files(dir);
            QStringList ofTheDatabase;
            for (const QString& name : left)
                if (isStagingFolder(name))
                    EXPECT_TRUE(QFileInfo(dir + "/" + name).isDir()) << name.toStdString();
                else
                    ofTheDatabase << name;
            for (const QString& name : ofTheDatabase)
                EXPECT_TRUE(kDatabaseFiles.contains(name)) << name.toStdString();
            if (ofTheDatabase.contains("tarok.db")) {
                EXPECT_EQ(ofTheDatabase, kDatabaseFiles) << "the main file before the others";
                EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
                continue;
            }
            if (QFileInfo(dir).isDir()) {
                const HostRun partial = runHost({"sync", "--db", dir});
                EXPECT_EQ(partial.exitCode, 2) << partial.out.toStdString();
                EXPECT_TRUE(partial.out.startsWith("tarok-host sync: no stand-in database in " + dir + " (run init-db first)"))
                    << partial.out.toStdString();
            }
            if (!left.isEmpty())
                ++takenOver;
            const Ended next = initDb(dir);
            EXPECT_EQ(next.code, 0) << next.out.toStdString();
            EXPECT_EQ(files(dir), kDatabaseFiles);
            expectAPrint(dir, home.filePath("g.txt"));
        }
        // The kill at the making of each file, and before and after each file's move.
        EXPECT_GE(killed, 20) << (existed ? "an empty DIR" : "no DIR");
        EXPECT_GE(takenOver, 15) << (existed ? "an empty DIR" : "no DIR");
    }
}

// A service user (nobody) and the folders an administrator prepares for one: an empty DIR it may
// not write is refused before anything is made, and DIR stays as it was; a DIR it owns under a
// parent it may not write takes the database, and stays its own.
TEST_F(InitDb, AServiceUserGetsTheDatabaseInTheFolderItMayWriteAndARefusalInOneItMayNot)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to run the host as nobody";
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    const QString readOnly = path("readonly");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_EQ(::chown(QFile::encodeName(readOnly).constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    const Ended refused = initDbAsNobody(readOnly);
    EXPECT_FALSE(refused.bySignal);
    EXPECT_EQ(refused.code, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("tarok-host init-db: cannot create a database in " + readOnly + " (" +
                                     QString::fromLocal8Bit(std::strerror(EACCES)) + ")\n"))
        << refused.out.toStdString();
    EXPECT_EQ(statOf(readOnly).st_mode & 07777, 0555u);
    EXPECT_EQ(files(readOnly), QStringList{});

    // srv/tarok root's 0755, srv/tarok/db nobody's.
    const QString parent = path("srv/tarok");
    const QString dir = parent + "/db";
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_EQ(::chmod(QFile::encodeName(path("srv")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(dir).constData(), kNobody, kNogroup), 0);
    const ino_t inode = statOf(dir).st_ino;
    const Ended made = initDbAsNobody(dir);
    EXPECT_FALSE(made.bySignal);
    EXPECT_EQ(made.code, 0) << made.out.toStdString();
    EXPECT_TRUE(made.out.contains("created the stand-in TAROK database in " + dir + "\n")) << made.out.toStdString();
    EXPECT_EQ(files(dir), kDatabaseFiles);
    EXPECT_EQ(statOf(dir).st_ino, inode);
    EXPECT_EQ(statOf(dir).st_uid, kNobody);
    EXPECT_EQ(statOf(dir + "/tarok.db").st_uid, kNobody);
    EXPECT_EQ(files(parent), QStringList{"db"});
}

// DIR's ACL and default ACL stay as they were, the owning group's rights among them, and the user
// the ACL is for may still write in it; the database's files get the rights the default ACL gives.
// A user extended attribute stays too.
TEST_F(InitDb, TheFoldersAclsAndExtendedAttributesStay)
{
    const QString dir = path("db");
    ASSERT_TRUE(QDir().mkpath(dir));
    QProcess acl;
    acl.start("setfacl", {"-m", "u:nobody:rwx,g:nogroup:rx", "-m", "d:u:nobody:rwx,d:g::r-x", dir});
    if (!acl.waitForStarted(10000) || !acl.waitForFinished(10000) || acl.exitCode() != 0)
        GTEST_SKIP() << "no ACLs here (setfacl of the acl package): " << acl.readAllStandardError().toStdString();
    const QByteArray encoded = QFile::encodeName(dir);
    const bool attributes = ::setxattr(encoded.constData(), "user.tarok.owner", "plant", 5, 0) == 0;
    const QString before = aclOf(dir);
    ASSERT_TRUE(before.contains("group::r-x\n")) << before.toStdString();
    const mode_t mode = statOf(dir).st_mode;

    const Ended e = initDb(dir);
    EXPECT_EQ(e.code, 0) << e.out.toStdString();
    EXPECT_EQ(files(dir), kDatabaseFiles);
    EXPECT_EQ(aclOf(dir), before);
    EXPECT_EQ(statOf(dir).st_mode, mode);
    EXPECT_TRUE(aclOf(dir + "/tarok.db").contains("user:nobody:rwx")) << aclOf(dir + "/tarok.db").toStdString();
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(encoded.constData(), "user.tarok.owner", value, sizeof value), 5);
        EXPECT_STREQ(value, "plant");
    }
    if (::getuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
        QProcess touch;
        touch.setChildProcessModifier(becomeNobody);
        touch.start("touch", {dir + "/by-nobody"});
        ASSERT_TRUE(touch.waitForFinished(10000));
        EXPECT_EQ(touch.exitCode(), 0) << "nobody may no longer write in DIR";
    }
}

// `init-db .` from a shell standing in DIR: the line names DIR, the shell still stands in it and
// sees the database, and the next command reaches it by ".".
TEST_F(InitDb, AShellStandingInTheFolderStaysInItAndSeesTheDatabase)
{
    const QString dir = path("db");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString real = QFileInfo(dir).canonicalFilePath();
    const Ended e = initDb(".", {nullptr, {}, {}, {}, dir});
    EXPECT_EQ(e.code, 0) << e.out.toStdString();
    EXPECT_EQ(e.out, "created the stand-in TAROK database in " + real + "\n");
    EXPECT_EQ(files(dir), kDatabaseFiles);
    QProcess sync;
    sync.setWorkingDirectory(dir);
    sync.start(hostProgram, {"sync", "--db", "."});
    ASSERT_TRUE(sync.waitForFinished(60000));
    EXPECT_EQ(sync.exitCode(), 0) << sync.readAllStandardError().toStdString();
}

// An empty folder bind-mounted on DIR from the same file system: the database goes into the
// mounted folder, and the mount stays.
TEST_F(InitDb, AFolderBindMountedOnTheFolderTakesTheDatabase)
{
    const QString source = path("source");
    const QString dir = path("db");
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QByteArray point = QFile::encodeName(dir);
    if (::mount(QFile::encodeName(source).constData(), point.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount a folder here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(point.constData()); });
    const ino_t mounted = statOf(dir).st_ino;
    const Ended e = initDb(dir);
    EXPECT_EQ(e.code, 0) << e.out.toStdString();
    EXPECT_EQ(files(dir), kDatabaseFiles);
    EXPECT_EQ(statOf(dir).st_ino, mounted) << "the mount is gone";
    EXPECT_EQ(files(source), kDatabaseFiles);
    expectAPrint(dir, path("g.txt"));
}

// What a kill left vouches only for the files it moved, while they are still those files (name,
// device, inode, owner): a user's file put in place of one of them, beside them, or one of them
// given to another user keeps DIR "not empty", naming it, and nothing is removed; once that file
// goes, the next init-db takes the rest over.
TEST_F(InitDb, AKillsLeftoversVouchOnlyForTheFilesItMovedAsTheyWere)
{
    enum Change { Replaced, Beside, GivenAway };
    for (const Change change : {Replaced, Beside, GivenAway}) {
        SCOPED_TRACE(change);
        if (change == GivenAway && ::getuid() != 0)
            continue; // only root gives a file to another user
        QTemporaryDir home;
        const QString dir = home.filePath("db");
        // Killed once three schemas' files are moved.
        const Ended killed = initDb(dir, {nullptr, {}, {}, {"TAROK_KILL_AFTER_RENAME=3"}});
        ASSERT_TRUE(killed.bySignal) << killed.out.toStdString();
        ASSERT_EQ(killed.code, SIGKILL);
        QStringList left = files(dir);
        ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();
        ASSERT_TRUE(isStagingFolder(left.front()));
        const QStringList moved = left.mid(1);
        QStringList notMoved = kDatabaseFiles;
        for (const QString& name : moved + QStringList{"tarok.db"})
            notMoved.removeAll(name);
        ASSERT_FALSE(notMoved.isEmpty());
        const struct {
            Change change;
            QString named;
        } c = {change, change == Beside ? notMoved.front() : moved[1]};
        const QString file = dir + "/" + c.named;
        if (c.change == Replaced)
            ASSERT_TRUE(QFile::remove(file));
        if (c.change != GivenAway)
            writeFile(file, "mine");
        else
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kNobody, kNogroup), 0);
        left = files(dir);
        const QStringList staged = files(dir + "/" + left.front());

        const Ended refused = initDb(dir);
        EXPECT_FALSE(refused.bySignal);
        EXPECT_EQ(refused.code, 2) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.startsWith("tarok-host init-db: " + dir + " is not empty (it holds " + c.named + ")\n"))
            << refused.out.toStdString();
        EXPECT_EQ(files(dir), left);
        EXPECT_EQ(files(dir + "/" + left.front()), staged);
        if (c.change != GivenAway)
            EXPECT_EQ(QFileInfo(file).size(), 4) << "the user's file changed";

        ASSERT_TRUE(QFile::remove(file));
        const Ended next = initDb(dir);
        EXPECT_EQ(next.code, 0) << next.out.toStdString();
        EXPECT_EQ(files(dir), kDatabaseFiles);
        EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
    }
}

// The staging folder is init-db's alone whatever the umask or DIR's default ACL: another user
// who plants a link to a file outside DIR and an empty schema file in it as it appears plants
// nothing, and the database is init-db's own. Planted by init-db's own user (who could), they are
// never taken nor written through: init-db refuses, and DIR is as it was.
TEST_F(InitDb, NothingPlantedInTheStagingFolderIsTakenOrWrittenThrough)
{
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0); // another user reaches DIR
    const QString outside = path("outside.txt");
    const QString report = path("planted.txt");
    const struct {
        const char* description;
        bool anotherUser, defaultAcl;
    } cases[] = {
        {"another user, DIR 1777 under umask 000", true, false},
        {"another user, DIR's default ACL giving others rwx", true, true},
        {"init-db's own user, DIR 1777 under umask 000", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.anotherUser && ::getuid() != 0)
            continue; // only root acts as another user
        writeFile(outside, "outside");
        QFile::remove(report);
        const QString dir = path("shared");
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 01777), 0);
        if (c.defaultAcl) {
            QProcess acl;
            acl.start("setfacl", {"-m", "d:u::rwx,d:g::rwx,d:o::rwx", dir});
            if (!acl.waitForFinished(10000) || acl.exitCode() != 0)
                continue; // no ACLs here
        }
        QStringList settings = {"TAROK_PLANT_IN_STAGING=" + outside, "TAROK_PLANT_REPORT=" + report};
        if (c.anotherUser)
            settings << QStringLiteral("TAROK_PLANT_AS=%1").arg(kNobody);
        const Ended e = initDb(dir, {nullptr, {}, [] { ::umask(0); }, settings, {}, QStringLiteral(STAGING_FOLDER_PEERS)});
        EXPECT_FALSE(e.bySignal);
        QFile planted(report);
        ASSERT_TRUE(planted.open(QIODevice::ReadOnly)) << "the folder was never made";
        const QString what = QString::fromUtf8(planted.readAll());
        EXPECT_EQ(readFile(outside), "outside") << "written through the planted link";
        if (c.anotherUser) {
            EXPECT_EQ(what, QString()) << "another user planted in the staging folder";
            EXPECT_EQ(e.code, 0) << e.out.toStdString();
            EXPECT_EQ(files(dir), kDatabaseFiles);
            for (const QString& name : kDatabaseFiles) {
                const struct stat st = statOf(dir + "/" + name);
                EXPECT_TRUE(S_ISREG(st.st_mode)) << name.toStdString();
                EXPECT_EQ(st.st_uid, ::getuid()) << name.toStdString();
                if (!c.defaultAcl)
                    EXPECT_EQ(st.st_mode & 07777, 0644u) << name.toStdString();
            }
            EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
        } else {
            EXPECT_EQ(what, "link file");
            EXPECT_EQ(e.code, 1) << e.out.toStdString();
            EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + dir + " ("
                                 + QString::fromLocal8Bit(std::strerror(EEXIST)) + ")\n");
            EXPECT_EQ(files(dir), QStringList{});
        }
        EXPECT_EQ(statOf(dir).st_mode & 07777, 01777u);
    }
}

// A file system that takes TAROK.db and tarok.db for one name (a FAT, a Windows share; played by
// a preloaded fixture, as no such file system can be mounted here) is named so, and DIR is as it
// was.
TEST_F(InitDb, AFileSystemThatDoesNotTellUpperFromLowerCaseIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {nullptr, {}, {}, {"TAROK_CASE_BLIND=1"}, {}, QStringLiteral(STAGING_FOLDER_PEERS)});
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 1) << e.out.toStdString();
        EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + t.dir
                             + " (the file system does not tell TAROK.db from tarok.db)\n");
        expectAsItWas(tmp.path(), t, before);
    }
}

// A signal just as the staging folder is made, taken by a thread the machine runs late once it
// removed that folder, leaves no staging folder: nothing makes it again by its name meanwhile.
TEST_F(InitDb, ASignalAsTheStagingFolderIsMadeLeavesNoStagingFolder)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
        SCOPED_TRACE(t.dir.toStdString());
        const Ended e = initDb(t.dir, {nullptr, {}, {}, {"TAROK_SIGNAL_AT_OPEN=.staging.", "TAROK_SLOW_AFTER_REMOVING=.staging."},
                                       {}, QStringLiteral(STAGING_FOLDER_PEERS)});
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM);
        expectAsItWas(tmp.path(), t, before);
    }
}

// A bindfs mount of SOURCE on POINT (a FUSE share), with bindfs's OPTIONS, unmounted as it goes;
// none where the machine has no FUSE or no bindfs, and then WHY says so.
struct BindfsMount {
    QString point;
    bool mounted = false;
    QString why;

    BindfsMount(const QString& source, const QString& at, const QStringList& options = {})
        : point(at)
    {
        QProcess p;
        p.start("bindfs", options + QStringList{source, point});
        if (!p.waitForStarted(10000)) {
            why = QStringLiteral("no bindfs here");
            return;
        }
        p.waitForFinished(30000);
        mounted = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        why = QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
    ~BindfsMount()
    {
        if (mounted && QProcess::execute("fusermount", {"-u", point}) != 0)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }
};

// A folder `base` on a share that keeps a file removed while it is open under a hidden name: a
// bindfs mount of `home`/source where FUSE is asked for, else a plain folder in which the
// preloaded fixture plays such a share. Not ready where the mount cannot be made here.
struct KeepingShare {
    QTemporaryDir home;
    QString base;
    std::optional<BindfsMount> mount;
    bool ready = false;

    explicit KeepingShare(bool fuse) : base(home.filePath(fuse ? "mounted" : "share"))
    {
        if (!QDir().mkpath(base) || !QDir().mkpath(home.filePath("source"))) {
            ADD_FAILURE() << "cannot make " << base.toStdString();
            return;
        }
        if (fuse) {
            mount.emplace(home.filePath("source"), base);
            if (!mount->mounted) {
                std::printf("bindfs mount skipped: %s\n", qPrintable(mount->why));
                return;
            }
        }
        ready = true;
    }
};

// A FUSE or NFS share keeps a file removed while it is open under a hidden name (".fuse_hidden…",
// ".nfs…") until it is closed, and a folder holding one cannot be removed. On a bindfs mount
// (where the machine has FUSE and bindfs) and on such a share played by a preloaded fixture,
// init-db makes the database whole and says so with no staging folder left, or it fails (a
// file-size limit, a signal as a schema's file is made) with DIR as it was.
TEST_F(InitDb, OnAShareThatKeepsRemovedOpenFilesTheDatabaseIsWholeOrTheFolderAsItWas)
{
    const QString peers = QStringLiteral(STAGING_FOLDER_PEERS);
    const QStringList keep = {"TAROK_KEEP_REMOVED_OPEN=1"};
    const auto limit = [] {
        const struct rlimit r = {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
    for (const bool fuse : {true, false}) {
        SCOPED_TRACE(fuse ? "a bindfs mount" : "a preloaded share");
        KeepingShare share(fuse);
        if (!share.ready)
            continue;
        QTemporaryDir& home = share.home;
        const QString& base = share.base;
        // bindfs shows its own files for what the preloaded fixture plays.
        const QStringList settings = fuse ? QStringList() : keep;
        const QString signalPreload = fuse ? QStringLiteral(SIGNAL_AT_FILE) : peers + QLatin1String(":" SIGNAL_AT_FILE);
        for (const Target& t : {Target{base + "/db", false}, Target{base + "/empty", true}}) {
            SCOPED_TRACE(t.dir.toStdString());
            QDir(t.dir).removeRecursively();
            if (t.existed)
                ASSERT_TRUE(QDir().mkpath(t.dir));
            const QStringList before = files(base);

            const Ended limited = initDb(t.dir, {nullptr, {}, limit, settings, {}, peers});
            EXPECT_FALSE(limited.bySignal) << limited.code;
            EXPECT_EQ(limited.code, 1) << limited.out.toStdString();
            EXPECT_TRUE(limited.out.startsWith("tarok-host init-db: cannot write " + t.dir + "/")) << limited.out.toStdString();
            expectAsItWas(base, t, before);

            const Ended signalled = initDb(t.dir, {"TAROK_SIGNAL_AT_CREATE", "TAROK_VEN.db", {}, settings, {}, signalPreload});
            EXPECT_TRUE(signalled.bySignal) << signalled.code << "\n" << signalled.out.toStdString();
            EXPECT_EQ(signalled.code, SIGTERM);
            expectAsItWas(base, t, before);

            const Ended made = initDb(t.dir, {nullptr, {}, {}, settings, {}, peers});
            EXPECT_FALSE(made.bySignal) << made.code;
            EXPECT_EQ(made.code, 0) << made.out.toStdString();
            EXPECT_EQ(made.out, "created the stand-in TAROK database in " + t.dir + "\n");
            EXPECT_EQ(files(t.dir), kDatabaseFiles);
            expectAPrint(t.dir, home.filePath("g.txt"));
        }
    }
}

// A file system that cannot set a folder's rights (fusefat, where chmod fails with ENOSYS;
// played by a preloaded fixture) cannot keep the staging folder to init-db's user, and is named
// so; one that also takes TAROK.db and tarok.db for one name (a FAT) is named for that, as one
// that only folds case is. DIR is as it was: not there, or empty.
TEST_F(InitDb, AFileSystemThatCannotSetRightsIsNamedSoUnlessItFoldsCase)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    const QString rightsFail = QStringLiteral("TAROK_RIGHTS_FAIL=%1").arg(ENOSYS);
    const struct {
        QStringList settings;
        QString reason;
    } cases[] = {
        {{rightsFail}, "the file system cannot set a folder's rights: " + QString::fromLocal8Bit(std::strerror(ENOSYS))},
        // As bindfs --chmod-deny refuses a change of rights, to the folder's owner too.
        {{QStringLiteral("TAROK_RIGHTS_FAIL=%1").arg(EPERM)},
         "the file system cannot set a folder's rights: " + QString::fromLocal8Bit(std::strerror(EPERM))},
        {{rightsFail, "TAROK_CASE_BLIND=1"}, "the file system does not tell TAROK.db from tarok.db"},
    };
    for (const auto& c : cases)
        for (const Target& t : {Target{path("db"), false}, Target{path("empty"), true}}) {
            SCOPED_TRACE(c.settings.join(' ').toStdString() + " " + t.dir.toStdString());
            const Ended e = initDb(t.dir, {nullptr, {}, {}, c.settings, {}, QStringLiteral(STAGING_FOLDER_PEERS)});
            EXPECT_FALSE(e.bySignal);
            EXPECT_EQ(e.code, 1) << e.out.toStdString();
            EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + t.dir + " (" + c.reason + ")\n");
            expectAsItWas(tmp.path(), t, before);
        }
}

// A bindfs mount that refuses every change of rights (--chmod-deny), where the machine has FUSE
// and bindfs: named as a file system that cannot set a folder's rights, into the mount point
// itself, an empty folder and a folder to be made, and left as it was.
TEST_F(InitDb, ABindfsMountThatDeniesChmodIsNamedForTheRights)
{
    const QString source = path("source");
    const QString point = path("mounted");
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().mkpath(point));
    const BindfsMount mount(source, point, {"--chmod-deny"});
    if (!mount.mounted)
        GTEST_SKIP() << "no bindfs mount here: " << mount.why.toStdString();
    expectRefusedOnTheMount(point, QStringLiteral("the file system cannot set a folder's rights: ")
                                       + QString::fromLocal8Bit(std::strerror(EPERM)));
}

// A FAT on FUSE (fusefat), where the machine has FUSE, fusefat and mkfs.vfat: it folds case,
// cannot set rights, and gives each name its own inode number. init-db names the folding, into
// the mount point itself, an empty folder and a folder to be made, and leaves it as it was.
TEST_F(InitDb, AFatOnFuseIsNamedForItsFoldedNames)
{
    const QString image = path("fat.img");
    const QString point = path("fat");
    ASSERT_TRUE(QDir().mkpath(point));
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(16 * 1024 * 1024));
    }
    QProcess format;
    format.start("mkfs.vfat", {image});
    if (!format.waitForStarted(10000) || !format.waitForFinished(30000) || format.exitCode() != 0)
        GTEST_SKIP() << "no mkfs.vfat here (dosfstools)";
    QProcess mount;
    mount.start("fusefat", {"-o", "rw+", image, point});
    if (!mount.waitForStarted(10000) || !mount.waitForFinished(30000) || mount.exitCode() != 0)
        GTEST_SKIP() << "no fusefat mount here: " << mount.readAllStandardError().toStdString();
    const auto unmount = qScopeGuard([&] {
        if (QProcess::execute("fusermount", {"-u", point}) != 0)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    });
    // The mount point first, while it is empty.
    expectRefusedOnTheMount(point, QStringLiteral("the file system does not tell TAROK.db from tarok.db"));
}

// init-db into DIR, which holds the staging folder STAGING a kill or a user left: it takes it
// over and makes the database, or (not TAKEN_OVER) says DIR is not empty, naming the staging
// folder, and DIR keeps what it holds.
void expectTakenOver(const QString& dir, const QString& staging, bool takenOver)
{
    const QStringList before = files(dir);
    const Ended e = initDb(dir);
    EXPECT_FALSE(e.bySignal);
    if (takenOver) {
        EXPECT_EQ(e.code, 0) << e.out.toStdString();
        EXPECT_EQ(files(dir), kDatabaseFiles);
        return;
    }
    EXPECT_EQ(e.code, 2) << e.out.toStdString();
    EXPECT_TRUE(e.out.startsWith("tarok-host init-db: " + dir + " is not empty (it holds " + staging + ")\n"))
        << e.out.toStdString();
    EXPECT_EQ(files(dir), before);
}

// Killed once three schemas' files are moved: DIR holds the staging folder (with its record) and
// those three files.
QString killedAfterThreeMoves(const QString& dir)
{
    const Ended killed = initDb(dir, {nullptr, {}, {}, {"TAROK_KILL_AFTER_RENAME=3"}});
    EXPECT_TRUE(killed.bySignal && killed.code == SIGKILL) << killed.out.toStdString();
    const QStringList left = files(dir);
    EXPECT_EQ(left.size(), 4) << left.join(' ').toStdString();
    return left.value(0);
}

// In a kill's staging folder, only the files SQLite keeps beside a schema's file while it writes
// it (-journal, -wal, -shm) are init-db's: a user's copy or notes named after one keep DIR "not
// empty", naming the staging folder, and nothing is removed.
TEST_F(InitDb, OnlySqlitesOwnFilesBesideASchemasFileAreTakenOver)
{
    const struct {
        const char* name;
        bool takenOver;
    } cases[] = {
        {"TAROK.db-copy", false},      {"TAROK_VEN.db-notes.txt", false}, {"TAROK_VEN.db-", false},
        {"TAROK_VEN.db-journal", true}, {"TAROK.db-wal", true},           {"TAROK_FIN.db-shm", true},
        // The super-journal of the commit over the attached schemas, and names of its shape's
        // either side.
        {"tarok.db-mj6D22459CB", true}, {"tarok.db-mj6D22459C", false},   {"tarok.db-mj6D22459CBA", false},
        {"tarok.db-mj6D22458CB", false}, {"tarok.db-mj6d22459cb", false}, {"tarok.db-mjnotes.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString dir = home.filePath("db");
        const QString staging = killedAfterThreeMoves(dir);
        ASSERT_TRUE(isStagingFolder(staging)) << staging.toStdString();
        writeFile(dir + "/" + staging + "/" + c.name, "mine");
        const QStringList stagedBefore = files(dir + "/" + staging);
        expectTakenOver(dir, staging, c.takenOver);
        if (c.takenOver)
            continue;
        EXPECT_EQ(files(dir + "/" + staging), stagedBefore);
        EXPECT_EQ(readFile(dir + "/" + staging + "/" + c.name), "mine");
    }
}

// An empty staging folder of init-db's user vouches for no file, and removing it loses nothing:
// one a kill left right after it was made (with the rights a umask of 0277 or DIR's default ACL
// gave it), or one of any rights, is taken over, and DIR takes the database. Holding a file, or
// another user's, it keeps DIR "not empty".
TEST_F(InitDb, AnEmptyStagingFolderOfTheUsersIsTakenOverWhateverItsRights)
{
    const QString peers = QStringLiteral(STAGING_FOLDER_PEERS);
    const QStringList killAtMkdir = {"TAROK_KILL_AFTER_MKDIR=.staging."};
    const struct {
        const char* description;
        bool byKill, defaultAcl;
        mode_t mode; // of one made by hand
        const char* holds;
        bool anotherUsers, takenOver;
    } cases[] = {
        {"killed under umask 0277", true, false, 0, nullptr, false, true},
        {"killed in a DIR with a default ACL", true, true, 0, nullptr, false, true},
        {"0500, empty", false, false, 0500, nullptr, false, true},
        {"0000, empty", false, false, 0000, nullptr, false, true},
        {"0755 with an ACL, empty", false, true, 0755, nullptr, false, true},
        {"0500, holding a note", false, false, 0500, "notes.txt", false, false},
        {"0755 with an ACL, holding a record", false, true, 0755, "record", false, false},
        {"another user's, empty", false, false, 0700, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.anotherUsers && ::getuid() != 0)
            continue; // only root gives a folder to another user
        QTemporaryDir home;
        const QString dir = home.filePath("db");
        ASSERT_TRUE(QDir().mkpath(dir));
        if (c.defaultAcl) {
            QProcess acl;
            acl.start("setfacl", {"-m", "d:u::rwx,d:u:nobody:rwx,d:g::rwx,d:o::rwx", dir});
            if (!acl.waitForFinished(10000) || acl.exitCode() != 0)
                continue; // no ACLs here
        }
        QString staging;
        if (c.byKill) {
            const std::function<void()> umask0277 = [] { ::umask(0277); };
            const Ended killed = initDb(dir, {nullptr, {}, c.defaultAcl ? std::function<void()>() : umask0277,
                                              killAtMkdir, {}, peers});
            ASSERT_TRUE(killed.bySignal && killed.code == SIGKILL) << killed.out.toStdString();
            ASSERT_EQ(files(dir).size(), 1);
            staging = files(dir).front();
            ASSERT_TRUE(isStagingFolder(staging));
            // Its rights not set yet.
            if (c.defaultAcl)
                EXPECT_TRUE(aclOf(dir + "/" + staging).contains("user:nobody:rwx")) << aclOf(dir + "/" + staging).toStdString();
            else
                EXPECT_EQ(statOf(dir + "/" + staging).st_mode & 0777, 0500u);
        } else {
            staging = ".staging.aB3xY9";
            ASSERT_TRUE(QDir().mkpath(dir + "/" + staging));
            if (c.holds)
                writeFile(dir + "/" + staging + "/" + c.holds, "mine");
            if (c.anotherUsers)
                ASSERT_EQ(::chown(QFile::encodeName(dir + "/" + staging).constData(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(dir + "/" + staging).constData(), c.mode), 0);
        }
        expectTakenOver(dir, staging, c.takenOver);
        if (!c.takenOver && c.holds) {
            ::chmod(QFile::encodeName(dir + "/" + staging).constData(), 0700);
            EXPECT_EQ(readFile(dir + "/" + staging + "/" + c.holds), "mine");
        }
    }
}

// A staging folder its user may not even read (mode 0000, a service user's) is told empty only by
// its removal: an empty one goes and DIR takes the database; one that holds a file stays, with
// DIR as it was, and is named. One of another user's (root's 0700, which nobody may not read)
// is never removed, empty or not, though nobody may remove it from DIR: DIR is not empty.
TEST_F(InitDb, AStagingFolderItsUserMayNotReadIsTakenOverOnlyWhereEmpty)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to run the host as nobody (root reads any folder)";
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    enum Kind { Empty, HoldingAFile, AnotherUsers };
    for (const Kind kind : {Empty, HoldingAFile, AnotherUsers}) {
        SCOPED_TRACE(kind);
        const QString dir = path(kind == Empty ? "empty" : kind == HoldingAFile ? "full" : "another");
        const QString staging = dir + "/.staging.aB3xY9";
        ASSERT_TRUE(QDir().mkpath(staging));
        if (kind == HoldingAFile)
            writeFile(staging + "/notes.txt", "mine");
        ASSERT_EQ(::chown(QFile::encodeName(dir).constData(), kNobody, kNogroup), 0);
        if (kind != AnotherUsers)
            ASSERT_EQ(::chown(QFile::encodeName(staging).constData(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(staging).constData(), kind == AnotherUsers ? 0700 : 0), 0);
        const Ended e = initDbAsNobody(dir);
        EXPECT_FALSE(e.bySignal);
        if (kind == Empty) {
            EXPECT_EQ(e.code, 0) << e.out.toStdString();
            EXPECT_EQ(files(dir), kDatabaseFiles);
            continue;
        }
        if (kind == HoldingAFile) {
            EXPECT_EQ(e.code, 1) << e.out.toStdString();
            EXPECT_TRUE(e.out.contains("tarok-host init-db: cannot create a database in " + dir + " (it holds .staging.aB3xY9)\n"))
                << e.out.toStdString();
            EXPECT_EQ(readFile(staging + "/notes.txt"), "mine");
        } else {
            EXPECT_EQ(e.code, 2) << e.out.toStdString();
            EXPECT_TRUE(e.out.contains("tarok-host init-db: " + dir + " is not empty (it holds .staging.aB3xY9)\n"))
                << e.out.toStdString();
            EXPECT_EQ(statOf(staging).st_uid, 0u);
        }
        EXPECT_EQ(files(dir), QStringList{".staging.aB3xY9"});
    }
}

// A kill once tarok.db was moved leaves the whole database beside the staging folder: DIR holds
// a database, so it is not empty, and nothing of it is made again.
TEST_F(InitDb, AWholeDatabaseBesideAKillsStagingFolderIsNotEmpty)
{
    const QString dir = path("db");
    const Ended killed = initDb(dir, {nullptr, {}, {}, {"TAROK_KILL_AFTER_RENAME=9"}});
    ASSERT_TRUE(killed.bySignal && killed.code == SIGKILL) << killed.out.toStdString();
    const QStringList left = files(dir);
    ASSERT_EQ(left.size(), kDatabaseFiles.size() + 1) << left.join(' ').toStdString();
    ASSERT_TRUE(isStagingFolder(left.front()));
    const ino_t main = statOf(dir + "/tarok.db").st_ino;
    const Ended e = initDb(dir);
    EXPECT_FALSE(e.bySignal);
    EXPECT_EQ(e.code, 2) << e.out.toStdString();
    EXPECT_TRUE(e.out.startsWith("tarok-host init-db: " + dir + " is not empty (it holds tarok.db)\n")) << e.out.toStdString();
    EXPECT_EQ(files(dir), left);
    EXPECT_EQ(statOf(dir + "/tarok.db").st_ino, main) << "the database was made again";
    EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
}

// DIR's default ACL gives the database's files what it gives a file made 0644: its mask, not
// only its owning group's entry, is cut to read, so a user it names rwx may only read them.
TEST_F(InitDb, TheFilesGetTheMaskDirsDefaultAclGivesAFileMade0644)
{
    const QString dir = path("db");
    ASSERT_TRUE(QDir().mkpath(dir));
    QProcess acl;
    acl.start("setfacl", {"-m", "d:u::rwx,d:u:nobody:rwx,d:g::r-x,d:m::rwx,d:o::r-x", dir});
    if (!acl.waitForStarted(10000) || !acl.waitForFinished(10000) || acl.exitCode() != 0)
        GTEST_SKIP() << "no ACLs here (setfacl of the acl package)";
    const Ended e = initDb(dir);
    ASSERT_EQ(e.code, 0) << e.out.toStdString();
    for (const QString& name : {QStringLiteral("tarok.db"), QStringLiteral("TAROK_VEN.db")}) {
        SCOPED_TRACE(name.toStdString());
        QProcess get;
        get.start("getfacl", {"--omit-header", "--absolute-names", "--no-effective", dir + "/" + name});
        ASSERT_TRUE(get.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(get.readAllStandardOutput()),
                  "user::rw-\nuser:nobody:rwx\ngroup::r-x\nmask::r--\nother::r--\n\n");
        if (::getuid() == 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
            QProcess writable;
            writable.setChildProcessModifier(becomeNobody);
            writable.start("test", {"-w", dir + "/" + name});
            ASSERT_TRUE(writable.waitForFinished(10000));
            EXPECT_EQ(writable.exitCode(), 1) << "nobody may write the database";
        }
    }
}

// A DIR that gives its group to what is made in it (setgid) gives it to the database's files.
TEST_F(InitDb, ASetgidFolderGivesItsGroupToTheFiles)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to give DIR a group of another";
    const QString dir = path("db");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QByteArray encoded = QFile::encodeName(dir);
    ASSERT_EQ(::chown(encoded.constData(), ::getuid(), kNogroup), 0);
    ASSERT_EQ(::chmod(encoded.constData(), 02775), 0);
    const Ended e = initDb(dir);
    ASSERT_EQ(e.code, 0) << e.out.toStdString();
    EXPECT_EQ(files(dir), kDatabaseFiles);
    for (const QString& name : kDatabaseFiles)
        EXPECT_EQ(statOf(dir + "/" + name).st_gid, kNogroup) << name.toStdString();
    EXPECT_EQ(statOf(dir).st_mode & 07777, 02775u);
}

// The one staging folder a failed init-db kept in DIR, and DIR holds nothing else: the files were
// taken out again.
QString keptStagingFolder(const QString& dir)
{
    const QStringList left = files(dir);
    EXPECT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_TRUE(isStagingFolder(left.value(0))) << left.join(' ').toStdString();
    return left.value(0);
}

// Once the files are moved, only what init-db made in the staging folder goes, its record: a file
// put there after the last move (as init-db's user would, or root giving it to that user), a
// folder made there before the files are all moved, a file put in place of the record, keep it
// with what it holds. The files go again, the message names what it holds by its path from DIR,
// and once that goes the next init-db takes the staging folder over.
TEST_F(InitDb, AStagingFolderHoldingMoreThanItsRecordOnceTheFilesAreMovedIsKept)
{
    const struct {
        const char* description;
        const char* movedLast; // the file whose move the entry follows
        QString entry;
        bool asNobodyInASharedDir;
    } cases[] = {
        {"a file put there after the last move", "tarok.db", "notes.txt", false},
        {"a file of nobody's put there after the last move, in a DIR of mode 1777", "tarok.db", "notes.txt", true},
        {"a folder made there after the first move", "TAROK.db", "sub/", false},
        {"a file put in place of the record after the last move", "tarok.db", "record", false},
    };
    for (const auto& c : cases)
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(c.description + std::string(existed ? ", an empty DIR" : ", no DIR"));
            if (c.asNobodyInASharedDir && ::getuid() != 0)
                continue; // only root acts as another user
            QTemporaryDir home;
            ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
            const QString shared = home.filePath("shared");
            ASSERT_TRUE(QDir().mkpath(shared));
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            const QString dir = shared + "/db";
            if (existed)
                ASSERT_TRUE(QDir().mkpath(dir));
            if (existed && c.asNobodyInASharedDir)
                ASSERT_EQ(::chown(QFile::encodeName(dir).constData(), kNobody, kNogroup), 0);
            const QString report = shared + "/planted.txt"; // where nobody may write it
            const QStringList settings = {QStringLiteral("TAROK_AT_MOVE=%1").arg(QLatin1String(c.movedLast)),
                                          "TAROK_PLANT_AT_MOVE=" + c.entry, "TAROK_PLANT_REPORT=" + report};
            const Ended e = initDb(dir, {nullptr, {}, c.asNobodyInASharedDir ? becomeNobody : std::function<void()>(),
                                         settings, {}, QStringLiteral(STAGING_FOLDER_PEERS)});
            EXPECT_FALSE(e.bySignal);
            ASSERT_EQ(readFile(report), "planted");
            const QString staging = keptStagingFolder(dir);
            const QString entry = c.entry.endsWith('/') ? c.entry.chopped(1) : c.entry;
            EXPECT_EQ(e.code, 1) << e.out.toStdString();
            EXPECT_TRUE(e.out.endsWith("tarok-host init-db: cannot create a database in " + dir + " (it holds " + staging
                                       + "/" + entry + ")\n"))
                << e.out.toStdString();
            const QString kept = dir + "/" + staging;
            QStringList held = {entry, "record"};
            held.removeDuplicates();
            held.sort();
            EXPECT_EQ(files(kept), held);
            if (!c.entry.endsWith('/'))
                EXPECT_EQ(readFile(kept + "/" + entry), "planted");
            if (c.asNobodyInASharedDir)
                EXPECT_EQ(statOf(kept + "/" + entry).st_uid, kNobody);

            ASSERT_TRUE(entry == "sub" ? QDir(kept).rmdir(entry) : QFile::remove(kept + "/" + entry));
            const Ended next = c.asNobodyInASharedDir ? initDbAsNobody(dir) : initDb(dir);
            EXPECT_EQ(next.code, 0) << next.out.toStdString();
            EXPECT_EQ(files(dir), kDatabaseFiles);
            EXPECT_EQ(runHost({"sync", "--db", dir}).exitCode, 0);
        }
}

// A folder mounted on the staging folder once the files are moved is never emptied: init-db
// takes the files out again and says the staging folder is no longer its own, and the mounted
// folder keeps what it holds. Unmounted, the staging folder init-db made is there, and the next
// init-db takes it over.
TEST_F(InitDb, AFolderMountedOnTheStagingFolderIsNeverEmptied)
{
    const QString source = path("source");
    ASSERT_TRUE(QDir().mkpath(source));
    writeFile(source + "/mine.txt", "mine");
    const QString report = path("mounted.txt");
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "an empty DIR" : "no DIR");
        QTemporaryDir home;
        const QString dir = home.filePath("db");
        if (existed)
            ASSERT_TRUE(QDir().mkpath(dir));
        QFile::remove(report);
        const Ended e = initDb(dir, {nullptr, {}, {}, {"TAROK_AT_MOVE=tarok.db", "TAROK_MOUNT_AT_MOVE=" + source,
                                                      "TAROK_PLANT_REPORT=" + report},
                                     {}, QStringLiteral(STAGING_FOLDER_PEERS)});
        const auto unmount = qScopeGuard([&] {
            for (const QString& name : files(dir))
                ::umount2(QFile::encodeName(dir + "/" + name).constData(), MNT_DETACH);
        });
        if (readFile(report) != "mounted")
            GTEST_SKIP() << "cannot bind-mount a folder here: " << readFile(report).toStdString();
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 1) << e.out.toStdString();
        const QString staging = keptStagingFolder(dir);
        EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + dir + " (" + staging
                             + " is no longer its staging folder: another folder is mounted on it or put in its place)\n");
        EXPECT_EQ(files(source), QStringList{"mine.txt"});
        EXPECT_EQ(readFile(source + "/mine.txt"), "mine");

        ASSERT_EQ(::umount2(QFile::encodeName(dir + "/" + staging).constData(), 0), 0) << std::strerror(errno);
        EXPECT_EQ(files(dir + "/" + staging), QStringList{"record"});
        const Ended next = initDb(dir);
        EXPECT_EQ(next.code, 0) << next.out.toStdString();
        EXPECT_EQ(files(dir), kDatabaseFiles);
        EXPECT_EQ(files(source), QStringList{"mine.txt"});
    }
}

// Lets go a file the preloaded fixture's other process holds open (TAROK_HOLD_AT_MOVE=FIFO): it
// waits to open FIFO for reading, and is waited for as many moments as ATTEMPTS.
bool letGo(const QString& fifo, int attempts = 30000)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != ENXIO)
            return false;
        ::usleep(1000);
    }
    return false;
}

// Whether ENTRY is gone from FOLDER, waited for a while: a share takes the close of a file removed
// while open a moment after it is made.
bool goesFrom(const QString& folder, const QString& entry)
{
    for (int attempt = 0; attempt < 30000 && files(folder).contains(entry); ++attempt)
        ::usleep(1000);
    return !files(folder).contains(entry);
}

// On a share that keeps a file removed while open under a hidden name (a bindfs mount where the
// machine has FUSE and bindfs, and such a share played by a preloaded fixture), another program
// holds the staging folder's record open as init-db removes it: init-db takes the files out
// again, names the hidden file and says to run it again once it is closed. The hidden file stays
// until then, and the next init-db takes the staging folder over.
TEST_F(InitDb, AFileOfTheStagingFolderHeldOpenByAnotherProgramIsNamedAndWaitedFor)
{
    const QString peers = QStringLiteral(STAGING_FOLDER_PEERS);
    for (const bool fuse : {true, false}) {
        SCOPED_TRACE(fuse ? "a bindfs mount" : "a preloaded share");
        KeepingShare share(fuse);
        if (!share.ready)
            continue;
        QTemporaryDir& home = share.home;
        const QString& base = share.base;
        const QString fifo = home.filePath("release");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        auto release = qScopeGuard([&] { letGo(fifo, 1); }); // a test that failed lets it go too
        const QString dir = base + "/db";
        QStringList settings = {"TAROK_AT_MOVE=tarok.db", "TAROK_HOLD_AT_MOVE=" + fifo,
                                "TAROK_PLANT_REPORT=" + home.filePath("held.txt")};
        if (!fuse)
            settings << "TAROK_KEEP_REMOVED_OPEN=1";
        const Ended e = initDb(dir, {nullptr, {}, {}, settings, {}, peers});
        EXPECT_FALSE(e.bySignal);
        ASSERT_EQ(readFile(home.filePath("held.txt")), "held");
        const QString staging = keptStagingFolder(dir);
        const QStringList kept = files(dir + "/" + staging);
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        const QString hidden = kept.front();
        EXPECT_TRUE(hidden.startsWith(".fuse_hidden")) << hidden.toStdString();
        EXPECT_EQ(e.code, 1) << e.out.toStdString();
        EXPECT_EQ(e.out, "tarok-host init-db: cannot create a database in " + dir + " (a file of its staging folder is held open: "
                             + staging + "/" + hidden + "; run init-db again once it is closed)\n");

        ASSERT_TRUE(letGo(fifo));
        release.dismiss();
        ASSERT_TRUE(goesFrom(dir + "/" + staging, hidden)) << "the hidden file stayed once it was closed";
        const Ended next = initDb(dir, {nullptr, {}, {}, fuse ? QStringList() : QStringList{"TAROK_KEEP_REMOVED_OPEN=1"}, {}, peers});
        EXPECT_EQ(next.code, 0) << next.out.toStdString();
        EXPECT_EQ(files(dir), kDatabaseFiles);
        expectAPrint(dir, home.filePath("g.txt"));
    }
}

} // namespace
