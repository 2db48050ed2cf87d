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
    struct Case {
        QStringList filesIn, foldersIn;
        QString named;
    } cases[] = {
        {{".keep"}, {}, ".keep"},
        {{".kept"}, {}, ".kept"},
        {{"notes.txt", ".keep"}, {}, ".keep"},
        {{"TAROK_VEN.db"}, {}, "TAROK_VEN.db"},
        {{"tarok.db"}, {".staging.abcdef"}, "tarok.db"},
        {{"notes.txt"}, {".staging.abcdef"}, "notes.txt"},
        {{}, {".staging.abcde"}, ".staging.abcde"},
        {{}, {".staging.abc-ef"}, ".staging.abc-ef"},
        {{}, {"TAROK.db"}, "TAROK.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        QTemporaryDir home;
        const QString dir = home.filePath("hidden");
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const QString& folder : c.foldersIn)
            ASSERT_TRUE(QDir().mkpath(dir + "/" + folder));
        for (const QString& file : c.filesIn)
            writeFile(dir + "/" + file, "mine");
        const QStringList before = files(dir);
        const Ended e = initDb(dir);
        EXPECT_FALSE(e.bySignal);
        EXPECT_EQ(e.code, 2) << e.out.toStdString();
        EXPECT_TRUE(e.out.startsWith("tarok-host init-db: " + dir + " is not empty (it holds " + c.named + ")\n"))
            << e.out.toStdString();
        EXPECT_EQ(files(dir), before);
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

} // namespace
