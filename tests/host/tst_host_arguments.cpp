// The host's arguments: an option given twice, an empty order, an option that is no option
// of the command, a bank code that is no number and a missing database are refused before
// anything is read or written, each naming what was wrong, with the status of a bad argument.
#include "HostRun.h"
#include <QDir>
#include <QFile>

namespace {

class HostArguments : public HostOnFreshDatabase {};

const QString welnor = QStringLiteral("ex_ImpressaoGuiaTransitoWelnor");

TEST_F(HostArguments, BadArgumentsAreRefusedNamingWhatIsWrong)
{
    writeFile(path("t.json"), "[]");
    writeFile(path("r.ret"), "");
    writeFile(path("script"), "click B_Sair\n");
    writeFile(path("s.json"), R"({"orders": [7001]})");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        // Only one value of a repeated option would count.
        {{"print", welnor, "--db", db, "--orders", "7001", "--orders", "7002"}, "--orders is given more than once"},
        {{"print", welnor, "--db", db, "--orders", "7001", "--text", path("a"), "--text", path("b")},
         "--text is given more than once"},
        {{"print", welnor, "--db", db, "--db", db, "--orders", "7001"}, "--db is given more than once"},
        {{"boleto", path("t.json"), "--pdf", path("a"), "--pdf", path("b")}, "--pdf is given more than once"},
        {{"cnab", "remessa", "--bank", "104", "--bank", "341", path("t.json"), path("r.rem")}, "--bank is given more than once"},
        {{"cnab", "retorno", path("r.ret"), "--relatorio", "--relatorio"}, "--relatorio is given more than once"},
        {{"sync", "--db", db, "--twice", "--twice"}, "--twice is given more than once"},
        {{"liberacao", "--db", db, "--script", path("script"), "--company", "1", "--company", "2"},
         "--company is given more than once"},
        // An order left out between the commas is no shorter list.
        {{"print", welnor, "--db", db, "--orders", "7001,"}, "--orders: an empty order in '7001,'"},
        {{"print", welnor, "--db", db, "--orders", "7001,,7002"}, "--orders: an empty order in '7001,,7002'"},
        {{"print", welnor, "--db", db, "--orders", ",7001"}, "--orders: an empty order in ',7001'"},
        {{"print", welnor, "--db", db, "--orders", ""}, "--orders: an empty order in ''"},
        {{"cnab", "retorno", path("r.ret"), "--relatori"}, "unknown option --relatori"},
        {{"cnab", "remessa", "--bank", "abc", path("t.json"), path("r.rem")}, "--bank abc: a bank code is a number"},
        {{"cnab", "remessa", "--bank", "1O4", path("t.json"), path("r.rem")}, "--bank 1O4: a bank code is a number"},
        {{"init-db", path("new"), "--force"}, "unknown option --force"},
        // Each of the two faults says which it is.
        {{"print", welnor, "--db", db, "--orders", "7001", "--scenario", path("s.json")},
         "--orders and --scenario are both given; give one of them"},
        {{"print", welnor, "--db", db, "--text", path("a")}, "neither --orders nor --scenario is given; give one of them"},
        // The library takes the first line of a name and drops the other, letter case aside.
        {{"sync", "--db", db, "--param", "LANGUAGE=2", "--param", "LANGUAGE=3"},
         "--param LANGUAGE=3: LANGUAGE is given more than once (first as LANGUAGE=2); give each parameter once"},
        {{"sync", "--db", db, "--param", "LANGUAGE=2", "--param", "language=3"},
         "--param language=3: language is given more than once (first as LANGUAGE=2)"},
        {{"sync", "--db", db, "--param", "A=1\nLANGUAGE=2", "--param", "Language=2"},
         "--param Language=2: Language is given more than once (first as LANGUAGE=2)"},
        {{"sync", "--db", db, "--param", "A=1\na=2"}, "--param a=2: a is given more than once (first as A=1)"},
    };
    const QStringList rows = writtenRows(db);
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("usage: tarok-host " + c.args.first())) << r.out.toStdString();
    }
    for (const char* never : {"a", "b", "r.rem", "new"})
        EXPECT_FALSE(QFile::exists(path(never))) << never;
    EXPECT_EQ(writtenRows(db), rows);
}

// Every command that works on a database says the same of a folder that holds none, whether
// the folder is missing or empty.
TEST_F(HostArguments, AMissingDatabaseIsOneMessageAndOneStatus)
{
    writeFile(path("script"), "click B_Sair\n");
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    for (const QString& missing : {path("nosuch"), path("empty")}) {
        const QStringList commands[] = {
            {"print", welnor, "--db", missing, "--orders", "7001"},
            {"sync", "--db", missing},
            {"liberacao", "--db", missing, "--script", path("script")},
        };
        for (const QStringList& args : commands) {
            const HostRun r = runHost(args);
            EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.out.toStdString();
            EXPECT_TRUE(r.out.startsWith("tarok-host " + args.first() + ": no stand-in database in " + missing
                                         + " (run init-db first)\n"))
                << r.out.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("nosuch")));
    EXPECT_TRUE(QDir(path("empty")).isEmpty());
}

// --help after the folder prints the usage, as it does before it, and makes no folder.
TEST_F(HostArguments, InitDbHelpAfterTheFolderPrintsTheUsage)
{
    for (const char* help : {"--help", "-h"}) {
        const HostRun r = runHost({"init-db", path("new"), help});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(r.out, "usage: tarok-host init-db DIR\nmore: docs/init-db.md\n");
        EXPECT_FALSE(QFile::exists(path("new")));
    }
}

} // namespace
