// The Pemrin guide's regrouping on the stand-in database: one row per product and order,
// composition lines applied, the invoice range over the whole selection. No page needed.
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/PrintDatabase.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/StandInFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;

namespace {

// A test picks its orders with pedidos, lets ReabreRelatorioPorProduto replace and reopen the
// query, then compares the rows as text through linhas.
class RelatorioPorProduto : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the base has to be called by hand, before
        // anything here uses the database.
        StandInFixture::SetUp();
        sync();
        // The host's query runs what the layout put into it, on the library's connection.
        relatorio.SQL = QStringList{"SELECT /*PRG# 247*/ ..."};
        // Comes after the SQL is set, so that the query is already tied to the session when a test
        // has it reopened.
        tarok::printing::test::abreNaSessao(relatorio);
    }
    // Replaces the whole selection under key 0, so a second call does not add to the first and an
    // empty list selects nothing.
    void pedidos(const QList<int>& numeros)
    {
        hostExec("DELETE FROM TAROK.CLAUSULA_IN");
        for (int n : numeros)
            hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)", {n});
    }
    // One text a row: product, order, description, quantity, weight, invoices, consignee, destination.
    QStringList linhas()
    {
        // Leaves the query at its end; a test that reads fields afterwards has to call First
        // again.
        QStringList out;
        for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
            auto f = [&](const char* c) { return relatorio.FieldByName(c).AsString(); };
            out << QStringList{f("CODIGO_PRODUTO"), f("SEQUENCIAL_PEDIDO"), f("DESCRICAO"), f("QUANTIDADE"), f("PESO"),
                               f("NOTAS"), f("CONSIGNATARIO"), f("DESTINO")}
                       .join(" | ");
        }
        return out;
    }
    HostQuery relatorio{"Q_RelatorioFrig"};
};

} // namespace

// Product 200 is in both orders and keeps two rows, since consignee and destination differ. The
// invoice range spans the whole selection, so it is the same on all three rows.
TEST_F(RelatorioPorProduto, OneProductSplitOverTwoOrdersKeepsARowForEachOrder)
{
    pedidos({7001, 7002});
    ReabreRelatorioPorProduto(relatorio);
    EXPECT_EQ(linhas(), QStringList({
        "100 | 7001 | PICANHA BOVINA RESFRIADA | 120 | 2410.5 | 55120 a 55121 | Supermercado Bom Preço Ltda | São Paulo - SP",
        "200 | 7001 | COSTELA BOVINA CONGELADA | 80 | 1204.25 | 55120 a 55121 | Supermercado Bom Preço Ltda | São Paulo - SP",
        "200 | 7002 | COSTELA BOVINA CONGELADA | 200 | 4980 | 55120 a 55121 | Açougue Central ME | Curitiba - PR",
    }));
    relatorio.First();
    // Not the sum of the QUANTIDADE column, which would be 400. PESO_TOTAL does add up the rows:
    // 2410.5 + 1204.25 + 4980 = 8594.75.
    EXPECT_EQ(relatorio.FieldByName("QUANTIDADE_TOTAL").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(relatorio.FieldByName("PESO_TOTAL").AsFloat(), 8594.75);
    EXPECT_EQ(relatorio.FieldByName("MEIO_TRANSPORTE").AsString(), "SCANIA R450 BAU FRIGORIFICO PLACA: ABC1D23");
    EXPECT_EQ(relatorio.FieldByName("HORA_LACRE").AsString(), "06:45");
    EXPECT_EQ(relatorio.FieldByName("PONTO_EMBARQUE").AsString(), "Goiânia - GO");
    EXPECT_EQ(relatorio.FieldByName("REMETENTE").AsString(), "Frigorífico Tarok Ltda");
    EXPECT_EQ(relatorio.FieldByName("NATUREZA_VOLUME").AsString(), "CAIXA");
    EXPECT_EQ(relatorio.SQL, QStringList{SqlRelatorioPorProduto()});
    const QStringList sql = tarok::test::tracedSql();
    // Guards the call to last below. The trace shows the statement that was really run, besides
    // the text left in the query.
    ASSERT_FALSE(sql.isEmpty());
    EXPECT_EQ(sql.last(), SqlRelatorioPorProduto());
}

// With first and last invoice equal, the " a " of the range disappears.
TEST_F(RelatorioPorProduto, ASingleInvoicePrintsItsNumberAlone)
{
    pedidos({7001});
    ReabreRelatorioPorProduto(relatorio);
    EXPECT_EQ(linhas(), QStringList({
        "100 | 7001 | PICANHA BOVINA RESFRIADA | 120 | 2410.5 | 55120 | Supermercado Bom Preço Ltda | São Paulo - SP",
        "200 | 7001 | COSTELA BOVINA CONGELADA | 80 | 1204.25 | 55120 | Supermercado Bom Preço Ltda | São Paulo - SP",
    }));
}

// The picanha's two items fold into one row: 120 + 30 = 150 and 2410.5 + 589.5 = 3000.
TEST_F(RelatorioPorProduto, ItemsOfOneProductFoldAndCompositionLinesScale)
{
    pedidos({7001});
    // A second item of the picanha on the same invoice; the costela prints as two lines.
    hostExec("INSERT INTO TAROK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
             " QUANTIDADE, PESO) VALUES (7599, 7401, 1, 30, 589.5)");
    // The first line scales the costela: 80 times 2 is 160, and 25 percent of 1204.25 is 301.0625.
    // The second, with no description and zeros, keeps the product's own description, quantity and
    // weight.
    hostExec("INSERT INTO TAROK_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL)"
             " VALUES (2, 'COSTELA CORTE A', 2, 25), (2, NULL, 0, 0)");
    ReabreRelatorioPorProduto(relatorio);
    QStringList got = linhas();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], "100 | 7001 | PICANHA BOVINA RESFRIADA | 150 | 3000 | 55120 | Supermercado Bom Preço Ltda | São Paulo - SP");
    got.removeFirst();
    // Sorted so that the test does not depend on the order of two lines of the same product and
    // order.
    got.sort();
    EXPECT_EQ(got, QStringList({
        "200 | 7001 | COSTELA BOVINA CONGELADA | 80 | 1204.25 | 55120 | Supermercado Bom Preço Ltda | São Paulo - SP",
        "200 | 7001 | COSTELA CORTE A | 160 | 301.0625 | 55120 | Supermercado Bom Preço Ltda | São Paulo - SP",
    }));
}
