// The composed report query: one row per invoice, product and certificate-composition
// line of the orders in key 0, ordered by invoice and product; and the rebuild of key 0
// from the orders grid's selection.
#include "printing/composed/RelatorioComposto.h"
#include "printing/MecanicaImpressao.h"
#include "printing/PrintDatabase.h"
#include <iterator>

namespace tarok::printing {

namespace {

// The inner query groups the items by invoice, order, product and composition line; the outer one
// turns a MIN and MAX that differ into 'DIVERSOS'. The outer join keeps products without a
// composition. A composition line scales the item sums: 200 of weight at a PERCENTUAL of 30 gives
// 60, and a quantity of 10 with a composition QUANTIDADE of 2 gives 20; null or zero leaves the
// sum as it is. QUANTIDADE_TOTAL counts the result rows, not the quantities. The order by NOTAS is
// what lets a print detect an invoice change by comparing neighbouring rows.
const char* const LinhasBase[] = {
    " SELECT TMP.*",
    "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    " FROM (",
    "       SELECT",
    "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
    "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    "            , EMPRESA.CIDADE",
    "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
    "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    "            , SUBSTR(TAROK_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
    "            , ROMANEIO.PLACA_VEICULO",
    "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    "            , ROMANEIO.NUMERO_LACRE",
    "            , NOTA.NOTA_SAIDA NOTAS",
    "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
    "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
    "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
    "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    "            , NOTA.DATA_EMISSAO",
    "            , PROD.SIF",
    "            , PROD.CODIGO_PRODUTO",
    "            , PED.SEQUENCIAL_PEDIDO",
    "         FROM TAROK_MAT.NOTA_SAIDA NOTA",
    "            , TAROK_FIN.CLIENTE",
    "            , TAROK_FIS.EMPRESA",
    "            , TAROK_VEN.ROMANEIO",
    "            , TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM",
    "            , TAROK_VEN.PRODUTO PROD",
    "            , TAROK_VEN.PEDIDO PED",
    "            , TAROK_VEN.COMPOSICAO_CERTIFICADO C",
    "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE=0)",
    "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
    "               , PROD.DESCRICAO_FATURAMENTO",
    "               , PROD.ESPECIE_VOLUME",
    "               , PROD.CODIGO_PRODUTO",
    "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
    "               , EMPRESA.CIDADE",
    "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , ROMANEIO.NUMERO_LACRE",
    "               , ROMANEIO.DATA_SAIDA",
    "               , ROMANEIO.CODIGO_VEICULO",
    "               , ROMANEIO.PLACA_VEICULO",
    "               , NOTA.DATA_EMISSAO",
    "               , NOTA.NOTA_SAIDA",
    "               , PED.SEQUENCIAL_PEDIDO",
    "               , PROD.SIF",
    "               , C.QUANTIDADE",
    "               , C.PERCENTUAL",
    "               , C.DESCRICAO",
    "       ) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO"
};

// Index of the lines after which the certificate variant adds its own.
constexpr int AposEnderecoDestino = 4;
// These positions count the lines of LinhasBase from one: 34 is PED.SEQUENCIAL_PEDIDO in the inner
// select and 69 the same column in the GROUP BY. A line added or removed above any of them means
// the number has to move too, or the extra column lands in the wrong clause.
constexpr int AposPedidoSelect = 34;
// Goes together with the select position: Oracle rejects a plain column that is selected in a
// grouped query but missing from its GROUP BY.
constexpr int AposPedidoGroupBy = 69;

} // namespace

QStringList SqlRelatorioComposto(VarianteRelatorioComposto variante)
{
    QStringList sql;
    // The counter runs over the base lines only, so lines already inserted do not shift the later
    // positions.
    for (int i = 0; i < int(std::size(LinhasBase)); ++i) {
        sql << QString::fromLatin1(LinhasBase[i]);
        if (variante != VarianteRelatorioComposto::ItensPorNota)
            continue;
        // The count belongs to the outer select, where NOTAS exists as a column. It counts result
        // rows, so a product split into three composition lines counts three times, just as the
        // print counts the rows it has printed for the invoice.
        if (i + 1 == AposEnderecoDestino)
            sql << QStringLiteral("      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
        else if (i + 1 == AposPedidoSelect)
            sql << QStringLiteral("            , PED.OBSERVACAO_CERTIFICADO ");
        else if (i + 1 == AposPedidoGroupBy)
            sql << QStringLiteral("               , PED.OBSERVACAO_CERTIFICADO ");
    }
    return sql;
}

void ReconstroiListaPedidos(Contexto& c)
{
    PrintDatabase& db = printDatabase();
    // Emptied before the selection is looked at, so the orders of an earlier print cannot stay in
    // the list. With nothing selected the query's IN finds no order and returns no rows.
    db.LimpaClausulaIn(0);
    if (c.DBGrid2.SelectedRows.isEmpty())
        return;
    HostQuery& pedidos = c.Q_Pedidos;
    // The record number doubles as a bookmark at the end, to bring the dataset back. A value of
    // zero or less means there is no row to return to.
    const int posicao = pedidos.RecNo();
    // Taken once and read again after each move, when it gives the order of the row the bookmark
    // leads to.
    const HostQuery::Field pedido = pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    for (int marcador : c.DBGrid2.SelectedRows) {
        pedidos.GotoBookmark(marcador);
        db.GravaClausulaIn(0, pedido.AsFloat());
    }
    // The grid stays on the order the user left it on.
    if (posicao > 0)
        pedidos.GotoBookmark(posicao);
}

// Key 0 is read by the query itself, so a caller that rebuilds the list must do it before this
// call; a later change shows only when the query is opened again.
void AbreRelatorioComposto(Contexto& c, VarianteRelatorioComposto variante)
{
    ReabreComSQL(c.Q_RelatorioFrig, SqlRelatorioComposto(variante));
}

} // namespace tarok::printing
