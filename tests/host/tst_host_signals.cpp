// A signal or a file-size limit leaves every file as it was, or the whole work done: never a
// staging file, never a print whose rows are committed and whose outputs are only partly there.
// The signals are SIGTERMs sent to the process, as another program sends them, at the moment
// the command creates or renames a file (a preloaded fixture plays them there).
#include "HostRun.h"
#include "tests/support/HeldFifo.h"
#include "tests/support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString hostProgram = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");
const QString welnor = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor");

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList files(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct Ended {
    bool bySignal;
    int code; // the signal, or the exit status
    QString out;
};

// VARIABLE=NAME for the preloaded fixture, or nothing; what the child does to itself before
// the host starts. TAKENLATE holds the thread that takes the signals until the process waits
// for its end: a signal sent stays pending as long as a busy machine may leave it.
Ended runHostWith(const QStringList& args, const char* variable, const QString& name,
                  const std::function<void()>& inChild = {}, const QString& temporaryFolder = {},
                  bool takenLate = false, bool toMainThread = false, const QStringList& fixtureSettings = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : fixtureSettings) // NAME=VALUE
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    if (toMainThread)
        env.insert(QStringLiteral("TAROK_SIGNAL_TO_MAIN_THREAD"), QStringLiteral("1"));
    if (!temporaryFolder.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    if (takenLate)
        env.insert(QStringLiteral("TAROK_SIGNAL_TAKEN_LATE"), QStringLiteral("1"));
    if (variable) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SIGNAL_AT_FILE));
        env.insert(QString::fromLatin1(variable), name);
        // A sanitized host would refuse a library preloaded before its runtime.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(hostProgram, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(),
            QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

// Files the host writes may grow to LIMIT bytes.
std::function<void()> fileSizeLimit(rlim_t limit)
{
    return [limit] {
        const struct rlimit r = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
}

class HostSignals : public HostOnFreshDatabase {
protected:
    QString out;
    void SetUp() override
    {
        HostOnFreshDatabase::SetUp();
        out = path("out");
        ASSERT_TRUE(QDir().mkpath(out));
    }
    QString output(const char* name) const { return out + QLatin1Char('/') + QLatin1String(name); }
    // Nothing else in the folder: what a run left is seen by the next check.
    void writeOldOutputs()
    {
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        for (const char* name : {"g.txt", "g.pdf", "g.png"})
            writeFile(output(name), QByteArray("old ") + name);
    }
    QStringList printArgs() const
    {
        return {"print", welnor, "--db", db, "--orders", "7001,7002",
                "--text", output("g.txt"), "--pdf", output("g.pdf"), "--png", output("g.png")};
    }
    void expectOldOutputs()
    {
        for (const char* name : {"g.txt", "g.pdf", "g.png"})
            EXPECT_EQ(contents(output(name)), QByteArray("old ") + name) << name;
        EXPECT_EQ(files(out), (QStringList{"g.pdf", "g.png", "g.txt"}));
    }
};

// From the commit to the last rename the signal waits: the print ends with its rows committed
// and every output new and whole, then as the signal ends it. A signal at the first rename
// and one at the last.
TEST_F(HostSignals, ASignalFromTheCommitToTheLastRenameIsTakenOnceEveryOutputIsInPlace)
{
    for (const char* renamedTo : {"g.txt", "g.png"}) {
        SCOPED_TRACE(renamedTo);
        writeOldOutputs();
        const Ended e = runHostWith(printArgs(), "TAROK_SIGNAL_AT_RENAME", QLatin1String(renamedTo));
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM) << e.out.toStdString();
        EXPECT_TRUE(writtenRows(db).contains("key 0: 7001")) << "the rows were not committed";
        // The guide's totals line of orders 7001 and 7002.
        EXPECT_TRUE(contents(output("g.txt")).contains("8.594,750")) << contents(output("g.txt")).toStdString();
        EXPECT_TRUE(contents(output("g.pdf")).startsWith("%PDF-"));
        EXPECT_TRUE(contents(output("g.png")).startsWith("\x89PNG"));
        EXPECT_EQ(files(out), (QStringList{"g.pdf", "g.png", "g.txt"}));
        // What it reports is what it left: a print whose rows are kept is said to be done.
        EXPECT_TRUE(e.out.startsWith(welnor + ": done, ")) << e.out.toStdString();
    }
}

// A signal sent before the commit began ends the print before it, however late the thread that
// takes signals runs: the signal is left pending (that thread held) from the staging of an
// output, the first one and the last one before the commit, and the print commits nothing,
// leaves the old files and says nothing of a print done.
TEST_F(HostSignals, ASignalPendingAsTheCommitIsAboutToBeginEndsThePrintBeforeIt)
{
    const QStringList before = writtenRows(db);
    for (const char* staged : {"g.txt.", "g.png."}) {
        SCOPED_TRACE(staged);
        writeOldOutputs();
        const Ended e = runHostWith(printArgs(), "TAROK_SIGNAL_AT_CREATE", QLatin1String(staged), {}, {}, true);
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM) << e.out.toStdString();
        EXPECT_FALSE(e.out.contains("done")) << e.out.toStdString();
        expectOldOutputs();
        EXPECT_EQ(writtenRows(db), before);
    }
}

// A signal sent to the main thread alone (tgkill), which only that thread can take, ends the
// print as one sent to the process: at an output's staging, before the commit, with nothing
// committed and the old files kept; at the commit's first rename, once every output is in place
// and the print said done. Either way the command ends, and the database is free for the next.
TEST_F(HostSignals, ASignalSentToTheMainThreadAloneEndsThePrintAsOneSentToTheProcess)
{
    const QStringList before = writtenRows(db);
    writeOldOutputs();
    const Ended staged = runHostWith(printArgs(), "TAROK_SIGNAL_AT_CREATE", "g.txt.", {}, {}, false, true);
    EXPECT_TRUE(staged.bySignal) << staged.code << "\n" << staged.out.toStdString();
    EXPECT_EQ(staged.code, SIGTERM) << staged.out.toStdString();
    EXPECT_FALSE(staged.out.contains("done")) << staged.out.toStdString();
    expectOldOutputs();
    EXPECT_EQ(writtenRows(db), before);

    writeOldOutputs();
    const Ended committed = runHostWith(printArgs(), "TAROK_SIGNAL_AT_RENAME", "g.txt", {}, {}, false, true);
    EXPECT_TRUE(committed.bySignal) << committed.code << "\n" << committed.out.toStdString();
    EXPECT_EQ(committed.code, SIGTERM) << committed.out.toStdString();
    EXPECT_TRUE(committed.out.startsWith(welnor + ": done, ")) << committed.out.toStdString();
    EXPECT_TRUE(writtenRows(db).contains("key 0: 7001")) << "the rows were not committed";
    EXPECT_TRUE(contents(output("g.txt")).contains("8.594,750"));
    EXPECT_EQ(files(out), (QStringList{"g.pdf", "g.png", "g.txt"}));

    const HostRun next = runHost({"sync", "--db", db});
    EXPECT_EQ(next.exitCode, 0) << next.out.toStdString();
}

// A signal sent to the main thread alone while a held step runs ends the command with the
// signal's status once the step is done and said, however soon the command would end after it
// and however late the thread that takes signals runs: init-db's move of tarok.db into place,
// a print's commit at its first rename.
TEST_F(HostSignals, ASignalSentToTheMainThreadDuringAHeldStepEndsTheCommandOnceTheStepIsDone)
{
    const QString made = path("made");
    const Ended created = runHostWith({"init-db", made}, "TAROK_SIGNAL_AT_RENAME", "tarok.db", {}, {}, true, true);
    EXPECT_TRUE(created.bySignal) << created.code << "\n" << created.out.toStdString();
    EXPECT_EQ(created.code, SIGTERM) << created.out.toStdString();
    EXPECT_EQ(created.out, "created the stand-in TAROK database in " + made + "\n");
    EXPECT_TRUE(QFileInfo(made + "/tarok.db").isFile());

    writeOldOutputs();
    const Ended printed = runHostWith(printArgs(), "TAROK_SIGNAL_AT_RENAME", "g.txt", {}, {}, true, true);
    EXPECT_TRUE(printed.bySignal) << printed.code << "\n" << printed.out.toStdString();
    EXPECT_EQ(printed.code, SIGTERM) << printed.out.toStdString();
    EXPECT_TRUE(printed.out.startsWith(welnor + ": done, ")) << printed.out.toStdString();
    EXPECT_TRUE(writtenRows(db).contains("key 0: 7001")) << "the rows were not committed";
    EXPECT_TRUE(contents(output("g.txt")).contains("8.594,750"));
    EXPECT_EQ(files(out), (QStringList{"g.pdf", "g.png", "g.txt"}));
}

namespace {

// Milliseconds of CLOCK_MONOTONIC, the clock the preloaded fixture notes a signal's moment by.
qint64 monotonicMilliseconds()
{
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// On a disk where each write and sync of the database's files takes half a second.
constexpr int kSlowWriteMs = 500;

} // namespace

// On a slow disk, where each write and sync of the database's files takes half a second and the
// making well over a minute, a signal sent once the making has begun (its third write)
// ends init-db within a few seconds, not once the making is done, and DIR is as it was (not
// there, or empty): the making stops and its files go. SIGTERM and SIGINT, sent to the process
// and to the main thread alone (where only the thread making the database can see it).
TEST_F(HostSignals, ASignalWhileASlowDiskMakesTheDatabaseEndsInitDbWithinMoments)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const QStringList before = files(tmp.path());
    const struct {
        int signal;
        bool toMainThread;
        const char* dir;
        bool existed;
    } cases[] = {
        {SIGTERM, false, "made", false},
        {SIGINT, false, "empty", true},
        {SIGTERM, true, "empty", true},
        {SIGINT, true, "made", false},
    };
    for (const auto& c : cases) {
        const QString dir = path(c.dir);
        SCOPED_TRACE(QStringLiteral("signal %1%2 into %3").arg(c.signal).arg(c.toMainThread ? " to the main thread" : "", dir)
                         .toStdString());
        const QTemporaryDir notes;
        const QString sent = notes.filePath("sent");
        const Ended e = runHostWith({"init-db", dir}, "TAROK_SLOW_WRITES", QString::number(kSlowWriteMs), {}, {}, false,
                                    c.toMainThread,
                                    {"TAROK_SIGNAL_AT_WRITE=3", "TAROK_SIGNAL_TIME=" + sent,
                                     QStringLiteral("TAROK_SIGNAL_NUMBER=%1").arg(c.signal)});
        const qint64 ended = monotonicMilliseconds();
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, c.signal) << e.out.toStdString();
        EXPECT_EQ(e.out, QString());
        QFile noted(sent);
        ASSERT_TRUE(noted.open(QIODevice::ReadOnly)) << "no signal was sent";
        // The making's other writes would take more than a minute.
        EXPECT_LT(ended - noted.readAll().trimmed().toLongLong(), 20 * kSlowWriteMs);
        EXPECT_EQ(files(tmp.path()), before);
        EXPECT_EQ(QFileInfo(dir).isDir(), c.existed);
        if (c.existed)
            EXPECT_EQ(files(dir), QStringList{});
        else
            EXPECT_FALSE(QFileInfo::exists(dir));
    }
}

namespace {

// The calling process sees an empty /proc from now on, as in a container that does not mount
// one: a mount namespace of its own with an empty tmpfs there. Only root may.
bool withoutProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

bool canRunWithoutProc()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(withoutProc() && ::access("/proc/self", F_OK) != 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The threads of the process PID, in the order the system numbers them.
QList<pid_t> threadsOf(qint64 pid)
{
    QList<pid_t> threads;
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        threads << pid_t(task.toInt());
    std::sort(threads.begin(), threads.end());
    return threads;
}

// liberacao on the database DB, on a step of SCRIPT (written here) that waits for a control that
// never comes, started as INCHILD makes it and given SIGTERM on its main thread or on its last
// one once it waits: how it ended.
Ended signalAWaitingLiberacao(const QString& db, const QString& script, const QString& out,
                              const std::function<void()>& inChild, bool toMain)
{
    writeFile(script, "key Tab\nclick Nenhum\n");
    QProcess p;
    p.setChildProcessModifier(inChild);
    p.start(hostProgram, {"liberacao", "--db", db, "--script", script, "--screenshots", out});
    EXPECT_TRUE(p.waitForStarted());
    QByteArray said;
    while (!said.contains("step: key Tab\n") && p.waitForReadyRead(20000))
        said += p.readAllStandardOutput();
    EXPECT_TRUE(said.contains("step: key Tab\n")) << said.toStdString() << p.readAllStandardError().toStdString();
    const QList<pid_t> threads = threadsOf(p.processId());
    EXPECT_GE(threads.size(), 2);
    if (!threads.isEmpty())
        ::syscall(SYS_tgkill, pid_t(p.processId()), toMain ? threads.first() : threads.last(), SIGTERM);
    EXPECT_TRUE(p.waitForFinished(60000));
    said += p.readAllStandardOutput() + p.readAllStandardError();
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(said)};
}

} // namespace

// Where the command sees no /proc (a container, a chroot, a sandbox that does not mount it),
// a signal sent to one of its threads alone still ends it at once, as one sent to the process:
// liberacao on a step that waits for a control that never comes, given SIGTERM on its main
// thread and on its last one, ends by the signal, not by the script's failure some seconds on.
TEST_F(HostSignals, ASignalSentToOneThreadEndsAWaitingCommandWithoutProc)
{
    if (!canRunWithoutProc())
        GTEST_SKIP() << "no mount namespace with an empty /proc can be made here (root only)";
    for (const bool toMain : {true, false}) {
        SCOPED_TRACE(toMain ? "to the main thread" : "to the last thread");
        const Ended e = signalAWaitingLiberacao(db, path("script"), out, [] {
            if (!withoutProc())
                ::_exit(99);
        }, toMain);
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM) << e.out.toStdString();
        EXPECT_FALSE(e.out.contains("FAILED")) << e.out.toStdString();
    }
}

// A parent may start the command with SIGTERM, SIGINT and SIGHUP blocked (a mask it leaves, not
// signals it ignores): a signal sent to one of its threads alone still ends it at once, as one
// sent to the process. The waiting liberacao above, given SIGTERM on its main thread and on its
// last one.
TEST_F(HostSignals, ASignalSentToOneThreadEndsACommandItsParentStartedWithTheSignalsBlocked)
{
    for (const bool toMain : {true, false}) {
        SCOPED_TRACE(toMain ? "to the main thread" : "to the last thread");
        const Ended e = signalAWaitingLiberacao(db, path("script"), out, [] {
            sigset_t blocked;
            sigemptyset(&blocked);
            for (const int signal : {SIGTERM, SIGINT, SIGHUP})
                sigaddset(&blocked, signal);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr); // kept across exec
        }, toMain);
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM) << e.out.toStdString();
        EXPECT_FALSE(e.out.contains("FAILED")) << e.out.toStdString();
    }
}

// A signal sent to the process while a staging file is created is taken by no thread beside
// the one creating it: it waits until the file is registered, and the file goes. Repeated, as
// a thread that took it would not take it every time.
TEST_F(HostSignals, ASignalAtAStagingFilesCreationLeavesNoStagingFile)
{
    const QStringList before = writtenRows(db);
    for (int round = 0; round < 3; ++round)
        for (const char* staged : {"g.txt.", "g.pdf.", "g.png."}) {
            SCOPED_TRACE(std::string(staged) + " round " + std::to_string(round));
            writeOldOutputs();
            const Ended e = runHostWith(printArgs(), "TAROK_SIGNAL_AT_CREATE", QLatin1String(staged));
            EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
            EXPECT_EQ(e.code, SIGTERM);
            expectOldOutputs();
        }
    EXPECT_EQ(writtenRows(db), before);
}

// A window's screenshot is staged as a print's outputs are.
TEST_F(HostSignals, ASignalAtAScreenshotsCreationLeavesNoStagingFile)
{
    writeFile(path("script"), "screenshot a.png\nclick B_Sair\n");
    const QString shots = path("shots");
    ASSERT_TRUE(QDir().mkpath(shots));
    writeFile(shots + "/a.png", "old a.png");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const Ended e = runHostWith({"liberacao", "--db", db, "--script", path("script"), "--screenshots", shots},
                                    "TAROK_SIGNAL_AT_CREATE", "a.png.");
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM);
        EXPECT_EQ(contents(shots + "/a.png"), "old a.png");
        EXPECT_EQ(files(shots), QStringList{"a.png"});
    }
}

// A write beyond the file-size limit fails as a full disk does, named with the system's
// reason, status 1: the old file is kept and nothing is left, neither a staging file nor a
// database journal. The limit lets the text, the PDF and the rows be written, not the PNG
// (the largest output, as a print on another database shows).
TEST_F(HostSignals, AFileSizeLimitFailsTheWriteAsAFullDiskDoes)
{
    ASSERT_EQ(runHost({"init-db", path("other")}).exitCode, 0);
    const QString shown = path("shown");
    ASSERT_EQ(runHost({"print", welnor, "--db", path("other"), "--orders", "7001,7002", "--text", shown + ".txt",
                       "--pdf", shown + ".pdf", "--png", shown + ".png"})
                  .exitCode,
              0);
    const qint64 png = QFileInfo(shown + ".png").size();
    ASSERT_LT(QFileInfo(shown + ".pdf").size(), png - 1);
    ASSERT_LT(QFileInfo(shown + ".txt").size(), png - 1);

    writeOldOutputs();
    const QStringList before = writtenRows(db);
    const QStringList databaseFiles = files(db);
    const Ended e = runHostWith(printArgs(), nullptr, {}, fileSizeLimit(rlim_t(png - 1)));
    ASSERT_FALSE(e.bySignal) << "ended by signal " << e.code << "\n" << e.out.toStdString();
    EXPECT_EQ(e.code, 1) << e.out.toStdString();
    EXPECT_TRUE(e.out.contains("cannot write " + output("g.png") + ": " + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << e.out.toStdString();
    expectOldOutputs();
    EXPECT_EQ(files(db), databaseFiles); // before a reading of the database would undo a journal left
    EXPECT_EQ(writtenRows(db), before);
}

// A file of the database that meets the file-size limit (the journal of TAROK.db, the first
// file written past it) is named with the system's reason, as an output is: the print is undone,
// the database and the old files as they were.
TEST_F(HostSignals, AFileSizeLimitMetByTheDatabasesJournalNamesTheJournal)
{
    writeOldOutputs();
    const QStringList before = writtenRows(db);
    const QStringList databaseFiles = files(db);
    const Ended e = runHostWith({"print", welnor, "--db", db, "--orders", "7001,7002", "--text", output("g.txt")}, nullptr,
                                {}, fileSizeLimit(7 * 512));
    ASSERT_FALSE(e.bySignal) << "ended by signal " << e.code << "\n" << e.out.toStdString();
    EXPECT_EQ(e.code, 1) << e.out.toStdString();
    EXPECT_TRUE(e.out.endsWith("tarok-host print: cannot write " + db + "/TAROK.db-journal: "
                               + QString::fromLocal8Bit(std::strerror(EFBIG)) + "\n"))
        << e.out.toStdString();
    expectOldOutputs();
    EXPECT_EQ(files(db), databaseFiles);
    EXPECT_EQ(writtenRows(db), before);
}

// The journal at the file-size limit is named as the database was named: a relative --db, and
// one through a link, not the path the system has for the journal's descriptor.
TEST_F(HostSignals, AJournalAtTheFileSizeLimitIsNamedAsTheDatabaseWasNamed)
{
    ASSERT_TRUE(QFile::link(db, path("lnk")));
    for (const char* named : {"db", "lnk"}) {
        SCOPED_TRACE(named);
        writeOldOutputs();
        const QStringList before = writtenRows(db);
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.setChildProcessModifier(fileSizeLimit(7 * 512));
        p.start(hostProgram, {"print", welnor, "--db", QLatin1String(named), "--orders", "7001,7002", "--text", output("g.txt")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("tarok-host print: cannot write %1/TAROK.db-journal: %2\n")
                                      .arg(QLatin1String(named), QString::fromLocal8Bit(std::strerror(EFBIG)))))
            << said.toStdString();
        expectOldOutputs();
        EXPECT_EQ(writtenRows(db), before);
    }
}

// A print ended by a signal, whenever it comes, leaves nothing of its own in the temporary
// folder: neither the folder it made there nor the scenario's client texts it held. At the
// staging and the rename of the client texts, at an output's staging and at its rename.
TEST_F(HostSignals, ASignalledPrintLeavesNothingInTheTemporaryFolder)
{
    const QString temporary = path("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    writeFile(path("s.json"), R"({"orders": [7001, 7002], "clientTexts": {"TextoFirma": "KALVOR BEEF"}})");
    QStringList args = printArgs();
    args.replace(args.indexOf("--orders"), "--scenario");
    args.replace(args.indexOf("7001,7002"), path("s.json"));
    const struct {
        const char* variable;
        const char* name;
    } moments[] = {
        {"TAROK_SIGNAL_AT_CREATE", "textoscliente.ini."},
        {"TAROK_SIGNAL_AT_RENAME", "textoscliente.ini"},
        {"TAROK_SIGNAL_AT_CREATE", "g.txt."},
        {"TAROK_SIGNAL_AT_RENAME", "g.png"},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(std::string(m.variable) + " " + m.name);
        writeOldOutputs();
        const Ended e = runHostWith(args, m.variable, QLatin1String(m.name), {}, temporary);
        EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
        EXPECT_EQ(e.code, SIGTERM) << e.out.toStdString();
        EXPECT_EQ(QDir(temporary).entryList({"tarok-host-*"}, QDir::AllEntries | QDir::Hidden), QStringList{});
    }
}

namespace {

// Whether SIGNAL sent to the process PID waits to be taken (or the process is gone).
bool isPending(pid_t pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("ShdPnd:") || line.startsWith("SigPnd:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            if (ok && (mask >> (signal - 1) & 1))
                return true;
        }
    return false;
}

// A slip whose line is longer than the FIFO's page: the names of its PDF and PNG, in a folder of
// a long name.
const QByteArray kSlips = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}},
    "Sacado": {"Nome": "A"}},
  {"NossoNumero": "2", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}},
    "Sacado": {"Nome": "B"}}])";

// Two slips a remittance of bank 341 takes.
const QByteArray kRemittanceSlips = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10",
    "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789",
    "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}},
  {"NossoNumero": "2", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789",
    "DigitoConta": "7"}}, "Sacado": {"Nome": "B"}}])";

} // namespace

// A slip's line and its files are one: a signal sent to the process while its line is being
// written (the line waits on a FIFO of one page that is read on only once the signal was
// taken) is taken once the line is out whole, and the files it names are there; the next slip
// is not begun. Each of the three signals, each run seen to its end.
TEST_F(HostSignals, ASignalWhileASlipsLineIsWrittenIsTakenOnceTheLineIsOutWithItsFiles)
{
    QString folder = path("slips");
    for (int i = 0; i < 12; ++i)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('a' + i));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(path("b.json"), kSlips);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + "/" + f);
        tarok::test::HeldFifo lines(path("lines"));
        ASSERT_GE(lines.reader, 0);
        QProcess p;
        p.setStandardOutputFile(lines.name);
        p.start(hostProgram, {"boleto", path("b.json"), "--pdf", folder, "--png", folder});
        ASSERT_TRUE(p.waitForStarted());
        for (int i = 0; i < 3000 && !lines.isFull() && !p.waitForFinished(20); ++i) {
        }
        ASSERT_TRUE(lines.isFull()) << "the first line never came: " << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), signal);
        for (int i = 0; i < 3000 && isPending(pid_t(p.processId()), signal); ++i)
            QThread::msleep(1);
        const QByteArray printed = lines.readToEnd();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), signal);
        EXPECT_TRUE(printed.endsWith('\n')) << "a line cut short: ..." << printed.right(80).toStdString();
        const QList<QByteArray> printedLines = printed.left(printed.lastIndexOf('\n')).split('\n');
        ASSERT_EQ(printedLines.size(), 1) << printed.toStdString();
        const QList<QByteArray> fields = printedLines.first().split('\t');
        ASSERT_EQ(fields.size(), 6) << printed.toStdString();
        QStringList named;
        for (const QByteArray& file : fields.mid(4)) {
            EXPECT_TRUE(QFileInfo(QString::fromUtf8(file)).isFile()) << "the line names a file that is not there";
            named << QFileInfo(QString::fromUtf8(file)).fileName();
        }
        named.sort();
        EXPECT_EQ(files(folder), named) << "files of no line are left";
        QFile::remove(lines.name);
    }
}

// Boleto's slips and their lines, under a signal left pending from the staging of the first
// slip's PDF: no slip is put in place and no line is printed.
TEST_F(HostSignals, ASignalPendingBeforeASlipIsPutInPlaceEndsBoletoBeforeIt)
{
    const QString slips = path("slips");
    ASSERT_TRUE(QDir().mkpath(slips));
    writeFile(path("b.json"), kSlips);
    const Ended e = runHostWith({"boleto", path("b.json"), "--pdf", slips, "--png", slips}, "TAROK_SIGNAL_AT_CREATE",
                                "Tit", {}, {}, true);
    EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
    EXPECT_EQ(e.code, SIGTERM);
    EXPECT_EQ(e.out, QString());
    EXPECT_EQ(files(slips), QStringList{});
}

// cnab remessa's file and its line: a signal left pending from the staging of OUT leaves the
// old OUT and prints nothing; one sent as OUT is put in place ends the command once its line
// is out.
TEST_F(HostSignals, ARemittanceInPlaceIsSaidAndOneASignalEndedBeforeIsNot)
{
    writeFile(path("b.json"), kRemittanceSlips);
    const QString remessa = path("r.rem");
    const QStringList args{"cnab", "remessa", "--bank", "341", path("b.json"), remessa};

    writeFile(remessa, "old");
    const Ended late = runHostWith(args, "TAROK_SIGNAL_AT_CREATE", "r.rem.", {}, {}, true);
    EXPECT_TRUE(late.bySignal) << late.code << "\n" << late.out.toStdString();
    EXPECT_EQ(late.code, SIGTERM);
    EXPECT_EQ(late.out, QString());
    EXPECT_EQ(contents(remessa), "old");
    EXPECT_EQ(files(tmp.path()), (QStringList{"b.json", "db", "out", "r.rem"}));

    const Ended atRename = runHostWith(args, "TAROK_SIGNAL_AT_RENAME", "r.rem");
    EXPECT_TRUE(atRename.bySignal) << atRename.code << "\n" << atRename.out.toStdString();
    EXPECT_EQ(atRename.code, SIGTERM);
    EXPECT_EQ(atRename.out, QString::fromUtf8("2 títulos em ") + remessa + "\n");
    // The header, two slips and the trailer, each of 400 characters and CR LF.
    EXPECT_EQ(contents(remessa).size(), 4 * 402);
    EXPECT_TRUE(contents(remessa).startsWith("01REMESSA")) << contents(remessa).left(20).toStdString();
}

const char* const kOneReleaseSaved = "click B_Novo\n"
                                     "focus DBEdit3\ntype 2001\nkey Tab\ntype 1001\nkey Tab\n"
                                     "focus DBEdit2\ntype 100\nkey Tab\n"
                                     "focus DBEdit4\ntype 44\nkey Tab\n"
                                     "click B_Grava\n"
                                     "click B_Sair\n";

int savedReleases(const QString& db)
{
    int releases = -1;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "releases");
        c.setDatabaseName(db + "/TAROK_VEN.db");
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec("SELECT COUNT(*) FROM LIBERACAO_PRECO") && q.next())
                releases = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("releases");
    return releases;
}

// liberacao's saved release: a signal left pending from the moment the release is first written
// ends the command before its commit, and no release is saved.
TEST_F(HostSignals, ASignalPendingBeforeAReleasesCommitEndsLiberacaoBeforeIt)
{
    writeFile(path("script"), kOneReleaseSaved);
    const Ended e = runHostWith({"liberacao", "--db", db, "--script", path("script"), "--screenshots", out},
                                "TAROK_SIGNAL_AT_CREATE", "TAROK_VEN.db-journal", {}, {}, true);
    EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
    EXPECT_EQ(e.code, SIGTERM);
    EXPECT_FALSE(e.out.contains("the release was saved")) << e.out.toStdString();
    EXPECT_EQ(savedReleases(db), 0);
}

// A signal taken while the release's commit ends (its journal removed) waits for the commit
// and for the line that says the release was saved: what the command reports is what it left.
TEST_F(HostSignals, ASignalDuringAReleasesCommitEndsLiberacaoOnceTheReleaseIsSaid)
{
    writeFile(path("script"), kOneReleaseSaved);
    const Ended e = runHostWith({"liberacao", "--db", db, "--script", path("script"), "--screenshots", out},
                                "TAROK_SIGNAL_AT_UNLINK", "TAROK_VEN.db-journal");
    EXPECT_TRUE(e.bySignal) << e.code << "\n" << e.out.toStdString();
    EXPECT_EQ(e.code, SIGTERM);
    EXPECT_TRUE(e.out.contains("host: the release was saved\n")) << e.out.toStdString();
    EXPECT_EQ(savedReleases(db), 1);
}

} // namespace
