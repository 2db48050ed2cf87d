// The host road through the real shared object: tarok-host loads libtarok.so with dlopen.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "frame/LibraryExports.h"
#include "printing/PrintExports.h"
#include "tarokdb/StandIn.h"
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

// Holds what one finished host process left behind. The two streams stay apart so that a test can
// demand an exact or empty err while searching out for single lines. Both places that build it use
// brace initialisation, so the field order matters.
struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

// Each call starts a new process, so nothing but the files on disk carries over from one run to
// the next. The default environment is read anew at each call. A test that wants another library
// or temporary folder changes a copy of it and passes that.
HostRun host(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
             const QString& workingDirectory = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    // An empty path leaves the child in the test program's own current folder.
    p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(TAROK_HOST), args);
    // This is also false when the program could not be started. It has to be EXPECT: a fatal
    // assertion returns without a value, which a function returning HostRun does not allow.
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// GoogleTest builds a new fixture object for each test, so each one has its own folder and its own
// freshly made database, and may damage them at will.
class HostSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dir.path() + QStringLiteral("/db");
        const HostRun r = host({QStringLiteral("init-db"), db});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // Deletes the folder and all it holds when the fixture is destroyed, which is after the test
    // body and its local objects are gone.
    QTemporaryDir dir;
    // A folder, not a file: the tests reach into it for TAROK.db, TAROK_PCP.db, tarok.db and
    // others.
    QString db;
};

TEST_F(HostSync, HandoverReachesTheLibraryAndLeavesNoRows)
{
    // The arguments go to the process as a list, without a shell, so the space in "DEFAULT
    // COMPANY" needs no quoting.
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--param"),
                        QStringLiteral("LANGUAGE=2"), QStringLiteral("--param"), QStringLiteral("DEFAULT COMPANY=12")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("handover rows left: 0"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(
        "library: connection attached to the host's session; Params [LANGUAGE=2, DEFAULT COMPANY=12]; language 2")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("LibExit done; host connection still open"))) << r.out.toStdString();
}

TEST_F(HostSync, ASecondDBSyncFindsNoRows)
{
    // With --twice one host process syncs two times, but the parameter is given only once. The
    // first sync takes the row away, so the second must find an empty list.
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--twice"),
                        QStringLiteral("--param"), QStringLiteral("LANGUAGE=3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("Params [LANGUAGE=3]; language 3"))) << r.out.toStdString();
    // Without a LANGUAGE row the language is 1. The 3 of the first sync must not linger in the
    // library.
    EXPECT_TRUE(r.out.contains(QLatin1String("Params []; language 1"))) << r.out.toStdString();
}

TEST_F(HostSync, BadArgumentsFailWithAClearMessage)
{
    // Each case pairs a command line with a part of the message it must cause. The case with "--db
    // x" names a folder that was never made, yet the complaint expected is about --param: the
    // arguments are judged before the database is looked for.
    const struct { QStringList args; const char* message; } cases[] = {
        {{QStringLiteral("sync")}, "--db DIR is required"},
        {{QStringLiteral("sync"), QStringLiteral("--db"), QStringLiteral("/nonexistent")}, "no stand-in database in /nonexistent"},
        {{QStringLiteral("sync"), QStringLiteral("--db")}, "--db needs a value"},
        {{QStringLiteral("sync"), QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--param"), QStringLiteral("LANGUAGE")}, "--param takes NAME=VALUE"},
        {{QStringLiteral("init-db")}, "expected one directory"},
        // The parameters would go nowhere: --no-rows writes no rows.
        {{QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--no-rows"), QStringLiteral("--param"),
          QStringLiteral("LANGUAGE=3")},
         "--no-rows writes no handover rows, so it takes no --param"},
        {{QStringLiteral("frobnicate")}, "unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args);
        // Status 2 is kept for bad arguments. Failures that come later, such as a missing export
        // or an unusable database, give 1 in the tests below.
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
}

TEST_F(HostSync, APasswordRowIsPrintedMasked)
{
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--param"),
                            QStringLiteral("PASSWORD=s3cr3t"), QStringLiteral("--param"), QStringLiteral("LANGUAGE=1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("host: wrote handover row *BDE*PASSWORD=***"))) << r.out.toStdString();
    // The search covers the whole output, so the value may not show up in the library's own
    // "Params [...]" line either, where other parameters are printed in full.
    EXPECT_FALSE(r.out.contains(QLatin1String("s3cr3t"))) << r.out.toStdString();
}

// Counts the handover rows by reading the file directly, without the host. The result stays -1
// when the query fails, so a table that cannot be read is never taken for one with no rows.
int handoverRows(const QString& db)
{
    int n = -1;
    {
        // The inner block destroys the query and the connection object before removeDatabase is
        // called. Qt warns that a connection is still in use if either is alive at that point.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-rows"));
        c.setDatabaseName(db + QStringLiteral("/TAROK.db"));
        EXPECT_TRUE(c.open());
        QSqlQuery q(c);
        // In LIKE only the percent sign is a wildcard here and the asterisks are plain characters,
        // so the count takes in names that begin with *BDE* and leaves other session rows out.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM TAROK_SESSION WHERE NAME LIKE '*BDE*%'")) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst-rows"));
    return n;
}

TEST_F(HostSync, RowsAreRemovedAgainWhenTheLibraryCannotBeLoaded)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The path lies in the test's own folder, where no such file is ever made, so loading is bound
    // to fail.
    env.insert(QStringLiteral("TAROK_LIBRARY"), dir.path() + QStringLiteral("/no-such-library.so"));
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db}, env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("cannot load the library"))) << r.err.toStdString();
    EXPECT_EQ(handoverRows(db), 0);
}

// Gives the rows themselves where a count would not tell which ones stayed. A row named *BDE*KEPT
// with the value yes becomes "*BDE*KEPT=yes". It uses the same connection name as handoverRows,
// which works because each of them removes it before returning.
QStringList handoverRowTexts(const QString& db)
{
    QStringList rows;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-rows"));
        c.setDatabaseName(db + QStringLiteral("/TAROK.db"));
        EXPECT_TRUE(c.open());
        QSqlQuery q(c);
        // ORDER BY 1 sorts by the joined text, so a comparison does not depend on the order in
        // which the rows were stored.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT NAME || '=' || C_VALUE FROM TAROK_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY 1")));
        while (q.next())
            rows << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst-rows"));
    return rows;
}

// A sync that fails, before DBSync (the library has none) or inside it, leaves the session
// table as it was: no row of its own waits there for the next session to take.
TEST_F(HostSync, AFailedSyncLeavesTheRowsAsTheyWere)
{
    {
        // The stand-in's own session: its tables' triggers call its functions.
        QSqlDatabase c = tarokdb::openSession(db, QStringLiteral("tst-seed"));
        QSqlQuery q(c);
        // This row stands for one left by somebody else. It must outlive both failing commands,
        // and the final sync must receive it.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*KEPT', 1, 'yes')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst-seed"));
    // Both cases run against the same database, so the second also starts from what the first one
    // left. The library paths are macros that must expand to string literals.
    const struct {
        const char* library;
        const char* message;
    } cases[] = {
        {LIBRARY_WITHOUT_DBSYNC, "tarok-host sync: the library has no export DBSync\n"},
        {LIBRARY_FAILING_DBSYNC, "tarok-host sync: DBSync of the fixture fails\n"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAROK_LIBRARY"), QString::fromUtf8(c.library));
        const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--param"),
                                QStringLiteral("LANGUAGE=3")},
                               env);
        EXPECT_EQ(r.exitCode, 1) << c.library << "\n" << r.out.toStdString();
        // Equality, not a search: the one line is all that may appear on the error stream.
        EXPECT_EQ(r.err, QString::fromUtf8(c.message)) << c.library;
        // Comparing the full list checks two things at once: the KEPT row is still there, and the
        // LANGUAGE row of the failed command is not.
        EXPECT_EQ(handoverRowTexts(db), QStringList{QStringLiteral("*BDE*KEPT=yes")}) << c.library;
    }
    // The next session is handed what was there, nothing of the failed commands.
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--no-rows")});
    // With --no-rows the host adds nothing itself, so whatever the library reports was already in
    // the table. KEPT=yes shows up, and the language falls back to 1 because no LANGUAGE row
    // exists.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("library: connection attached to the host's session; Params [KEPT=yes]; language 1")))
        << r.out.toStdString();
}

// A library without an export the command calls is a broken installation, not a bad
// argument: every command says the same of it, with the status of an error and no usage.
TEST_F(HostSync, ALibraryMissingAnExportIsOneMessageAndOneStatus)
{
    // The script has to exist and be readable, so that the liberacao case fails for the missing
    // export and not for its file. The block below closes it, which puts its text on disk before
    // the host starts.
    const QString script = dir.path() + QStringLiteral("/script");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("click B_Sair\n");
    }
    // The three commands do not miss the same export: print asks for the one named on its command
    // line, the other two for DBSync. Only that name and the command differ in the expected text.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("sync"), QStringLiteral("--db"), db}, "tarok-host sync: the library has no export DBSync\n"},
        {{QStringLiteral("print"), QStringLiteral("ex_ImpressaoGuiaTransitoWelnor"), QStringLiteral("--db"), db,
          QStringLiteral("--orders"), QStringLiteral("7001")},
         "tarok-host print: the library has no export ex_ImpressaoGuiaTransitoWelnor\n"},
        {{QStringLiteral("liberacao"), QStringLiteral("--db"), db, QStringLiteral("--script"), script},
         "tarok-host liberacao: the library has no export DBSync\n"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAROK_LIBRARY"), QStringLiteral(LIBRARY_WITHOUT_DBSYNC));
    for (const auto& c : cases) {
        const HostRun r = host(c.args, env);
        EXPECT_EQ(r.exitCode, 1) << c.args.first().toStdString() << "\n" << r.out.toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.message));
        EXPECT_EQ(handoverRows(db), 0);
    }
}

TEST_F(HostSync, ABrokenDatabaseFolderIsNamedAndNotRepaired)
{
    ASSERT_TRUE(QFile::remove(db + QStringLiteral("/TAROK_PCP.db")));
    HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("TAROK_PCP.db is missing"))) << r.err.toStdString();
    // SQLite creates a missing file when it opens one for writing, so a plain open would have left
    // an empty database here. The file must still be absent.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("/TAROK_PCP.db")));

    // The names tarok.db and TAROK.db differ only in case and are two separate files, so this test
    // needs a file system that tells them apart.
    QFile garbage(db + QStringLiteral("/tarok.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("garbage, not a database; garbage, not a database");
    garbage.close();
    // Fills the gap made above, so that the second run gets past the missing file and reaches the
    // garbage in tarok.db. QFile::copy does not overwrite, so it also relies on the host not
    // having made the file.
    ASSERT_TRUE(QFile::copy(db + QStringLiteral("/TAROK.db"), db + QStringLiteral("/TAROK_PCP.db")));
    r = host({QStringLiteral("sync"), QStringLiteral("--db"), db});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(db + QStringLiteral("/tarok.db is not a readable database"))) << r.err.toStdString();
}

// A copied or moved tree runs its own library: the one beside the host executable.
TEST_F(HostSync, TheLibraryIsTheOneBesideTheHost)
{
    const QString copy = dir.path() + QStringLiteral("/copy");
    ASSERT_TRUE(QDir().mkpath(copy));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAROK_HOST), copy + QStringLiteral("/tarok-host")));
    // Makes sure the owner can run the copy, whatever mode it arrived with.
    QFile::setPermissions(copy + QStringLiteral("/tarok-host"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable would decide which library is loaded, so an inherited value would hide the
    // search beside the executable.
    env.remove(QStringLiteral("TAROK_LIBRARY"));

    // The host function always starts the program at TAROK_HOST, so the copy needs a runner of its
    // own.
    const auto runCopy = [&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(copy + QStringLiteral("/tarok-host"), {QStringLiteral("sync"), QStringLiteral("--db"), db});
        EXPECT_TRUE(p.waitForFinished(60000));
        return HostRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    // Without a library beside it, the copy says where it looked.
    HostRun r = runCopy();
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot load the library: ") + copy + QStringLiteral("/libtarok.so")))
        << r.err.toStdString();

    // Here TAROK_LIBRARY is the macro with the path of the built library. The quoted name removed
    // from the environment above is the variable, which the macro does not touch.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAROK_LIBRARY), copy + QStringLiteral("/libtarok.so")));
    r = runCopy();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("host: loaded ") + copy + QStringLiteral("/libtarok.so\n"))) << r.out.toStdString();
}

TEST_F(HostSync, HelpPrintsTheUsage)
{
    for (const char* help : {"--help", "-h", "help"}) {
        const HostRun r = host({QString::fromLatin1(help)});
        EXPECT_EQ(r.exitCode, 0) << help << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QLatin1String("usage:\n"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String("  tarok-host sync --db DIR [--param NAME=VALUE]..."))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String("  tarok-host init-db DIR\n"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith(QLatin1String("\nmore: docs/tarok-host.md\n"))) << r.out.toStdString();
    }
}

// Each command's --help, where an option may stand, prints its usage and does nothing else:
// init-db made a database in a folder named "--help".
TEST_F(HostSync, EachCommandsHelpPrintsItsUsage)
{
    // An empty folder to run in: anything a command creates under a relative name, such as a
    // folder called "--help", is found here afterwards.
    const QString work = dir.path() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(work));
    // A usage ending in a line break must be the whole first line, while one ending in a space is
    // only its beginning. Some command lines are incomplete or name a file that does not exist,
    // like slips.json: help has to win before such things are checked.
    const struct {
        QStringList args;
        const char* usage;
    } cases[] = {
        {{"init-db", "--help"}, "init-db DIR\n"},
        {{"init-db", "-h"}, "init-db DIR\n"},
        {{"print", "--help"}, "print EXPORT --db DIR "},
        {{"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--help"}, "print EXPORT --db DIR "},
        {{"boleto", "--help"}, "boleto FILE.json "},
        {{"boleto", "slips.json", "--help"}, "boleto FILE.json "},
        {{"cnab", "--help"}, "cnab remessa --bank N "},
        {{"cnab", "remessa", "--help"}, "cnab remessa --bank N "},
        {{"cnab", "retorno", "--help"}, "cnab remessa --bank N "},
        {{"sync", "--help"}, "sync --db DIR "},
        {{"sync", "--db", db, "--param", "LANGUAGE=2", "--help"}, "sync --db DIR "},
        {{"liberacao", "--help"}, "liberacao --db DIR "},
        {{"soap-registry", "--help"}, "soap-registry\n"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args, QProcessEnvironment::systemEnvironment(), work);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: tarok-host ") + QLatin1String(c.usage)))
            << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        // The page that says more is the command's own.
        EXPECT_TRUE(r.out.endsWith(QStringLiteral("\nmore: docs/%1.md\n").arg(c.args.first())))
            << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_EQ(r.err, QString()) << c.args.join(' ').toStdString();
    }
    // Hidden entries are listed too, so a dot file would also fail the test.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // One of the cases carries --param LANGUAGE=2 before --help, and even that may not write a
    // row.
    EXPECT_EQ(handoverRows(db), 0);
}

// A file that is no stand-in database is named at once, on one line, with the way to make
// one; without the check the first statement to reach a missing table failed with its text.
TEST_F(HostSync, AFileThatIsNoStandInDatabaseIsNamedOnOneLine)
{
    // The text in missing stops after "and " where the number of further missing tables is left
    // open. For tarok.db it is spelled out as 1 more.
    const struct {
        const char* file;
        bool foreign; // another program's database, else an empty file
        const char* command;
        const char* missing;
    } cases[] = {
        {"TAROK_VEN.db", false, "sync", " (it has no table TAROK_VEN.ENTIDADE and "},
        {"TAROK_FIN.db", true, "print", " (it has no table TAROK_FIN.CLIENTE and "},
        {"tarok.db", false, "liberacao", " (it has no table STANDIN_SEQUENCE and 1 more)"},
    };
    {
        // One empty script in the fixture's folder serves the liberacao case, which reaches it
        // from its own database folder through "..".
        QFile script(dir.path() + QStringLiteral("/script")); // no steps
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    }
    int n = 0;
    for (const auto& c : cases) {
        // Each case spoils one file, so each gets a database of its own: case1, case2 and case3.
        const QString base = dir.path() + QStringLiteral("/case%1").arg(++n);
        ASSERT_EQ(host({QStringLiteral("init-db"), base}).exitCode, 0);
        const QString file = base + QLatin1Char('/') + QLatin1String(c.file);
        ASSERT_TRUE(QFile::remove(file));
        {
            // Opening for writing creates the file with zero bytes. SQLite accepts that as a valid
            // database without tables, so opening it raises no error and only a look at the tables
            // can tell.
            QFile empty(file);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        if (c.foreign) {
            {
                // Turns the empty file into a sound SQLite database that holds only a NOTES table.
                // The connection is closed and removed before the host opens the same file.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-foreign"));
                other.setDatabaseName(file);
                ASSERT_TRUE(other.open());
                QSqlQuery q(other);
                ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE NOTES (TEXT VARCHAR2(10))")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("tst-foreign"));
        }
        const QString command = QLatin1String(c.command);
        // Each command is given the arguments it requires, so that the database is the only thing
        // left to complain about.
        const QStringList args = command == QLatin1String("print")
            ? QStringList{command, QStringLiteral("ex_ImpressaoGuiaTransitoWelnor"), QStringLiteral("--db"), base,
                          QStringLiteral("--orders"), QStringLiteral("7001")}
            : command == QLatin1String("liberacao")
            ? QStringList{command, QStringLiteral("--db"), base, QStringLiteral("--script"), base + QStringLiteral("/../script")}
            : QStringList{command, QStringLiteral("--db"), base};
        const HostRun r = host(args);
        EXPECT_EQ(r.exitCode, 1) << c.file << r.err.toStdString();
        // The form of arg with several values replaces them in one pass, so a percent sign in the
        // temporary path is not taken for another placeholder.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("tarok-host %1: Stand-in database: %2 is no stand-in database%3")
                                         .arg(command, file, QLatin1String(c.missing))))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1String("; 'tarok-host init-db DIR' makes one in an empty folder\n")))
            << r.err.toStdString();
        // Together with the line break at the end checked above, a count of 1 means that the
        // message is exactly one line.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
}

// A database that can only be read is named when it opens. Root writes whatever the mode
// bits say: the test makes a file system read-only where the machine lets it mount one.
TEST_F(HostSync, AReadOnlyDatabaseIsNamed)
{
    const QString mountPoint = dir.path() + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    // The mount calls take bytes in the file system's encoding. The guard below refers to this
    // array, so it must be declared before the guard.
    const QByteArray point = QFile::encodeName(mountPoint);
    // Mounting usually needs root, and a refusal skips the test. The call comes before the guard
    // is set, so only a mount that succeeded is undone.
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    // Runs at every later way out, including a failed ASSERT, and before the fixture deletes its
    // folder, which could not be removed while something is mounted inside it.
    const auto unmount = qScopeGuard([&] { ::umount(point.constData()); });
    // A second database is needed because only the mounted folder turns read-only, and the
    // fixture's own lies outside it. It is made while the mount can still be written to.
    const QString roDb = mountPoint + QStringLiteral("/db");
    ASSERT_EQ(host({QStringLiteral("init-db"), roDb}).exitCode, 0);
    // MS_REMOUNT changes the flags of the existing mount and keeps its files. A fresh mount would
    // cover the database with an empty file system.
    ASSERT_EQ(::mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0) << std::strerror(errno);
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), roDb});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("tarok-host sync: Stand-in database: ") + roDb
                         + QStringLiteral("/tarok.db is read-only; the host writes to its database\n"));
    // The refusal has to come before the first row is written, not from a failed insert.
    EXPECT_FALSE(r.out.contains(QLatin1String("wrote handover row"))) << r.out.toStdString();
}

// Outside ./run no runtime folder is set: the host makes its own, and says nothing of it;
// the offscreen platform's notices of what it cannot do for a window are kept out, while
// Qt's other warnings still come through.
TEST_F(HostSync, TheHostStartsWithoutNoise)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Whatever the host creates under TMPDIR lands in the fixture's folder and is deleted with it.
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());

    QFile script(dir.path() + QStringLiteral("/script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The relative name lista.png is resolved against the folder given with --screenshots.
    script.write("screenshot lista.png\n");
    script.close();
    r = host({QStringLiteral("liberacao"), QStringLiteral("--db"), db, QStringLiteral("--script"), script.fileName(),
              QStringLiteral("--screenshots"), dir.path()}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/lista.png")));

    const QString shared = dir.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // This is mode 0755, set explicitly because the mode mkpath gives depends on the umask. Qt
    // wants a runtime folder that only its owner can enter (0700) and warns about this one.
    QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), shared);
    r = host({QStringLiteral("sync"), QStringLiteral("--db"), db}, env);
    // The counterpart of the empty error streams above: a warning that matters must not be
    // swallowed along with the window notices.
    EXPECT_TRUE(r.err.contains(QStringLiteral("QStandardPaths: wrong permissions on runtime directory ") + shared))
        << r.err.toStdString();
}

// A TMPDIR that names no folder (one missing, a file) is no place for the runtime folder: the
// host makes it under /tmp, and Qt has nothing to warn of nor a folder of its own to make at
// the root. A print, which needs a temporary folder of its own, names the one it could not make.
TEST_F(HostSync, ATmpdirThatIsNoFolderIsNamedAndTheRuntimeFolderIsUnderTmp)
{
    QFile file(dir.path() + QStringLiteral("/afile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Each folder is paired with the system error that creating something below it gives: ENOENT
    // when the parent is missing, ENOTDIR when the parent is a file.
    const struct {
        QString tmpdir;
        int error;
    } cases[] = {{dir.path() + QStringLiteral("/nosuch"), ENOENT}, {file.fileName(), ENOTDIR}};
    for (const auto& c : cases) {
        // Adds the folder to every failure message in this pass of the loop, since the assertions
        // below are the same for both cases.
        SCOPED_TRACE(c.tmpdir.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), c.tmpdir);
        HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db}, env);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        r = host({QStringLiteral("print"), QStringLiteral("ex_ImpressaoGuiaTransitoWelnor"), QStringLiteral("--db"), db,
                  QStringLiteral("--orders"), QStringLiteral("7001")},
                 env);
        EXPECT_EQ(r.exitCode, 1);
        // For the missing folder the line ends in "/nosuch/tarok-host-XXXXXX: " and the system's
        // text for ENOENT. The X's are the unfilled template, as no name was ever made from it.
        EXPECT_EQ(r.err, QStringLiteral("tarok-host print: cannot create %1/tarok-host-XXXXXX: %2\n")
                             .arg(c.tmpdir, QString::fromLocal8Bit(std::strerror(c.error))));
    }
}

} // namespace

namespace {

// The shared object exports the names of its export tables and nothing else: no error
// class, template instance or inline function of Qt.
TEST(SharedObject, ExportsTheHostContractOnly)
{
    const QString nmProgram = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nmProgram.isEmpty())
        GTEST_SKIP() << "nm is not installed: the exported names cannot be read";
    QProcess nm;
    // The option -D reads the dynamic symbol table, the one dlsym searches, and --defined-only
    // drops the names the library merely imports.
    nm.start(nmProgram, {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(TAROK_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList exported;
    // A line of nm has an address, a type letter and a name. From "0000000000001230 T DBSync" the
    // last field, "DBSync", is kept.
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        exported << line.section(QLatin1Char(' '), -1);
    exported.sort();

// Turns each name of an export table into a string literal followed by a comma. The two lists can
// therefore stand side by side in one initialiser, where a trailing comma is allowed.
#define TAROK_EXPORT_NAME(name) QStringLiteral(#name),
    QStringList expected{TAROK_FRAME_EXPORTS(TAROK_EXPORT_NAME) TAROK_HARNESS_EXPORTS(TAROK_EXPORT_NAME)};
#undef TAROK_EXPORT_NAME
    for (const auto& e : tarok::printing::PrintExportNames)
        expected << QLatin1String(e.name);
    expected.sort();
    // The expected names come from the library's own tables, so a name added or dropped there
    // would change both sides alike. The fixed number makes such a change show: whoever alters the
    // tables must alter it too.
    EXPECT_EQ(expected.size(), 43);
    // Both lists are sorted and joined by line breaks, so a mismatch is reported as a difference
    // by lines that shows the names at fault.
    EXPECT_EQ(exported.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace
