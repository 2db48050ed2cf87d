// The statements of the price-release windows, as they reach the stand-in, over its sample
// data: each one translated, bound and run, with the rows the TAROK database would give.
#include "StandInFixture.h"

namespace {

// Joins the pieces with line feeds and adds none at the end. Blanks inside a piece are kept, so a
// statement reaches the translator with the spacing written here, and decoding as UTF-8 keeps
// accented column aliases intact.
QString lines(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out.join(u'\n');
}

// Lines that the windows fill with trailing blanks to one width.
QString padded(std::initializer_list<const char*> l)
{
    QStringList out;
    // The width has to be known before the first line can be padded, hence two passes. It is
    // measured on the decoded text, so an accented letter counts once, not once per UTF-8 byte.
    // Lines "AB" and "ABCD" become "AB  " and "ABCD".
    qsizetype width = 0;
    for (const char* s : l)
        width = std::max(width, QString::fromUtf8(s).size());
    for (const char* s : l)
        out << QString::fromUtf8(s).leftJustified(width);
    return out.join(u'\n');
}

// One statement with its binds and the exact rows expected. The user comes last because it has a
// default, so entries that run as TAROK can leave it out.
struct Case {
    const char* what;
    QString sql;
    QVariantMap binds;
    QStringList rows;
    const char* user = "TAROK";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Joins the database fixture with the parameter interface. GoogleTest builds a new fixture object
// for each case.
class ReleaseSqlTest : public StandInTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReleaseSqlTest, GivesTheRowsOfTheDatabase)
{
    const Case& c = GetParam();
    // Must come before the statement runs, because the permission and range queries filter on
    // USER.
    tarokdb::SessionControls::setUser(db, QString::fromUtf8(c.user));
    try {
        EXPECT_EQ(run(c.sql, c.binds).rows, c.rows) << c.sql.toStdString();
    } catch (const tarok::db::DatabaseError& e) {
        // Caught here so that the failure shows the driver's message together with the statement
        // text, which a bare exception report would not include.
        FAIL() << e.driverMessage().toStdString() << "\n" << c.sql.toStdString();
    }
}

// Gives a row when the client's situation lists the condition and the price table accepts it. What
// accepting means depends on the table's type: CA needs a row in TABELA_PRECO_CONDICAO, CO needs
// an item price for the condition, and UN asks nothing more than the table itself. The table bind
// occurs three times but is supplied once by name. In the case with condition 0, table 2 is of
// type UN, so the EXISTS part would hold and it is the condition restriction that leaves no row.
const QString kAllowedCondition = padded({"SELECT 1",
    "  FROM TAROK_VEN.Condicao_Pagamento P , TAROK_FIN.Condicao_Situacao S, TAROK_FIN.Cliente C ",
    " Where C.Codigo_Cliente = :CODIGO_CLIENTE", "   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente",
    "   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento",
    "   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO", "   AND EXISTS ( SELECT  1",
    "                  FROM  TAROK_VEN.TABELA_PRECO_CONDICAO TC", "                       ,TAROK_VEN.TABELA_PRECO TP",
    "                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO",
    "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
    "                   AND TP.TIPO_PRECO                    = 'CA'",
    "                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO", "                 UNION",
    "                SELECT 1", "                  FROM  TAROK_VEN.ITEM_PRECO IP", "                       ,TAROK_VEN.TABELA_PRECO TP",
    "                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO",
    "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
    "                   AND TP.TIPO_PRECO                    = 'CO'",
    "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO", "                 UNION",
    "                SELECT 1", "                  FROM TAROK_VEN.TABELA_PRECO TP",
    "                 WHERE TP.TIPO_PRECO                    = 'UN'",
    "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)"});

// The condition suggestion: the allowed-condition text with its own select and from lists,
// without the condition restriction, and once more with the situation's main condition.
QString suggestedConditions(bool principal)
{
    QStringList l{"SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO",
        "  FROM TAROK_FIN.CLIENTE C, TAROK_FIN.CONDICAO_SITUACAO S, TAROK_VEN.CONDICAO_PAGAMENTO P",
        " Where C.Codigo_Cliente = :CLIENTE", "   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente"};
    // Narrows the result to the condition marked as main. For client 501 and table 1 the full list
    // is 30 and 3060, and with this line just 30 remains.
    if (principal)
        l << "   AND S.PRINCIPAL = 1";
    // The type rules are the same three as in kAllowedCondition, so a change to one text usually
    // needs the same change in the other. Here the lines are joined without padding, and the
    // client bind is called CLIENTE.
    l << "   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento"
      << "   AND EXISTS ( SELECT  1" << "                  FROM  TAROK_VEN.TABELA_PRECO_CONDICAO TC"
      << "                       ,TAROK_VEN.TABELA_PRECO TP"
      << "                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO"
      << "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
      << "                   AND TP.TIPO_PRECO                    = 'CA'"
      << "                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO" << "                 UNION"
      << "                SELECT 1" << "                  FROM  TAROK_VEN.ITEM_PRECO IP"
      << "                       ,TAROK_VEN.TABELA_PRECO TP"
      << "                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO"
      << "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
      << "                   AND TP.TIPO_PRECO                    = 'CO'"
      << "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO" << "                 UNION"
      << "                SELECT 1" << "                  FROM TAROK_VEN.TABELA_PRECO TP"
      << "                 WHERE TP.TIPO_PRECO                    = 'UN'"
      << "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)";
    return l.join(u'\n');
}

// The format '09' leaves a leading blank for the sign, so company 1 shows as "( 01)". The outer
// query sorts by the built text, not by the bare name, so the two-digit code decides the order: 01
// comes before 12 whatever the companies are called.
const QString kCompanies = lines({"select * from(", "select codigo_empresa,",
    "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from tarok_fis.empresa",
    "where tarok.permissao_empresa(empresa.codigo_empresa) = 1", ")order by razao_social"});

// Columns come back in select order, so in the expected "0|0|0|0|30|1|0" the 30 is
// dias_maximo_entrega and the 1 is tabela_preco_descentralizada.
const QString kParameters = lines({"select utiliza_ordem_carregamento,", "       consulta_sintegra,",
    "       consulta_sintegra_marchant,", "       utiliza_frete_pedido,", "       dias_maximo_entrega,",
    "       tabela_preco_descentralizada,", "       filtro_digitacao_pedido", "  from tarok_ven.parametros",
    " where codigo_empresa = :codigo_empresa"});

// There are four outcomes to keep apart, and the cases cover each: 0, 1, an employee row whose
// value is NULL, and no employee row at all. The last two differ as "<null>" against an empty
// list.
const QString kPermission = lines({"SELECT PERMITE_PREC_FORA_FX_LIBERACAO ", "  FROM TAROK_RH.FUNCIONARIO F",
    " WHERE F.USERNAME = TRIM(USER)"});

// Both user names are trimmed, so blanks around a stored name do not prevent a match. A user
// without assigned ranges gets no rows, as the join with the user table is an inner one.
const QString kRanges = padded({"SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA",
    "  FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO L,", "       TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER U",
    " WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO ", "   AND TRIM(U.USUARIO)            =  TRIM(USER)",
    "ORDER BY PERCENTUAL_MINIMO"});

// There is no filter on CANCELADO, which is why cancelled table 40 is still found. With the
// company filter, number 10 gives nothing for company 12 because that table belongs to company 1.
QString tableExists(bool perCompany)
{
    QStringList l{"SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO", "  FROM TAROK_VEN.TABELA_PRECO",
        " WHERE NUMERO_TABELA = :NUMERO_TABELA"};
    if (perCompany)
        l << " AND CODIGO_EMPRESA = :CODIGO_EMPRESA ";
    return l.join(u'\n');
}

// Answers by the presence of a row: one row holding 1 for a table of type UN, no row for another
// type or an unknown key.
const QString kUnitTable = lines({"SELECT /*PRG#295*/ 1 FROM TAROK_VEN.TABELA_PRECO TP",
    " WHERE TP.TIPO_PRECO              = 'UN'", "   AND TP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO "});

// The outer join marker (+) keeps releases whose payment condition is NULL; a plain join would
// drop them. Nothing limits the rows, so the newest release is simply the first one: latest due
// date, then highest id among equal dates. The one case for this text runs before any release
// exists, so it checks that the statement is accepted and comes back empty, not the ordering.
const QString kNewestRelease = lines({
    "SELECT /*PRG#295*/ L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,       EC.FANTASIA \"Cliente\",",
    "       L.CODIGO_REPRESENTANTE , ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,       ER.FANTASIA \"Representante\",",
    "       L.SEQUENCIAL_TABELA_PRECO,", "       T.NUMERO_TABELA \"Número Tabela\",", "       T.DESCRICAO \"Tabela Preço\",",
    "       L.SEQUENCIAL_CONDICAO_PAGAMENTO,", "       CP.CODIGO_CONDICAO_PAGAMENTO,", "       CP.DESCRICAO \"Condição Pagamento\"",
    "  FROM TAROK_VEN.LIBERACAO_PRECO L, ", "       TAROK_VEN.TABELA_PRECO T,", "       TAROK_FIN.CLIENTE C,",
    "       TAROK_FIN.REPRESENTANTE R,", "       TAROK_VEN.ENTIDADE EC,", "       TAROK_VEN.ENTIDADE ER,",
    "       TAROK_VEN.PRODUTO P,", "       TAROK_VEN.CONDICAO_PAGAMENTO CP", " WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
    "   AND L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE", "   AND C.ID_ENTIDADE = EC.ID_ENTIDADE",
    "   AND R.ID_ENTIDADE = ER.ID_ENTIDADE", "   AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
    "   AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)",
    "   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO", "   AND T.CANCELADO <> 1", "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"});

QString clientTables(bool perCompany)
{
    QStringList l{"SELECT T.SEQUENCIAL_TABELA_PRECO,", "       T.Numero_Tabela,", "       T.Descricao,",
        "       T.TIPO_QTDE_NEGOCIADA,", "       T.VARIACAO_UNIDADE_VENDIDA", "  FROM TAROK_FIN.CLIENTE_TABELA_PRECO C",
        "     , TAROK_VEN.TABELA_PRECO T", " WHERE C.CODIGO_CLIENTE = :CLIENTE",
        "   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO ", "   AND T.CANCELADO <> 1"};
    if (perCompany)
        l << " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";
    // Oracle puts NULL first in a descending sort, so without NVL a table with no PADRAO value
    // would come ahead of the default one.
    l << " ORDER BY NVL(C.PADRAO,0) DESC";
    // Measured after the optional company line and the ORDER BY are in place, so that all lines of
    // the final text share one width. This repeats what padded does, because padded takes a fixed
    // list of literals and cannot take a list built at run time.
    qsizetype width = 0;
    for (const QString& s : l)
        width = std::max(width, s.size());
    // The loop variable is a reference, so each line is replaced in place. A copy would leave the
    // list unpadded.
    for (QString& s : l)
        s = s.leftJustified(width);
    return l.join(u'\n');
}

QString representativeTables(bool perCompany)
{
    // COUNT(1) over() puts the size of the whole result on each row, after the WHERE filters.
    // Representative 601 has two tables, so both rows carry 2. A caller can tell from the first
    // row whether there is just one table to choose.
    QStringList l{"SELECT T.SEQUENCIAL_TABELA_PRECO,", "       T.Numero_Tabela,", "       T.Descricao,",
        "       COUNT(1) over() qtde_tabela,", "        T.TIPO_QTDE_NEGOCIADA,", "        T.VARIACAO_UNIDADE_VENDIDA",
        "  FROM TAROK_VEN.TABELA_PRECO T", "     , TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP",
        " WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE", "   AND T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO ",
        "   AND T.CANCELADO <> 1"};
    // This filter changes the count too, since the window is computed over the rows that remain.
    if (perCompany)
        l << " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";
    return l.join(u'\n');
}

QString tableLookup(bool perCompany)
{
    // Like tableExists, but with the unit variation as a fourth column, where NVL turns a missing
    // value into 0. Table 30 gives 1 and table 50 gives 0. Cancelled tables are not filtered out
    // here either.
    QStringList l{"SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA",
        "  FROM TAROK_VEN.TABELA_PRECO", " WHERE NUMERO_TABELA  = :NUMERO_TABELA"};
    if (perCompany)
        l << " AND CODIGO_EMPRESA = :CODIGO_EMPRESA ";
    return l.join(u'\n');
}

// The first branch finds agreements made with the client itself. The second finds those of another
// client marked incluir_rede whose cgc equals the cgc_matriz of the client asked about; this is
// how client 504 gets "5|1". UNION ALL removes no duplicates, so an agreement matching both
// branches would appear twice. Each branch has its own company filter, and dropping either one
// would let agreements of other companies in.
const QString kAgreement = lines({
    "  select d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido",
    "    from tarok_ven.condicao_desconto d", "   where d.codigo_cliente       = :p_codigo_cliente",
    "     and d.codigo_representante = :p_codigo_representante", "     and d.codigo_empresa       = :p_codigo_empresa",
    "  union all",
    "  select d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido",
    "    from tarok_ven.condicao_desconto d,", "         tarok_fin.cliente c", "   where d.codigo_cliente = c.codigo_cliente",
    "     and d.incluir_rede   = 1", "     and d.codigo_representante = :p_codigo_representante",
    "     and d.codigo_empresa       = :p_codigo_empresa", "     and exists (select 1 from tarok_fin.cliente ci",
    "                  where ci.cgc_matriz  = c.cgc", "                    and ci.codigo_cliente = :p_codigo_cliente)"});

// The code and the key are different numbers: code 2003 belongs to key 203, so one must not be
// bound where the other is expected.
const QString kEntity = lines({"SELECT ID_ENTIDADE", "  FROM TAROK_VEN.ENTIDADE", " WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"});

// Same list as kCompanies plus a row with code 0 for all companies. That row ends up last because
// "<" sorts after "(" by character code, not because of its place in the union.
const QString kSheetCompanies = lines({"select * from(", "select codigo_empresa,",
    "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from tarok_fis.empresa",
    "where TAROK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "union all", "select 0, '<Todas>' from dual",
    ")order by razao_social"});

// Returns entity codes, not representative codes. A link counts as active when both the exclusion
// date and the excluding user are NULL. DISTINCT merges representatives that share an entity, and
// the descending sort puts the highest code first.
const QString kClientRepresentatives = lines({" SELECT /*PRG #6575*/ distinct E.CODIGO_ENTIDADE ",
    "   FROM TAROK_FIN.REPRESENTANTE R, TAROK_FIN.CLIENTE_REPRESENTANTE CR, TAROK_VEN.ENTIDADE E  ",
    "  WHERE CR.CODIGO_REPRESENTANTE =  R.CODIGO_REPRESENTANTE ", "    AND R.ID_ENTIDADE = E.ID_ENTIDADE ",
    "    AND CR.CODIGO_CLIENTE = :CLIENTE ", "    AND CR.DATA_EXCLUSAO IS NULL ", "    AND CR.USUARIO_EXCLUSAO IS NULL ",
    "  ORDER BY 1 DESC "});

// Unlike representativeTables, the company filter is always part of the text and there is no count
// column. The trailing blanks are written out by hand, so lines must not trim them.
const QString kSheetRepresentativeTables = lines({"SELECT /*PRG #6575*/ T.Numero_Tabela,", "       T.Descricao ",
    "  FROM TAROK_VEN.TABELA_PRECO T", "     , TAROK_VEN.TABELA_PRECO_REPRESENTANTE TP                ",
    " WHERE T.CODIGO_EMPRESA          = :CODIGO_EMPRESA            ", "   AND TP.CODIGO_REPRESENTANTE   = :REPRESENTANTE             ",
    "   AND T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO ", "   AND T.CANCELADO <> 1 "});

// Gives the same four columns as tableLookup, but always within one company. An equal table number
// in another company is therefore not returned.
const QString kSheetTable = lines({"SELECT /*PRG #6575*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) "
                                   "VARIACAO_UNIDADE_VENDIDA",
    "  FROM TAROK_VEN.TABELA_PRECO            ", " WHERE CODIGO_EMPRESA  = :CODIGO_EMPRESA ", "   AND NUMERO_TABELA   = :NUMERO_TABELA  "});

// Looks at the client's situation alone: neither the price table nor the PRINCIPAL mark restricts
// it, so a situation with several conditions would give several rows.
const QString kSituationCondition = lines({"SELECT /*PRG #6575*/ P.CODIGO_CONDICAO_PAGAMENTO ", "  FROM TAROK_FIN.CLIENTE C",
    "     , TAROK_FIN.CONDICAO_SITUACAO S", "     , TAROK_VEN.CONDICAO_PAGAMENTO P", " WHERE C.CODIGO_CLIENTE = :CLIENTE",
    "   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE",
    "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"});

// Reads the table key stored on the client record itself, whereas clientTables goes through
// CLIENTE_TABELA_PRECO. A client whose key is NULL or points to a cancelled table gets no row.
const QString kClientOwnTable = lines({"SELECT /*PRG #6575*/ T.SEQUENCIAL_TABELA_PRECO,", "       T.Numero_Tabela,",
    "       T.Descricao ", "  FROM TAROK_FIN.CLIENTE C", "     , TAROK_VEN.TABELA_PRECO T", " WHERE C.CODIGO_CLIENTE = :CLIENTE ",
    "   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO ", "   AND T.CANCELADO <> 1 "});

// Merges the user's ranges into one span per type. Two ranges of one type, say 0 to 2 and 4 to 5,
// would give 0 to 5, gap included. The sample user has one range per type, so the result equals
// that of kRanges.
const QString kAggregatedRanges = lines({"SELECT MIN(L.PERCENTUAL_MINIMO) PERCENTUAL_MINIMO,              ",
    "       MAX(L.PERCENTUAL_MAXIMO) PERCENTUAL_MAXIMO, L.TIPO_FAIXA ", "  FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO L,                       ",
    "       TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER U                   ", " WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO ",
    "   AND TRIM(U.USUARIO)            =  TRIM(USER)                 ", " GROUP BY L.TIPO_FAIXA                                          ",
    " ORDER BY PERCENTUAL_MINIMO                                     "});

// The minimum price comes from a package function called inside the select list, with the client's
// sales region supplied by a scalar subquery. That is why :cliente occurs twice while the case
// binds it once. The date is bound as text in the form "2026-03-10 00:00:00".
const QString kLoadProduct = lines({"SELECT sequencial_produto,", "       descricao,",
    "       tarok_ven.pkg_tabela_preco.preco_minimo( :tabela_preco, sequencial_produto, :empresa, :cliente, :condicao_pagamento, :DATA, "
    "sequencial_linha, (SELECT cl.sequencial_regiao_venda FROM tarok_fin.cliente cl WHERE cl.codigo_cliente = :cliente) ) preco_anterior",
    "  FROM tarok_ven.produto", " WHERE codigo_produto = :codigo_produto"});

// Sorting on the number made from the code's digits puts 20 before 100, where a text sort would do
// the opposite. The cut to 50 characters happens before to_number, so it limits how long a digit
// string gets converted.
const QString kStandardProducts = lines({"SELECT p.sequencial_produto,", "       p.codigo_produto,", "       p.descricao,",
    "       to_number(substr(tarok.so_numero(p.codigo_produto), 1, 50)) ordem", "  FROM tarok_ven.produto p,",
    "       tarok_ven.liberacao_preco_produto l", " WHERE p.sequencial_produto = l.sequencial_produto", "order by ordem"});

// Must stay below the statement constants: objects in one source file are initialised from top to
// bottom, and this array copies their text. In an entry, empty rows mean that the query returns
// nothing, while "<null>" stands for a returned NULL. Numeric keys are mostly bound as doubles and
// table numbers as text.
const Case kCases[] = {
    {"companies the user may see, by shown name", kCompanies, {},
        {"1|( 01) Frigorífico Tarok Ltda", "12|( 12) Indústria de Carnes São João S.A."}},
    {"company parameters", kParameters, {{"codigo_empresa", 12.0}}, {"0|0|0|0|30|1|0"}},
    {"permission of a user with ranges", kPermission, {}, {"0"}},
    {"permission to release outside the ranges", kPermission, {}, {"1"}, "SUPERVISOR"},
    {"employee without a value", kPermission, {}, {"<null>"}, "VENDEDOR"},
    {"no employee row", kPermission, {}, {}, "OUTRO"},
    {"ranges of the user by minimum", kRanges, {}, {"0|5|P", "0.1|1|V"}},
    {"a user without ranges", kRanges, {}, {}, "SUPERVISOR"},
    {"table of any company", tableExists(false), {{"NUMERO_TABELA", "30"}}, {"3|Tabela Atacado por Faixa|CO"}},
    {"table of the company", tableExists(true), {{"NUMERO_TABELA", "10"}, {"CODIGO_EMPRESA", 12.0}}, {}},
    {"cancelled table still found", tableExists(true), {{"NUMERO_TABELA", "40"}, {"CODIGO_EMPRESA", 1.0}},
        {"4|Tabela Promoção Encerrada|CA"}},
    {"unit-price table", kUnitTable, {{"SEQUENCIAL_TABELA_PRECO", 2.0}}, {"1"}},
    {"not a unit-price table", kUnitTable, {{"SEQUENCIAL_TABELA_PRECO", 1.0}}, {}},
    {"newest release, none yet", kNewestRelease, {{"CODIGO_EMPRESA", 1.0}}, {}},
    {"allowed: CA condition of the table", kAllowedCondition,
        {{"CODIGO_CLIENTE", 504.0}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 2.0}, {"SEQUENCIAL_TABELA_PRECO", 1.0}}, {"1"}},
    {"allowed: condition 0 finds nothing", kAllowedCondition,
        {{"CODIGO_CLIENTE", 501.0}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 0}, {"SEQUENCIAL_TABELA_PRECO", 2.0}}, {}},
    {"client's tables, default first", clientTables(false), {{"CLIENTE", 501.0}},
        {"1|10|Tabela Varejo|<null>|0", "2|20|Tabela Única|<null>|0"}},
    {"client's tables of the company", clientTables(true), {{"CLIENTE", 502.0}, {"CODIGO_EMPRESA", 12.0}},
        {"5|50|Tabela Filial Varejo|<null>|0"}},
    {"client without tables", clientTables(false), {{"CLIENTE", 504.0}}, {}},
    {"representative's tables with their count", representativeTables(false), {{"REPRESENTANTE", 601.0}},
        {"1|10|Tabela Varejo|2|<null>|0", "2|20|Tabela Única|2|<null>|0"}},
    {"representative's only table", representativeTables(true), {{"REPRESENTANTE", 602.0}, {"CODIGO_EMPRESA", 12.0}},
        {"3|30|Tabela Atacado por Faixa|1|<null>|1"}},
    {"conditions suggested", suggestedConditions(false), {{"CLIENTE", 501.0}, {"SEQUENCIAL_TABELA_PRECO", "1"}},
        {"30|30 dias", "3060|30/60 dias"}},
    {"situation's main condition", suggestedConditions(true), {{"CLIENTE", 501.0}, {"SEQUENCIAL_TABELA_PRECO", "1"}}, {"30|30 dias"}},
    {"table lookup by number", tableLookup(false), {{"NUMERO_TABELA", "30"}}, {"3|Tabela Atacado por Faixa|CO|1"}},
    {"table lookup of the company", tableLookup(true), {{"NUMERO_TABELA", "50"}, {"CODIGO_EMPRESA", 12.0}},
        {"5|Tabela Filial Varejo|CA|0"}},
    {"own agreement", kAgreement, {{"p_codigo_cliente", 501}, {"p_codigo_representante", 601}, {"p_codigo_empresa", 1}}, {"5|1"}},
    {"agreement of the head office", kAgreement, {{"p_codigo_cliente", 504}, {"p_codigo_representante", 601}, {"p_codigo_empresa", 1}},
        {"5|1"}},
    {"no agreement for another company", kAgreement,
        {{"p_codigo_cliente", 504}, {"p_codigo_representante", 601}, {"p_codigo_empresa", 12}}, {}},
    {"entity key of a code", kEntity, {{"CODIGO_ENTIDADE", 2003.0}}, {"203"}},
    {"sheet companies with <Todas>", kSheetCompanies, {},
        {"1|( 01) Frigorífico Tarok Ltda", "12|( 12) Indústria de Carnes São João S.A.", "0|<Todas>"}},
    {"client's representatives, highest first", kClientRepresentatives, {{"CLIENTE", 503.0}}, {"2002"}},
    {"representative's tables of the company", kSheetRepresentativeTables, {{"CODIGO_EMPRESA", 1.0}, {"REPRESENTANTE", 601.0}},
        {"10|Tabela Varejo", "20|Tabela Única"}},
    {"sheet table rule", kSheetTable, {{"CODIGO_EMPRESA", 1.0}, {"NUMERO_TABELA", "20"}}, {"2|Tabela Única|UN|0"}},
    {"condition of the client's situation", kSituationCondition, {{"CLIENTE", 503.0}}, {"30"}},
    {"client's own table", kClientOwnTable, {{"CLIENTE", 501.0}}, {"1|10|Tabela Varejo"}},
    {"ranges aggregated by type", kAggregatedRanges, {}, {"0|5|P", "0.1|1|V"}},
    {"product with the table's minimum price", kLoadProduct,
        {{"tabela_preco", 5.0}, {"empresa", 12.0}, {"cliente", 502.0}, {"condicao_pagamento", 1.0}, {"DATA", "2026-03-10 00:00:00"},
            {"codigo_produto", "200"}},
        {"2|Costela Bovina Congelada|23"}},
    {"standard products by the digits of their code", kStandardProducts, {}, {"1|100|Picanha Bovina Resfriada|100"}},
};

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// the labels with their blanks and commas cannot serve. Names follow the position, so a case added
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Statements, ReleaseSqlTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The list's update object: the insert writes 20 columns, the database records the user;
// the update writes nine, the delete removes by the key read.
TEST_F(StandInTest, ReleaseUpdateStatementsAndTheRecordedUser)
{
    // USUARIO is missing from the column list on purpose of the check below: its value has to come
    // from the database side. Binds with quoted names keep their quotes in the bind keys, as in
    // "\"Preço Anterior\"".
    const QString insert = lines({"insert into /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO",
        "  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, ",
        "   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, ",
        "   COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, ",
        "   LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)", "values",
        "  (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO, ",
        "   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :\"Preço Anterior\", :\"Preço Liberado\", :Data, ",
        "   :Comissao, :Altera_Comissao, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, ",
        "   :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO)"});
    // PRECO_ANTERIOR and DATA_VENCIMENTO are not among the columns set, so they must read back
    // unchanged after the update. The key is bound under an OLD_ name, apart from the new values.
    const QString update = lines({"update /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO", "set", "  PRECO_LIBERADO = :\"Preço Liberado\",",
        "  PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,", "  ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,",
        "  ALTERA_COMISSAO = :ALTERA_COMISSAO,", "  COMISSAO = :COMISSAO,", "  VENDA_LIBERADA = :VENDA_LIBERADA ,",
        "  LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,", "  PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,",
        "  REDE = :REDE", "where", "  ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"});
    const QString remove = lines({"delete from /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO", "where", "  ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"});
    // USUARIO is selected last, so the final field of each expected row tells who was recorded. No
    // ORDER BY is needed, as the table holds at most one row during this test.
    const QString stored = "SELECT ID_LIBERACAO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
                           "DATA_VENCIMENTO, COMISSAO, LIBERADO_PRECO_FORA_ALCADA, REDE, USUARIO FROM TAROK_VEN.LIBERACAO_PRECO";

    // A user other than TAROK is chosen so that the recorded name can be told apart from the one
    // active during the update.
    tarokdb::SessionControls::setUser(db, "SUPERVISOR");
    run(insert, {{"ID_LIBERACAO_PRECO", 1.0}, {"CODIGO_CLIENTE", 501.0}, {"CODIGO_EMPRESA", 1.0}, {"CODIGO_REPRESENTANTE", 601.0},
                    {"SEQUENCIAL_TABELA_PRECO", 1.0}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", QVariant()}, {"SEQUENCIAL_PRODUTO", 1.0},
                    {"\"Preço Anterior\"", 45.9}, {"\"Preço Liberado\"", 44.0}, {"Data", "2026-03-10 00:00:00"}, {"Comissao", 0},
                    {"Altera_Comissao", 0}, {"PRECO_CUSTO_ANTERIOR", 30.0}, {"PRECO_CUSTO_LIBERADO", QVariant()},
                    {"ALTERA_PRECO_CUSTO", 0}, {"VENDA_LIBERADA", 0}, {"LIBERADO_PRECO_FORA_ALCADA", 1},
                    {"PESO_MINIMO_LIBERACAO", QVariant()}, {"REDE", 0}, {"SEQUENCIAL_ITEM_PEDIDO", QVariant()}});
    EXPECT_EQ(run(stored).rows, QStringList{"1|501|<null>|45.9|44|2026-03-10 00:00:00|0|1|0|SUPERVISOR"});

    tarokdb::SessionControls::setUser(db, "TAROK");
    run(update, {{"\"Preço Liberado\"", 44.5}, {"PRECO_CUSTO_LIBERADO", QVariant()}, {"ALTERA_PRECO_CUSTO", 0}, {"ALTERA_COMISSAO", 1},
                    {"COMISSAO", 2.5}, {"VENDA_LIBERADA", 1}, {"LIBERADO_PRECO_FORA_ALCADA", 0}, {"PESO_MINIMO_LIBERACAO", QVariant()},
                    {"REDE", 1}, {"OLD_ID_LIBERACAO_PRECO", 1.0}});
    // The name stays SUPERVISOR although TAROK ran the update, so the user is recorded at insert
    // and not rewritten. The price goes from 44 to 44.5 while the previous price stays at 45.9.
    EXPECT_EQ(run(stored).rows, QStringList{"1|501|<null>|45.9|44.5|2026-03-10 00:00:00|2.5|0|1|SUPERVISOR"});

    run(remove, {{"OLD_ID_LIBERACAO_PRECO", 1.0}});
    EXPECT_TRUE(run(stored).rows.isEmpty());
}

} // namespace
