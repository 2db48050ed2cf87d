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

TEST_F(CmdPrint, EachMidSizeLayoutPrintsFromAFreshDatabaseWithoutTouchingTheLots)
{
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
        const HostRun r = host({"print", l.exportName, "--db", db, "--orders", "7001,7002", "--text", text});
        EXPECT_EQ(r.exitCode, 0) << l.exportName << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString("%1: done, 1 page(s) on %2").arg(l.exportName, l.report)))
            << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("report: ")) << "no refused position\n" << r.out.toStdString();
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << l.exportName;
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(l.marker)) << l.exportName;
    }
    EXPECT_EQ(lots(db), QStringList({"7301  ", "7302  ", "7303  "}));
}

TEST_F(CmdPrint, PemrinGuidePrintsTheRowsRegroupedByProductAndOrder)
{
    const QString text = tmp.filePath("pemrin.txt");
    const HostRun r = host({"print", "ex_impressao_guia_transito_pemrin", "--db", db, "--orders", "7001,7002", "--text", text});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    // Lines 12 to 14: the picanha, then the costela of each of the two orders.
    ASSERT_GE(linhas.size(), 39);
    EXPECT_TRUE(linhas[11].startsWith("    PICANHA BOVINA RESFRIADA")) << linhas[11].toStdString();
    EXPECT_TRUE(linhas[12].startsWith("    COSTELA BOVINA CONGELADA")) << linhas[12].toStdString();
    EXPECT_TRUE(linhas[13].startsWith("    COSTELA BOVINA CONGELADA")) << linhas[13].toStdString();
    EXPECT_TRUE(linhas[12].contains("204") != linhas[13].contains("204")) << "one costela row an order";
    EXPECT_TRUE(linhas[26].contains("55120 a 55121")) << linhas[26].toStdString();
}
