// What a command says when it fails: a standard output it was started without is named so,
// and one fault has one status and one wording whichever command meets it.
#include "HostRun.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString welnor = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor");

const QByteArray oneSlip = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789",
    "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}}])";

struct Started {
    int exitCode;
    QString out;
    QString err;
};

// The host started as a shell would start it: an environment of its own, and what the child
// does to its descriptors before the program runs.
Started start(const QStringList& args, const std::function<void()>& inChild = {},
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

class HostFailures : public HostOnFreshDatabase {};

} // namespace

// Started without a standard output, a command says so, and what it writes to its own files
// stays what it is: the number of the closed descriptor is no file the command opened.
TEST_F(HostFailures, AStandardOutputClosedAtTheStartIsSaidToBeClosed)
{
    writeFile(path("t.json"), oneSlip);
    const HostRun plain = runHost({"print", welnor, "--db", db, "--orders", "7002", "--text", path("plain.txt")});
    ASSERT_EQ(plain.exitCode, 0) << plain.out.toStdString();
    const QString closed = "cannot write the standard output: it was closed when the command started";
    const QString notWritten = ", this output was not written\n";
    const struct {
        QStringList args;
        QString said;
    } cases[] = {
        {{"--help"}, "tarok-host: " + closed + "\n"},
        {{"soap-registry"}, "tarok-host soap-registry: " + closed + "\n"},
        {{"boleto", path("t.json")}, "tarok-host boleto: " + closed + "\n"},
        {{"print", welnor, "--db", db, "--orders", "7002", "--text", path("g.txt")},
         "tarok-host print: " + closed + "; the print's rows were kept" + notWritten},
        {{"init-db", path("new")}, "tarok-host init-db: " + closed + "; the database was created in " + path("new") + notWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Started r = start(c.args, [] { ::close(STDOUT_FILENO); });
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_EQ(r.err, c.said);
    }
    // The guide holds the guide only, as a run with its output open writes it.
    const QByteArray guide = contents(path("g.txt"));
    EXPECT_FALSE(guide.contains("page(s) on")) << guide.toStdString();
    EXPECT_EQ(guide.size(), contents(path("plain.txt")).size());
    EXPECT_EQ(runHost({"sync", "--db", path("new")}).exitCode, 0) << "the database made is sound";

    // A command that has nothing to print has nothing to fail on; one whose standard error
    // is closed too still ends with the status of the failure.
    EXPECT_EQ(start({"print", welnor, "--db", db, "--orders", "7001", "--text", path("h.txt")},
                    [] { ::close(STDOUT_FILENO); ::close(STDERR_FILENO); })
                  .exitCode,
              1);
    // The name of the closed descriptor is no file of the command's.
    const Started named = start({"print", welnor, "--db", db, "--orders", "7001", "--text", "/dev/stdout"},
                            [] { ::close(STDOUT_FILENO); });
    EXPECT_EQ(named.exitCode, 1) << named.err.toStdString();
    EXPECT_TRUE(named.err.startsWith("tarok-host print: cannot write /dev/stdout: no such open file\n")) << named.err.toStdString();
}

// A settings file that cannot be read is a bad setting, whichever variable names it: status 2
// and one wording, "VARIABLE: cannot read FILE: REASON", before anything is written.
TEST_F(HostFailures, ASettingsFileThatCannotBeReadIsOneStatusAndOneWording)
{
    QDir().mkpath(path("folder.ini"));
    writeFile(path("script"), "click B_Sair\n");
    const QStringList print = {"print", welnor, "--db", db, "--orders", "7001", "--text", path("g.txt")};
    const struct {
        const char* variable;
        QList<QStringList> commands;
    } settings[] = {
        {"TAROK_SETTINGS", {print, {"sync", "--db", db}, {"liberacao", "--db", db, "--script", path("script")}, {"soap-registry"}}},
        // Read by the print layouts only.
        {"TAROK_TEXTOS_CLIENTE", {print}},
    };
    const struct {
        QString file;
        QString reason;
    } files[] = {
        {path("nosuch.ini"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {path("folder.ini"), "not a regular file (it is a folder)"},
    };
    const QStringList rows = writtenRows(db) + sessionRows(db);
    for (const auto& setting : settings)
        for (const auto& file : files)
            for (const QStringList& args : setting.commands) {
                SCOPED_TRACE((QString(setting.variable) + "=" + file.file + " " + args.first()).toStdString());
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(setting.variable, file.file);
                const Started r = start(args, {}, env);
                EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(r.err, "tarok-host " + args.first() + ": " + setting.variable + ": cannot read " + file.file
                                     + ": " + file.reason + "\n");
            }
    EXPECT_EQ(writtenRows(db) + sessionRows(db), rows);
    EXPECT_FALSE(QFile::exists(path("g.txt")));
}

// A folder a command is to make (init-db's DIR, boleto's --pdf and --png, liberacao's
// --screenshots) that cannot be made is refused alike by all of them: status 2, "cannot create
// F: REASON", with nothing made.
TEST_F(HostFailures, AFolderThatCannotBeMadeIsOneStatusAndOneWording)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("script"), "click B_Sair\n");
    writeFile(path("f"), "a file\n");
    const auto commands = [&](const QString& folder) {
        return QList<QStringList>{
            {"init-db", folder},
            {"boleto", path("t.json"), "--pdf", folder},
            {"boleto", path("t.json"), "--png", folder},
            {"liberacao", "--db", db, "--script", path("script"), "--screenshots", folder},
        };
    };
    const auto expectRefused = [&](const QString& folder, const QString& reason, const QString& where) {
        const QStringList before = entriesOf(where);
        for (const QStringList& args : commands(folder)) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Started r = start(args);
            EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(r.err.startsWith("tarok-host " + args.first() + ": cannot create " + folder + ": " + reason + "\n"))
                << r.err.toStdString();
            EXPECT_EQ(entriesOf(where), before);
        }
    };
    expectRefused(path("f"), path("f") + " is no folder", tmp.path());
    expectRefused(path("f/sub"), path("f") + " is no folder", tmp.path());
    expectRefused(path("nosuch/sub"), "no folder " + path("nosuch"), tmp.path());

    const QString readOnly = path("ro");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    if (::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a read-only file system here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(readOnly).constData()); });
    expectRefused(readOnly + "/new", QString::fromLocal8Bit(std::strerror(EROFS)), readOnly);
}
