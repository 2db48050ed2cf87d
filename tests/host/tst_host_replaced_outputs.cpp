// An output that replaces a file keeps that file's group where its writer may give it, as it keeps
// its rights (docs/files.md, "Who may read an output"): every output of every command that
// replaces a file, written by root, by a user in the file's group and by one not in it.
#include "HostRun.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kTheFilesGroup = 4242; // by number: a group no one else is in

enum class Writer { Root, InTheGroup, NotInTheGroup };

const char* nameOf(Writer writer)
{
    switch (writer) {
    case Writer::Root:
        return "root";
    case Writer::InTheGroup:
        return "a user in the file's group";
    case Writer::NotInTheGroup:
        return "a user not in the file's group";
    }
    return "";
}

// The host as WRITER: root as the test is, else nobody, with the file's group among its
// supplementary groups or with none.
HostRun runAs(Writer writer, const QStringList& args)
{
    QProcess p;
    if (writer != Writer::Root)
        p.setChildProcessModifier([inTheGroup = writer == Writer::InTheGroup] {
            const gid_t groups[] = {kTheFilesGroup};
            if (::setgroups(inTheGroup ? 1 : 0, groups) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
                ::_exit(125);
        });
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())
                              + withoutQtEnvironmentNotes(QString::fromUtf8(p.readAllStandardError()))};
}

const QByteArray oneSlip = R"([{"NossoNumero": "1", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
    "DataDocumento": "2026-02-18",
    "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}, "Sacado": {"Nome": "A"}}])";

// Every file under FOLDER, and FOLDER itself, nobody's.
void giveToNobody(const QString& folder)
{
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNogroup), 0) << folder.toStdString();
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ASSERT_EQ(::chown(QFile::encodeName(folder + "/" + name).constData(), kNobody, kNogroup), 0) << name.toStdString();
}

class ReplacedOutputs : public HostOnFreshDatabase {
protected:
    void SetUp() override
    {
        if (::getuid() != 0)
            GTEST_SKIP() << "needs root, to give files a group and to run the host as another user";
        HostOnFreshDatabase::SetUp();
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
        giveToNobody(db);
        out = path("out");
        ASSERT_TRUE(QDir().mkpath(out));
        giveToNobody(out);
        writeFile(path("slip.json"), oneSlip);
    }

    // An old file at NAME in the output folder, nobody's, of the file's group, with MODE.
    QString oldFile(const QString& name, mode_t mode)
    {
        const QString file = out + "/" + name;
        writeFile(file, "the old file");
        const QByteArray encoded = QFile::encodeName(file);
        EXPECT_EQ(::chown(encoded.constData(), kNobody, kTheFilesGroup), 0);
        EXPECT_EQ(::chmod(encoded.constData(), mode), 0);
        return file;
    }

    QString out;
};

} // namespace

// A print's six outputs, a remittance and a window's screenshot, each over an old file of a group
// the writer's own is not (0664, a remittance's 0640): kept with its rights by root and by a user
// in that group; of the writer's group, the group given nothing, for a user not in it. A
// remittance is its owner's alone either way.
TEST_F(ReplacedOutputs, KeepTheGroupWhereTheWriterMayGiveItElseGiveTheGroupNothing)
{
    for (const Writer writer : {Writer::Root, Writer::InTheGroup, Writer::NotInTheGroup}) {
        SCOPED_TRACE(nameOf(writer));
        const bool kept = writer != Writer::NotInTheGroup;
        struct Output {
            QString option; // of print, else the command it is the output of
            QString file;
            mode_t after;
        };
        std::vector<Output> outputs;
        QStringList print = {"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001"};
        for (const char* kind : {"text", "pdf", "escp", "png", "calls", "rows"}) {
            const QString option = QStringLiteral("--") + QLatin1String(kind);
            outputs.push_back({option, oldFile(QStringLiteral("g.") + QLatin1String(kind), 0664), kept ? 0664u : 0604u});
            print << option << outputs.back().file;
        }
        const HostRun printed = runAs(writer, print);
        EXPECT_EQ(printed.exitCode, 0) << printed.out.toStdString();

        outputs.push_back({"cnab remessa", oldFile("r.rem", 0640), 0600});
        const HostRun remitted = runAs(writer, {"cnab", "remessa", "--bank", "341", path("slip.json"), outputs.back().file});
        EXPECT_EQ(remitted.exitCode, 0) << remitted.out.toStdString();

        outputs.push_back({"liberacao --screenshots", oldFile("s.png", 0664), kept ? 0664u : 0604u});
        writeFile(path("script"), "screenshot s.png\n");
        const HostRun shot = runAs(writer, {"liberacao", "--db", db, "--script", path("script"), "--screenshots", out});
        EXPECT_EQ(shot.exitCode, 0) << shot.out.toStdString();

        for (const Output& o : outputs) {
            SCOPED_TRACE(o.option.toStdString());
            QFile written(o.file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_NE(written.readAll(), "the old file");
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(o.file).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, writer == Writer::Root ? 0u : kNobody);
            EXPECT_EQ(st.st_gid, kept ? kTheFilesGroup : kNogroup);
            EXPECT_EQ(st.st_mode & 07777, o.after) << std::oct << (st.st_mode & 07777);
        }
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(outputs.size())) << "a staging file left";
    }
}
