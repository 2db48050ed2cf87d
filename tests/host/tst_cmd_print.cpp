// tarok-host print on a fresh stand-in database: the road around the export, the lots it
// writes, the outputs and the outcome line.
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

struct HostRun {
    int exitCode;
    QString out;
};

HostRun host(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TAROK_HOST), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

QStringList lots(const QString& dir)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lots");
        db.setDatabaseName(dir + "/TAROK_PCP.db");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM LOTE_ENTRADA ORDER BY 1");
        while (q.next())
            out << QString("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    QSqlDatabase::removeDatabase("lots");
    return out;
}

class CmdPrint : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString db;
    void SetUp() override
    {
        db = tmp.filePath("db");
        ASSERT_EQ(host({"init-db", db}).exitCode, 0);
    }
};

} // namespace

TEST_F(CmdPrint, OrdersIntoKeyZeroLotsOfTheCompanysPlantAndTheOutputs)
{
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
    const QString text = tmp.filePath("g.txt"), rows = tmp.filePath("g.json"), calls = tmp.filePath("g.calls");
    const HostRun r = host({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001,7002", "--text", text,
                        "--rows", rows, "--calls", calls, "--pdf", tmp.filePath("g.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_ImpressaoGuiaTransitoWelnor: done, 1 page(s) on RDprint1")) << r.out.toStdString();

    // The sanitary certificate is the window's default; the host numbers the document 1.
    // The lot of plant 4321 is not the ordering company's plant and stays as it was.
    EXPECT_EQ(lots(db), QStringList({"7301 C 1", "7302 C 1", "7303  "}));

    QFile rowsFile(rows);
    ASSERT_TRUE(rowsFile.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(rowsFile.readAll()).object();
    const auto clausula = o.value("TAROK.CLAUSULA_IN").toArray();
    ASSERT_EQ(clausula.size(), 2);
    EXPECT_EQ(clausula[0].toObject().value("NUMERO").toInt(), 7001);
    EXPECT_EQ(clausula[1].toObject().value("NUMERO").toInt(), 7002);

    // Rows ordered by description: the three invoiced products of the two orders.
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(textFile.readAll()).split('\n');
    ASSERT_GE(lines.size(), 34);
    EXPECT_EQ(lines[10].mid(9, 24), "Costela Bovina Congelada");
    EXPECT_EQ(lines[12].mid(9, 24), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(lines[13].mid(7, 73), QString(73, '*'));
    EXPECT_EQ(lines[22].mid(24, 13), "55120 a 55121");

    QFile callsFile(calls);
    ASSERT_TRUE(callsFile.open(QIODevice::ReadOnly));
    const QJsonObject first = QJsonDocument::fromJson(callsFile.readLine()).object();
    EXPECT_EQ(first.value("kind").toString(), "text");
    EXPECT_EQ(first.value("line").toInt(), 11);
    EXPECT_EQ(first.value("col").toInt(), 10);
    EXPECT_EQ(first.value("font").toInt(), 64);
}

TEST_F(CmdPrint, ScenarioPinsConfigurationComponentsAndFields)
{
    const QString scenario = tmp.filePath("s.json"), text = tmp.filePath("s.txt");
    QFile f(scenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"orders": [7001], "today": "2026-03-07", "locale": "pt_BR",
               "configuration": {"calculo_faturamento": "METODO_C"},
               "components": {"AdrockRadioGroup1": 0, "edVias": 2},
               "fields": {"NumeroDocumento": 55}})");
    f.close();
    const HostRun r = host({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--scenario", scenario, "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(lots(db), QStringList({"7301 G 55", "7302 G 55", "7303  "}));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).split('\n');
    // With METODO_C the page totals are the running ones (2,410.5 + 1,204.25) and the
    // copies move to column 80; the date is the pinned one.
    EXPECT_EQ(lines[22].mid(70, 15), "      3.614,750");
    EXPECT_EQ(lines[28].mid(79, 2), "02");
    EXPECT_EQ(lines[31].mid(76, 2), "07");
    EXPECT_EQ(lines[31].mid(94, 5), "Março");
}

TEST_F(CmdPrint, BadArgumentsAndUnknownExports)
{
    EXPECT_EQ(host({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db}).exitCode, 2);
    EXPECT_EQ(host({"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "x"}).exitCode, 2);
    const HostRun r = host({"print", "ex_nao_existe", "--db", db, "--orders", "7001"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.contains("ex_nao_existe")) << r.out.toStdString();
}

TEST_F(CmdPrint, NestedFooterLayoutsPrintFromAFreshDatabase)
{
    const char* const exports[] = {"ex_impressao_certificado_sanitario_zelbo", "ex_ImpressaoGuiaTransitoZelbo",
                                   "ex_impressao_certificado_sanitario_tindrel",
                                   "ex_impressao_certificado_sanitario_caldrun_alimentos",
                                   "ex_impressao_guia_transito_tindrel", "ex_impressao_guia_transito_caldrun_alimentos",
                                   "ex_impressao_certificado_sanitario_orminta", "ex_impressao_guia_transito_orminta",
                                   "ex_impressao_guia_transito_welnor_trebonia"};
    for (const char* e : exports) {
        const QString text = tmp.filePath(QString(e) + ".txt");
        const HostRun r = host({"print", e, "--db", db, "--orders", "7001,7002", "--text", text});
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

TEST_F(CmdPrint, ProbingLayoutAbortsForOrdersWithoutInvoicedProducts)
{
    const HostRun r = host({"print", "ex_impressao_certificado_sanitario_zelbo", "--db", db, "--orders", "7003"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_certificado_sanitario_zelbo: aborted")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("message shown: Não há produtos para imprimir!")) << r.out.toStdString();
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
}

TEST_F(CmdPrint, FullPageGuideMarksTheFirstRowsLotsOnceTheCertificateEveryRows)
{
    // Rows by description: Costela (order 7001, product 2), then Picanha (7001, product 1).
    HostRun r = host({"print", "ex_impressao_guia_transito_quenar", "--db", db, "--orders", "7001"});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ex_impressao_guia_transito_quenar: done, 1 page(s) on RDprint1")) << r.out.toStdString();
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302 C 1", "7303  "}));

    // Every row its own lots; the lot of plant 4321 is not the company's and stays.
    const QString text = tmp.filePath("c.txt");
    r = host({"print", "ex_impressao_certificado_sanitario_quenar", "--db", db, "--orders", "7001,7002", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(lots(db), QStringList({"7301 C 2", "7302 C 2", "7303  "}));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).split('\n');
    ASSERT_GE(lines.size(), 50);
    // Edible products: items from line 16, the order's observation at the foot of the body.
    EXPECT_EQ(lines[15].mid(7, 24), "Costela Bovina Congelada");
    EXPECT_EQ(lines[32].mid(7, 24), "MANTER ENTRE 0 E 4 GRAUS");
    EXPECT_EQ(lines[18].mid(7, 120), QString(120, 'x'));
}

TEST_F(CmdPrint, EveryFullPageExportPrintsFromAFreshDatabase)
{
    for (const char* name : {"ex_impressao_certificado_sanitario_quenar", "ex_impressao_certificado_sanitario_quenar_cordale",
                             "ex_impressao_certificado_sanitario_quenar_nuvisca", "ex_ImpressaoCertificadoSanitarioQuenarVelmar",
                             "ex_impressao_certificado_sanitario_dreval", "ex_impressao_certificado_sanitario_belquis",
                             "ex_impressao_guia_transito_quenar", "ex_impressao_guia_transito_quenar_cordale",
                             "ex_ImpressaoGuiaTransitoQuenarVelmar", "ex_impressao_guia_transito_marvost"}) {
        const HostRun r = host({"print", name, "--db", db, "--orders", "7001"});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString(name) + ": done, 1 page(s) on RDprint1")) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("report:")) << r.out.toStdString(); // no position refused
    }
    // Order 7003 has no invoice: the message and the silent abort.
    const HostRun r = host({"print", "ex_impressao_guia_transito_marvost", "--db", db, "--orders", "7003"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("aborted")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("message shown: Não há produtos para imprimir!")) << r.out.toStdString();
}
