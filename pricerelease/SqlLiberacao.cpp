/*
 * Builds the two SQL texts that look up a payment condition and a previous price, as lists of
 * lines. Nothing is executed here and no state is kept: each call returns a fresh list, and the
 * caller binds the named parameters. One text answers yes or no through the presence of a row,
 * while the other works out a price in three nested selects, from raw columns to quantity tier to
 * the condition's surcharge and discount.
 */
#include "pricerelease/SqlLiberacao.h"

namespace tarok::pricerelease {

// The client's situation must be linked to the condition, and the table must accept it in the way
// its TIPO_PRECO demands: 'CA' through a row in TABELA_PRECO_CONDICAO, 'CO' through an item priced
// under that condition, 'UN' with no further test. A table of another type yields no row, which
// means refused. The table parameter occurs three times under one name, so all three places need
// the same value.
QStringList SqlCondicaoPermitida()
{
    return {
        "SELECT 1",
        "  FROM TAROK_VEN.Condicao_Pagamento P , TAROK_FIN.Condicao_Situacao S, TAROK_FIN.Cliente C ",
        " Where C.Codigo_Cliente = :CODIGO_CLIENTE",
        "   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente",
        "   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento",
        "   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO",
        "   AND EXISTS ( SELECT  1",
        "                  FROM  TAROK_VEN.TABELA_PRECO_CONDICAO TC",
        "                       ,TAROK_VEN.TABELA_PRECO TP",
        "                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO",
        "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "                   AND TP.TIPO_PRECO                    = 'CA'",
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO",
        "                 UNION",
        "                SELECT 1",
        "                  FROM  TAROK_VEN.ITEM_PRECO IP",
        "                       ,TAROK_VEN.TABELA_PRECO TP",
        "                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO",
        "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "                   AND TP.TIPO_PRECO                    = 'CO'",
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO",
        "                 UNION",
        "                SELECT 1",
        "                  FROM TAROK_VEN.TABELA_PRECO TP",
        "                 WHERE TP.TIPO_PRECO                    = 'UN'",
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)",
    };
}

// The innermost select (X) reads the raw columns, the middle one (Y) picks the price for the
// quantity, and the outer one applies the condition. Surcharge and discount are both taken from
// Y.PRECO and rounded separately: with price 10, ACRESCIMO 5, LIMITE_DESCONTO 2 and PRECISAO 2 the
// result is 10 + 0.50 - 0.20 = 10.30.
QStringList SqlPrecoAnterior()
{
    // A tier also applies when the next limit is null, which makes the last filled tier
    // open-ended. With FAIXA1 = 10, FAIXA2 = 50 and FAIXA3 null, a quantity of 60 falls in the
    // second branch and adds VLR_DESCONTO_FAIXA2. Without VARIACAO_UNIDADE_VENDIDA = 1 the
    // undiscounted PRECO_ORIGINAL is used and the quantity has no effect.
    QStringList sql{
        "SELECT Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO, ",
        "       Y.PRECO_CUSTO, ",
        "       Y.VENDA_LIBERADA ",
        "  FROM ( ",
        "   SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN ",
        "               CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA ",
        "                    WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA2 ",
        "                    WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA3 ",
        "                    WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA4 ",
        "                    WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA5 ",
        "                    ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END ",
        "             ELSE X.PRECO_ORIGINAL END PRECO, ",
        "          X.PRECO_CUSTO, ",
        "          X.VENDA_LIBERADA, ",
        "          X.ACRESCIMO, ",
        "          X.PRECISAO, ",
        "          X.LIMITE_DESCONTO ",
        "        FROM ( ",
        "              SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO, ",
        "                     NVL(V.PRECO,0) PRECO_ORIGINAL, ",
        "                     NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,  ",
    };
    for (int i = 1; i <= 6; ++i)
        sql << QStringLiteral("                     V.FAIXA%1, ").arg(i);
    // The first column of each discount group has no number in its name, so it is written apart
    // and the loop starts at 2.
    sql << QStringLiteral("                     V.DESCONTO_FAIXA, ");
    for (int i = 2; i <= 6; ++i)
        sql << QStringLiteral("                     V.DESCONTO_FAIXA%1, ").arg(i);
    sql << QStringLiteral("                     V.VLR_DESCONTO_FAIXA, ");
    for (int i = 2; i <= 5; ++i)
        sql << QStringLiteral("                     V.VLR_DESCONTO_FAIXA%1, ").arg(i);
    sql << QStringLiteral("                     V.VLR_DESCONTO_FAIXA6,");
    // The condition is filtered inside the inline view TC, before the outer join. A table without
    // a row for that condition, or a null condition, therefore still returns its price, with
    // surcharge, discount and precision read as 0.
    sql << QStringList{
        "                     V.VENDA_LIBERADA , ",
        "                     NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, ",
        "                     NVL(TC.ACRESCIMO, 0) ACRESCIMO, ",
        "                     NVL(TC.PRECISAO, 0) PRECISAO, ",
        "                     NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO ",
        "                FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V,",
        "                     (SELECT C.* FROM TAROK_VEN.TABELA_PRECO_CONDICAO C WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC ",
        "               WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO ",
        "                 AND V.SEQUENCIAL_PRODUTO      = :SEQUENCIAL_PRODUTO ",
        "                 AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+) ",
        "                     ) X) Y ",
    };
    return sql;
}

} // namespace tarok::pricerelease
