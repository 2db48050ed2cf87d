// The print steps on the stand-in database: the texts sent as written, the lots they
// change, the configuration read at every use.
#include "platform/ui/Abort.h"
#include "printing/MecanicaImpressao.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "platform/ui/MessageService.h"
#include "platform/db/StatementTrace.h"
#include "tests/printing/compact/CompactFixture.h"
#include "tests/support/StandInFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;

// Each test starts with orders 7001 and 7002 selected under key 0 and an empty statement trace.
// lotes() gives the state of the lots before and after a step, and the trace shows the texts that
// step sent.
class QueryPrintDatabaseTest : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7001), (0, 7002)");
        // Clearing comes last so that positions and sizes in the trace count from the step under
        // test, not from the preparation above.
        tarok::db::StatementTrace::clear();
    }
    // One line per lot, as id, type and number. A column without a value gives empty text, so lot
    // 7301 untouched reads as its id followed by two spaces.
    QStringList lotes()
    {
        QStringList out;
        for (int id : {7301, 7302, 7303})
            out << QString("%1 %2 %3").arg(id)
                       .arg(hostValue("SELECT TIPO_DOCUMENTO FROM TAROK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?", {id}).toString())
                       .arg(hostValue("SELECT NUMERO_DOCUMENTO FROM TAROK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?", {id}).toString());
        return out;
    }
};

TEST_F(QueryPrintDatabaseTest, LotUpdateTouchesOnlyTheOrderingCompanysPlant)
{
    TF_CertificadoInspecao c;
    c.AdrockRadioGroup1.ItemIndex = 0;
    c.NumeroDocumento = 912;
    EXPECT_EQ(lotes(), QStringList({"7301  ", "7302  ", "7303  "}));
    AtualizaDocumentoLote(c, FormaLote::comTag6111());
    EXPECT_EQ(lotes(), QStringList({"7301 G 912", "7302 G 912", "7303  "}));
    const QStringList sql = tarok::test::tracedSql();
    // Two lots change through one traced statement, because the loop runs inside the block. The
    // size is asserted since sql[0] is read next.
    ASSERT_EQ(sql.size(), 1);
    EXPECT_TRUE(sql[0].startsWith("BEGIN\nFOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA\n")) << sql[0].toStdString();
    EXPECT_TRUE(sql[0].endsWith(" END LOOP;\nEND;"));
}

TEST_F(QueryPrintDatabaseTest, EdibilityOfTheInvoicedProductsAndTheRefusal)
{
    EXPECT_TRUE(VerificaComestivel("/*PRG#8641*/"));
    EXPECT_TRUE(tarok::test::tracedSql().value(0).startsWith("SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0)"))
        << tarok::test::tracedSql().join("\n---\n").toStdString();

    // Order 7003 has no invoice.
    hostExec("DELETE FROM TAROK.CLAUSULA_IN");
    // Key 0 is used again, so the delete has to come first or orders 7001 and 7002 would stay
    // selected.
    hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7003)");
    QStringList shown;
    // The handler holds `shown` by reference, so it is taken out again before that list goes out
    // of scope. EXPECT_THROW catches the abort, which lets the reset run.
    tarok::ui::setMessageHandler([&](const tarok::ui::Message& m) {
        shown << m.text;
        return int(tarok::ui::mbOK);
    });
    EXPECT_THROW(VerificaComestivel("/*PRG#8637*/"), tarok::ui::EAbort);
    tarok::ui::setMessageHandler({});
    EXPECT_EQ(shown, QStringList("Não há produtos para imprimir!"));
}

TEST_F(QueryPrintDatabaseTest, GuideReadsTheConfigurationAtEveryUse)
{
    TF_CertificadoInspecao c;
    TF_CertificadoInspecao* variavel = &c;
    tarok::printing::test::carrega(c.Q_RelatorioFrig, tarok::printing::test::linhasRelatorio(2));
    c.Q_Verifica_Imprime_Dados.setRows({"IMPRIME_DADOS_CERTIFICADO", "SOMA_FRETE_NOTA"}, {{0, 1}});
    c.Q_SIF.setRows({"SIF"}, {});
    c.RDprint1.OnErro = [](tarok::dotmatrix::TRDprint&, const QString&) {};
    c.RDprint1.Abrir();
    ImprimeGuiaTransitoWelnor(variavel);
    const QStringList sql = tarok::test::tracedSql();
    // The lot update, one read after each of the two items, one in the footer.
    ASSERT_EQ(sql.size(), 4) << sql.join("\n---\n").toStdString();
    EXPECT_TRUE(sql[0].startsWith("BEGIN"));
    // Entry 0 is the update block, hence the start at 1. A value kept from the first read would
    // leave fewer entries.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(sql[i], "SELECT calculo_faturamento FROM TAROK.CONFIG_TAROK");
}
