// tarok-host print on a fresh stand-in database: the road around the export, the lots it
// writes, the outputs and the outcome line.
#include "HostRun.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each row of LOTE_ENTRADA as "id type number". A lot without a document gives empty text
// for both, so it reads "7301  " with two trailing blanks; the expected lists need those blanks.
QStringList lots(const QString& dir)
{
    QStringList out;
    {
        // Opens the database file directly, beside the host, so the tests see what reached the
        // disk and not what the host reports. The connection has a name because Qt keeps
        // connections in a global register.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lots");
        db.setDatabaseName(dir + "/TAROK_PCP.db");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a QStringList cannot do. After a failed open the list simply stays empty.
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // Sorted by the first column, the lot number, because the tests compare whole lists and
        // SQL promises no order without it.
        q.exec("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM LOTE_ENTRADA ORDER BY 1");
        while (q.next())
            out << QString("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    // Comes after the inner block, when the database handle and the query are already destroyed.
    // Qt warns that the connection is still in use when it is removed while one of them lives, and
    // the next call could not take the name again without trouble.
    QSqlDatabase::removeDatabase("lots");
    return out;
}

class CmdPrint : public HostOnFreshDatabase {};

} // namespace

// Runs one print with four outputs and checks three of them against each other: the rows handed
// over, the text page and the recorded calls.
TEST_F(CmdPrint, OrdersIntoKeyZeroLotsOfTheCompanysPlantAndTheOutputs)
{
    // Pins the state before the print. Without it the later check could pass on lots that were
    // already marked.
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
    const QString text = tmp.filePath("g.txt"), rows = tmp.filePath("g.json"), calls = tmp.filePath("g.calls");
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001,7002", "--text", text,
                        "--rows", rows, "--calls", calls, "--pdf", tmp.filePath("g.pdf")});
    // Fatal, because everything below reads files that a failed print does not leave. The host's
    // own output goes into the failure text.
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_ImpressaoGuiaTransitoWelnor: done, 1 page(s) on RDprint1")) << r.out.toStdString();

    // The sanitary certificate is the window's default; the host numbers the document 1.
    // The lot of plant 4321 is not the ordering company's plant and stays as it was.
    EXPECT_EQ(lots(db), QStringList({"7301 C 1", "7302 C 1", "7303  "}));

    QFile rowsFile(rows);
    ASSERT_TRUE(rowsFile.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(rowsFile.readAll()).object();
    // The rows output is one JSON object with an array of row objects for each table. A missing
    // table turns into an empty array, so the size check must come before the entries are indexed.
    const auto clausula = o.value("TAROK.CLAUSULA_IN").toArray();
    ASSERT_EQ(clausula.size(), 2);
    EXPECT_EQ(clausula[0].toObject().value("NUMERO").toInt(), 7001);
    EXPECT_EQ(clausula[1].toObject().value("NUMERO").toInt(), 7002);

    // Rows ordered by description: the three invoiced products of the two orders.
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    // Decoded from UTF-8 before it is cut, so the offsets below count characters; with raw bytes
    // an accented letter would shift everything after it by one.
    const QStringList lines = QString::fromUtf8(textFile.readAll()).split('\n');
    ASSERT_GE(lines.size(), 34);
    EXPECT_EQ(lines[10].mid(9, 24), "Costela Bovina Congelada");
    EXPECT_EQ(lines[12].mid(9, 24), "PICANHA BOVINA RESFRIADA");
    // The three products take indexes 10 to 12, so the row of asterisks that closes the list
    // starts right under them, at 13. One product more or less would move it.
    EXPECT_EQ(lines[13].mid(7, 73), QString(73, '*'));
    // Two orders with consecutive invoices print as a range, first number "a" last number.
    EXPECT_EQ(lines[22].mid(24, 13), "55120 a 55121");

    QFile callsFile(calls);
    ASSERT_TRUE(callsFile.open(QIODevice::ReadOnly));
    // The calls output holds one JSON object on each line, so reading a single line gives the
    // first call whole.
    const QJsonObject first = QJsonDocument::fromJson(callsFile.readLine()).object();
    EXPECT_EQ(first.value("kind").toString(), "text");
    EXPECT_EQ(first.value("line").toInt(), 11);
    EXPECT_EQ(first.value("col").toInt(), 10);
    EXPECT_EQ(first.value("font").toInt(), 64);
}

// The same export as above, driven by a scenario in place of --orders. Each value the scenario
// pins is then looked for where it must come out: in the lots, or at a fixed place of the page.
TEST_F(CmdPrint, ScenarioPinsConfigurationComponentsAndFields)
{
    const QString scenario = tmp.filePath("s.json"), text = tmp.filePath("s.txt");
    QFile f(scenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // AdrockRadioGroup1 set to 0 turns the document type from the default C into G, and
    // NumeroDocumento 55 replaces the number the host would give; the lots then read "G 55".
    f.write(R"({"orders": [7001], "today": "2026-03-07", "locale": "pt_BR",
               "configuration": {"calculo_faturamento": "METODO_C"},
               "components": {"AdrockRadioGroup1": 0, "edVias": 2},
               "fields": {"NumeroDocumento": 55}})");
    // Closed before the host starts: QFile buffers what is written, and the other process would
    // otherwise find an empty file.
    f.close();
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", scenario, "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // Order 7001 alone reaches both lots, 7301 and 7302, so giving one order here does not shorten
    // the list of marked lots.
    EXPECT_EQ(lots(db), QStringList({"7301 G 55", "7302 G 55", "7303  "}));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).split('\n');
    // With METODO_C the page totals are the running ones (2,410.5 + 1,204.25) and the
    // copies move to column 80; the date is the pinned one.
    EXPECT_EQ(lines[22].mid(70, 15), "      3.614,750");
    // edVias is 2 and prints with two digits. Offset 79 is column 80.
    EXPECT_EQ(lines[28].mid(79, 2), "02");
    EXPECT_EQ(lines[31].mid(76, 2), "07");
    // The month name follows the scenario's locale: month 03 of the pinned date under pt_BR is
    // "Março".
    EXPECT_EQ(lines[31].mid(94, 5), "Março");
}

// Status 2 stands for a command line that cannot be used, whether orders are absent, malformed, or
// the export has an unknown name.
TEST_F(CmdPrint, BadArgumentsAndUnknownExports)
{
    // Neither --orders nor --scenario is given, so the print would have nothing to work on.
    EXPECT_EQ(runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db}).exitCode, 2);
    EXPECT_EQ(runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "x"}).exitCode, 2);
    const HostRun r = runHost({"print", "ex_nao_existe", "--db", db, "--orders", "7001"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.contains("ex_nao_existe")) << r.out.toStdString();
}

TEST_F(CmdPrint, NestedFooterLayoutsPrintFromAFreshDatabase)
{
    // These exports run one after the other on the same database, and each print takes the next
    // document number. There are nine, so the lots end at "C 9"; an export added or removed here
    // changes that expected number.
    const char* const exports[] = {"ex_impressao_certificado_sanitario_zelbo", "ex_ImpressaoGuiaTransitoZelbo",
                                   "ex_impressao_certificado_sanitario_tindrel",
                                   "ex_impressao_certificado_sanitario_caldrun_alimentos",
                                   "ex_impressao_guia_transito_tindrel", "ex_impressao_guia_transito_caldrun_alimentos",
                                   "ex_impressao_certificado_sanitario_orminta", "ex_impressao_guia_transito_orminta",
                                   "ex_impressao_guia_transito_welnor_trebonia"};
    for (const char* e : exports) {
        // One file for each export, so the invoice range found below cannot come from the page of
        // an earlier one.
        const QString text = tmp.filePath(QString(e) + ".txt");
        const HostRun r = runHost({"print", e, "--db", db, "--orders", "7001,7002", "--text", text});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString("%1: done, 1 page(s) on RDprint1").arg(e))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("report:")) << r.out.toStdString(); // every position fits the host's page
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << e;
        EXPECT_TRUE(QString::fromUtf8(t.readAll()).contains("55120 a 55121")) << e;
    }
    // Each print numbered on from the last; the other plant's lot untouched.
    EXPECT_EQ(lots(db), QStringList({"7301 C 9", "7302 C 9", "7303  "}));
}

// Order 7003 leads to status 3, apart from errors (1) and bad arguments (2): the layout itself
// stops the print. The lots must stay unmarked, since no document came out.
TEST_F(CmdPrint, ProbingLayoutAbortsForOrdersWithoutInvoicedProducts)
{
    const HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_zelbo", "--db", db, "--orders", "7003"});
    EXPECT_EQ(r.exitCode, 3) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_certificado_sanitario_zelbo: aborted")) << r.out.toStdString();
    // The host has no user to click a message away; it writes the text to its output behind
    // "message shown: ", where the test can find it.
    EXPECT_TRUE(r.out.contains("message shown: Não há produtos para imprimir!")) << r.out.toStdString();
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
}

// The pages of an aborted print went nowhere: its line says so, and counts none.
TEST_F(CmdPrint, AnAbortedPrintSaysNothingWasWritten)
{
    const QString text = tmp.filePath("a.txt");
    const HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_zelbo", "--db", db, "--orders", "7003", "--text", text});
    EXPECT_EQ(r.exitCode, 3) << r.out.toStdString();
    // Uses startsWith and includes the line break, so the outcome must be the first line and
    // nothing, such as a page count, may follow "written" on it.
    EXPECT_TRUE(r.out.startsWith("ex_impressao_certificado_sanitario_zelbo: aborted; nothing was written\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("page(s)")) << r.out.toStdString();
    // The --text target was given, so its absence shows that the abort comes before the outputs
    // are saved.
    EXPECT_FALSE(QFile::exists(text));
}

// Two prints on one database, so the second starts from the lots and the document number the first
// one left. The guide marks the lots of its first row; the certificate marks those of each row.
TEST_F(CmdPrint, FullPageGuideMarksTheFirstRowsLotsOnceTheCertificateEveryRows)
{
    // Rows by description: Costela (order 7001, product 2), then Picanha (7001, product 1).
    HostRun r = runHost({"print", "ex_impressao_guia_transito_quenar", "--db", db, "--orders", "7001"});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_guia_transito_quenar: done, 1 page(s) on RDprint1")) << r.out.toStdString();
    // The first row is the costela, product 2, whose lot is 7302. It gets "C 1", while 7301, the
    // lot of the second row, stays blank.
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302 C 1", "7303  "}));

    // Every row its own lots; the lot of plant 4321 is not the company's and stays.
    const QString text = tmp.filePath("c.txt");
    r = runHost({"print", "ex_impressao_certificado_sanitario_quenar", "--db", db, "--orders", "7001,7002", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The second document has number 2 and overwrites the "C 1" that the guide put on 7302. The
    // lot 7301 is marked for the first time.
    EXPECT_EQ(lots(db), QStringList({"7301 C 2", "7302 C 2", "7303  "}));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).split('\n');
    ASSERT_GE(lines.size(), 50);
    // Edible products: items from line 16, the order's observation at the foot of the body.
    EXPECT_EQ(lines[15].mid(7, 24), "Costela Bovina Congelada");
    EXPECT_EQ(lines[32].mid(7, 24), "MANTER ENTRE 0 E 4 GRAUS");
    // Three items start at index 15 and take 15 to 17, so the filler of 120 "x" begins at 18. With
    // another number of rows this index moves.
    EXPECT_EQ(lines[18].mid(7, 120), QString(120, 'x'));
}

// Each of these layouts gets the same single order and must end with one page. The checks in the
// loop are not fatal, so one failing export does not hide the result of the next.
TEST_F(CmdPrint, EveryFullPageExportPrintsFromAFreshDatabase)
{
    for (const char* name : {"ex_impressao_certificado_sanitario_quenar", "ex_impressao_certificado_sanitario_quenar_cordale",
                             "ex_impressao_certificado_sanitario_quenar_nuvisca", "ex_ImpressaoCertificadoSanitarioQuenarVelmar",
                             "ex_impressao_certificado_sanitario_dreval", "ex_impressao_certificado_sanitario_belquis",
                             "ex_impressao_guia_transito_quenar", "ex_impressao_guia_transito_quenar_cordale",
                             "ex_ImpressaoGuiaTransitoQuenarVelmar", "ex_impressao_guia_transito_marvost"}) {
        const HostRun r = runHost({"print", name, "--db", db, "--orders", "7001"});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString(name) + ": done, 1 page(s) on RDprint1")) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("report:")) << r.out.toStdString(); // no position refused
    }
    // Order 7003 has no invoice: the message and the silent abort.
    const HostRun r = runHost({"print", "ex_impressao_guia_transito_marvost", "--db", db, "--orders", "7003"});
    EXPECT_EQ(r.exitCode, 3) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("aborted")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("message shown: Não há produtos para imprimir!")) << r.out.toStdString();
}

namespace {

// The text output's pages, each as its lines.
QList<QStringList> textPagesOf(const QString& fileName)
{
    QFile f(fileName);
    // Not fatal, since the function returns a value. When the file cannot be opened the reading
    // gives empty text, which splits into one page with one empty line; callers therefore check
    // the number of lines before they index.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fileName.toStdString();
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(f.readAll()).split("\f\n"))
        pages << page.split('\n');
    return pages;
}

// Writes the JSON to a fixed name in the test's folder and returns the path. A second call
// overwrites the first file, so paths from two calls are the same path: run the host on one
// scenario before writing the next.
QString writeScenario(QTemporaryDir& tmp, const char* json)
{
    const QString file = tmp.filePath("scenario.json");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Writes up to the terminating zero, in the bytes of the source literal. The file is flushed
    // and closed when f goes out of scope at the return, before a caller can pass the path on.
    f.write(json);
    return file;
}

} // namespace

// Orders 7001 and 7002 have one invoice each: two runs, each closed by its own data block.
TEST_F(CmdPrint, ComposedCertificateOneRunPerInvoiceOnRDprint2)
{
    const QString text = tmp.filePath("c.txt"), rows = tmp.filePath("c.json");
    // Two orders with one invoice each must give two pages, and the outcome line must name
    // RDprint2, not the RDprint1 of the layouts above.
    const HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_pemrinnorte", "--db", db, "--orders",
                            "7001,7002", "--text", text, "--rows", rows});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_certificado_sanitario_pemrinnorte: done, 2 page(s) on RDprint2"))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("report:")) << r.out.toStdString();
    const QList<QStringList> pages = textPagesOf(text);
    // Fatal, because pages[1] is indexed below.
    ASSERT_EQ(pages.size(), 2);
    // The comparison is case-sensitive: this layout is expected to print the costela in capitals,
    // where the Welnor guide and the Quenar certificate show "Costela Bovina Congelada".
    EXPECT_EQ(pages[0][10].mid(8, 24), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(pages[0][11].mid(8, 24), "COSTELA BOVINA CONGELADA");
    // Ties the page to its invoice: page 0 is order 7001 with 55120, page 1 is order 7002 with
    // 55121.
    EXPECT_EQ(pages[0][23].mid(21, 5), "55120");
    // The consignee of the first row; the destination of the row the block is printed on.
    EXPECT_EQ(pages[0][26].mid(85), "Supermercado Bom Preço Ltda");
    EXPECT_EQ(pages[0][27].mid(85), "Frigorífico Tarok Ltda");
    EXPECT_EQ(pages[0][28].mid(28, 42), "SCANIA R450 BAU FRIGORIFICO PLACA: ABC1D23");
    EXPECT_EQ(pages[0][28].mid(85), "Curitiba - PR");
    EXPECT_EQ(pages[1][10].mid(8, 24), "COSTELA BOVINA CONGELADA");
    // The second page has a single product at index 10, so the asterisks follow at 11. Taking the
    // line from offset 8 to its end also shows that nothing stands behind the 73 asterisks.
    EXPECT_EQ(pages[1][11].mid(8), QString(73, '*'));
    EXPECT_EQ(pages[1][23].mid(21, 5), "55121");

    // Key 0 rebuilt from the grid's selection: the host selected the orders it was given.
    QFile rowsFile(rows);
    ASSERT_TRUE(rowsFile.open(QIODevice::ReadOnly));
    const auto clausula = QJsonDocument::fromJson(rowsFile.readAll()).object().value("TAROK.CLAUSULA_IN").toArray();
    ASSERT_EQ(clausula.size(), 2);
    EXPECT_EQ(clausula[0].toObject().value("NUMERO").toInt(), 7001);
    EXPECT_EQ(clausula[1].toObject().value("NUMERO").toInt(), 7002);
}

// Composition lines of product 2 and the plant word: the sender is company 12's legal name.
TEST_F(CmdPrint, ComposedGuideWithCompositionLinesAndThePlantWord)
{
    // Order 7002 has one row of product 2, 200 pieces with a weight of 4.980. The inserted
    // composition splits it in two: 60 percent gives 2.988 and 40 percent 1.992. QUANTIDADE 2
    // doubles the 200 to 400, while 0 leaves 200.
    const QString scenario = writeScenario(tmp, R"({"orders": [7002], "today": "2026-03-07", "locale": "pt_BR",
        "clientTexts": {"PalavraPlanta": "Frigorífico Tarok Ltda", "EmpresaRemetente": "12", "TextoFirma": "KALVOR BEEF"},
        "insert": {"TAROK_VEN.COMPOSICAO_CERTIFICADO": [
            {"SEQUENCIAL_PRODUTO": 2, "DESCRICAO": "COSTELA JANELA", "QUANTIDADE": 0, "PERCENTUAL": 60},
            {"SEQUENCIAL_PRODUTO": 2, "DESCRICAO": "COSTELA PONTA", "QUANTIDADE": 2, "PERCENTUAL": 40}]},
        "components": {"edVias": 2, "AdrockDateTimeEdit3": "07:15"}})");
    const QString text = tmp.filePath("g.txt");
    const HostRun r = runHost({"print", "ex_impressao_guia_transito_kalvorbeef", "--db", db, "--scenario", scenario,
                            "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("done, 1 page(s) on RDprint2")) << r.out.toStdString();
    // value(0) gives an empty list when there is no page, so the size check below reports the
    // problem where an index would crash.
    const QStringList lines = textPagesOf(text).value(0);
    ASSERT_GE(lines.size(), 39);
    // Glues name (14 characters), weight (15) and quantity (9) of a line into one text, so that a
    // weight printed beside the wrong name is noticed. The two lines go into a list and are
    // searched with contains, because their order is not part of the expectation.
    const QStringList items{lines[11].mid(4, 14) + lines[11].mid(75, 15) + lines[11].mid(95, 9),
                            lines[12].mid(4, 14) + lines[12].mid(75, 15) + lines[12].mid(95, 9)};
    EXPECT_TRUE(items.contains("COSTELA JANELA      2.988,000   200,00")) << items.join('|').toStdString();
    EXPECT_TRUE(items.contains("COSTELA PONTA       1.992,000   400,00")) << items.join('|').toStdString();
    EXPECT_EQ(lines[13].mid(4), QString(74, '*'));
    EXPECT_EQ(lines[26].mid(17, 5), "55121");
    // The footer adds up the composition lines: 2.988 + 1.992 = 4.980 for the weight and, on the
    // same line, 200 + 400 = 600 for the quantity. The quantity is therefore not the 200 of the
    // order's row.
    EXPECT_EQ(lines[26].mid(75, 15), "      4.980,000");
    EXPECT_EQ(lines[26].mid(95, 9), "   600,00");
    EXPECT_EQ(lines[28].mid(83), "Indústria de Carnes São João S.A.");
    EXPECT_EQ(lines[31].mid(34, 10), "S.I.F 1234");
    EXPECT_EQ(lines[31].mid(85), "KALVOR BEEF");
    // The scenario gives "07:15"; the page prints the time with seconds.
    EXPECT_EQ(lines[34].mid(34, 8), "07:15:00");
    EXPECT_EQ(lines[34].mid(83), "LAC-000917 / S.I.F 1234");
    EXPECT_EQ(lines[36].mid(73, 2), "02");
    EXPECT_EQ(lines[38].mid(97, 2), "07");
    EXPECT_EQ(lines[38].mid(127, 4), "2026");
}

// The standalone exports get the standalone window, filled from the orders as a user would.
TEST_F(CmdPrint, StandaloneGuideFromTheOrders)
{
    const QString text = tmp.filePath("a.txt");
    // No scenario here: the products, the invoice and the consignee on the page must all come from
    // order 7001.
    const HostRun r = runHost({"print", "ex_impressao_guia_transito_avulso_kalvor", "--db", db, "--orders", "7001",
                            "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_guia_transito_avulso_kalvor: done, 1 page(s) on RDprint1"))
        << r.out.toStdString();
    const QStringList lines = textPagesOf(text).value(0);
    ASSERT_GE(lines.size(), 39);
    EXPECT_EQ(lines[11].mid(4, 24), "Costela Bovina Congelada");
    EXPECT_EQ(lines[12].mid(4, 24), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(lines[13].mid(4), QString(74, '*'));
    // Under the asterisks the empty body is filled with "X" up to its full width of 126.
    EXPECT_EQ(lines[14].mid(4), QString(126, 'X'));
    EXPECT_EQ(lines[26].mid(17, 5), "55120");
    EXPECT_EQ(lines[26].mid(57, 1), "1");
    EXPECT_EQ(lines[28].mid(83), "Frigorífico Tarok Ltda");
    EXPECT_EQ(lines[30].mid(83), "BOI GORDO");
    EXPECT_EQ(lines[33].mid(83), "Supermercado Bom Preço Ltda");
    EXPECT_EQ(lines[34].mid(34, 14), "São Paulo - SP");
    // Taken to the end of the line, so nothing may follow the slash. The composed Kalvor guide
    // above is expected to print "S.I.F 1234" behind it.
    EXPECT_EQ(lines[34].mid(83), "LAC-000917 /");
    EXPECT_EQ(lines[36].mid(73, 2), "03");
    EXPECT_EQ(lines[38].mid(71, 12), "Goiânia - GO");
}

TEST_F(CmdPrint, StandaloneCertificateFromAScenario)
{
    // No orders at all: the product row and the city come from the scenario's queries, and the
    // rest from its components. A standalone print can thus run without --orders.
    const QString scenario = writeScenario(tmp, R"({"today": "2026-03-07", "locale": "pt_BR",
        "queries": {"Q_Certificado_Avulsa": [{"DESCRICAO": "MIUDOS", "PESO": 10.5, "VOLUME": 1, "NATUREZA": "SACO"}],
                    "Q_Empresa": [{"DESCRICAO_CIDADE": "Marabá - PA"}]},
        "components": {"Edit8": "900", "Edit9": "2", "Edit13": "FRIGORIFICO K", "Memo1": "Z"}})");
    const QString text = tmp.filePath("a.txt");
    const HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_avulso_kalvor", "--db", db, "--scenario",
                            scenario, "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("done, 1 page(s) on RDprint1")) << r.out.toStdString();
    const QStringList lines = textPagesOf(text).value(0);
    ASSERT_GE(lines.size(), 34);
    EXPECT_EQ(lines[10].mid(8, 6), "MIUDOS");
    // Weights print with three decimals and volumes with two, right-aligned in their width: 10.5
    // becomes "10,500" and 1 becomes "1,00" under pt_BR.
    EXPECT_EQ(lines[10].mid(75, 15), "         10,500");
    EXPECT_EQ(lines[10].mid(96, 10), "      1,00");
    EXPECT_EQ(lines[10].mid(109), "SACO");
    EXPECT_EQ(lines[11].mid(8), QString(73, '*'));
    // The memo's text comes first and the filler completes the line: "Z" and 125 "X" make 126, the
    // width of the wholly filled line further down.
    EXPECT_EQ(lines[12].mid(8), "Z" + QString(125, 'X'));
    EXPECT_EQ(lines[21].mid(8), QString(126, 'X'));
    EXPECT_EQ(lines[23].mid(21, 3), "900");
    EXPECT_EQ(lines[23].mid(51, 1), "2");
    EXPECT_EQ(lines[25].mid(85), "FRIGORIFICO K");
    EXPECT_EQ(lines[33].mid(75, 2), "07");
    // The year prints with two digits here, "26" for 2026, where the composed guide prints all
    // four.
    EXPECT_EQ(lines[33].mid(125, 2), "26");
}

// The host never hands one kind of window what belongs to the other.
TEST_F(CmdPrint, EachWindowTakesOnlyItsOwnScenarioKeys)
{
    // A key of the wrong window is an error with status 1 even when its value is an empty array,
    // so it cannot pass unnoticed as having no effect.
    const QString standaloneQuery = writeScenario(tmp, R"({"orders": [7001], "queries": {"Q_Certificado_Avulsa": []}})");
    HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_pemrinnorte", "--db", db, "--scenario", standaloneQuery});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Q_Certificado_Avulsa is a query of the standalone certificate window")) << r.out.toStdString();

    // Overwrites the scenario file of the first half; that works because the first print has
    // already ended.
    const QString fields = writeScenario(tmp, R"({"orders": [7001], "fields": {"NumeroDocumento": 3}})");
    r = runHost({"print", "ex_impressao_guia_transito_avulso_kalvor", "--db", db, "--scenario", fields});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("the standalone certificate window has no working fields")) << r.out.toStdString();
}

TEST_F(CmdPrint, EachMidSizeLayoutPrintsFromAFreshDatabaseWithoutTouchingTheLots)
{
    // For each export, the report its outcome line must name and a text that must appear somewhere
    // on its page. The marker shows that the body was printed, and not just that the run ended
    // well.
    const struct { const char* exportName; const char* report; const char* marker; } layouts[] = {
        {"ex_impressao_certificado_sanitario_pemrin", "RDprint2", "PICANHA BOVINA RESFRIADA"},
        {"ex_impressao_guia_transito_pemrinnorte", "RDprint2", " X X X X"},
        {"ex_impressao_guia_transito_lendrio", "RDprint2", "Costela Bovina Congelada"},
        {"ex_impressao_certificado_sanitario_harnup", "RDprint1", "Costela Bovina Congelada"},
        {"ex_impressao_guia_transito_pemrin", "RDprint2", "CARIMBO OFICIAL"},
        {"ex_impressao_certificado_sanitario_vostri", "RDprint1", "Temp.: 0 GRAUS"},
        {"ex_impressao_certificado_sanitario_vostri_para", "RDprint2", "Temp.: 0 GRAUS"},
        {"ex_impressao_guia_transito_pravune", "RDprint2", "Temp.: 0 GRAUS"},
        {"ex_impressao_guia_transito_vostri", "RDprint2", "Temp.: 0 GRAUS"},
        {"ex_impressao_guia_transito_vostri_para", "RDprint2", "Temp.: 0 GRAUS"},
    };
    for (const auto& l : layouts) {
        const QString text = tmp.filePath(QString(l.exportName) + ".txt");
        const HostRun r = runHost({"print", l.exportName, "--db", db, "--orders", "7001,7002", "--text", text});
        EXPECT_EQ(r.exitCode, 0) << l.exportName << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString("%1: done, 1 page(s) on %2").arg(l.exportName, l.report)))
            << r.out.toStdString();
        // The message is looked for after each print, so a layout that places text outside the
        // page fails under its own name.
        EXPECT_FALSE(r.out.contains("report: ")) << "no refused position\n" << r.out.toStdString();
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << l.exportName;
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(l.marker)) << l.exportName;
    }
    // Checked once after the loop: the layouts share one database, so a mark left by one of them
    // would still be there.
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
}

TEST_F(CmdPrint, PemrinGuidePrintsTheRowsRegroupedByProductAndOrder)
{
    const QString text = tmp.filePath("pemrin.txt");
    const HostRun r = runHost({"print", "ex_impressao_guia_transito_pemrin", "--db", db, "--orders", "7001,7002", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    // Lines 12 to 14: the picanha, then the costela of each of the two orders.
    ASSERT_GE(linhas.size(), 39);
    EXPECT_TRUE(linhas[11].startsWith("    PICANHA BOVINA RESFRIADA")) << linhas[11].toStdString();
    EXPECT_TRUE(linhas[12].startsWith("    COSTELA BOVINA CONGELADA")) << linhas[12].toStdString();
    EXPECT_TRUE(linhas[13].startsWith("    COSTELA BOVINA CONGELADA")) << linhas[13].toStdString();
    // Comparing the two results with != means that exactly one of the lines may contain "204".
    // Both or neither would fail, and which of the two costela rows comes first is left open.
    EXPECT_TRUE(linhas[12].contains("204") != linhas[13].contains("204")) << "one costela row an order";
    EXPECT_TRUE(linhas[26].contains("55120 a 55121")) << linhas[26].toStdString();
}

namespace {

// What a refused print must leave as it found: key 0 of the handover table and the lots.
QStringList databaseState(const QString& dir)
{
    // Starts with the lots and appends the handover rows, so that a single comparison of two lists
    // covers both databases.
    QStringList out = lots(dir);
    {
        // A connection name of its own, and the same inner block as in lots(): the handles must be
        // gone before the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "handover");
        db.setDatabaseName(dir + "/TAROK.db");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // There is no filter on the key, so a row that a scenario inserts under key 9 shows up
        // too. Sorting by both columns makes two readings comparable.
        q.exec("SELECT CHAVE, NUMERO FROM CLAUSULA_IN ORDER BY 1, 2");
        while (q.next())
            out << QString("key %1: %2").arg(q.value(0).toString(), q.value(1).toString());
    }
    QSqlDatabase::removeDatabase("handover");
    return out;
}

// One print that must fail, with the exact status and a piece of the message expected. The message
// doubles as the label of a failing case.
struct BadPrint {
    const char* exportName;
    const char* scenario; // nullptr: --orders 7001
    const char* text;     // --text target, "" for one in the test's folder, "-" for none
    // In this table 2 is for a name that is not a print export, and 1 for a scenario or an output
    // file that is refused.
    int exitCode;
    // Searched anywhere in the output, so a part of the line is enough.
    const char* message;
};

// Many cases sit just beside a valid value: an order as text, with a fraction, zero or beyond any
// integer, or a date with one character too many at either end. The case with "dois" joins a bad
// component to a valid insert, to show that the inserted row does not stay behind.
const BadPrint badPrints[] = {
    {"LibExit", nullptr, "-", 2, "not a print export of the library: LibExit"},
    {"DBSync", nullptr, "-", 2, "not a print export of the library: DBSync"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "components": {"Nope": "x"}})", "", 1, "unknown component Nope"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "components": {"CheckBox1": "yes"}})", "", 1, "CheckBox1: not true or false"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "fields": {"NumeroDocumento": "12"}})", "", 1, "NumeroDocumento: not a whole number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "fields": {"NumeroDocumento": 1.5}})", "", 1, "NumeroDocumento: not a whole number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "fields": {"Inventado": 1}})", "", 1, "unknown working field Inventado"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "components": {"edit_data_emissao": "ontem"}})", "", 1, "edit_data_emissao: not a date or time"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": ["7001"]})", "", 1, "orders: not an order number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001.5]})", "", 1, "orders: not an order number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [0]})", "", 1, "orders: not an order number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [1e300]})", "", 1, "orders: not an order number"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": 7001})", "", 1, "orders: not an array"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "today": "amanhã"})", "", 1, "today: not a date"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "today": "2026-03-02x"})", "", 1, "today: not a date"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "today": "2026-03-02T10:00"})", "", 1, "today: not a date"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "today": " 2026-03-02"})", "", 1, "today: not a date"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "today": 20260101})", "", 1, "today: not a text"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "serverClock": "logo"})", "", 1, "serverClock: not a date-time"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "reports": {"RDprint1": {"lines": 100000000}}})", "", 1, "RDprint1.lines: not a whole number from 1 to 1000"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "reports": {"RDprint2": {"columns": -5}}})", "", 1, "RDprint2.columns: not a whole number from 1 to 1000"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "components": {"Memo1": {"text": "a b", "wrapWidth": 1e9}}})", "", 1, "Memo1.wrapWidth: not a whole number from 0 to 1000"},
    {"ex_impressao_guia_transito_avulso_kalvor", R"({"orders": [7001], "components": {"Memo1": {"text": 5}}})", "", 1, "Memo1.text: not a text"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": 1}]}, "components": {"edVias": "dois"}})", "", 1, "edVias: not a number"},
    {"ex_ImpressaoGuiaTransitoWelnor", nullptr, "no-such-folder/g.txt", 1, "no-such-folder/g.txt"},
    // Written after the print: the failed save undoes the lots and the handover rows.
    {"ex_ImpressaoGuiaTransitoWelnor", nullptr, "/dev/full", 1, "cannot write /dev/full"},
    {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": 1}]}})", "/dev/full", 1, "cannot write /dev/full"},
};

} // namespace

TEST_F(CmdPrint, BadInputIsRefusedAndLeavesTheDatabaseAsItWas)
{
    // Read once, before the first case. Each refused print must bring the database back to this
    // same state, so the cases can share it in any order.
    const QStringList before = databaseState(db);
    for (const BadPrint& c : badPrints) {
        QStringList args = {"print", c.exportName, "--db", db};
        if (c.scenario)
            args << "--scenario" << writeScenario(tmp, c.scenario);
        else
            args << "--orders" << "7001";
        // "-" leaves the option out, an empty text means g.txt in the test's folder, a leading
        // slash is taken as it stands, and another relative name is placed under the folder. The
        // emptiness test comes first in the expression, so text[0] is not looked at for an empty
        // text.
        if (QString(c.text) != "-")
            args << "--text" << (QString(c.text).isEmpty() || c.text[0] != '/' ? tmp.filePath(QString(c.text).isEmpty() ? "g.txt" : c.text) : QString(c.text));
        const HostRun r = runHost(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << c.message << "\n" << r.out.toStdString();
        // The label names the first case that changed something; the cases after it would then
        // fail as well, since the starting state is not read again.
        EXPECT_EQ(databaseState(db), before) << c.message;
        // Looks for the default target after each case, including those that write elsewhere; none
        // of them may create it.
        EXPECT_FALSE(QFile::exists(tmp.filePath("g.txt"))) << c.message;
    }
}

// The server's clock is read in one form: Qt's ISO reader alone would take a date as
// midnight, a blank for the "T" and a zone offset that moves the clock by hours.
TEST_F(CmdPrint, TheServerClockIsReadInOneFormOnly)
{
    // The first clock alone has the accepted form. The last one has the form too, but February has
    // no day 30, so the value is checked as well as its shape.
    const struct {
        const char* clock;
        int exitCode;
    } cases[] = {
        {"2026-01-01T10:00:00", 0},
        {"2026-01-01 10:00:00", 1},
        {"2026-01-01", 1},
        {"2026-01-01T10:00", 1},
        {"2026-01-01T10:00:00+05:00", 1},
        {"2026-01-01T10:00:00.5", 1},
        {"2026-02-30T10:00:00", 1},
    };
    for (const auto& c : cases) {
        // The converted bytes are a temporary that lives until the end of this statement, long
        // enough for writeScenario to put them in the file.
        const QString scenario = writeScenario(tmp, QString(R"({"orders": [7001], "serverClock": "%1"})").arg(c.clock).toUtf8().constData());
        const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", scenario});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.clock << "\n" << r.out.toStdString();
        // A refused value must be repeated behind the expected form, so the user sees both what
        // was given and what is wanted.
        if (c.exitCode != 0)
            EXPECT_TRUE(r.out.contains(QString("scenario: serverClock: not a date-time (YYYY-MM-DDTHH:MM:SS): %1").arg(c.clock)))
                << r.out.toStdString();
    }
}

// Without the memo bound a scenario could hand the layouts a text of any size.
TEST_F(CmdPrint, MemoLongerThanTheBoundIsRefused)
{
    // One character over the limit of 100000, the smallest text that must be refused.
    const QByteArray memo(100001, 'x');
    const QString scenario = writeScenario(tmp, ("{\"orders\": [7001], \"components\": {\"Memo1\": \"" + memo + "\"}}").constData());
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", scenario});
    EXPECT_EQ(r.exitCode, 1);
    // Cuts the output to 300 characters for the failure text, in case it repeats the long memo.
    EXPECT_TRUE(r.out.contains("Memo1.text: longer than 100000 characters")) << r.out.left(300).toStdString();
}

// A sound print keeps its rows once the transaction around it is committed.
TEST_F(CmdPrint, SoundPrintKeepsItsRowsAndOutputs)
{
    const QString text = tmp.filePath("ok.txt");
    // Taken as a whole, lots and handover rows, to show below that a successful print does change
    // what the refused ones leave alone.
    const QStringList before = databaseState(db);
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(text));
    const QStringList after = databaseState(db);
    EXPECT_NE(after, before);
    // Read through another connection after the host has ended, so the row is there only if its
    // transaction was committed. Key 0 holds the number of the order printed.
    EXPECT_TRUE(after.contains("key 0: 7001")) << after.join('|').toStdString();
}

namespace {

// The text a page holds at a line and column (both from 1).
QString at(const QStringList& page, int line, int column, int length)
{
    return page.value(line - 1).mid(column - 1, length);
}

// Runs a print with --orders (when `orders` names some) or with the scenario, and its text output.
HostRun print(QTemporaryDir& tmp, const QString& db, const char* exportName, const char* orders, const char* scenario,
              const QString& text)
{
    // The --text option is always passed, so a caller that expects a refusal can check that this
    // file was not made.
    QStringList args = {"print", exportName, "--db", db, "--text", text};
    // The scenario wins when both are given, and orders is then ignored. Without a scenario,
    // orders must not be null.
    if (scenario)
        args << "--scenario" << writeScenario(tmp, scenario);
    else
        args << "--orders" << orders;
    return runHost(args);
}

} // namespace

// Without "METODO_C" the shared footers print the page totals the host set: the sums of
// the rows it hands over (7001: 120 x 2.410,5 and 80 x 1.204,25; 7002: 200 x 4.980), and
// the consignee of the first order when the orders' consignees and destinations agree.
TEST_F(CmdPrint, TheHostSetsThePageTotalsAndTheFirstOrdersConsignee)
{
    // Orders 7001 and 7002 together give 2.410,5 + 1.204,25 + 4.980 = 8.594,75 in weight and 120 +
    // 80 + 200 = 400 pieces, with "DIVERSOS" as their consignees differ. The rows of the last
    // scenario give 10 + 0,25 and 3 + 1,5, yet the consignee still comes from the order.
    const struct {
        const char* exportName;
        const char* orders;
        const char* scenario;
        // Places count from 1, as at() takes them. The weight is 15 wide in each layout; the
        // quantity is 9 or 10 wide, so its width is part of the case.
        int line, weightColumn, quantityColumn, quantityWidth;
        const char* weight;
        const char* quantity;
        int consigneeLine, consigneeColumn;
        const char* consignee;
    } cases[] = {
        {"ex_ImpressaoGuiaTransitoWelnor", "7001,7002", nullptr, 23, 71, 92, 9, "      8.594,750", "   400,00", 25, 98, "DIVERSOS"},
        {"ex_impressao_guia_transito_sorvane", "7001,7002", nullptr, 23, 71, 92, 9, "      8.594,750", "   400,00", 27, 98, "DIVERSOS"},
        {"ex_impressao_guia_transito_velmar", "7001", nullptr, 27, 80, 101, 9, "      3.614,750", "   200,00", 30, 104,
         "Supermercado Bom Preço Ltda"},
        {"ex_impressao_certificado_sanitario_sorvane", "7001,7002", nullptr, 23, 77, 97, 10, "      8.594,750", "    400,00",
         27, 103, "DIVERSOS"},
        // A scenario pins each field; rows it gives are the rows summed.
        {"ex_ImpressaoGuiaTransitoWelnor", nullptr,
         R"({"orders": [7001], "fields": {"TotalPesoRodape": 1.5, "TotalQuantidadeRodape": 2, "ConsignatarioInicial": "OUTRO"}})",
         23, 71, 92, 9, "          1,500", "     2,00", 25, 98, "OUTRO"},
        {"ex_ImpressaoGuiaTransitoWelnor", nullptr,
         R"({"orders": [7001], "queries": {"Q_RelatorioFrig": [{"DESCRICAO": "MIUDOS", "PESO": 10, "QUANTIDADE": 3},
                                                               {"DESCRICAO": "SEBO", "PESO": 0.25, "QUANTIDADE": 1.5}]}})",
         23, 71, 92, 9, "         10,250", "     4,50", 25, 98, "Supermercado Bom Preço Ltda"},
    };
    for (const auto& c : cases) {
        const QString text = tmp.filePath("t.txt");
        const HostRun r = print(tmp, db, c.exportName, c.orders, c.scenario, text);
        // Fatal, since the cases share one file: after a failed print the page read below could be
        // the one of the case before.
        ASSERT_EQ(r.exitCode, 0) << c.exportName << "\n" << r.out.toStdString();
        const QStringList page = textPagesOf(text).value(0);
        EXPECT_EQ(at(page, c.line, c.weightColumn, 15), c.weight) << c.exportName;
        EXPECT_EQ(at(page, c.line, c.quantityColumn, c.quantityWidth), c.quantity) << c.exportName;
        // The length is counted in characters. "Supermercado Bom Preço Ltda" has 27 but takes 28
        // bytes in UTF-8, so strlen would read one place too far.
        EXPECT_EQ(at(page, c.consigneeLine, c.consigneeColumn, int(QString(c.consignee).size())), c.consignee)
            << c.exportName;
    }
}

// An order number that names no order would print an empty page as a success.
TEST_F(CmdPrint, OrdersThatNameNoOrderAreRefusedBeforeAnythingIsWritten)
{
    // The message lists the orders that were not found, in the order given, and leaves out the one
    // that exists: 7001,9999,9998 gives "9999, 9998". The last case also inserts a handover row,
    // which must not remain.
    const struct {
        const char* exportName;
        const char* orders;
        const char* scenario;
        const char* message;
    } cases[] = {
        {"ex_ImpressaoGuiaTransitoWelnor", "9999", nullptr, "no such order in TAROK_VEN.PEDIDO: 9999"},
        {"ex_ImpressaoGuiaTransitoWelnor", "7001,9999,9998", nullptr, "no such order in TAROK_VEN.PEDIDO: 9999, 9998"},
        {"ex_impressao_guia_transito_avulso_kalvor", "9999", nullptr, "no such order in TAROK_VEN.PEDIDO: 9999"},
        {"ex_ImpressaoGuiaTransitoWelnor", nullptr,
         R"({"orders": [9999], "insert": {"TAROK.CLAUSULA_IN": [{"CHAVE": 9, "NUMERO": 1}]}})",
         "no such order in TAROK_VEN.PEDIDO: 9999"},
    };
    const QStringList before = databaseState(db);
    for (const auto& c : cases) {
        const QString text = tmp.filePath("n.txt");
        const HostRun r = print(tmp, db, c.exportName, c.orders, c.scenario, text);
        EXPECT_EQ(r.exitCode, 1) << c.message << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << r.out.toStdString();
        // Guards against an outcome line that claims success beside the error.
        EXPECT_FALSE(r.out.contains("done")) << r.out.toStdString();
        EXPECT_EQ(databaseState(db), before) << c.message;
        EXPECT_FALSE(QFile::exists(text)) << c.message;
    }
    // An order the scenario inserts is an order.
    const HostRun r = print(tmp, db, "ex_ImpressaoGuiaTransitoWelnor", nullptr,
                            R"({"orders": [9001], "insert": {"TAROK_VEN.PEDIDO": [
                                {"SEQUENCIAL_PEDIDO": 9001, "CODIGO_EMPRESA": 1, "CODIGO_CLIENTE": 501}]}})",
                            tmp.filePath("n.txt"));
    // Order 9001 exists only through the scenario's insert, so the check for unknown orders has to
    // see the inserted rows. It has no items, and the Welnor guide still ends with status 0.
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
}

// A script tells the outcomes apart by the exit status alone.
TEST_F(CmdPrint, EachOutcomeHasItsOwnExitStatus)
{
    // 0 is a finished print, 3 a print the layout aborted, 1 an output that could not be written
    // and 2 arguments that could not be used. An empty text stands for a file in the test's
    // folder.
    const struct {
        const char* exportName;
        const char* orders;
        const char* text;
        int status;
        const char* outcome;
    } cases[] = {
        {"ex_ImpressaoGuiaTransitoWelnor", "7001", "", 0, "ex_ImpressaoGuiaTransitoWelnor: done"},
        {"ex_impressao_certificado_sanitario_zelbo", "7003", "", 3, "ex_impressao_certificado_sanitario_zelbo: aborted"},
        {"ex_impressao_guia_transito_quenar", "7003", "", 3, "ex_impressao_guia_transito_quenar: aborted"},
        {"ex_ImpressaoGuiaTransitoWelnor", "7001", "/dev/full", 1, "cannot write /dev/full"},
        {"ex_ImpressaoGuiaTransitoWelnor", "x", "", 2, "--orders: not an order number"},
    };
    for (const auto& c : cases) {
        const HostRun r = runHost({"print", c.exportName, "--db", db, "--orders", c.orders, "--text",
                                   QString(c.text).isEmpty() ? tmp.filePath("o.txt") : QString(c.text)});
        EXPECT_EQ(r.exitCode, c.status) << c.outcome << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.outcome)) << r.out.toStdString();
    }
}

// A query the scenario gives without rows has the columns a real empty result has: the
// layout prints, or shows its own message, instead of failing on a missing field.
TEST_F(CmdPrint, AScenarioQueryWithoutRowsKeepsItsColumns)
{
    // The same empty query ends differently by layout: the Quenar guide shows its message and
    // aborts with 3, the Welnor guide prints with 0. The standalone certificate needs no orders
    // for its case.
    const struct {
        const char* exportName;
        const char* scenario;
        int status;
        const char* shown;
    } cases[] = {
        {"ex_impressao_guia_transito_quenar", R"({"orders": [7001], "queries": {"Q_RelatorioFrig": []}})", 3,
         "message shown: Não há produtos para imprimir!"},
        {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "queries": {"Q_RelatorioFrig": []}})", 0, ": done"},
        {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "queries": {"Q_Verifica_Imprime_Dados": []}})", 0, ": done"},
        {"ex_impressao_certificado_sanitario_avulso_kalvor", R"({"queries": {"Q_Empresa": []}})", 0, ": done"},
    };
    for (const auto& c : cases) {
        const HostRun r = print(tmp, db, c.exportName, nullptr, c.scenario, tmp.filePath("q.txt"));
        EXPECT_EQ(r.exitCode, c.status) << c.scenario << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.shown)) << r.out.toStdString();
        // A print could reach the expected status and still have stumbled over a query; a mention
        // of HostQuery in the output would give that away.
        EXPECT_FALSE(r.out.contains("HostQuery")) << r.out.toStdString();
    }
}

// A locale Qt does not know would print English numbers without a word.
TEST_F(CmdPrint, ALocaleQtDoesNotKnowIsRefused)
{
    const QStringList before = databaseState(db);
    // "pt_YY" is the subtle one: the language exists and the territory does not. QLocale falls
    // back to a related locale in such a case, so asking Qt for the locale without comparing the
    // answer would accept it.
    for (const char* locale : {"", "Portuguese", "xx_YY", "pt_YY"}) {
        const QString scenario = QString(R"({"orders": [7001], "locale": "%1"})").arg(locale);
        const HostRun r = print(tmp, db, "ex_ImpressaoGuiaTransitoWelnor", nullptr, scenario.toUtf8().constData(),
                                tmp.filePath("l.txt"));
        EXPECT_EQ(r.exitCode, 1) << locale << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString("scenario: locale: not a locale that Qt knows")))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString("\"%1\"").arg(locale))) << r.out.toStdString();
        EXPECT_EQ(databaseState(db), before) << locale;
    }
    const QString text = tmp.filePath("l.txt");
    const HostRun r = print(tmp, db, "ex_ImpressaoGuiaTransitoWelnor", nullptr, R"({"orders": [7001], "locale": "en_US"})", text);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The same amount at the same place as under pt_BR, with the separators swapped: "3.614,750"
    // becomes "3,614.750". This shows that the scenario's locale reaches the number format.
    EXPECT_EQ(at(textPagesOf(text).value(0), 23, 71, 15), "      3,614.750");
}

// French groups thousands with U+202F, which code page 850 has no place for: the printer
// bytes carry a blank there. Qt reads the locale from LANG itself, so any machine has it.
TEST_F(CmdPrint, TheDotMatrixBytesUnderAFrenchLocaleGroupWithABlank)
{
    // Kept so that they can be put back. qgetenv gives a null array for a variable that is not
    // set, which differs from one set to an empty value.
    const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL"), numeric = qgetenv("LC_NUMERIC");
    qputenv("LANG", "fr_FR.UTF-8");
    // LC_ALL and LC_NUMERIC take precedence over LANG, so either of them, set on the machine
    // running the test, would hide the French locale from the host.
    qunsetenv("LC_ALL");
    qunsetenv("LC_NUMERIC");
    const QString escp = tmp.filePath("g.prn");
    const HostRun r = runHost({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001,7002", "--escp", escp});
    // A null value means the variable was not set before, so it is removed; writing it back would
    // leave an empty variable behind.
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    // Restored before the first assertion. A fatal one returns from the test at once, and the
    // tests that follow in this process would run under the French locale.
    restore("LANG", lang);
    restore("LC_ALL", all);
    restore("LC_NUMERIC", numeric);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    QFile f(escp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("8 594,750")) << bytes.toStdString();
    // A question mark is what a character without a place in the code page commonly turns into, so
    // this names the likely way for the blank to go wrong.
    EXPECT_FALSE(bytes.contains("8?594")) << bytes.toStdString();
}

// The scenario's client texts win; without them the file the user's TAROK_TEXTOS_CLIENTE
// names is read. The Sorvane certificate under "METODO_C" prints the plant text at 26/27.
TEST_F(CmdPrint, TheUsersClientTextFileIsReadWhenTheScenarioGivesNone)
{
    const QString userFile = tmp.filePath("textos.ini");
    // The file gives a text for the same key that the second case sets in its scenario, so the
    // page shows which source won.
    writeFile(userFile, "[TextosCliente]\nTextoPlantaSorvane=PLANTA DO USUARIO\n");
    const struct {
        const char* scenario;
        // A QString, because the path lies in the test's temporary folder and is known only at run
        // time.
        QString environment;
        int status;
        const char* expected; // at 26/27, or in the output when the print is refused
    } cases[] = {
        {R"({"orders": [7001], "configuration": {"calculo_faturamento": "METODO_C"}})", userFile, 0, "PLANTA DO USUARIO"},
        {R"({"orders": [7001], "configuration": {"calculo_faturamento": "METODO_C"},
             "clientTexts": {"TextoPlantaSorvane": "PLANTA DO CENARIO"}})", userFile, 0,
         "PLANTA DO CENARIO"},
        // A bad setting, as TAROK_SETTINGS is.
        {R"({"orders": [7001]})", tmp.filePath("nao-existe.ini"), 2, "TAROK_TEXTOS_CLIENTE: cannot read "},
    };
    for (const auto& c : cases) {
        qputenv("TAROK_TEXTOS_CLIENTE", c.environment.toLocal8Bit());
        const QString text = tmp.filePath("c.txt");
        // Removes the page of the case before, so the text compared below must come from this
        // print.
        QFile::remove(text);
        const HostRun r = print(tmp, db, "ex_impressao_certificado_sanitario_sorvane", nullptr, c.scenario, text);
        // Unset right after the run and before the checks, so the variable is gone for later tests
        // whatever the checks find.
        qunsetenv("TAROK_TEXTOS_CLIENTE");
        EXPECT_EQ(r.exitCode, c.status) << c.expected << "\n" << r.out.toStdString();
        // Both texts are 17 characters long, so one length serves the two printed cases. A refused
        // print has no page, and its expected text is looked for in the output.
        if (c.status == 0)
            EXPECT_EQ(at(textPagesOf(text).value(0), 26, 27, 17), c.expected) << r.out.toStdString();
        else
            EXPECT_TRUE(r.out.contains(c.expected)) << r.out.toStdString();
    }
}

// Messages that say what to give instead and which entry failed.
TEST_F(CmdPrint, RefusalsNameTheExportsAndTheEntry)
{
    // Entries count from 0, so "[1]" is the second. In the lot case 7390 is acceptable and the
    // second entry repeats 7301, a number already in the table; the first insert has therefore
    // happened when the second fails, and has to be undone.
    const struct {
        const char* exportName;
        const char* scenario;
        int status;
        const char* message;
    } cases[] = {
        {"ex_nao_existe", nullptr, 2, "the print exports: ex_ImpressaoGuiaTransitoWelnor, ex_impressao_guia_transito_sorvane,"},
        {"ex_ImpressaoGuiaTransitoWelnor",
         R"({"orders": [7001], "insert": {"TAROK_PCP.LOTE_ENTRADA": [{"ID_LOTE_ENTRADA": 7390, "ID_ITEM_PEDIDO_LOTE": 7201},
                                                                     {"ID_LOTE_ENTRADA": 7301, "ID_ITEM_PEDIDO_LOTE": 7201}]}})",
         1, "scenario: insert.TAROK_PCP.LOTE_ENTRADA[1]: "},
        {"ex_ImpressaoGuiaTransitoWelnor", R"({"orders": [7001], "insert": {"TAROK_VEN.CARGA": [{"SEQUENCIAL_CARGA": 1}, {"NOPE": 1}]}})",
         1, "scenario: insert.TAROK_VEN.CARGA[1]: TAROK_VEN.CARGA has no column NOPE"},
    };
    const QStringList before = databaseState(db);
    for (const auto& c : cases) {
        // The orders given here matter to the case without a scenario; the others take theirs from
        // the JSON.
        const HostRun r = print(tmp, db, c.exportName, "7001", c.scenario, tmp.filePath("r.txt"));
        EXPECT_EQ(r.exitCode, c.status) << c.message << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.message)) << r.out.toStdString();
        EXPECT_EQ(databaseState(db), before) << c.message;
    }
}

// The demo's Sorvane certificate ("METODO_C", company data on): its totals, and its vehicle
// text within its column, before "S.I.F." and the plant on the same line (items 40 x 980,4
// and 60 x 1.500).
TEST_F(CmdPrint, TheDemosSorvaneCertificatePrintsItsTotalsAndVehicle)
{
    // The scenario is a file of the source tree, found through a path fixed at build time. A
    // change to that demo changes the figures expected here.
    const QString text = tmp.filePath("demo.txt");
    const HostRun r = runHost({"print", "ex_impressao_certificado_sanitario_sorvane", "--db", db, "--scenario",
                               TAROK_SOURCE_DIR "/host/demo.d/certificado_sorvane.json", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QStringList page = textPagesOf(text).value(0);
    EXPECT_EQ(at(page, 22, 80, 6), "Totais");
    // 980,4 + 1.500 = 2.480,4 for the weight, and 40 + 60 = 100 for the quantity further along the
    // line.
    EXPECT_EQ(at(page, 22, 88, 15), "      2.480,400");
    EXPECT_EQ(at(page, 22, 107, 12), "      100,00");
    // The vehicle text has 18 characters, and the two blanks behind it fill columns 27 to 46.
    // Comparing all 20 shows that it ends before "S.I.F." starts at column 47.
    EXPECT_EQ(at(page, 28, 27, 20), "VUC PLACA: QWE2R34  ");
    EXPECT_EQ(at(page, 28, 47, 11), "S.I.F. 1234");
}
