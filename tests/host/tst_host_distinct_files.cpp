// Every output is decided and held before an input is read, and told apart from the inputs as
// the file it is: a link put at an output's name while an input is read is replaced by the
// output, never written through onto the input or the library; an input named by a descriptor
// (/dev/stdin) is the file it reads; folders on two file systems are told apart by device as
// well as by inode.
#include "HostRun.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

const QString hostProgram = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");
const QString welnor = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor");

const QByteArray oneSlip = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}}])";

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct Started {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString standardInput = {};
};

HostRun run(const Started& how, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(how.environment);
    if (!how.standardInput.isEmpty())
        p.setStandardInputFile(how.standardInput);
    p.start(hostProgram, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

class DistinctFiles : public HostOnFreshDatabase {
protected:
    // The host run on a copy of the library, so that a fault writes over the copy only.
    QString library;
    void SetUp() override
    {
        HostOnFreshDatabase::SetUp();
        library = path("libtarok-copy.so");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAROK_BINARY_DIR "/libtarok.so"), library));
    }
    Started onTheCopy() const
    {
        Started how;
        how.environment.insert("TAROK_LIBRARY", library);
        return how;
    }
    // The host with a second process played inside it: the first time it opens INPUT, a link
    // at LINK leading to TARGET appears.
    Started planting(const QString& input, const QString& link, const QString& target) const
    {
        Started how = onTheCopy();
        how.environment.insert("LD_PRELOAD", QStringLiteral(PLANT_LINK_ON_OPEN));
        // A sanitized host wants its runtime first; the fixture calls nothing it watches.
        how.environment.insert("ASAN_OPTIONS", how.environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        how.environment.insert("PLANT_WHEN_OPENED", input);
        how.environment.insert("PLANT_LINK", link);
        how.environment.insert("PLANT_TARGET", target);
        return how;
    }
};

} // namespace

// cnab remessa decides OUT before the slips are read: a link planted at OUT while they are read
// is replaced by the remittance, and FILE.json and the library stay as they were.
TEST_F(DistinctFiles, ALinkPlantedAtTheRemittanceWhileTheSlipsAreReadIsReplaced)
{
    writeFile(path("t.json"), oneSlip);
    const QByteArray libraryBytes = contents(library);
    for (const QString& target : {path("t.json"), library}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(path("r.rem"));
        const HostRun r = run(planting(path("t.json"), path("r.rem"), target),
                              {"cnab", "remessa", "--bank", "341", path("t.json"), path("r.rem")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_FALSE(isLink(path("r.rem"))) << "the planted link was not replaced";
        EXPECT_TRUE(contents(path("r.rem")).startsWith("01REMESSA")) << contents(path("r.rem")).left(40).toStdString();
        EXPECT_EQ(contents(path("t.json")), oneSlip);
        EXPECT_EQ(contents(library), libraryBytes);
    }
}

// print decides its outputs before the scenario is read: a link planted at --text while it is
// read is replaced by the guide, and the scenario and the library stay as they were.
TEST_F(DistinctFiles, ALinkPlantedAtAPrintOutputWhileTheScenarioIsReadIsReplaced)
{
    const QByteArray scenario = R"({"orders": [7001]})";
    writeFile(path("s.json"), scenario);
    HostRun r = run(onTheCopy(), {"print", welnor, "--db", db, "--orders", "7001", "--text", path("plain.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QByteArray guide = contents(path("plain.txt"));
    const QByteArray libraryBytes = contents(library);
    for (const QString& target : {path("s.json"), library}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(path("g.txt"));
        r = run(planting(path("s.json"), path("g.txt"), target),
                {"print", welnor, "--db", db, "--scenario", path("s.json"), "--text", path("g.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_FALSE(isLink(path("g.txt"))) << "the planted link was not replaced";
        EXPECT_EQ(contents(path("g.txt")), guide);
        EXPECT_EQ(contents(path("s.json")), scenario);
        EXPECT_EQ(contents(library), libraryBytes);
    }
}

// An input read through a descriptor is the file it reads, however the descriptor is named: an
// output that is that file is refused as one that names it, status 2, and the file stays.
TEST_F(DistinctFiles, AnInputNamedByADescriptorIsTheFileItReads)
{
    writeFile(path("in.json"), oneSlip);
    const QByteArray scenario = R"({"orders": [7001]})";
    writeFile(path("s.json"), scenario);
    const QByteArray script = "screenshot s.script\n";
    writeFile(path("s.script"), script);
    const QStringList before = writtenRows(db);
    const auto same = [](const QString& output, const QString& input) {
        return output + " is the same file as " + input + "; an output must not overwrite an input or another output";
    };
    for (const char* descriptor : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
        const QString stdinName = QString::fromLatin1(descriptor);
        const struct {
            QString input;
            QStringList args;
            QString message;
        } cases[] = {
            {path("in.json"), {"cnab", "remessa", "--bank", "104", stdinName, path("in.json")},
             same("OUT " + path("in.json"), "FILE.json " + stdinName)},
            {path("s.json"), {"print", welnor, "--db", db, "--scenario", stdinName, "--text", path("s.json")},
             same("--text " + path("s.json"), "--scenario " + stdinName)},
            {path("s.script"), {"liberacao", "--db", db, "--script", stdinName, "--screenshots", tmp.path()},
             same("screenshot s.script", "--script " + stdinName)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args.join(' ').toStdString());
            Started how;
            how.standardInput = c.input;
            const HostRun r = run(how, c.args);
            EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
        }
    }
    EXPECT_EQ(contents(path("in.json")), oneSlip);
    EXPECT_EQ(contents(path("s.json")), scenario);
    EXPECT_EQ(contents(path("s.script")), script);
    EXPECT_EQ(writtenRows(db), before);
}

// The roots of two small file systems of one kind have one inode: an output folder on one is
// not the database's folder on the other. Told apart by inode alone, every output there would
// be refused as inside the database's folder.
TEST_F(DistinctFiles, AFolderOnAnotherFileSystemWithTheDatabasesInodeIsAnotherFolder)
{
    const QString dbDisk = path("dbdisk"), outDisk = path("outdisk");
    ASSERT_TRUE(QDir().mkpath(dbDisk));
    ASSERT_TRUE(QDir().mkpath(outDisk));
    if (::mount("tmpfs", QFile::encodeName(dbDisk).constData(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const auto unmountDb = qScopeGuard([&] { ::umount(QFile::encodeName(dbDisk).constData()); });
    if (::mount("tmpfs", QFile::encodeName(outDisk).constData(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a second small file system here: " << std::strerror(errno);
    const auto unmountOut = qScopeGuard([&] { ::umount(QFile::encodeName(outDisk).constData()); });
    struct stat a, b;
    ASSERT_EQ(::stat(QFile::encodeName(dbDisk).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(outDisk).constData(), &b), 0);
    if (a.st_ino != b.st_ino || a.st_dev == b.st_dev)
        GTEST_SKIP() << "the two file systems' roots do not share an inode here";
    // The database is the root of the first: its files copied there.
    for (const QString& file : QDir(db).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(db + "/" + file, dbDisk + "/" + file)) << file.toStdString();
    writeFile(path("script"), "screenshot x.png\n");

    HostRun r = runHost({"print", welnor, "--db", dbDisk, "--orders", "7001", "--text", outDisk + "/g.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(contents(outDisk + "/g.txt").isEmpty());
    EXPECT_TRUE(writtenRows(dbDisk).contains("key 0: 7001"));

    r = runHost({"liberacao", "--db", dbDisk, "--script", path("script"), "--screenshots", outDisk});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(contents(outDisk + "/x.png").startsWith("\x89PNG"));
}

// An output there before the command runs, on another file system, may have an input's inode:
// the first files made on two fresh file systems of one kind do. It is another file, and is
// written: told apart by inode alone, it would be refused as the input.
TEST_F(DistinctFiles, AnExistingOutputOnAnotherFileSystemWithAnInputsInodeIsAnotherFile)
{
    const QString in = path("in"), out = path("out");
    const auto unmount = qScopeGuard([&] {
        for (const QString& disk : {in, out})
            ::umount(QFile::encodeName(disk).constData());
    });
    for (const QString& disk : {in, out}) {
        ASSERT_TRUE(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=4m") != 0)
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    // Made in the same order on each: each input and its output share an inode.
    writeFile(in + "/t.json", oneSlip);
    writeFile(out + "/r.rem", "yesterday's remittance");
    writeFile(in + "/s.json", R"({"orders": [7001, 7002]})");
    writeFile(out + "/g.txt", "yesterday's guide");
    for (const auto& [input, output] : {std::pair{in + "/t.json", out + "/r.rem"}, std::pair{in + "/s.json", out + "/g.txt"}}) {
        struct stat a, b;
        ASSERT_EQ(::stat(QFile::encodeName(input).constData(), &a), 0);
        ASSERT_EQ(::stat(QFile::encodeName(output).constData(), &b), 0);
        if (a.st_ino != b.st_ino || a.st_dev == b.st_dev)
            GTEST_SKIP() << "the two file systems' files do not share inodes here";
    }

    HostRun r = runHost({"cnab", "remessa", "--bank", "341", in + "/t.json", out + "/r.rem"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(contents(out + "/r.rem").startsWith("01REMESSA")) << contents(out + "/r.rem").left(40).toStdString();
    EXPECT_EQ(contents(in + "/t.json"), oneSlip);

    r = runHost({"print", welnor, "--db", db, "--scenario", in + "/s.json", "--text", out + "/g.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(contents(out + "/g.txt").contains("8.594,750")) << contents(out + "/g.txt").left(200).toStdString();
    EXPECT_EQ(contents(in + "/s.json"), R"({"orders": [7001, 7002]})");
}
