// What the host writes: every output saved whole through one routine, and a print's outputs
// only once its rows are committed. A full disk is a small tmpfs where the machine lets the
// test mount one.
#include "HostRun.h"
#include "tests/support/HeldFifo.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tarok::test::HeldFifo;

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString welnor = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor");
const QString welnorDone = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor: done, 1 page(s) on RDprint1\n");

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

const QByteArray oneSlip = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}}])";

const QString hostProgram = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");

// How a test starts a command other than runHost does: another program (a copy of the host,
// a shell that hands it a descriptor), its environment, and what the child does to itself
// before the program starts.
struct Start {
    QString program = hostProgram;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::function<void()> inChild = {};
};

HostRun run(const Start& how, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(how.environment);
    if (how.inChild)
        p.setChildProcessModifier(how.inChild);
    p.start(how.program, args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

// The command starts with its standard three descriptors only.
void closeAllButTheStandardThree()
{
    for (int fd = 3; fd < 1024; ++fd)
        ::close(fd);
}

// Every file of the stand-in database still reads as a sound database.
void expectSoundDatabase(const QString& dir)
{
    const QStringList files = QDir(dir).entryList({"*.db"}, QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sound");
            db.setDatabaseName(dir + "/" + file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("PRAGMA quick_check") && q.next() && q.value(0).toString() == "ok")
                << file.toStdString() << ": " << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase("sound");
    }
}

ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class HostOutputs : public HostOnFreshDatabase {
protected:
    // The guide of order 7001 as a plain --text output writes it.
    QByteArray plainGuide()
    {
        const HostRun r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", path("plain.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        const QByteArray guide = contents(path("plain.txt"));
        QFile::remove(path("plain.txt"));
        return guide;
    }

    // The files of a folder: an output staged and dropped leaves none behind.
    static QStringList files(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

    // A folder on a file system of 64 KiB, or why there is none.
    QString smallDisk(QString& why)
    {
        const QString mountPoint = path("small");
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
        m_mounted = mountPoint;
        return mountPoint;
    }
    void TearDown() override
    {
        if (!m_mounted.isEmpty())
            ::umount(QFile::encodeName(m_mounted).constData());
    }

private:
    QString m_mounted;
};

} // namespace

// A device that refuses the ESC/P bytes fails the print before its commit: the text output
// staged beside o.txt is dropped and the old o.txt stays.
TEST_F(HostOutputs, AFailingOutputLeavesTheOtherOutputsAsTheyWere)
{
    writeFile(path("o.txt"), "old text");
    const QStringList before = writtenRows(db);
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001", "--text",
                               path("o.txt"), "--rows", path("o.json"), "--escp", "/dev/full"});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("cannot write /dev/full: " + QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << r.out.toStdString();
    EXPECT_EQ(contents(path("o.txt")), "old text");
    EXPECT_FALSE(QFile::exists(path("o.json")));
    EXPECT_EQ(files(tmp.path()), QStringList{"o.txt"});
    EXPECT_EQ(writtenRows(db), before);
}

// Another process reading TAROK.db keeps the print from committing: none of its outputs is
// written, and o.json does not show rows that were rolled back.
TEST_F(HostOutputs, AFailedCommitWritesNoOutput)
{
    writeFile(path("o.txt"), "old text");
    const QStringList before = writtenRows(db);
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
        reader.setDatabaseName(db + "/TAROK.db");
        ASSERT_TRUE(reader.open());
        ASSERT_TRUE(reader.transaction());
        QSqlQuery q(reader);
        ASSERT_TRUE(q.exec("SELECT * FROM CLAUSULA_IN"));
        q.next(); // the read lock is held while the statement is open
        const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001", "--text",
                                   path("o.txt"), "--rows", path("o.json")});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("locked")) << r.out.toStdString();
        q.finish();
        reader.rollback();
    }
    QSqlDatabase::removeDatabase("reader");
    EXPECT_EQ(contents(path("o.txt")), "old text");
    EXPECT_FALSE(QFile::exists(path("o.json")));
    EXPECT_EQ(files(tmp.path()), QStringList{"o.txt"});
    EXPECT_EQ(writtenRows(db), before);
}

TEST_F(HostOutputs, AFullDiskFailsThePrintAndKeepsTheOldFiles)
{
    QString why;
    const QString disk = smallDisk(why);
    if (disk.isEmpty())
        GTEST_SKIP() << "cannot mount a small file system here: " << why.toStdString();
    const QString pdf = disk + "/g.pdf";
    writeFile(pdf, "old preview");
    // What is left of the disk after this is less than a preview needs.
    writeFile(disk + "/filler", QByteArray(52 * 1024, 'f'));
    const QStringList before = writtenRows(db);
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001",
                               "--text", path("o.txt"), "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("cannot write " + pdf + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << r.out.toStdString();
    EXPECT_EQ(contents(pdf), "old preview");
    EXPECT_EQ(files(disk), (QStringList{"filler", "g.pdf"}));
    EXPECT_FALSE(QFile::exists(path("o.txt")));
    EXPECT_EQ(writtenRows(db), before);
}

// An existing remittance is not replaced by a cut or empty file when the disk is full.
TEST_F(HostOutputs, AFullDiskKeepsTheOldRemittance)
{
    QString why;
    const QString disk = smallDisk(why);
    if (disk.isEmpty())
        GTEST_SKIP() << "cannot mount a small file system here: " << why.toStdString();
    // 300 slips: about 120 KiB of CNAB 400.
    QByteArray json = "[";
    for (int i = 1; i <= 300; ++i)
        json += QByteArray(i > 1 ? "," : "") + R"({"NossoNumero": ")" + QByteArray::number(i)
            + R"(", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
               "DataDocumento": "2026-02-18",
               "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}})";
    json += "]";
    writeFile(path("t.json"), json);
    for (const char* layout : {"400", "240"}) {
        const QString bank = QString::fromLatin1(layout) == "240" ? "104" : "341";
        const QString rem = disk + "/r" + layout + ".rem";
        writeFile(rem, "the old remittance");
        const HostRun r = runHost({"cnab", "remessa", "--bank", bank, "--layout", layout, path("t.json"), rem});
        EXPECT_EQ(r.exitCode, 1) << layout << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(rem)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("títulos em")) << r.out.toStdString();
        EXPECT_EQ(contents(rem), "the old remittance") << layout;
    }
    EXPECT_EQ(files(disk), (QStringList{"r240.rem", "r400.rem"}));
}

// An output that names an input, or another output, would destroy it: refused before anything
// is written, whether the two names are one path, one file reached two ways, or one file not
// there yet.
TEST_F(HostOutputs, AnOutputThatIsAnInputOrAnotherOutputIsRefused)
{
    const QByteArray slips = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
        "DataDocumento": "2026-02-18",
        "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}}])";
    writeFile(path("t.json"), slips);
    writeFile(path("s.json"), R"({"orders": [7001]})");
    writeFile(path("script"), "screenshot one.png\nscreenshot script\n");
    writeFile(path("twice"), "screenshot one.png\nscreenshot ./one.png\n");
    ASSERT_TRUE(QFile::link(path("t.json"), path("link.json")));
    ASSERT_TRUE(QDir().mkpath(path("real")));
    ASSERT_TRUE(QFile::link(path("real"), path("alias")));
    const QString welnor = "ex_ImpressaoGuiaTransitoWelnor";
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"cnab", "remessa", "--bank", "341", path("t.json"), path("t.json")},
         "OUT " + path("t.json") + " is the same file as FILE.json " + path("t.json")},
        {{"cnab", "remessa", "--bank", "341", path("t.json"), tmp.path() + "/./real/../t.json"},
         "OUT " + tmp.path() + "/./real/../t.json is the same file as FILE.json " + path("t.json")},
        {{"cnab", "remessa", "--bank", "341", path("t.json"), path("link.json")},
         "OUT " + path("link.json") + " is the same file as FILE.json " + path("t.json")},
        {{"print", welnor, "--db", db, "--scenario", path("s.json"), "--text", path("s.json")},
         "--text " + path("s.json") + " is the same file as --scenario " + path("s.json")},
        {{"print", welnor, "--db", db, "--orders", "7001", "--text", path("a"), "--pdf", path("a")},
         "--pdf " + path("a") + " is the same file as --text " + path("a")},
        {{"print", welnor, "--db", db, "--orders", "7001", "--calls", path("real/c"), "--rows", path("alias/c")},
         "--rows " + path("alias/c") + " is the same file as --calls " + path("real/c")},
        {{"print", welnor, "--db", db, "--orders", "7001", "--escp", db + "/TAROK_PCP.db"},
         "--escp " + db + "/TAROK_PCP.db is the same file as the database file " + db + "/TAROK_PCP.db"},
        {{"liberacao", "--db", db, "--script", path("script"), "--screenshots", tmp.path()},
         "screenshot script is the same file as --script " + path("script")},
        {{"liberacao", "--db", db, "--script", path("twice"), "--screenshots", tmp.path()},
         "screenshot ./one.png is the same file as screenshot one.png"},
    };
    const QStringList before = writtenRows(db);
    const QStringList files = QDir(tmp.path()).entryList(QDir::Files | QDir::System, QDir::Name);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message + "; an output must not overwrite an input or another output"))
            << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(contents(path("t.json")), slips);
    EXPECT_EQ(contents(path("s.json")), R"({"orders": [7001]})");
    EXPECT_EQ(contents(path("script")), "screenshot one.png\nscreenshot script\n");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::System, QDir::Name), files);
    EXPECT_TRUE(QDir(path("real")).isEmpty());
    EXPECT_EQ(writtenRows(db), before);
}

// The remittance's line counts its slips in Portuguese: one "título", more "títulos".
TEST_F(HostOutputs, TheRemittanceLineCountsItsSlips)
{
    const QByteArray slip = R"({"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
        "DataDocumento": "2026-02-18",
        "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}})";
    QByteArray other = slip; // a remittance holds a nosso número once
    other.replace(R"("NossoNumero": "1")", R"("NossoNumero": "2")");
    const struct {
        QByteArray json;
        const char* line;
    } cases[] = {{"[" + slip + "]", "1 título em "}, {"[" + slip + "," + other + "]", "2 títulos em "}};
    for (const auto& c : cases) {
        writeFile(path("t.json"), c.json);
        const HostRun r = runHost({"cnab", "remessa", "--bank", "341", path("t.json"), path("r.rem")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(c.line) + path("r.rem") + "\n")) << r.out.toStdString();
    }
}

// An output is the file the system reaches by its name: a folder of it that is missing is
// refused (never folded away by its text onto the input), and a link's ".." leads from
// where the link really goes.
TEST_F(HostOutputs, AnOutputIsTheFileItsNameReachesNeverWhereItsTextFolds)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("s.json"), R"({"orders": [7001]})");
    writeFile(path("shot"), "screenshot nosuch/../db/TAROK_VEN.db\n");
    const QByteArray database = contents(db + "/TAROK_VEN.db");
    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{"cnab", "remessa", "--bank", "341", path("t.json"), path("nosuch/../t.json")}, 1,
         path("nosuch/../t.json") + ": no folder " + path("nosuch")},
        {{"print", welnor, "--db", db, "--scenario", path("s.json"), "--text", path("nosuch/../s.json")}, 1,
         "cannot write " + path("nosuch/../s.json") + ": no folder " + path("nosuch")},
        {{"print", welnor, "--db", db, "--orders", "7001", "--rows", path("nosuch/../db/TAROK_VEN.db")}, 1,
         "cannot write " + path("nosuch/../db/TAROK_VEN.db") + ": no folder " + path("nosuch")},
        {{"liberacao", "--db", db, "--script", path("shot"), "--screenshots", tmp.path()}, 1,
         "FAILED: cannot write " + path("nosuch/../db/TAROK_VEN.db") + ": no folder " + path("nosuch")},
    };
    const QStringList before = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(contents(path("t.json")), oneSlip);
    EXPECT_EQ(contents(path("s.json")), R"({"orders": [7001]})");
    EXPECT_EQ(contents(db + "/TAROK_VEN.db"), database);
    EXPECT_EQ(writtenRows(db), before);

    // L leads to deep/sub: L/.. is deep, whatever the text says.
    ASSERT_TRUE(QDir().mkpath(path("deep/sub")));
    ASSERT_TRUE(QFile::link("deep/sub", path("L")));
    const HostRun r = runHost({"cnab", "remessa", "--bank", "341", path("t.json"), path("L/../t.json")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(contents(path("deep/t.json")).startsWith("01REMESSA")) << contents(path("deep/t.json")).left(40).toStdString();
    EXPECT_EQ(contents(path("t.json")), oneSlip);
}

// An output that is a symbolic link is written through to the file it names, and stays a
// link; one that leads to the command's own standard output is written there, in its place
// among what the command prints. The link to /proc/self/fd/1 is read by the child itself.
TEST_F(HostOutputs, AnOutputThatIsALinkIsWrittenThroughIt)
{
    const QByteArray guide = plainGuide();
    ASSERT_FALSE(guide.isEmpty());
    ASSERT_TRUE(QDir().mkpath(path("real")));
    writeFile(path("real/t.txt"), "old");
    ASSERT_TRUE(QFile::link("real/t.txt", path("link.txt")));
    HostRun r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", path("link.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(contents(path("real/t.txt")), guide);
    EXPECT_TRUE(isLink(path("link.txt")));
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files), QStringList{"t.txt"});

    ASSERT_TRUE(QFile::link("/proc/self/fd/1", path("stdout")));
    QProcess p;
    p.setStandardOutputFile(path("printed"));
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
            {"print", welnor, "--db", db, "--orders", "7001", "--text", path("stdout")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(contents(path("printed"))), QString::fromUtf8(guide) + welnorDone);
    EXPECT_TRUE(isLink(path("stdout")));
}

// Opened for writing, a FIFO nobody reads would hold the print, and the database's write
// lock, for ever: it is refused at once, before the database is written; one with a reader
// gets the guide. The waits are bounded.
TEST_F(HostOutputs, AFifoOutputWithoutAReaderIsRefusedAtOnce)
{
    const QByteArray guide = plainGuide();
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList before = writtenRows(db);
    HostRun r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", path("o.txt"), "--escp", fifo}, 20000);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("cannot write " + fifo + ": a FIFO with no reader")) << r.out.toStdString();
    EXPECT_EQ(writtenRows(db), before);
    EXPECT_FALSE(QFile::exists(path("o.txt")));

    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", fifo}, 20000);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    QByteArray read(guide.size() + 1, '\0');
    const ssize_t n = ::read(reader, read.data(), size_t(read.size()));
    ::close(reader);
    EXPECT_EQ(read.left(n > 0 ? n : 0), guide);
}

// The database takes what lies in its folder for its own: a file named as its journal is
// deleted by the next command as a left-over one. Every output that reaches into the folder
// is refused, naming it.
TEST_F(HostOutputs, AnOutputInsideTheDatabaseFolderIsRefused)
{
    ASSERT_TRUE(QFile::link(db, path("dblink")));
    writeFile(path("shots"), "screenshot db/x.png\n");
    writeFile(path("here"), "screenshot x.png\n");
    const QString inside = "; an output must not be written there";
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"print", welnor, "--db", db, "--orders", "7001", "--pdf", db + "/TAROK.db-journal"},
         "--pdf " + db + "/TAROK.db-journal is inside the database folder " + db + inside},
        {{"print", welnor, "--db", db, "--orders", "7001", "--text", path("dblink/guide.txt")},
         "--text " + path("dblink/guide.txt") + " is inside the database folder " + db + inside},
        {{"liberacao", "--db", db, "--script", path("here"), "--screenshots", db + "/new/deeper"},
         "--screenshots " + db + "/new/deeper is inside the database folder " + db + inside},
        {{"liberacao", "--db", db, "--script", path("here"), "--screenshots", path("new/../db")},
         "--screenshots " + path("new/../db") + " is inside the database folder " + db + inside},
        {{"liberacao", "--db", db, "--script", path("shots"), "--screenshots", tmp.path()},
         "screenshot db/x.png is inside the database folder " + db + inside},
    };
    const QStringList files = QDir(db).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    const QStringList before = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(QDir(db).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), files);
    EXPECT_EQ(writtenRows(db), before);
}

// An empty name names no file: refused as a bad argument before anything is written.
TEST_F(HostOutputs, AnEmptyOutputNameIsRefused)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("script"), "screenshot x.png\n");
    QList<QStringList> commands;
    for (const char* option : {"--text", "--pdf", "--escp", "--png", "--calls", "--rows"})
        commands.append({"print", welnor, "--db", db, "--orders", "7001",
                         QLatin1String(option) == "--text" ? "--pdf" : "--text", path("o.out"), option, ""});
    const QStringList others[] = {
        {"boleto", path("t.json"), "--pdf", path("slips"), "--png", ""},
        {"boleto", path("t.json"), "--pdf", ""},
        {"cnab", "remessa", "--bank", "341", path("t.json"), ""},
        {"liberacao", "--db", db, "--script", path("script"), "--screenshots", ""},
    };
    for (const QStringList& c : others)
        commands.append(c);
    const QStringList before = writtenRows(db);
    const QStringList files = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QStringList& args : commands) {
        const HostRun r = runHost(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(", not an empty one")) << r.out.toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), files);
    EXPECT_EQ(writtenRows(db), before);
}

// A command ended by a signal while its outputs are staged removes the staging files and ends
// as the signal would; the old files stay. The PDF goes into a FIFO that holds one page and
// is not read, so the print waits there with its text staged beside o.txt. Waits are bounded.
TEST_F(HostOutputs, ASignalDuringASaveRemovesItsStagingFiles)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList before = writtenRows(db);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        writeFile(path("o.txt"), "old text");
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ::fcntl(reader, F_SETPIPE_SZ, 4096);
        QProcess p;
        p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
                {"print", welnor, "--db", db, "--orders", "7001", "--text", path("o.txt"), "--pdf", fifo});
        bool staged = false;
        for (int i = 0; i < 3000 && !staged && !p.waitForFinished(20); ++i)
            staged = files(tmp.path()).size() > 1;
        EXPECT_TRUE(staged) << "the text was never staged: " << p.readAll().toStdString();
        ::kill(pid_t(p.processId()), signal);
        EXPECT_TRUE(p.waitForFinished(30000));
        ::close(reader);
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(p.exitCode(), signal);
        EXPECT_EQ(contents(path("o.txt")), "old text");
        EXPECT_EQ(files(tmp.path()), QStringList{"o.txt"});
    }
    EXPECT_EQ(writtenRows(db), before);
}

// A descriptor the command was not started with is none of its files: by the time the outputs
// are written, descriptors 4 and up are the database's own handles, and a name of one (or a
// link to one) would write the guide into a database file.
TEST_F(HostOutputs, ANameOfADescriptorNotInheritedIsRefused)
{
    const Start bare{hostProgram, QProcessEnvironment::systemEnvironment(), closeAllButTheStandardThree};
    ASSERT_TRUE(QFile::link("/proc/self/fd/5", path("link")));
    QStringList names{path("link")};
    for (int fd = 4; fd <= 15; ++fd)
        names << QStringLiteral("/dev/fd/%1").arg(fd) << QStringLiteral("/proc/self/fd/%1").arg(fd)
              << QStringLiteral("/proc/thread-self/fd/%1").arg(fd);
    const QStringList before = writtenRows(db);
    for (const QString& name : names) {
        const HostRun r = run(bare, {"print", welnor, "--db", db, "--orders", "7001", "--text", name});
        EXPECT_EQ(r.exitCode, 1) << name.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("cannot write " + name + ": no such open file")) << r.out.toStdString();
    }
    expectSoundDatabase(db);
    EXPECT_EQ(writtenRows(db), before);
}

// A descriptor the caller hands the command (9>file) is its own: written in place, the file
// kept as it is. One open on a database file is refused as any name of that file is.
TEST_F(HostOutputs, AnInheritedDescriptorIsWrittenInPlace)
{
    const QByteArray guide = plainGuide();
    writeFile(path("nine.txt"), "old");
    const ino_t inode = inodeOf(path("nine.txt"));
    Start shell{"/bin/sh"};
    const auto printOn = [&](const QString& redirection, const QString& target) {
        shell.environment.insert("TARGET", target);
        return run(shell, {"-c", "exec \"$0\" \"$@\" " + redirection + "\"$TARGET\"", hostProgram, "print", welnor,
                           "--db", db, "--orders", "7001", "--text", "/dev/fd/9"});
    };
    HostRun r = printOn("9>", path("nine.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(contents(path("nine.txt")), guide);
    EXPECT_EQ(inodeOf(path("nine.txt")), inode);
    EXPECT_EQ(files(tmp.path()), QStringList{"nine.txt"});

    const QByteArray database = contents(db + "/TAROK.db");
    const QStringList before = writtenRows(db);
    r = printOn("9>>", db + "/TAROK.db");
    EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("--text /dev/fd/9 is the same file as the database file " + db + "/TAROK.db"))
        << r.out.toStdString();
    EXPECT_EQ(contents(db + "/TAROK.db"), database);
    EXPECT_EQ(writtenRows(db), before);
}

// Every file a command runs on is an input: the client texts and the settings the library
// reads, the library itself and the host program. Written over, every later command would
// fail with "invalid ELF header" or print another deployment's texts.
TEST_F(HostOutputs, TheFilesTheHostRunsOnAreInputs)
{
    writeFile(path("tc.ini"), "[TextosCliente]\nTextoFirma=Firma\n");
    writeFile(path("settings.ini"), "[Database1]\nRolePassword=x\n");
    writeFile(path("t.json"), oneSlip);
    writeFile(path("shot"), "screenshot tc.ini\n");
    for (const char* folder : {"lib", "copy"})
        ASSERT_TRUE(QDir().mkpath(path(folder)));
    ASSERT_TRUE(QFile::copy(TAROK_BINARY_DIR "/libtarok.so", path("lib/libtarok.so")));
    ASSERT_TRUE(QFile::copy(TAROK_BINARY_DIR "/libtarok.so", path("copy/libtarok.so")));
    ASSERT_TRUE(QFile::copy(hostProgram, path("copy/tarok-host")));
    QFile::setPermissions(path("copy/tarok-host"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList inputs{"tc.ini", "settings.ini", "lib/libtarok.so", "copy/libtarok.so", "copy/tarok-host"};
    QList<QByteArray> bytes;
    for (const QString& f : inputs)
        bytes << contents(tmp.filePath(f));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAROK_TEXTOS_CLIENTE", path("tc.ini"));
    environment.insert("TAROK_SETTINGS", path("settings.ini"));
    environment.insert("TAROK_LIBRARY", path("lib/libtarok.so"));
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"TAROK_TEXTOS_CLIENTE", "TAROK_SETTINGS", "TAROK_LIBRARY"})
        plain.remove(variable);
    const Start named{hostProgram, environment};
    const Start copy{path("copy/tarok-host"), plain};
    const QString print = "print " + welnor + " --db " + db + " --orders 7001 ";
    const struct {
        const Start& how;
        QString args;
        QString message;
    } cases[] = {
        {named, print + "--text " + path("tc.ini"), "--text " + path("tc.ini") + " is the same file as TAROK_TEXTOS_CLIENTE " + path("tc.ini")},
        {named, print + "--calls " + path("settings.ini"), "--calls " + path("settings.ini") + " is the same file as TAROK_SETTINGS " + path("settings.ini")},
        {named, print + "--pdf " + path("lib/libtarok.so"), "--pdf " + path("lib/libtarok.so") + " is the same file as TAROK_LIBRARY " + path("lib/libtarok.so")},
        {copy, print + "--text " + path("copy/libtarok.so"), "--text " + path("copy/libtarok.so") + " is the same file as the library " + path("copy/libtarok.so")},
        {copy, print + "--escp " + path("copy/tarok-host"), "--escp " + path("copy/tarok-host") + " is the same file as the host program " + path("copy/tarok-host")},
        {copy, "cnab remessa --bank 341 " + path("t.json") + " " + path("copy/libtarok.so"), "OUT " + path("copy/libtarok.so") + " is the same file as the library " + path("copy/libtarok.so")},
        {named, "liberacao --db " + db + " --script " + path("shot") + " --screenshots " + tmp.path(), "screenshot tc.ini is the same file as TAROK_TEXTOS_CLIENTE " + path("tc.ini")},
    };
    const QStringList before = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = run(c.how, c.args.split(' '));
        EXPECT_EQ(r.exitCode, 2) << c.args.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message + "; an output must not overwrite an input or another output"))
            << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    for (qsizetype i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(contents(tmp.filePath(inputs[i])), bytes[i]) << inputs[i].toStdString();
    EXPECT_EQ(run(copy, {"--help"}).exitCode, 0);
    EXPECT_EQ(writtenRows(db), before);
}

// A reader that goes away is a write that fails: said, the print undone, its staging files
// removed and the old files kept. Standard output is a pipe whose reader is gone; the FIFO's
// reader leaves while the print waits on it, with the text staged beside o.txt.
TEST_F(HostOutputs, AReaderThatGoesAwayFailsThePrint)
{
    writeFile(path("o.txt"), "old text");
    const QStringList before = writtenRows(db);
    const Start closedPipe{hostProgram, QProcessEnvironment::systemEnvironment(), [] {
                               int ends[2];
                               if (::pipe(ends) == 0) {
                                   ::close(ends[0]);
                                   ::dup2(ends[1], 1);
                                   ::close(ends[1]);
                               }
                           }};
    const HostRun r = run(closedPipe, {"print", welnor, "--db", db, "--orders", "7001", "--text", path("o.txt"), "--pdf", "/dev/stdout"});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("cannot write /dev/stdout: " + QString::fromLocal8Bit(std::strerror(EPIPE)))) << r.out.toStdString();
    EXPECT_EQ(contents(path("o.txt")), "old text");
    EXPECT_EQ(files(tmp.path()), QStringList{"o.txt"});
    EXPECT_EQ(writtenRows(db), before);

    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    QProcess p;
    p.start(hostProgram, {"print", welnor, "--db", db, "--orders", "7001", "--text", path("o.txt"), "--pdf", fifo});
    bool staged = false;
    for (int i = 0; i < 3000 && !staged && !p.waitForFinished(20); ++i)
        staged = files(tmp.path()).size() > 1;
    EXPECT_TRUE(staged) << "the text was never staged: " << p.readAll().toStdString();
    ::close(reader);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("cannot write " + fifo.toUtf8() + ": " + std::strerror(EPIPE)));
    EXPECT_EQ(contents(path("o.txt")), "old text");
    EXPECT_EQ(files(tmp.path()), QStringList{"o.txt"});
    EXPECT_EQ(writtenRows(db), before);
}

// A name of 249 to 255 bytes is one the system takes: its staging name stays within the limit.
TEST_F(HostOutputs, ANameOfUpTo255BytesIsWritten)
{
    const QByteArray guide = plainGuide();
    writeFile(path("t.json"), oneSlip);
    for (const int length : {249, 255}) {
        const QString name = path(QByteArray(length, 'g').constData());
        const HostRun r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", name});
        EXPECT_EQ(r.exitCode, 0) << length << r.out.toStdString();
        EXPECT_EQ(contents(name), guide);
        QFile::remove(name);
    }
    // Cut to fit, the staging name keeps whole UTF-8 characters.
    const QString remittance = tmp.filePath(QString(127, 'r') + QString(64, QChar(0xe7))); // 255 bytes in UTF-8
    const HostRun r = runHost({"cnab", "remessa", "--bank", "341", path("t.json"), remittance});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(contents(remittance).startsWith("01REMESSA"));
    EXPECT_EQ(files(tmp.path()).size(), 2);
}

// "No reader" is a FIFO's reason only: a socket, or /dev/tty for a command without a
// terminal, is refused with the system's reason, before the database is written.
TEST_F(HostOutputs, ASocketOrAMissingTerminalSaysTheSystemsReason)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const auto closeIt = qScopeGuard([&] { ::close(fd); });
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(path("s.sock"));
    ASSERT_LT(size_t(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), size_t(socketName.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const Start noTerminal{hostProgram, QProcessEnvironment::systemEnvironment(), [] { ::setsid(); }};
    const QString reason = QString::fromLocal8Bit(std::strerror(ENXIO));
    const QStringList before = writtenRows(db);
    for (const QString& name : {path("s.sock"), QStringLiteral("/dev/tty")}) {
        const HostRun r = run(noTerminal, {"print", welnor, "--db", db, "--orders", "7001", "--text", name});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("cannot write " + name + ": " + reason)) << r.out.toStdString();
    }
    EXPECT_EQ(writtenRows(db), before);
}

// A target that turns into a folder while the print waits on its FIFO's reader cannot take
// its file after the commit: the rows are kept, and the message says so and that this
// output was not written.
TEST_F(HostOutputs, ASaveThatFailsAfterTheCommitSaysTheRowsWereKept)
{
    writeFile(path("o.txt"), "old text");
    const QStringList before = writtenRows(db);
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto closeIt = qScopeGuard([&] { ::close(reader); });
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    QProcess p;
    p.start(hostProgram, {"print", welnor, "--db", db, "--orders", "7001", "--text", path("o.txt"), "--rows", path("o.json"), "--pdf", fifo});
    bool staged = false;
    for (int i = 0; i < 3000 && !staged && !p.waitForFinished(20); ++i)
        staged = files(tmp.path()).size() > 2;
    ASSERT_TRUE(staged) << "the outputs were never staged: " << p.readAll().toStdString();
    ASSERT_TRUE(QFile::remove(path("o.txt")));
    ASSERT_TRUE(QDir().mkdir(path("o.txt")));
    // Read to the end: the print closes the FIFO once the PDF is written.
    QByteArray pdf;
    for (int i = 0; i < 3000; ++i) {
        char buffer[4096];
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0)
            pdf.append(buffer, n);
        else if (n == 0 && !pdf.isEmpty())
            break;
        else
            QThread::msleep(10);
    }
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("cannot write " + path("o.txt") + ": " + QString::fromLocal8Bit(std::strerror(EISDIR))
                             + "; the print's rows were kept, this output was not written"))
        << err.toStdString();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(QFileInfo(path("o.txt")).isDir());
    EXPECT_TRUE(contents(path("o.json")).contains("\"NUMERO\": 7001")) << "the other outputs are written";
    EXPECT_NE(writtenRows(db), before);
    EXPECT_TRUE(writtenRows(db).contains("key 0: 7001"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
              (QStringList{"db", "fifo", "o.json", "o.txt"}));
}

// Redirected to a file, boleto's lines are there as soon as each slip's files are: a signal
// during a long run leaves a line for every slip whose files it leaves, and a slip it
// interrupts between its PDF and its PNG keeps neither.
TEST_F(HostOutputs, ASignalDuringBoletoLeavesALineForEverySlipItLeaves)
{
    QByteArray json = "[";
    for (int i = 1; i <= 200; ++i)
        json += QByteArray(i > 1 ? "," : "") + R"({"NossoNumero": ")" + QByteArray::number(i)
            + R"(", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20", "Cedente": {"ContaBancaria":
               {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}}, "Sacado": {"Nome": "A"}})";
    json += "]";
    writeFile(path("t.json"), json);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const QString slips = path(signal == SIGTERM ? "term" : "int");
        const QString lines = slips + ".txt";
        QProcess p;
        p.setStandardOutputFile(lines);
        p.start(hostProgram, {"boleto", path("t.json"), "--pdf", slips, "--png", slips});
        for (int i = 0; i < 3000 && files(slips).size() < 5 && !p.waitForFinished(20); ++i) {
        }
        ASSERT_EQ(p.state(), QProcess::Running) << "the command ended before the signal: " << p.readAll().toStdString();
        ::kill(pid_t(p.processId()), signal);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        const QString printed = QString::fromUtf8(contents(lines));
        const QStringList left = files(slips);
        EXPECT_GE(left.size(), 4);
        for (const QString& file : left) {
            EXPECT_FALSE(file.contains(".pdf.") || file.contains(".png.")) << "a staging file was left: " << file.toStdString();
            EXPECT_TRUE(printed.contains("\t" + slips + "/" + file)) << file.toStdString() << " has no line";
        }
        // Each slip has its PDF and its PNG, or neither.
        EXPECT_EQ(left.filter(".pdf").size(), left.filter(".png").size()) << left.join(' ').toStdString();
        // A signal between a slip's line and the end of its step may take its files after the line.
        EXPECT_GE(printed.count('\n'), left.filter(".pdf").size()) << printed.toStdString();
    }
}

// An output folder that is a file is no folder: said so, before a slip is read.
TEST_F(HostOutputs, ASlipFolderThatIsAFileIsRefused)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("f"), "a file");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"boleto", path("t.json"), "--pdf", path("f")}, "cannot create " + path("f") + ": " + path("f") + " is no folder"},
        {{"boleto", path("t.json"), "--png", path("f/sub")}, "cannot create " + path("f/sub") + ": " + path("f") + " is no folder"},
    };
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(contents(path("f")), "a file");
    EXPECT_EQ(files(tmp.path()), (QStringList{"f", "t.json"}));
}

namespace {

// Waits, bounded, until `done` holds or the process ends.
bool waitUntil(QProcess& p, const std::function<bool()>& done)
{
    for (int i = 0; i < 3000; ++i) {
        if (done())
            return true;
        if (p.waitForFinished(20))
            return done();
    }
    return false;
}

bool startsWith(const QString& file, const QByteArray& head)
{
    return contents(file).startsWith(head);
}

} // namespace

// What a print decided to write is where it writes: its output's folder moved aside and
// replaced by a link to the database's folder while the print waits on its FIFO, its text
// staged, leaves the database whole and the guide in the folder that was checked.
TEST_F(HostOutputs, AnOutputFolderSwappedBeforeTheRenameLeavesTheDatabaseWhole)
{
    const QByteArray guide = plainGuide();
    ASSERT_TRUE(QDir().mkpath(path("out")));
    HeldFifo fifo(path("fifo"));
    ASSERT_GE(fifo.reader, 0);
    const QStringList databaseFiles = files(db);
    QProcess p;
    p.start(hostProgram, {"print", welnor, "--db", db, "--orders", "7001", "--text", path("out/TAROK_VEN.db"), "--pdf", fifo.name});
    ASSERT_TRUE(waitUntil(p, [&] { return files(path("out")).size() == 1; }))
        << "the text was never staged: " << p.readAll().toStdString();
    ASSERT_TRUE(QDir().rename(path("out"), path("out.old")));
    ASSERT_TRUE(QFile::link(db, path("out")));
    EXPECT_TRUE(fifo.readToEnd().startsWith("%PDF"));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(contents(path("out.old/TAROK_VEN.db")), guide);
    EXPECT_EQ(files(path("out.old")), QStringList{"TAROK_VEN.db"});
    EXPECT_EQ(files(db), databaseFiles);
    EXPECT_TRUE(startsWith(db + "/TAROK_VEN.db", "SQLite format 3"));
    expectSoundDatabase(db);
}

// Every screenshot's name is decided at the script's check: a link to a database file planted
// at a later screenshot's name while the script runs is replaced by the picture, never followed.
// The screenshots' folder holds the database's, as the default "." does beside --db db.
TEST_F(HostOutputs, ALinkPlantedAtALaterScreenshotsNameIsReplaced)
{
    writeFile(path("script"), "screenshot fifo\nscreenshot s.png\n");
    HeldFifo fifo(path("fifo"));
    ASSERT_GE(fifo.reader, 0);
    QProcess p;
    p.start(hostProgram, {"liberacao", "--db", db, "--script", path("script"), "--screenshots", tmp.path()});
    ASSERT_TRUE(waitUntil(p, [&] { return fifo.isFull(); })) << "the first screenshot never came: " << p.readAll().toStdString();
    ASSERT_TRUE(QFile::link(db + "/TAROK_VEN.db", path("s.png")));
    EXPECT_TRUE(fifo.readToEnd().startsWith("\x89PNG"));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    EXPECT_FALSE(isLink(path("s.png")));
    EXPECT_TRUE(startsWith(path("s.png"), "\x89PNG"));
    EXPECT_TRUE(startsWith(db + "/TAROK_VEN.db", "SQLite format 3"));
    expectSoundDatabase(db);
}

// A bind mount of the database's folder is that folder under another name: an output there is
// refused as one inside the folder is, the folders told by device and inode.
TEST_F(HostOutputs, TheDatabaseFolderReachedThroughABindMountIsRefused)
{
    const QString mountPoint = path("mnt");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount(QFile::encodeName(db).constData(), QFile::encodeName(mountPoint).constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount a folder here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(mountPoint).constData()); });
    writeFile(path("here"), "screenshot x.png\n");
    writeFile(path("there"), "screenshot mnt/x.png\n");
    const QString inside = " is inside the database folder " + db + "; an output must not be written there";
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"print", welnor, "--db", db, "--orders", "7001", "--pdf", mountPoint + "/TAROK.db-journal"},
         "--pdf " + mountPoint + "/TAROK.db-journal" + inside},
        {{"print", welnor, "--db", db, "--orders", "7001", "--pdf", mountPoint + "/guia.pdf"}, "--pdf " + mountPoint + "/guia.pdf" + inside},
        {{"liberacao", "--db", db, "--script", path("here"), "--screenshots", mountPoint}, "--screenshots " + mountPoint + inside},
        {{"liberacao", "--db", db, "--script", path("here"), "--screenshots", mountPoint + "/new"},
         "--screenshots " + mountPoint + "/new" + inside},
        {{"liberacao", "--db", db, "--script", path("there"), "--screenshots", tmp.path()}, "screenshot mnt/x.png" + inside},
    };
    const QStringList entries = QDir(db).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    const QStringList before = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(QDir(db).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), entries);
    EXPECT_EQ(writtenRows(db), before);
    expectSoundDatabase(db);
}

// An output whose folder cannot be written is refused at the check, before the database is
// touched: another connection holds the database's write lock meanwhile, and the print says
// what is wrong with its output, not that the database is locked; the rows stay.
TEST_F(HostOutputs, AnOutputFolderThatCannotBeWrittenIsRefusedBeforeThePrint)
{
    const QString readOnly = path("ro");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    if (::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a read-only file system here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(readOnly).constData()); });
    const QStringList before = writtenRows(db);
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(db + "/TAROK.db");
        ASSERT_TRUE(holder.open());
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE")) << q.lastError().text().toStdString();
        const HostRun r = runHost({"print", welnor, "--db", db, "--orders", "7001", "--text", readOnly + "/g.txt"});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("cannot write " + readOnly + "/g.txt: " + QString::fromLocal8Bit(std::strerror(EROFS))))
            << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("locked")) << r.out.toStdString();
        q.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase("holder");
    EXPECT_EQ(writtenRows(db), before);
    EXPECT_TRUE(QDir(readOnly).isEmpty());
}

// A standard output that cannot be written fails every command, said on standard error with
// exit status 1; where the command's work was committed before, the message says so.
TEST_F(HostOutputs, AStandardOutputThatCannotBeWrittenFailsEveryCommand)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("script"), "click B_Sair\n");
    const QString retorno = TAROK_SOURCE_DIR "/host/demo.d/retorno104.ret";
    const QString notWritten = ", this output was not written";
    const struct {
        QStringList args;
        QString said;
    } cases[] = {
        {{"init-db", path("new")}, "tarok-host init-db: %1; the database was created in " + path("new") + notWritten},
        {{"sync", "--db", db}, "tarok-host sync: %1; the handover was committed" + notWritten},
        {{"print", welnor, "--db", db, "--orders", "7001"}, "tarok-host print: %1; the print's rows were kept" + notWritten},
        {{"liberacao", "--db", db, "--script", path("script"), "--screenshots", tmp.path()}, "tarok-host liberacao: %1\n"},
        {{"boleto", path("t.json")}, "tarok-host boleto: %1\n"},
        {{"cnab", "remessa", "--bank", "341", path("t.json"), path("r.rem")},
         "tarok-host cnab: %1; the remittance " + path("r.rem") + " was written" + notWritten},
        {{"cnab", "retorno", retorno}, "tarok-host cnab: %1\n"},
        {{"cnab", "retorno", retorno, "--relatorio"}, "tarok-host cnab: %1\n"},
        {{"soap-registry"}, "tarok-host soap-registry: %1\n"},
        {{"--help"}, "tarok-host: %1\n"},
        {{"print", "--help"}, "tarok-host print: %1\n"},
        {{"cnab", "retorno", "--help"}, "tarok-host cnab: %1\n"},
    };
    const QString failure = "cannot write the standard output: " + QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const auto& c : cases) {
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(hostProgram, c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.args.join(' ').toStdString();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << c.args.join(' ').toStdString() << "\n" << err.toStdString();
        EXPECT_TRUE(err.contains(c.said.arg(failure))) << c.said.arg(failure).toStdString() << "\n" << err.toStdString();
        EXPECT_EQ(err.count(failure), 1) << err.toStdString();
    }
    EXPECT_TRUE(writtenRows(db).contains("key 0: 7001")) << "the print was committed";
    EXPECT_TRUE(startsWith(path("r.rem"), "01REMESSA"));
}

// A command makes the last folder it is asked for only: a name whose other folders are missing
// is refused as an output's is, and nothing is made.
TEST_F(HostOutputs, OnlyTheLastFolderAskedForIsMade)
{
    writeFile(path("t.json"), oneSlip);
    writeFile(path("script"), "screenshot x.png\n");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"init-db", path("nosuch/sub/db")}, "cannot create " + path("nosuch/sub/db") + ": no folder " + path("nosuch")},
        {{"boleto", path("t.json"), "--pdf", path("nosuch/../y")}, "cannot create " + path("nosuch/../y") + ": no folder " + path("nosuch")},
        {{"boleto", path("t.json"), "--png", path("nosuch/sub")}, "cannot create " + path("nosuch/sub") + ": no folder " + path("nosuch")},
        {{"liberacao", "--db", db, "--script", path("script"), "--screenshots", path("nosuch/../x")},
         "cannot create " + path("nosuch/../x") + ": no folder " + path("nosuch")},
    };
    const QStringList entries = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    const QStringList before = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), entries);
    EXPECT_EQ(writtenRows(db), before);

    // The last folder is made, where the one before it is there.
    writeFile(path("t.json"), R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
        "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}},
        "Sacado": {"Nome": "A"}}])");
    const HostRun r = runHost({"boleto", path("t.json"), "--pdf", path("slips/")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(QDir(path("slips")).entryList(QDir::Files).size(), 1);
}
