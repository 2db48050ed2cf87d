// What the host writes: every output saved whole through one routine, and a print's outputs
// only once its rows are committed. A full disk is a small tmpfs where the machine lets the
// test mount one.
#include "HostRun.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class HostOutputs : public HostOnFreshDatabase {
protected:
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
               "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789"}}, "Sacado": {"Nome": "A"}})";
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
        "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789"}}, "Sacado": {"Nome": "A"}}])";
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
         "screenshot " + path("script") + " is the same file as --script " + path("script")},
        {{"liberacao", "--db", db, "--script", path("twice"), "--screenshots", tmp.path()},
         "screenshot " + tmp.path() + "/./one.png is the same file as screenshot " + path("one.png")},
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
        "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789"}}, "Sacado": {"Nome": "A"}})";
    const struct {
        QByteArray json;
        const char* line;
    } cases[] = {{"[" + slip + "]", "1 título em "}, {"[" + slip + "," + slip + "]", "2 títulos em "}};
    for (const auto& c : cases) {
        writeFile(path("t.json"), c.json);
        const HostRun r = runHost({"cnab", "remessa", "--bank", "341", path("t.json"), path("r.rem")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(c.line) + path("r.rem") + "\n")) << r.out.toStdString();
    }
}
