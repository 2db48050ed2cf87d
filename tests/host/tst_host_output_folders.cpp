// The folders a command makes for its outputs (boleto's --pdf and --png, liberacao's
// --screenshots): made only for a command that is not refused, and each looked up once, so that
// a folder swapped while the command runs takes none of its files.
#include "HostRun.h"
#include "tests/support/HeldFifo.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QThread>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tarok::test::HeldFifo;

const QString hostProgram = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");

const QByteArray oneSlip = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}},
    "Sacado": {"Nome": "A"}}])";

class OutputFolders : public HostOnFreshDatabase {
protected:
    QStringList entries() const
    {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }
    static QStringList files(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }
};

} // namespace

// A command refused, by a bad argument or an input it cannot read, or a database another program
// holds, makes no folder: every check is made and the inputs read before a folder is made.
TEST_F(OutputFolders, NoFolderIsMadeForACommandThatIsRefused)
{
    writeFile(path("b.json"), oneSlip);
    writeFile(path("bad.json"), "not json");
    writeFile(path("script"), "screenshot ../script\n");
    writeFile(path("shot"), "screenshot x.png\n");
    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{"boleto", path("nosuch.json"), "--pdf", path("A")}, 1, "cannot read " + path("nosuch.json")},
        {{"boleto", path("bad.json"), "--pdf", path("B")}, 1, path("bad.json") + ", line 1, column 1: not valid JSON"},
        {{"boleto", path("b.json"), "--pdf", path("C"), "--png", path("nosuch/x")}, 2,
         "cannot create " + path("nosuch/x") + ": no folder " + path("nosuch")},
        {{"boleto", path("b.json"), "--pdf", path("C"), "--png", path("b.json")}, 2,
         "cannot create " + path("b.json") + ": " + path("b.json") + " is no folder"},
        {{"liberacao", "--db", db, "--script", path("script"), "--screenshots", path("E")}, 2,
         "screenshot ../script is the same file as --script " + path("script")},
    };
    const QStringList before = entries();
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
        EXPECT_EQ(entries(), before) << c.args.join(' ').toStdString();
    }

    // Another program holds the database: refused, and no screenshots' folder is left.
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(db + "/TAROK.db");
        ASSERT_TRUE(holder.open());
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE")) << q.lastError().text().toStdString();
        const HostRun r = runHost({"liberacao", "--db", db, "--script", path("shot"), "--screenshots", path("F")});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("another program is using the database in " + db)) << r.out.toStdString();
        q.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase("holder");
    EXPECT_EQ(entries(), before);

    // Not refused, the command makes its folders.
    HostRun r = runHost({"boleto", path("b.json"), "--pdf", path("C"), "--png", path("D")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(files(path("C")).size(), 1);
    EXPECT_EQ(files(path("D")).size(), 1);
    r = runHost({"liberacao", "--db", db, "--script", path("shot"), "--screenshots", path("F")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(files(path("F")), QStringList{"x.png"});
}

// boleto looks its --pdf DIR up once: DIR moved aside and replaced by another folder while the
// slips are written (the command waits on its standard output, a FIFO of one page that is not
// read on) takes none of the later slips; every file lands in the folder that was there first.
TEST_F(OutputFolders, ASlipFolderSwappedWhileTheSlipsAreWrittenTakesNone)
{
    constexpr int slips = 120;
    QByteArray json = "[";
    for (int i = 1; i <= slips; ++i)
        json += QByteArray(i > 1 ? "," : "") + R"({"NossoNumero": ")" + QByteArray::number(i)
            + R"(", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20", "Cedente": {"ContaBancaria":
               {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}}, "Sacado": {"Nome": "A"}})";
    json += "]";
    writeFile(path("t.json"), json);
    HeldFifo lines(path("lines"));
    // All but full: a line longer than what is left waits there whole.
    const auto almostFull = [&] { return lines.queued() >= HeldFifo::kPage - 512; };
    ASSERT_GE(lines.reader, 0);
    const QString dir = path("slips");
    QProcess p;
    p.setStandardOutputFile(lines.name);
    p.start(hostProgram, {"boleto", path("t.json"), "--pdf", dir});
    for (int i = 0; i < 3000 && !almostFull() && !p.waitForFinished(20); ++i) {
    }
    ASSERT_TRUE(almostFull()) << "the command never waited on its output: " << p.readAllStandardError().toStdString();
    ASSERT_TRUE(QDir().rename(dir, path("slips.first")));
    ASSERT_TRUE(QDir().mkdir(dir));
    const QByteArray printed = lines.readToEnd();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(printed.count('\n'), slips);
    EXPECT_EQ(files(path("slips.first")).size(), slips);
    EXPECT_EQ(files(dir), QStringList{}) << "the folder put in DIR's place took slips";
}
