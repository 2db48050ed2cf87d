// What the host takes in: every scenario key and value checked before the database is
// written, inputs read whole only from regular files of bounded size, numbers that are no
// company or order refused, screenshots kept inside their folder, passwords masked.
#include "HostRun.h"
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HostInputs : public HostOnFreshDatabase {};

const struct {
    const char* scenario;
    const char* message;
} badScenarios[] = {
    // Keys at every level.
    {R"({"ordres": [7001]})", "scenario: unknown key ordres"},
    {R"({"Orders": [7001]})", "scenario: unknown key Orders"},
    {R"({"orders": [7001], "reports": {"RDprint3": {"lines": 5}}})", "scenario: reports: unknown key RDprint3"},
    {R"({"orders": [7001], "reports": {"RDprint1": {"line": 5}}})", "scenario: reports.RDprint1: unknown key line"},
    {R"({"orders": [7001], "components": {"Memo1": {"text": "a", "wrap": 3}}})", "scenario: Memo1: unknown key wrap"},
    {R"({"orders": [7001], "queries": {"Q_Pedidos": {"rows": [], "selectd": 1}}})",
     "scenario: queries.Q_Pedidos: unknown key selectd"},
    {R"({"orders": [7001], "clientTexts": {"TextoFirm": "x"}})", "scenario: clientTexts: unknown key TextoFirm"},
    // Types.
    {R"({"orders": [7001], "queries": {"Q_Pedidos": {"rows": 5}}})", "scenario: queries.Q_Pedidos.rows: not an array of rows"},
    {R"({"orders": [7001], "queries": {"Q_SIF": [{"SIF": {"n": 1}}]}})", "scenario: queries.Q_SIF[0].SIF: not a single value"},
    {R"({"orders": [7001], "clientTexts": {"TextoFirma": 5}})", "scenario: clientTexts.TextoFirma: not a text: 5"},
    {R"({"orders": [7001], "clientTexts": {"TextoFirma": "CARNES\nFILIAL"}})", "scenario: clientTexts.TextoFirma: not one line"},
    {R"({"orders": [7001], "configuration": {"calculo_faturamento": {"a": 1}}})",
     "scenario: configuration.calculo_faturamento: not a single value (a text, a number, true, false or null): an object"},
    {R"({"orders": [7001], "configuration": {"calculo_faturamento": ["METODO_C"]}})",
     "scenario: configuration.calculo_faturamento: not a single value (a text, a number, true, false or null): an array"},
    {R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": 1}, {"CHAVE": 9, "NUMERO": [2]}]}})",
     "scenario: insert.TAROK.CLAUSULA_IN[1].NUMERO: not a single value"},
    {R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": {"v": 2}}]}})",
     "scenario: insert.TAROK.CLAUSULA_IN[0].NUMERO: not a single value"},
    {R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": "CHAVE=9"}})",
     "scenario: insert.TAROK.CLAUSULA_IN: not an array of rows"},
    {R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [9]}})", "scenario: insert.TAROK.CLAUSULA_IN[0]: not a row"},
    // Whole numbers past 2^53 would be rounded: refused wherever they stand.
    {R"({"orders": [9007199254740993]})", "scenario: orders: not an order number"},
    {R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": 9007199254740993}]}})",
     "scenario: insert.TAROK.CLAUSULA_IN[0].NUMERO: 9007199254740992 is beyond 2^53 and would not be kept exactly"},
    {R"({"orders": [7001], "fields": {"TotalPeso": -1e300}})", "TotalPeso: -1.0000000000000001e+300 is beyond 2^53"},
    // A day count outside the calendar.
    {R"({"orders": [7001], "components": {"edit_data_emissao": 1e308}})",
     "scenario: edit_data_emissao: 1e+308 is not a day count of the years 1 to 9999"},
};

} // namespace

TEST_F(HostInputs, BadScenariosAreRefusedBeforeAnythingIsWritten)
{
    const QStringList before = writtenRows(db, true);
    for (const auto& c : badScenarios) {
        writeFile(path("s.json"), c.scenario);
        const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", path("s.json"),
                                   "--text", path("o.txt")});
        EXPECT_EQ(r.exitCode, 1) << c.scenario << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.message))) << c.message << "\n" << r.out.toStdString();
        EXPECT_EQ(writtenRows(db, true), before) << c.scenario;
        EXPECT_FALSE(QFile::exists(path("o.txt"))) << c.scenario;
    }
}

// The command line refuses what the scenario refuses.
TEST_F(HostInputs, OrdersOnTheCommandLineFollowTheScenariosRule)
{
    for (const char* orders : {"0", "-3", "9007199254740992", "7001,0", "x"}) {
        const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", orders});
        EXPECT_EQ(r.exitCode, 2) << orders << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("--orders: not an order number (a positive whole number)")) << r.out.toStdString();
    }
}

TEST_F(HostInputs, InputsReadWholeAreRegularFilesOfBoundedSize)
{
    // A sparse file past the bound costs no disk.
    const QString huge = path("huge.json");
    writeFile(huge, "[");
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 64 * 1024 * 1024 + 1), 0);
    writeFile(path("boletos.json"), "[]");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", "/dev/zero"},
         "scenario: cannot read /dev/zero: not a regular file"},
        {{"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", huge},
         "cannot read " + huge + ": larger than 67108864 bytes (64 MiB), the most the host reads"},
        {{"cnab", "remessa", "--bank", "341", "/dev/zero", path("r.rem")}, "cannot read /dev/zero: not a regular file"},
        {{"boleto", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
        {{"cnab", "remessa", "--bank", "341", huge, path("r.rem")}, "cannot read " + huge + ": larger than"},
        {{"liberacao", "--db", db, "--script", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
        {{"liberacao", "--db", db, "--script", tmp.path()}, "cannot read " + tmp.path()},
    };
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("r.rem")));
}

TEST_F(HostInputs, ACompanyIsAPositiveWholeNumber)
{
    for (const char* company : {"abc", "99999999999", "0", "-1", "1.5"}) {
        const HostRun r = runHost({"liberacao", "--db", db, "--company", company});
        EXPECT_EQ(r.exitCode, 2) << company << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("--company: not a company number (a positive whole number): %1")
                                       .arg(QLatin1String(company))))
            << r.out.toStdString();
    }
}

// A screenshot's name stays inside --screenshots DIR, whatever its ".." and its links: the
// file it reaches, as the system reaches it, is inside. A folder of the name that is missing
// is no folder that ".." leaves.
TEST_F(HostInputs, ScreenshotsStayInsideTheirFolder)
{
    const QString shots = path("shots/inner");
    ASSERT_TRUE(QDir().mkpath(shots + "/a"));
    ASSERT_TRUE(QFile::link(tmp.path(), shots + "/out"));
    const struct {
        const char* name;
        QString failed; // empty: taken
    } cases[] = {
        {"../../x.png", "../../x.png is not a file name inside the screenshots folder"},
        {"/tmp/x.png", "/tmp/x.png is not a file name inside the screenshots folder"},
        {"out/y.png", "out/y.png is not a file name inside the screenshots folder"},
        {"nosuch/../x.png", "cannot write " + shots + "/nosuch/../x.png: no folder " + shots + "/nosuch"},
        {"a/../ok.png", {}},
    };
    for (const auto& c : cases) {
        writeFile(path("script"), "screenshot " + QByteArray(c.name) + "\n");
        const HostRun r = runHost({"liberacao", "--db", db, "--script", path("script"), "--screenshots", shots});
        EXPECT_EQ(r.exitCode, c.failed.isEmpty() ? 0 : 1) << c.name << "\n" << r.out.toStdString();
        if (!c.failed.isEmpty())
            EXPECT_TRUE(r.out.contains("FAILED: " + c.failed)) << c.failed.toStdString() << "\n" << r.out.toStdString();
    }
    for (const char* outside : {"x.png", "y.png", "shots/x.png"})
        EXPECT_FALSE(QFile::exists(path(outside))) << outside;
    EXPECT_EQ(QDir(shots).entryList(QDir::Files), QStringList{"ok.png"});
}

// The library reads a value's lines as parameters of their own; the host's echo masks them alike.
TEST_F(HostInputs, APasswordInsideAParameterIsMasked)
{
    const HostRun r = runHost({"sync", "--db", db, "--param", "X=1\nPASSWORD=s3cr3t", "--param", "Y=2\r\nDB PASSWORD=p4ss"});
    EXPECT_FALSE(r.out.contains("s3cr3t")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("p4ss")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("host: wrote handover row *BDE*X=1\nPASSWORD=***")) << r.out.toStdString();
}

// Opened to be read, a FIFO waits for a writer that never comes; each command refuses it at
// once. The wait is bounded, so that a FIFO opened again cannot hold the suite.
TEST_F(HostInputs, AFifoIsRefusedAtOnce)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList commands[] = {
        {"boleto", fifo},
        {"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", fifo},
        {"cnab", "remessa", "--bank", "341", fifo, path("r.rem")},
        {"liberacao", "--db", db, "--script", fifo},
    };
    for (const QStringList& args : commands) {
        const HostRun r = runHost(args, 20000);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("cannot read " + fifo + ": not a regular file (it is a FIFO)")) << r.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("r.rem")));
}

// A JSON input that is empty, no JSON, or of the wrong kind names the file, the line and the
// column, and says what the file must hold. A syntax error names the column of the faulty
// character itself, counted in characters, not bytes.
TEST_F(HostInputs, JsonMessagesNameTheFileThePlaceAndWhatIsExpected)
{
    const QString scenario = "a scenario is a JSON object";
    const QString slips = "a slip file is a JSON array of slips, each an object";
    const struct {
        const char* command;
        QByteArray contents;
        QString place; // after the file's name
        QString message;
    } cases[] = {
        {"print", "[1,2]", ", line 1, column 1: ", "found an array; " + scenario},
        {"print", "\n\n   \"orders\"", ", line 3, column 4: ", "found a text; " + scenario},
        {"print", "{\"orders\": [7001],\n \"today\": \"2026-01-02\",\n  \"locale\" \"pt_BR\"}", ", line 3, column 12: ",
         "not valid JSON (missing name separator); " + scenario},
        {"print", "x", ", line 1, column 1: ", "not valid JSON ("},
        {"print", "{\"Nome\": \"Jos\xC3\xA9\" x}", ", line 1, column 17: ", "not valid JSON ("},
        {"print", "{} x", ", line 1, column 4: ", "not valid JSON (garbage at the end of the document)"},
        {"print", "{\"orders\": [7001 \n", ", line 1, column 16: ", "not valid JSON ("},
        {"print", "  \n", " is empty; ", scenario},
        {"boleto", "", " is empty; ", slips},
        {"boleto", "{\"NossoNumero\": \"1\"}", ", line 1, column 1: ", "found an object; " + slips},
        {"boleto", "[{\"NossoNumero\": \"1\"},\n{]", ", line 2, column 2: ", "not valid JSON ("},
        {"boleto", "[{\"a\":1}\n  {\"b\":2}]", ", line 2, column 3: ", "not valid JSON (missing value separator)"},
        {"cnab", "\t12", ", line 1, column 2: ", "found a number; " + slips},
        // Text that is no JSON is said to be so, wherever the host reads JSON: never "found
        // null" for a word that begins with n, nor a number for a "-".
        {"print", "not json", ", line 1, column 1: ", "not valid JSON (illegal value); " + scenario},
        {"print", "foo bar", ", line 1, column 1: ", "not valid JSON (illegal value); " + scenario},
        {"print", "-x", ", line 1, column 1: ", "not valid JSON (illegal number); " + scenario},
        {"print", "{\"orders\": \"7001}", ", line 1, column 12: ", "not valid JSON (unterminated string); " + scenario},
        {"boleto", "not json", ", line 1, column 1: ", "not valid JSON (illegal value); " + slips},
        {"boleto", "true story", ", line 1, column 6: ", "not valid JSON (garbage at the end of the document); " + slips},
        {"boleto", "-x", ", line 1, column 1: ", "not valid JSON (illegal number); " + slips},
        {"cnab", "foo bar", ", line 1, column 1: ", "not valid JSON (illegal value); " + slips},
        {"cnab", "\"unclosed", ", line 1, column 1: ", "not valid JSON (unterminated string); " + slips},
    };
    for (const auto& c : cases) {
        const QString file = path("input.json");
        writeFile(file, c.contents);
        const QString command = QString::fromLatin1(c.command);
        const QStringList args = command == "print"
            ? QStringList{"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", file}
            : command == "boleto" ? QStringList{"boleto", file}
                                  : QStringList{"cnab", "remessa", "--bank", "341", file, path("r.rem")};
        const HostRun r = runHost(args);
        EXPECT_EQ(r.exitCode, 1) << c.contents.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(file + c.place)) << c.place.toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message.toStdString() << "\n" << r.out.toStdString();
    }
}

// Handover rows the library would misread: a parameter without a name, and a LANGUAGE that
// is none of the three languages (the library would take it as Portuguese, without a word).
TEST_F(HostInputs, SyncRefusesParametersTheLibraryWouldMisread)
{
    const struct {
        const char* param;
        const char* message;
    } cases[] = {
        {"=x", "--param =x: no name before '='"},
        {"X=1\n=y", "--param =y: no name before '='"},
        {"LANGUAGE=abc", "--param LANGUAGE=abc: LANGUAGE is 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {"language=4", "--param language=4: LANGUAGE is 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {"LANGUAGE=", "--param LANGUAGE=: LANGUAGE is 1"},
        {"LANGUAGE= 2", "--param LANGUAGE= 2: LANGUAGE is 1"},
        {"X=1\r\nLANGUAGE=0", "--param LANGUAGE=0: LANGUAGE is 1"},
    };
    for (const auto& c : cases) {
        const HostRun r = runHost({"sync", "--db", db, "--param", c.param});
        EXPECT_EQ(r.exitCode, 2) << c.param << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.message))) << c.message << "\n" << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("wrote handover row")) << r.out.toStdString();
    }
}

// On the offscreen platform nobody sees the window: without a script the host would wait for
// it to close forever. The wait is bounded, so that a regression cannot hold the suite.
TEST_F(HostInputs, LiberacaoWithoutADisplayNeedsAScript)
{
    for (const QStringList& extra : {QStringList{}, QStringList{"--modeless"}}) {
        const HostRun r = runHost(QStringList{"liberacao", "--db", db} + extra, 30000);
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("no display to show the window on: give --script FILE to work it headless, or run on a "
                                   "desktop (DISPLAY)"))
            << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("LibExit done")) << r.out.toStdString();
    }
}
