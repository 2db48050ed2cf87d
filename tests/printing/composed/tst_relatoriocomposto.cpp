// The composed report query on the stand-in: its rows for a hand-built set of orders,
// invoices and composition lines, the text it is sent as, and the rebuild of key 0.
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "printing/composed/RelatorioComposto.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/StandInFixture.h"
#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

using namespace tarok::printing;

namespace {

// One result row, reduced to the columns that differ between invoices, products and composition
// lines.
struct Esperada {
    double nota;
    QString codigo;
    QString descricao;
    double quantidade;
    double peso;
    qint64 pedido;
};

// Adds to the base data the cases the query has to merge, split or leave out. Key 0 already lists
// orders 7001 to 7003 when a test starts, so a test about another selection must replace it.
class RelatorioCompostoTest : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        // Must come first: the statements below refer to orders and invoices that the base data
        // brings.
        StandInFixture::SetUp();
        sync();
        // Product 2 is certified in two lines: 60 % of the weight as invoiced, 40 % at twice
        // the quantity. Product 4 has no certificate text and its items weigh nothing.
        hostExec("INSERT INTO TAROK_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL) "
                 "VALUES (2, 'COSTELA JANELA', 0, 60), (2, 'COSTELA PONTA', 2, 40)");
        // The two descriptions differ so that the result shows which one is used without a
        // certificate text: the billing one, "ACEM BOVINO".
        hostExec("INSERT INTO TAROK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
                 "ESPECIE_VOLUME, SIF) VALUES (4, '400', 'Acém', 'ACEM BOVINO', 'SACO', 1234)");
        // Two items of the same product on one invoice, expected back as a single row with
        // quantity 6 + 4 = 10.
        hostExec("INSERT INTO TAROK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (7504, 7401, 4, 6, 0), (7505, 7401, 4, 4, 0)");
        // A cancelled invoice of order 7001, and one of order 7003 whose order left on another load.
        hostExec("INSERT INTO TAROK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NUMERO_NOTA, NOTA_SAIDA, "
                 "SITUACAO, CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES "
                 "(7403, 7001, 55119, 55119, 'C', 501, 1, 800), (7404, 7003, 55122, 55122, 'G', 502, 1, 800)");
        // Gives both invoices an item, so that they would add rows if the query let them through.
        hostExec("INSERT INTO TAROK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (7506, 7403, 1, 1, 10), (7507, 7404, 3, 1, 850)");
        hostExec("INSERT INTO TAROK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (801)");
        // The order now points to load 801 while its invoice 7404 stays on 800; that mismatch is
        // what keeps the invoice out.
        hostExec("UPDATE TAROK_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 801 WHERE SEQUENCIAL_PEDIDO = 7003");
        // Order 7003 is listed on purpose: its absence from the result then comes from the query
        // and not from the list.
        hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7001), (0, 7002), (0, 7003)");
        tarok::printing::test::abreNaSessao(c.Q_RelatorioFrig);
        // Forgets the statements sent so far, so a test can expect exactly one in the trace.
        tarok::db::StatementTrace::clear();
    }

    TF_CertificadoInspecao c;
};

// Within one invoice and product the query leaves the composition lines in any order.
std::vector<Esperada> linhasDe(HostQuery& r)
{
    std::vector<Esperada> out;
    // Starts from the first row wherever the cursor was and leaves it at the end, so callers must
    // go back to a row before reading fields.
    for (r.First(); !r.Eof(); r.Next())
        out.push_back({r.FieldByName("NOTAS").AsFloat(), r.FieldByName("CODIGO_PRODUTO").AsString(),
                       r.FieldByName("DESCRICAO").AsString(), r.FieldByName("QUANTIDADE").AsFloat(),
                       r.FieldByName("PESO").AsFloat(), qint64(r.FieldByName("SEQUENCIAL_PEDIDO").AsFloat())});
    return out;
}

} // namespace

// Checks the text sent, then the rows, then the header values of both invoices.
TEST_F(RelatorioCompostoTest, OneRowPerInvoiceProductAndCompositionLine)
{
    AbreRelatorioComposto(c, VarianteRelatorioComposto::Base);

    // Sent as written, one line of the text each.
    const QStringList sql = tarok::test::tracedSql();
    ASSERT_EQ(sql.size(), 1);
    EXPECT_EQ(sql[0], SqlRelatorioComposto(VarianteRelatorioComposto::Base).join('\n'));

    std::vector<Esperada> got = linhasDe(c.Q_RelatorioFrig);
    // Product 200 weighs 1204.25 on invoice 55120: 60 % is 722.55 and 40 % is 481.70, with
    // quantity 80 as invoiced and 160 doubled. The rows stand in the order the sort below
    // produces.
    const std::vector<Esperada> want{
        {55120, "100", "PICANHA BOVINA RESFRIADA", 120, 2410.5, 7001},
        {55120, "200", "COSTELA JANELA", 80, 722.55, 7001},
        {55120, "200", "COSTELA PONTA", 160, 481.7, 7001},
        {55120, "400", "ACEM BOVINO", 10, 0, 7001},
        {55121, "200", "COSTELA JANELA", 200, 2988, 7002},
        {55121, "200", "COSTELA PONTA", 400, 1992, 7002},
    };
    // Stops here on a different count, since the loops index want by the size of got.
    ASSERT_EQ(got.size(), want.size());
    // Invoice and product are compared before sorting, because their order is part of what the
    // query promises; the description has to wait for the sort.
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].nota, want[i].nota) << "row " << i;
        EXPECT_EQ(got[i].codigo, want[i].codigo) << "row " << i;
    }
    std::sort(got.begin(), got.end(), [](const Esperada& a, const Esperada& b) {
        return std::tie(a.nota, a.codigo, a.descricao) < std::tie(b.nota, b.codigo, b.descricao);
    });
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].descricao, want[i].descricao) << "row " << i;
        // Shares of a weight are computed in floating point, so a difference in the last digits is
        // accepted.
        EXPECT_DOUBLE_EQ(got[i].quantidade, want[i].quantidade) << want[i].descricao.toStdString();
        EXPECT_DOUBLE_EQ(got[i].peso, want[i].peso) << want[i].descricao.toStdString();
        EXPECT_EQ(got[i].pedido, want[i].pedido);
    }

    // The company, load and client values of the first invoice.
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    auto texto = [&](const char* coluna) { return q.FieldByName(coluna).AsString(); };
    EXPECT_EQ(texto("NATUREZA_VOLUME"), "CAIXA");
    EXPECT_EQ(texto("PONTO_EMBARQUE"), "Goiânia - GO");
    EXPECT_EQ(texto("CIDADE"), "Goiânia");
    EXPECT_EQ(texto("ENDERECO_ORIGEM"), "RODOVIA BR-153 KM 12 S/N");
    EXPECT_EQ(texto("REMETENTE"), "Frigorífico Tarok Ltda");
    EXPECT_EQ(texto("EMBARCADOR"), "Frigorífico Tarok Ltda");
    EXPECT_EQ(texto("MARCA"), "BOI GORDO");
    // A null, which reading the column as text alone would not tell from an empty string.
    EXPECT_TRUE(q.FieldByName("ESTABELECIMENTO_ORIGEM").IsNull());
    EXPECT_EQ(texto("MEIO_TRANSPORTE"), "SCANIA R450 BAU FRIGORIFICO PLACA: ABC1D23");
    EXPECT_EQ(texto("PLACA_VEICULO"), "ABC1D23");
    EXPECT_EQ(texto("CONSIGNATARIO"), "Supermercado Bom Preço Ltda");
    EXPECT_EQ(texto("DESTINO"), "São Paulo - SP");
    EXPECT_EQ(texto("ENDERECO_DESTINO"), "AV PAULISTA 1000");
    EXPECT_EQ(texto("HORA_LACRE"), "06:45");
    EXPECT_EQ(texto("NUMERO_LACRE"), "LAC-000917");
    EXPECT_EQ(texto("NOTAS"), "55120");
    EXPECT_EQ(q.FieldByName("SIF").AsInteger(), 1234);
    // Matches the six rows of the result; the quantities themselves add up to 970.
    EXPECT_EQ(q.FieldByName("QUANTIDADE_TOTAL").AsInteger(), 6);
    // The sum of the six row weights over both invoices: 2410.5 + 722.55 + 481.7 + 0 + 2988 +
    // 1992.
    EXPECT_NEAR(q.FieldByName("PESO_TOTAL").AsFloat(), 8594.75, 1e-9);
    // Only the ItensPorNota variant carries this column.
    EXPECT_FALSE(q.hasField("QTDE_ITEM_NOTA"));
    // An invoice without a mark carries a blank.
    for (int i = 0; i < 4; ++i)
        q.Next();
    // Four steps from the first row pass the four rows of invoice 55120 and reach the first of
    // 55121.
    EXPECT_EQ(texto("MARCA"), " ");
    EXPECT_EQ(texto("CONSIGNATARIO"), "Açougue Central ME");
}

// The count is of rows and not of products: invoice 55120 has three products but four rows,
// because product 200 is split in two.
TEST_F(RelatorioCompostoTest, TheCertificateVariantCountsAnInvoicesRowsAndCarriesTheObservation)
{
    AbreRelatorioComposto(c, VarianteRelatorioComposto::ItensPorNota);
    HostQuery& q = c.Q_RelatorioFrig;
    QList<int> itens;
    QStringList observacoes;
    for (q.First(); !q.Eof(); q.Next()) {
        itens << q.FieldByName("QTDE_ITEM_NOTA").AsInteger();
        observacoes << q.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
    }
    EXPECT_EQ(itens, QList<int>({4, 4, 4, 4, 2, 2}));
    // An invoice without an observation reads as empty text.
    EXPECT_EQ(observacoes, QStringList({"MANTER ENTRE 0 E 4 GRAUS", "MANTER ENTRE 0 E 4 GRAUS", "MANTER ENTRE 0 E 4 GRAUS",
                                        "MANTER ENTRE 0 E 4 GRAUS", "", ""}));
}

// Order 7003 has an invoice, but on another load than the order's, so the query treats it as
// having none.
TEST_F(RelatorioCompostoTest, OrdersWithoutInvoicesGiveNoRow)
{
    // Clears the three orders listed by SetUp; otherwise 7001 and 7002 would still give rows.
    hostExec("DELETE FROM TAROK.CLAUSULA_IN");
    hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7003)");
    AbreRelatorioComposto(c, VarianteRelatorioComposto::Base);
    EXPECT_TRUE(c.Q_RelatorioFrig.IsEmpty());
    EXPECT_TRUE(c.Q_RelatorioFrig.Eof());
}

// The grid's selection, in the order it was made, replaces key 0; nothing selected empties it.
TEST_F(RelatorioCompostoTest, KeyZeroRebuiltFromTheGridsSelection)
{
    auto chave0 = [&] {
        QList<qint64> out;
        tarok::db::Query q;
        q.addSQL("SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << qint64(q.FieldByName("NUMERO").AsFloat());
        return out;
    };
    // A row under another key, looked at again at the end to show that the rebuilds delete key 0
    // only.
    hostExec("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 99)");
    tarok::printing::test::carrega(c.Q_Pedidos, {{{"SEQUENCIAL_PEDIDO", 7001}}, {{"SEQUENCIAL_PEDIDO", 7002}},
                                                 {{"SEQUENCIAL_PEDIDO", 7003}}});
    c.Q_Pedidos.GotoBookmark(2);
    // Neither ascending nor descending, so a rebuild that follows the grid's rows would give a
    // different list.
    c.DBGrid2.SelectedRows = {3, 1, 2};
    ReconstroiListaPedidos(c);
    EXPECT_EQ(chave0(), QList<qint64>({7003, 7001, 7002}));
    // The rebuild has to visit the selected rows to read their numbers, yet the cursor must end
    // where it was.
    EXPECT_EQ(c.Q_Pedidos.RecNo(), 2);

    c.DBGrid2.SelectedRows = {2};
    ReconstroiListaPedidos(c);
    // The earlier three numbers are gone: the selection replaces the list and is not added to it.
    EXPECT_EQ(chave0(), QList<qint64>({7002}));
    AbreRelatorioComposto(c, VarianteRelatorioComposto::Base);
    // Order 7002 has one invoice with one product, split into two composition lines.
    EXPECT_EQ(c.Q_RelatorioFrig.RecordCount(), 2);

    c.DBGrid2.SelectedRows = {};
    ReconstroiListaPedidos(c);
    EXPECT_TRUE(chave0().isEmpty());
    AbreRelatorioComposto(c, VarianteRelatorioComposto::Base);
    // An empty list means no orders, not all of them.
    EXPECT_TRUE(c.Q_RelatorioFrig.IsEmpty());
    // Other keys are not touched.
    EXPECT_EQ(hostValue("SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 99);
}
