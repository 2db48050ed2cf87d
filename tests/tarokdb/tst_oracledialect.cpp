#include "StandInFixture.h"

namespace {

// One Oracle text, its binds and what must come back. Row lists are compared in order, so a query
// that can give several different rows needs an ORDER BY to be a stable case.
struct RowsCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* oracle;
    // Keyed by the bind name without its colon. A quoted name keeps its quotes: the key for
    // :"Preço Anterior" is "\"Preço Anterior\"".
    QVariantMap binds;
    QStringList columns; // empty: not checked
    // Written the way render() gives values, joined by "|". Blanks count: TO_CHAR(5, '09') is "
    // 05" with a blank where a minus sign would stand, and TO_CHAR(1234, '999') is "####" because
    // four digits do not fit the format.
    QStringList rows;
};

// Each rewrite, by what the Oracle text gives on a session with the sample data.
const RowsCase kRows[] = {
    {"CompanyName", "select RAZAO_SOCIAL NOME from TAROK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 12.0}},
        {"NOME"}, {"Indústria de Carnes São João S.A."}},
    {"UserQuotedAlias", "select user \"USER\" from dual", {}, {"USER"}, {"TAROK"}},
    {"CompanyBeforeSetEmpresa", "select TAROK.PKG_TAROK.Get_Empresa EMPRESA from dual", {}, {"EMPRESA"}, {"<null>"}},
    {"EntityActive", " select ativa \n   from tarok_ven.entidade \n  where id_entidade = :id_entidade ", {{"id_entidade", 103.0}},
        {"ATIVA"}, {"0"}},
    {"UnquotedNamesUpperCase", "select codigo_empresa, e.razao_social, fantasia nome_curto from tarok_fis.empresa e where codigo_empresa = 1",
        {}, {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_CURTO"}, {"1|Frigorífico Tarok Ltda|Tarok Matriz"}},
    {"ExpressionNamedAsOracleDoes", "SELECT 1 + 1 FROM DUAL", {}, {"1+1"}, {"2"}},
    {"QuotedAliasWithAccents", "SELECT FANTASIA \"Nome Fantasia\" FROM TAROK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1", {},
        {"Nome Fantasia"}, {"Tarok Matriz"}},
    {"QuotedBindName", "SELECT :\"Preço Anterior\" * 2 DOBRO FROM DUAL", {{"\"Preço Anterior\"", 1.5}}, {"DOBRO"}, {"3"}},
    {"NvlTakesSecondForNull", "SELECT NVL(NULL, 'x') A, NVL('', 'vazio') B, NVL(3, 4) C FROM DUAL", {}, {}, {"x|vazio|3"}},
    {"EmptyStringIsNull", "SELECT COUNT(*) N FROM DUAL WHERE '' IS NULL", {}, {}, {"1"}},
    {"ConcatIgnoresNull", "SELECT 'a' || NULL || 'b' V, NULL || NULL W FROM DUAL", {}, {}, {"ab|<null>"}},
    {"ConcatWithToChar",
        "SELECT '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social FROM tarok_fis.empresa WHERE codigo_empresa = 1",
        {}, {"RAZAO_SOCIAL"}, {"( 01) Frigorífico Tarok Ltda"}},
    {"DecodeMatchesNullWithNull", "SELECT DECODE(NULL, NULL, 'nulo', 'outro') V FROM DUAL", {}, {}, {"nulo"}},
    {"DecodePairsAndDefault", "SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') A, DECODE(5, 1, 'um', 'outro') B, DECODE(3, 1, 'um') C FROM DUAL",
        {}, {}, {"dois|outro|<null>"}},
    {"DivisionIsNotIntegerDivision", "SELECT 10 / 100 A, 7 / 2 * 2 B, 1 + 3 / 4 C FROM DUAL", {}, {}, {"0.1|7|1.75"}},
    {"DecodeValueIsNotNull", "SELECT DECODE(0, NULL, 'nulo', 'outro') V FROM DUAL", {}, {}, {"outro"}},
    {"CompanyBoxWithPermissionAndUnion",
        "select * from(\nselect codigo_empresa,\n'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\nfrom tarok_fis.empresa\n"
        "where TAROK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\nunion all\nselect 0, '<Todas>' from dual\n)order by razao_social",
        {}, {"CODIGO_EMPRESA", "RAZAO_SOCIAL"},
        {"1|( 01) Frigorífico Tarok Ltda", "12|( 12) Indústria de Carnes São João S.A.", "0|<Todas>"}},
    {"OuterJoinKeepsRowsWithoutMatch",
        "SELECT P.CODIGO_PRODUTO, L.ID_LIBERACAO_PRECO_PRODUTO FROM TAROK_VEN.PRODUTO P, TAROK_VEN.LIBERACAO_PRECO_PRODUTO L "
        "WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO(+) ORDER BY P.CODIGO_PRODUTO",
        {}, {}, {"100|1", "200|<null>", "900|<null>"}},
    {"OuterJoinOnSubqueryWithOtherTerms",
        "SELECT V.SEQUENCIAL_PRODUTO, NVL(TC.ACRESCIMO, 0) ACRESCIMO FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V,\n"
        " (SELECT C.* FROM TAROK_VEN.TABELA_PRECO_CONDICAO C WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC "
        " WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+) "
        " ORDER BY 1",
        {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 2}, {"SEQUENCIAL_TABELA_PRECO", 1}}, {}, {"1|2", "2|2"}},
    {"OuterJoinWithoutConditionRow",
        "SELECT V.SEQUENCIAL_PRODUTO, TC.ACRESCIMO FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V, TAROK_VEN.TABELA_PRECO_CONDICAO TC "
        "WHERE V.SEQUENCIAL_TABELA_PRECO = 2 AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+)",
        {}, {}, {"1|<null>"}},
    {"NullsLastAscending", "SELECT X FROM (SELECT 2 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 1 FROM DUAL) ORDER BY X",
        {}, {}, {"1", "2", "<null>"}},
    {"NullsFirstDescending",
        "SELECT X FROM (SELECT 2 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 1 FROM DUAL) ORDER BY X DESC", {}, {},
        {"<null>", "2", "1"}},
    {"LikeIsCaseSensitive",
        "SELECT (SELECT COUNT(*) FROM TAROK_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'frig%') A, "
        "(SELECT COUNT(*) FROM TAROK_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'Frig%') B FROM DUAL",
        {}, {}, {"0|1"}},
    {"DateFormats",
        "SELECT TO_CHAR(TO_DATE('15/03/2026 08:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY-MM-DD HH24:MI:SS') A, "
        "TRUNC(TO_DATE('15/03/2026 08:05', 'DD/MM/YYYY HH24:MI')) B, TO_CHAR(TO_DATE('2026-03-15', 'YYYY-MM-DD'), 'DD/MM/YYYY') C FROM DUAL",
        {}, {}, {"2026-03-15 08:05:09|2026-03-15 00:00:00|15/03/2026"}},
    {"NumberFormats",
        "SELECT TO_CHAR(5, '09') A, TO_CHAR(-5, '09') B, TO_CHAR(3.5, 'FM990.00') C, TO_CHAR(1234, '999') D, TO_CHAR(0.5) E FROM DUAL",
        {}, {}, {" 05|-05|3.50|####|.5"}},
    {"DigitsOfProductCode", "select to_number(substr(tarok.so_numero('AB-12x3'), 1, 50)) ordem from dual", {}, {"ORDEM"}, {"123"}},
    {"WindowCount", "SELECT COUNT(1) over() qtde_tabela FROM TAROK_VEN.TABELA_PRECO WHERE CODIGO_EMPRESA = 1", {}, {"QTDE_TABELA"},
        {"3", "3", "3"}},
    {"MinusIsExcept", "SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL MINUS SELECT 2 FROM DUAL", {}, {}, {"1"}},
    {"KeyBoundAsTextMatchesANumber", "SELECT FANTASIA FROM TAROK_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1", {{"1", "1001"}}, {"FANTASIA"},
        {"Bom Preço"}},
    {"BlankPaddedFilterRow", "select  rpad(' ',2) conector, \n           rpad(' ',30) campo from dual", {}, {"CONECTOR", "CAMPO"},
        {"  |                              "}},
    {"RoundsHalfAwayFromZero", "SELECT ROUND(2.5) A, ROUND(-2.5) B, ROUND(1.005, 2) C, ROUND(45.9 * 2 / 100, 2) D FROM DUAL", {}, {},
        {"3|-3|1.01|0.92"}},
    {"StringFunctionsGiveNullForEmpty", "SELECT SUBSTR('abc', 5) A, TRIM('   ') B, UPPER('ação') C, LENGTH('') D FROM DUAL", {}, {},
        {"<null>|<null>|AÇÃO|<null>"}},
};

// Joins the database fixture with the table's parameter, so each row of the table runs on its own
// new database and session. CompanyBeforeSetEmpresa depends on that: it expects <null> because
// nothing on its session has set a company.
class RowsTest : public StandInTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RowsTest, GivesTheRowsOracleGives)
{
    const RowsCase& c = GetParam();
    StandInResult r;
    try {
        // The table's texts hold accented names and values, so they are read as UTF-8 explicitly.
        r = run(QString::fromUtf8(c.oracle), c.binds);
    } catch (const tarok::db::DatabaseError& e) {
        FAIL() << "failed: " << e.message().toStdString() << "\nstatement: " << e.sql().toStdString()
               << "\ntranslated: " << tarokdb::translate(QString::fromUtf8(c.oracle)).join("\n").toStdString();
    }
    if (!c.columns.isEmpty())
        EXPECT_EQ(r.columns, c.columns);
    // The text streamed after the comparison is evaluated only when the rows differ. It shows the
    // translated statements, which helps tell a wrong rewrite from a wrong expectation.
    EXPECT_EQ(r.rows, c.rows) << tarokdb::translate(QString::fromUtf8(c.oracle)).join("\n").toStdString();
}

// The generator uses the case's name instead of its index, so a single case can be picked by a
// filter such as Rewrites/RowsTest.GivesTheRowsOracleGives/CompanyName.
INSTANTIATE_TEST_SUITE_P(Rewrites, RowsTest, ::testing::ValuesIn(kRows),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// An Oracle text that has to be refused, with the words that must appear in the error.
struct FailCase {
    const char* name;
    const char* oracle;
    const char* named; // what the message must name
};

// Some of these are refused for where they stand and not for what they are. The (+) mark
// translates when its condition is joined to others by AND, as in the outer join cases above, but
// not beside an OR. A BEGIN block translates when it calls PKG_TAROK.SET_EMPRESA, but not with a
// SELECT INTO inside. Functions that are not known are named with their full dotted path, as in
// TAROK.PKG_NADA.FAZ.
const FailCase kUnknown[] = {
    {"ConnectBy", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", "CONNECT BY"},
    {"Merge", "MERGE INTO TAROK.CLAUSULA_IN C USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET NUMERO = 1", "MERGE"},
    {"UnknownPackage", "SELECT TAROK.PKG_NADA.FAZ(1) X FROM DUAL", "TAROK.PKG_NADA.FAZ"},
    {"UnknownStoredFunction", "SELECT TAROK_VEN.CALCULA(1) X FROM DUAL", "TAROK_VEN.CALCULA"},
    {"UnknownBuiltin", "SELECT LISTAGG(RAZAO_SOCIAL) X FROM TAROK_FIS.EMPRESA", "LISTAGG"},
    {"Rownum", "SELECT RAZAO_SOCIAL FROM TAROK_FIS.EMPRESA WHERE ROWNUM = 1", "ROWNUM"},
    {"OuterJoinInsideOr", "SELECT 1 FROM TAROK_VEN.PRODUTO P, TAROK_VEN.ITEM_PRECO I WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO(+) OR 1 = 1",
        "(+)"},
    {"DeclareBlock", "DECLARE X NUMBER; BEGIN NULL; END;", "DECLARE"},
    {"SelectInto", "BEGIN SELECT 1 INTO :X FROM DUAL; END;", "SELECT"},
};

// Needs no database: the refusal has to come from translate() itself, before any statement is
// prepared.
class UnknownConstructTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(UnknownConstructTest, FailsLoudlyNamingIt)
{
    const FailCase& c = GetParam();
    try {
        // Returning at all is the failure here. FAIL() then shows what the construct was turned
        // into, since such a statement could run and quietly give wrong rows.
        const QStringList out = tarokdb::translate(QString::fromUtf8(c.oracle));
        FAIL() << "translated to " << out.join("\n").toStdString();
    } catch (const tarok::db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        // The error must carry the Oracle text exactly as it was passed in, not a partly rewritten
        // form, so that it can be found again in the calling code.
        EXPECT_EQ(e.sql(), QString::fromUtf8(c.oracle));
    }
}

INSTANTIATE_TEST_SUITE_P(Constructs, UnknownConstructTest, ::testing::ValuesIn(kUnknown),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(StandInTest, DoubleQuotedTextIsANameNeverAString)
{
    EXPECT_THROW(run("SELECT \"texto\" FROM DUAL"), tarok::db::DatabaseError);
    // Straight SQLite, past the dialect step, refuses it too.
    QSqlQuery q(db);
    // This goes to the session directly, so it checks how the session is set up and not what the
    // translation does.
    EXPECT_FALSE(q.exec("SELECT \"texto\""));
}

// Puts words the translation would otherwise rewrite where they must be left alone: NVL, || and
// FROM DUAL inside a comment and a string, and USER as a bind name and in a trailing comment. The
// second value shows the bind survived: it must be the bound x, whereas the user function gives
// TAROK, as the UserQuotedAlias case shows.
TEST_F(StandInTest, StringsCommentsAndBindsAreNotRewritten)
{
    const StandInResult r = run("SELECT /* NVL(x) FROM DUAL */ 'FROM DUAL || NVL' T, :USER U FROM DUAL -- USER\n", {{"USER", "x"}});
    EXPECT_EQ(r.rows, QStringList{"FROM DUAL || NVL|x"});
}

TEST_F(StandInTest, DeleteWithoutFromAndTextBoundIntoNumber)
{
    // Three texts bound into columns of different types. "1234,5" has a decimal comma and must be
    // stored as 1234.5, "15/03/2026 10:30:00" must become 2026-03-15 10:30:00, and the empty
    // string must become NULL as it does in Oracle.
    run("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 7}, {"DADOS", "1234,5"}});
    run("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 7}, {"DADOS", "15/03/2026 10:30:00"}});
    run("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 8}, {"DADOS", ""}});
    // Both rows with key 7 tie on CHAVE, so NUMERO decides. The row with 1234.5 comes before the
    // one with NULL because Oracle sorts NULL last in ascending order.
    EXPECT_EQ(run("SELECT CHAVE, NUMERO, DATA, CARACTER FROM TAROK.CLAUSULA_IN ORDER BY CHAVE, NUMERO").rows,
        (QStringList{"7|1234.5|<null>|<null>", "7|<null>|2026-03-15 10:30:00|<null>", "8|<null>|<null>|<null>"}));
    // Just one of the three rows has a NUMERO; comparing NULL with 1000 is not true, so the other
    // two do not count.
    EXPECT_EQ(run("SELECT COUNT(*) N FROM TAROK.CLAUSULA_IN WHERE NUMERO > 1000").rows, QStringList{"1"});

    // Oracle allows DELETE without FROM, which SQLite does not accept. Both rows with key 7 go and
    // the one with key 8 stays.
    run("DELETE TAROK.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 7}});
    EXPECT_EQ(run("SELECT CHAVE FROM TAROK.CLAUSULA_IN").rows, QStringList{"8"});
}

TEST_F(StandInTest, TextThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    try {
        run("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )", {{"CHAVE", 1}, {"DADOS", "doze"}});
        FAIL() << "accepted";
    } catch (const tarok::db::DatabaseError& e) {
        EXPECT_TRUE(e.driverMessage().contains("ORA-01722")) << e.driverMessage().toStdString();
    }
    // The error alone would not show that the insert left no row behind, so the table is counted
    // afterwards.
    EXPECT_EQ(run("SELECT COUNT(*) N FROM TAROK.CLAUSULA_IN").rows, QStringList{"0"});
}

// Rows are picked by a name prefix and read in N_VALUE order. The row with 2 is inserted before
// the row with 1, so the expected order can only come from the sort and not from the order of
// insertion.
TEST_F(StandInTest, SessionHandoverRowsAreReadInOrderAndDeleted)
{
    const char* insert = "INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (:N, :V, :C)";
    run(insert, {{"N", "*BDE*DEFAULT COMPANY"}, {"V", 2}, {"C", "5"}});
    run(insert, {{"N", "*BDE*LANGUAGE"}, {"V", 1}, {"C", "2"}});
    // This row and the next must not match '*BDE*%'. The first differs in case alone, which
    // SQLite's LIKE ignores by default but Oracle's does not. The second does not start with the
    // prefix; it would match if the asterisks were taken as wildcards, as they are in a GLOB
    // pattern.
    run(insert, {{"N", "*bde*OUTRA"}, {"V", 0}, {"C", "x"}});
    run(insert, {{"N", "X*BDE*"}, {"V", 3}, {"C", "y"}});
    const StandInResult r = run("select * from tarok.tarok_session where name like '*BDE*%' order by n_value");
    EXPECT_EQ(r.columns, (QStringList{"NAME", "N_VALUE", "C_VALUE"}));
    EXPECT_EQ(r.rows, (QStringList{"*BDE*LANGUAGE|1|2", "*BDE*DEFAULT COMPANY|2|5"}));
    // The same pattern in a DELETE must spare the same two rows, so a looser match here would
    // remove rows that the query above did not return.
    run("delete tarok.tarok_session where name like '*BDE*%'");
    EXPECT_EQ(run("select name from tarok.tarok_session order by name").rows, (QStringList{"*bde*OUTRA", "X*BDE*"}));
}

TEST_F(StandInTest, CompanyLogoOfTheCurrentCompany)
{
    // The image is test data and not an Oracle text under test, so it is written with a plain
    // SQLite statement and a positional bind.
    QSqlQuery q(db);
    q.prepare("UPDATE TAROK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 12");
    q.addBindValue(QByteArray("BM\x01\x02", 4));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    const char* logo = "SELECT LOGOTIPO FROM TAROK_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TAROK.PKG_TAROK.GET_EMPRESA";
    // Until a company is set, GET_EMPRESA gives NULL. An equality with NULL is not true for any
    // row, so nothing comes back although company 12 already has its logo.
    EXPECT_TRUE(run(logo).rows.isEmpty()); // no current company yet
    // The current company belongs to the session, so the block that sets it and the query that
    // reads it must both run on db.
    run("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0}});
    // run() turns values into text, which does not suit binary data, so the logo is read with a
    // query of its own. The text is a single statement, hence front().
    QSqlQuery read(db);
    ASSERT_TRUE(read.exec(tarokdb::translate(logo).front()));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toByteArray(), QByteArray("BM\x01\x02", 4));
}

// Uses the step as platform/db finds it, looked up by driver name, so it must be registered first.
// No database is needed, as only the translation is compared.
TEST(DialectCache, RegisteredStepTranslatesOnceAndFailsEachTime)
{
    tarokdb::registerDialect();
    const auto dialect = tarok::db::dialectFor("QSQLITE");
    ASSERT_TRUE(dialect);
    EXPECT_EQ(dialect("SELECT NVL(A, 1) X FROM T"), tarokdb::translate("SELECT NVL(A, 1) X FROM T"));
    EXPECT_THROW(dialect("SELECT ROWNUM FROM DUAL"), tarok::db::DatabaseError);
    // Repeating the call is deliberate: a text that failed once must fail again, and must not be
    // answered with something kept from the first attempt.
    EXPECT_THROW(dialect("SELECT ROWNUM FROM DUAL"), tarok::db::DatabaseError);
}

} // namespace

namespace {

// The price-release texts as the library sends them.
const char* kReleaseList =
    "SELECT /*PRG#295*/ * FROM(\n"
    "SELECT L.CODIGO_CLIENTE,\n"
    "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,\n"
    "       EC.CPF_CNPJ CGC_CLIENTE,\n"
    "       EC.FANTASIA \"Cliente\",\n"
    "       EC.NOME RAZAO_SOCIAL_CLIENTE,\n"
    "       L.SEQUENCIAL_PRODUTO,\n"
    "       P.CODIGO_PRODUTO,\n"
    "       P.DESCRICAO \"Produto\",\n"
    "       L.CODIGO_REPRESENTANTE ,\n"
    "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
    "       ER.FANTASIA \"Representante\",\n"
    "       L.DATA_VENCIMENTO \"Data\",\n"
    "       L.PRECO_ANTERIOR \"Preço Anterior\",\n"
    "       L.PRECO_LIBERADO \"Preço Liberado\",\n"
    "       L.ID_LIBERACAO_PRECO,\n"
    "       L.CODIGO_EMPRESA,\n"
    "       L.SEQUENCIAL_TABELA_PRECO,\n"
    "       L.ALTERA_COMISSAO,\n"
    "       T.NUMERO_TABELA \"Número Tabela\",\n"
    "       T.DESCRICAO \"Tabela Preço\",\n"
    "       L.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "       L.COMISSAO,\n"
    "       CP.CODIGO_CONDICAO_PAGAMENTO,\n"
    "       CP.DESCRICAO \"Condição Pagamento\",\n"
    "       L.USUARIO \"Usuário Liberação\",\n"
    "       L.PRECO_CUSTO_ANTERIOR,\n"
    "       L.PRECO_CUSTO_LIBERADO,\n"
    "       L.ALTERA_PRECO_CUSTO,\n"
    "       NVL(L.VENDA_LIBERADA,1) VENDA_LIBERADA ,\n"
    "       L.LIBERADO_PRECO_FORA_ALCADA ,\n"
    "       L.PESO_MINIMO_LIBERACAO ,\n"
    "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,\n"
    "       L.REDE,\n"
    "       L.SEQUENCIAL_ITEM_PEDIDO\n"
    "  FROM TAROK_VEN.LIBERACAO_PRECO L,\n"
    "       TAROK_VEN.TABELA_PRECO T,\n"
    "       TAROK_FIN.CLIENTE C,\n"
    "       TAROK_FIN.REPRESENTANTE R,\n"
    "       TAROK_VEN.ENTIDADE EC,\n"
    "       TAROK_VEN.ENTIDADE ER,\n"
    "       TAROK_VEN.PRODUTO P,\n"
    "       TAROK_VEN.CONDICAO_PAGAMENTO CP\n"
    " WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "   AND L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
    "   AND C.ID_ENTIDADE = EC.ID_ENTIDADE\n"
    "   AND R.ID_ENTIDADE = ER.ID_ENTIDADE\n"
    "   AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "   AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)\n"
    "   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC\n"
    ")\n\n";

// Inserts four releases and reads them back through the library's list query. The insert also
// covers quoted bind names with accents and a space, a bind in mixed case and a comment in the
// middle of the statement.
TEST_F(StandInTest, ReleaseListNamesItsColumnsAndKeepsReleasesWithoutCondition)
{
    const char* insert = "insert into /*PRG#295*/ TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, "
                         "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, "
                         "PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
                         ":SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :\"Preço Anterior\", "
                         ":\"Preço Liberado\", :Data)";
    // A cond of 0 stands for a release without a payment condition and is bound as NULL below.
    // Release 2 is such a row and exercises the outer join to CONDICAO_PAGAMENTO.
    struct Release {
        int id, client, company, cond, product;
        double before, released;
        const char* date;
    } releases[] = {
        {1, 501, 1, 1, 1, 45.9, 44.0, "2026-03-10 00:00:00"},
        {2, 502, 1, 0, 2, 22.5, 21.0, "2026-03-12 00:00:00"},
        {3, 501, 1, 2, 2, 22.5, 22.0, "2026-03-12 00:00:00"},
        {4, 501, 12, 1, 1, 45.9, 40.0, "2026-03-20 00:00:00"},
    };
    for (const Release& r : releases)
        run(insert, {{"ID_LIBERACAO_PRECO", r.id}, {"CODIGO_CLIENTE", r.client}, {"CODIGO_EMPRESA", r.company},
                        {"CODIGO_REPRESENTANTE", 601}, {"SEQUENCIAL_TABELA_PRECO", 1},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", r.cond ? QVariant(r.cond) : QVariant()}, {"SEQUENCIAL_PRODUTO", r.product},
                        {"\"Preço Anterior\"", r.before}, {"\"Preço Liberado\"", r.released}, {"Data", r.date}});

    // Release 4 has the newest date but belongs to company 12, so it would head the list if the
    // company filter were lost.
    const StandInResult list = run(kReleaseList, {{"CODIGO_EMPRESA", 1.0}});
    // Names without an alias come out in upper case and quoted aliases keep their case and
    // accents. Both must pass unchanged through the enclosing SELECT * FROM( ... ).
    EXPECT_EQ(list.columns,
        (QStringList{"CODIGO_CLIENTE", "CODIGO_ENTIDADE_CLIENTE", "CGC_CLIENTE", "Cliente", "RAZAO_SOCIAL_CLIENTE", "SEQUENCIAL_PRODUTO",
            "CODIGO_PRODUTO", "Produto", "CODIGO_REPRESENTANTE", "CODIGO_ENTIDADE_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE",
            "Representante", "Data", "Preço Anterior", "Preço Liberado", "ID_LIBERACAO_PRECO", "CODIGO_EMPRESA", "SEQUENCIAL_TABELA_PRECO",
            "ALTERA_COMISSAO", "Número Tabela", "Tabela Preço", "SEQUENCIAL_CONDICAO_PAGAMENTO", "COMISSAO", "CODIGO_CONDICAO_PAGAMENTO",
            "Condição Pagamento", "Usuário Liberação", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO", "ALTERA_PRECO_CUSTO",
            "VENDA_LIBERADA", "LIBERADO_PRECO_FORA_ALCADA", "PESO_MINIMO_LIBERACAO", "VARIACAO_UNIDADE_VENDIDA", "REDE",
            "SEQUENCIAL_ITEM_PEDIDO"}));
    // Newest date first, newest identifier first within a date; the release without a
    // condition stays, with the condition's columns empty.
    QStringList summary;
    for (const QString& row : list.rows) {
        // The positions follow the column list checked above: 15 is ID_LIBERACAO_PRECO, 3 Cliente,
        // 7 Produto, 12 Data, 24 Condição Pagamento and 29 VENDA_LIBERADA. A column added to the
        // query before any of these shifts them. The insert leaves VENDA_LIBERADA out, and the
        // query turns a NULL there into 1.
        const QStringList v = row.split(u'|');
        summary << QStringList{v[15], v[3], v[7], v[12], v[24], v[29]}.join(u'|');
    }
    // Releases 3 and 2 share 2026-03-12, so the higher identifier comes first; release 1 is two
    // days older and comes last.
    EXPECT_EQ(summary, (QStringList{"3|Bom Preço|Costela Bovina Congelada|2026-03-12 00:00:00|30/60 dias|1",
                           "2|Açougue Central|Costela Bovina Congelada|2026-03-12 00:00:00|<null>|1",
                           "1|Bom Preço|Picanha Bovina Resfriada|2026-03-10 00:00:00|30 dias|1"}));
}

// Works from the inside out. The innermost query finds the price row of a table and product, takes
// DESCONTO percent off when PERMITE_DESCONTO is 1, and reads the condition's figures as 0 when the
// outer join finds none. The middle one picks a quantity band when VARIACAO_UNIDADE_VENDIDA is 1
// and adds that band's value; otherwise it returns the price before the discount. The outermost
// adds ACRESCIMO percent and subtracts LIMITE_DESCONTO percent of that price, each rounded to
// PRECISAO places.
const char* kPreviousPrice =
    "SELECT Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - DECODE(Y.LIMITE_DESCONTO, 0, 0, "
    "ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO, \n"
    "       Y.PRECO_CUSTO, \n"
    "       Y.VENDA_LIBERADA \n"
    "  FROM ( \n"
    "   SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN \n"
    "               CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA \n"
    "                    WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA2 \n"
    "                    WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA3 \n"
    "                    WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA4 \n"
    "                    WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA5 \n"
    "                    ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END \n"
    "             ELSE X.PRECO_ORIGINAL END PRECO, \n"
    "          X.PRECO_CUSTO, \n"
    "          X.VENDA_LIBERADA, \n"
    "          X.ACRESCIMO, \n"
    "          X.PRECISAO, \n"
    "          X.LIMITE_DESCONTO \n"
    "        FROM ( \n"
    "              SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO, \n"
    "                     NVL(V.PRECO,0) PRECO_ORIGINAL, \n"
    "                     NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,  \n"
    "                     V.FAIXA1, \n                     V.FAIXA2, \n                     V.FAIXA3, \n"
    "                     V.FAIXA4, \n                     V.FAIXA5, \n                     V.FAIXA6, \n"
    "                     V.DESCONTO_FAIXA, \n                     V.DESCONTO_FAIXA2, \n                     V.DESCONTO_FAIXA3, \n"
    "                     V.DESCONTO_FAIXA4, \n                     V.DESCONTO_FAIXA5, \n                     V.DESCONTO_FAIXA6, \n"
    "                     V.VLR_DESCONTO_FAIXA, \n                     V.VLR_DESCONTO_FAIXA2, \n                     V.VLR_DESCONTO_FAIXA3, \n"
    "                     V.VLR_DESCONTO_FAIXA4, \n                     V.VLR_DESCONTO_FAIXA5, \n                     V.VLR_DESCONTO_FAIXA6,\n"
    "                     V.VENDA_LIBERADA , \n"
    "                     NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, \n"
    "                     NVL(TC.ACRESCIMO, 0) ACRESCIMO, \n"
    "                     NVL(TC.PRECISAO, 0) PRECISAO, \n"
    "                     NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO \n"
    "                FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V,\n"
    "                     (SELECT C.* FROM TAROK_VEN.TABELA_PRECO_CONDICAO C WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC \n"
    "               WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO \n"
    "                 AND V.SEQUENCIAL_PRODUTO      = :SEQUENCIAL_PRODUTO \n"
    "                 AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+) \n"
    "                     ) X) Y ";

// Covers the outermost step of the query. In the first case 45.90 * 2 / 100 is 0.918, which rounds
// to 0.92 before it is added; without the rounding the price would be 46.818. Condition 0 matches
// no condition row, so the price passes through unchanged.
TEST_F(StandInTest, PreviousPriceWithTheConditionsAdditionRounded)
{
    struct Case {
        int table, product, condition;
        double quantity;
        const char* row;
    } cases[] = {
        {1, 1, 2, 0, "46.82|30|1"}, // 45.90 + round(45.90 * 2 / 100, 2) = 45.90 + 0.92
        {1, 1, 1, 0, "45.9|30|1"},  // addition 0: nothing added
        {1, 1, 0, 0, "45.9|30|1"},  // no condition row (outer join): both 0
        {2, 2, 0, 0, ""},            // no price row
    };
    for (const Case& c : cases) {
        const StandInResult r = run(kPreviousPrice, {{"SEQUENCIAL_TABELA_PRECO", c.table}, {"SEQUENCIAL_PRODUTO", c.product},
                                                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", c.condition}, {"UNIDADE", c.quantity}});
        // The names come from the statement and not from its rows, so they are checked for the
        // case without a price row too.
        EXPECT_EQ(r.columns, (QStringList{"PRECO", "PRECO_CUSTO", "VENDA_LIBERADA"}));
        // Joining the rows lets one string stand for the whole result: no rows give an empty
        // string, and an unexpected second row would show up after a slash.
        EXPECT_EQ(r.rows.join(u'/'), QString::fromUtf8(c.row)) << c.table << "/" << c.product << "/" << c.condition;
    }
}

// Covers the band choice in the middle step, with a price row of its own for table 3. Three bands
// are filled, with upper limits 100, 500 and 1000 and added values 2, 1 and 0.5.
TEST_F(StandInTest, PreviousPriceOfATableVaryingByUnitSold)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("INSERT INTO TAROK_VEN.V_TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, "
                       "PERMITE_DESCONTO, DESCONTO, FAIXA1, FAIXA2, FAIXA3, VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3, "
                       "VENDA_LIBERADA, VARIACAO_UNIDADE_VENDIDA) VALUES (3, 1, 40, 25, 1, 10, 100, 500, 1000, 2, 1, 0.5, 0, 1)"))
        << q.lastError().text().toStdString();
    // A limit belongs to its own band: 100 still gets the first band's 2, while 101 moves on to
    // the second and gets 1. 900 lies above 500 and falls in the third, so 36 + 0.5 = 36.5. FAIXA4
    // is left NULL, which by the query's OR makes the third band open-ended, so a quantity above
    // 1000 would get 36.5 as well.
    struct Case {
        double quantity;
        const char* price; // 40 less 10% = 36, plus the band's value
    } cases[] = {{50, "38"}, {100, "38"}, {101, "37"}, {900, "36.5"}};
    for (const Case& c : cases) {
        const StandInResult r = run(kPreviousPrice, {{"SEQUENCIAL_TABELA_PRECO", 3}, {"SEQUENCIAL_PRODUTO", 1},
                                                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", 0}, {"UNIDADE", c.quantity}});
        // The cost 25 and the flag 0 come straight from the inserted row. Condition 0 adds
        // nothing, so the price is that of the band alone.
        EXPECT_EQ(r.rows, QStringList{QString::fromUtf8(c.price) + "|25|0"}) << c.quantity;
    }
}

// The query returns a row when a payment condition is open to a client for a price table. The
// condition must belong to the client's situation, and the table must accept it in the way its
// TIPO_PRECO asks.
TEST_F(StandInTest, AllowedConditionByTableType)
{
    // The EXISTS part has one branch for each type. "CA" looks for the condition among the table's
    // own conditions, "CO" among its items, and "UN" asks nothing further. The table's bind
    // appears in all three branches, and run() binds it by name wherever it occurs. The mixed case
    // of the table and column names is part of the test.
    const char* allowed =
        "SELECT 1\n  FROM TAROK_VEN.Condicao_Pagamento P , TAROK_FIN.Condicao_Situacao S, TAROK_FIN.Cliente C \n"
        " Where C.Codigo_Cliente = :CODIGO_CLIENTE\n   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente\n"
        "   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento\n"
        "   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO\n   AND EXISTS ( SELECT  1\n"
        "                  FROM  TAROK_VEN.TABELA_PRECO_CONDICAO TC\n                       ,TAROK_VEN.TABELA_PRECO TP\n"
        "                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "                   AND TP.TIPO_PRECO                    = 'CA'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO\n                 UNION\n"
        "                SELECT 1\n                  FROM  TAROK_VEN.ITEM_PRECO IP\n                       ,TAROK_VEN.TABELA_PRECO TP\n"
        "                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO\n"
        "                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "                   AND TP.TIPO_PRECO                    = 'CO'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO\n                 UNION\n"
        "                SELECT 1\n                  FROM TAROK_VEN.TABELA_PRECO TP\n"
        "                 WHERE TP.TIPO_PRECO                    = 'UN'\n"
        "                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)";
    struct Case {
        int client, condition, table;
        bool allowed;
    } cases[] = {
        {501, 2, 1, true},  // "CA": listed for the table
        {501, 1, 3, true},  // "CO": on the table's items
        {501, 2, 3, false}, // "CO": not on the items
        {501, 2, 2, true},  // "UN": any condition of the situation
        {503, 2, 2, false}, // not a condition of the client's situation
        {501, 0, 1, false}, // no condition
    };
    // EXISTS adds no rows of its own, so an allowed condition gives one row however many items
    // carry it, and a refused one gives none.
    for (const Case& c : cases)
        EXPECT_EQ(run(allowed, {{"CODIGO_CLIENTE", c.client}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", c.condition},
                                   {"SEQUENCIAL_TABELA_PRECO", c.table}})
                      .rows.size(),
            c.allowed ? 1 : 0)
            << c.client << "/" << c.condition << "/" << c.table;
}

} // namespace
