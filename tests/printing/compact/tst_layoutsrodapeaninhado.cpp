// What the nine compact layouts with nested footers share: the page that holds exactly its
// items, the break one item later, the lot update and, in the probing four, the probe.
#include "platform/ui/Abort.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "tests/printing/compact/RodapeAninhadoFixture.h"
#include <functional>
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

using Rodape = std::function<void(LogEsperado&, int itensNaPagina)>;

// Right-aligned in 30 characters: 18 blanks and the 12 of the city, state and comma.
const QString CidadeEmpresa30 = QString(18, ' ') + "ORIGEM - MT,";
// The same in 24 characters, without the state: 17 blanks and 7 characters.
const QString CidadeLinhaVirgula24 = QString(17, ' ') + "ORIGEM,";

// Footers of the fixture's rows as the tables place them: seal time 14:30, three copies,
// today 7 March 2026, nothing typed into the edits.
void rodapeCertificadoZelbo(LogEsperado& e, int n)
{
    // The item count of the page, not of the print, feeds both totals. Ten items give 12.505,000
    // and, with three decimals, 100,000.
    e.em(25, 22, "1001 a 1002").em(25, 55, "0").em(25, 72, pesoTotal(n)).em(25, 92, quantidadeTotal(n, 3))
        .em(25, 109, "0 GRAUS").em(27, 33, "ORIGEM - MT").em(28, 33, "MARCA1").em(29, 33, "EST 9")
        .em(30, 33, "RODOVIARIO - ABC1234").em(31, 33, "14:30:00").em(31, 89, "L-55").em(27, 89, "FRIGORIFICO X")
        .em(28, 89, "CLIENTE A").em(29, 89, "FRIG EMB").em(30, 89, "CIDADE A - SP").em(33, 71, "03")
        .em(35, 62, CidadeEmpresa30).em(35, 94, "07", 16).em(35, 107, "Março", 16).em(35, 130, "26", 16);
}

void rodapeGuiaZelbo(LogEsperado& e, int n)
{
    // One line lower than the Zelbo certificate's footer throughout, and with no city before the
    // date.
    e.em(26, 20, "1001 a 1002").em(26, 53, "0").em(26, 77, pesoTotal(n)).em(26, 97, quantidadeTotal(n, 3))
        .em(26, 114, "0 GRAUS").em(28, 34, "ORIGEM - MT").em(29, 34, "MARCA1").em(30, 34, "EST 9")
        .em(31, 34, "RODOVIARIO - ABC1234").em(32, 34, "14:30:00").em(32, 90, "L-55").em(28, 90, "FRIGORIFICO X")
        .em(29, 90, "CLIENTE A").em(30, 90, "FRIG EMB").em(31, 90, "CIDADE A - SP").em(34, 70, "03")
        .em(36, 95, "07", 16).em(36, 108, "Março", 16).em(36, 131, "26", 16);
}

void rodapeCertificadoTindrel(LogEsperado& e, int n)
{
    // No city before the date here either; the date parts use font set 16, the rest the default
    // 64.
    e.em(24, 20, "1001 a 1002").em(24, 54, "0").em(24, 78, pesoTotal(n)).em(24, 95, quantidadeTotal(n, 3))
        .em(24, 111, "0 GRAUS").em(26, 25, "ORIGEM - MT").em(26, 93, "FRIGORIFICO X").em(27, 24, "MARCA1")
        .em(27, 94, "CLIENTE A").em(28, 28, "EST 9").em(28, 93, "FRIG EMB").em(29, 25, "RODOVIARIO - ABC1234")
        .em(29, 92, "CIDADE A - SP").em(30, 29, "14:30:00").em(30, 93, "L-55").em(31, 61, "03")
        .em(33, 95, "07", 16).em(33, 105, "Março", 16).em(33, 134, "26", 16);
}

void rodapeCertificadoCaldrun(LogEsperado& e, int n)
{
    e.em(24, 25, "1001 a 1002").em(24, 55, "0").em(24, 75, pesoTotal(n)).em(24, 95, quantidadeTotal(n, 3))
        .em(24, 120, "0 GRAUS").em(26, 25, "ORIGEM - MT").em(26, 87, "FRIGORIFICO X").em(27, 23, "MARCA1")
        .em(27, 89, "CLIENTE A").em(28, 32, "EST 9").em(28, 88, "FRIG EMB").em(29, 25, "RODOVIARIO - ABC1234")
        .em(29, 84, "CIDADE A - SP").em(30, 32, "14:30:00").em(30, 87, "L-55").em(31, 64, "03")
        .em(34, 87, "07", 16).em(34, 95, "Março", 16).em(34, 132, "26", 16);
}

void rodapeGuiaTindrelA(LogEsperado& e, int n)
{
    // The transport line shows no plate; the packer's name is printed a second time on it, at
    // column 55.
    e.em(25, 25, "1001 a 1002").em(25, 57, "0").em(25, 70, pesoTotal(n)).em(25, 90, quantidadeTotal(n, 3))
        .em(25, 110, "0 GRAUS").em(27, 32, "ORIGEM - MT").em(27, 92, "FRIGORIFICO X").em(28, 30, "MARCA1")
        .em(28, 97, "CLIENTE A").em(29, 37, "EST 9").em(29, 95, "FRIG EMB").em(30, 30, "RODOVIARIO")
        .em(30, 55, "FRIG EMB").em(30, 90, "CIDADE A - SP").em(31, 39, "14:30:00").em(31, 92, "L-55")
        .em(33, 78, "03").em(35, 50, CidadeLinhaVirgula24, 16).em(35, 95, "07", 16).em(35, 108, "Março", 16)
        .em(35, 134, "26", 16);
}

void rodapeGuiaTindrelB(LogEsperado& e, int n)
{
    e.em(29, 32, "1001 a 1002").em(29, 63, "0").em(29, 70, pesoTotal(n)).em(29, 90, quantidadeTotal(n, 3))
        .em(29, 114, "0 GRAUS").em(31, 27, "ORIGEM - MT").em(31, 98, "FRIGORIFICO X").em(33, 26, "MARCA1")
        .em(33, 103, "CLIENTE A").em(35, 35, "EST 9").em(35, 102, "FRIG EMB").em(37, 28, "RODOVIARIO - ABC1234")
        .em(37, 97, "CIDADE A - SP").em(39, 36, "14:30:00").em(39, 100, "L-55").em(41, 75, "03")
        .em(49, 50, CidadeLinhaVirgula24, 16).em(49, 92, "07", 16).em(49, 103, "Março", 16).em(49, 134, "26", 16);
}

void rodapeGuiaCaldrun(LogEsperado& e, int n)
{
    // Serves both Caldrun variants in the table, 0 and 7, which are expected to print alike.
    e.em(24, 33, "1001 a 1002").em(24, 64, "0").em(24, 75, pesoTotal(n)).em(24, 95, quantidadeTotal(n, 3))
        .em(24, 119, "0 GRAUS").em(25, 36, "ORIGEM - MT").em(25, 100, "FRIGORIFICO X").em(26, 34, "MARCA1")
        .em(26, 104, "CLIENTE A").em(27, 44, "EST 9").em(27, 102, "FRIG EMB").em(28, 36, "RODOVIARIO - ABC1234")
        .em(28, 97, "CIDADE A - SP").em(29, 45, "14:30:00").em(29, 101, "L-55").em(30, 87, "03")
        .em(33, 38, CidadeLinhaVirgula24, 16).em(33, 84, "07", 16).em(33, 95, "Março", 16).em(33, 132, "26", 16);
}

// One layout, or one variant of it, as data: the tests below are written once and take every
// position from here. A new layout needs a row in the table and a footer function. Its items per
// page must also be a count that pesoTotal knows, since that helper fails the test for others.
struct Membro {
    const char* nome;
    void (*imprime)(VariavelContexto);
    int variante;
    int primeiraLinha;
    int itensPorPagina; // items the item loop puts on a page
    int linhasCorpo;    // body lines the filler completes
    // The width is that of the quantity field: with 9, the five characters of 10,00 get four
    // blanks in front.
    int colDescricao, colPeso, colQuantidade, largura, colNatureza;
    // Printed only on a page that another one follows.
    int linhaContinua, colContinua; // 0: no mark
    int larguraEnchimento, colEnchimento; // 0: one separator of 76 instead
    // Called once for each page with the number of items on it.
    Rodape rodape;
    const char* tagSonda; // empty: no probe
    const char* linha2Lote;
    // Must hold the widest text: the Orminta filler of 150 from column 7 ends exactly at 156.
    int colunas;
};

const char* const Lote = "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA";
// The tagged form is expected from the Orminta certificate alone; the other rows use the plain
// one.
const char* const Lote6111 = "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA";

// The order matters: the probing layouts must stay the first four, because the Sondas suite takes
// its members by position. The Tindrel and Caldrun guides appear twice, once for each variant
// tested, so nine print functions make eleven rows.
const Membro Membros[] = {
    {"CertificadoZelbo", ImprimeCertificadoSanitarioZelbo, 0, 15, 10, 10, 4, 72, 92, 9, 109, 25, 124, 132, 4,
     rodapeCertificadoZelbo, "/*PRG#8641*/", Lote, 136},
    {"GuiaZelbo", ImprimeGuiaTransitoZelbo, 0, 15, 10, 10, 5, 77, 97, 9, 114, 26, 125, 132, 5, rodapeGuiaZelbo,
     "/*PRG#8637*/", Lote, 136},
    {"CertificadoTindrel", ImprimeCertificadoSanitarioTindrel, 0, 14, 10, 10, 5, 78, 95, 9, 111, 25, 125, 132, 5,
     rodapeCertificadoTindrel, "/*PRG#8936*/", Lote, 136},
    {"CertificadoCaldrun", ImprimeCertificadoSanitarioCaldrun, 0, 12, 11, 11, 7, 75, 95, 9, 120, 25, 125, 130, 7,
     rodapeCertificadoCaldrun, "/*PRG#8992*/", Lote, 136},
    {"GuiaTindrelA", ImprimeGuiaTransitoTindrel, 0, 15, 9, 9, 8, 70, 90, 9, 110, 26, 125, 128, 8, rodapeGuiaTindrelA,
     "", Lote, 136},
    {"GuiaTindrelB", ImprimeGuiaTransitoTindrel, 1, 16, 12, 12, 8, 70, 90, 9, 114, 30, 125, 128, 8,
     rodapeGuiaTindrelB, "", Lote, 136},
    // The Caldrun guide's mark one line below its footer's first line, clear of the degrees at 119.
    {"GuiaCaldrunA", ImprimeGuiaTransitoCaldrun, 0, 12, 12, 12, 13, 75, 95, 9, 119, 25, 125, 125, 13,
     rodapeGuiaCaldrun, "", Lote, 136},
    {"GuiaCaldrunB", ImprimeGuiaTransitoCaldrun, 7, 12, 12, 12, 13, 75, 95, 9, 119, 25, 125, 125, 13,
     rodapeGuiaCaldrun, "", Lote, 136},
    {"CertificadoOrminta", ImprimeCertificadoSanitarioOrminta, 0, 15, 22, 22, 7, 93, 113, 12, 130, 36, 135, 150, 7,
     rodapeOrminta, "", Lote6111, 156},
    {"GuiaOrminta", ImprimeGuiaTransitoOrminta, 0, 15, 21, 22, 7, 93, 113, 9, 130, 36, 135, 150, 7, rodapeOrminta, "",
     Lote, 156},
    {"GuiaWelnorTrebonia", ImprimeGuiaTransitoWelnorTrebonia, 0, 11, 12, 12, 2, 68, 92, 9, 108, 0, 0, 0, 2,
     rodapeWelnorTrebonia, "", Lote, 136},
};

// Carries no state; each test builds its own window from the parameter.
class LayoutsRodapeAninhado : public ::testing::TestWithParam<Membro> {};

// GoogleTest finds this overload by the argument's namespace and then names the layout in failure
// messages instead of dumping the struct's bytes.
void PrintTo(const Membro& m, std::ostream* os)
{
    *os << m.nome;
}

// Items from the first line, on the last page the body completed by filler or one
// separator, the footer.
void pagina(LogEsperado& e, const Membro& m, int primeiroItem, int itens, bool ultima)
{
    // Item numbers run on across pages and are padded to two digits, so the second page of a
    // ten-item layout begins with PRODUTO 11.
    for (int i = 0; i < itens; ++i) {
        const int linha = m.primeiraLinha + i;
        e.em(linha, m.colDescricao, QString("PRODUTO %1").arg(primeiroItem + i, 2, 10, QChar('0')))
            .em(linha, m.colPeso, "      1.250,500")
            .em(linha, m.colQuantidade, QString(m.largura - 5, ' ') + "10,00")
            .em(linha, m.colNatureza, "CX");
    }
    if (ultima && m.larguraEnchimento > 0) {
        for (int linha = m.primeiraLinha + itens; linha < m.primeiraLinha + m.linhasCorpo; ++linha)
            e.em(linha, m.colEnchimento, QString(m.larguraEnchimento, '*'));
    } else if (ultima && itens < m.itensPorPagina) {
        // Reached only by the Welnor-Trebonia guide: a single separator under the last item, in
        // font set 16, and none when the twelve items fill the page.
        e.em(m.primeiraLinha + itens, m.colEnchimento, QString(76, '*'), 16);
    }
    // Pages before the last get the footer as well, straight after their items.
    m.rodape(e, itens);
}

void imprime(const Membro& m, JanelaAninhada& j)
{
    // The variant has to be in the window before the call, as the print function receives only the
    // context.
    j.c.VarianteLayout = m.variante;
    m.imprime(j.variavel);
}

} // namespace

TEST_P(LayoutsRodapeAninhado, AFullPageHoldsItsItemsAndOneFooter)
{
    const Membro& m = GetParam();
    JanelaAninhada j(m.itensPorPagina, {}, m.colunas);
    imprime(m, j);
    LogEsperado e;
    // A full page that is also the last: no continuation mark, and filler only where the body has
    // more lines than items.
    pagina(e, m, 1, m.itensPorPagina, true);
    comparaLog(j.c.RDprint1, e);
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();

    // With a single page the running totals cover the whole print, for example 12 x 10 = 120
    // units.
    EXPECT_EQ(j.c.TotalQuantidade, 10.0 * m.itensPorPagina);
    EXPECT_EQ(j.c.TotalPeso, 1250.5 * m.itensPorPagina);
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "CLIENTE A");
    EXPECT_EQ(j.c.DestinoPrimeiroItem, "CIDADE A - SP");
    EXPECT_TRUE(j.c.DiversosVerificado);
}

TEST_P(LayoutsRodapeAninhado, OneItemMoreBreaksThePageWithFooterAndMark)
{
    // The smallest input that breaks the page, so a limit set one too high or too low shows up
    // here.
    const Membro& m = GetParam();
    JanelaAninhada j(m.itensPorPagina + 1, {}, m.colunas);
    imprime(m, j);
    LogEsperado e;
    pagina(e, m, 1, m.itensPorPagina, false);
    // Added before novaPagina because the log stamps each text with its current page, and the mark
    // belongs to page one.
    if (m.linhaContinua > 0)
        e.em(m.linhaContinua, m.colContinua, "CONTINUA...");
    e.novaPagina();
    // The lone item is followed by the filler or separator that page one did without.
    pagina(e, m, m.itensPorPagina + 1, 1, true);
    comparaLog(j.c.RDprint1, e);
    // Totals are the page's, not the print's.
    EXPECT_EQ(j.c.TotalQuantidade, 10.0);
    EXPECT_EQ(j.c.TotalPeso, 1250.5);
}

TEST_P(LayoutsRodapeAninhado, ProbeThenOneLotUpdateForTheSelectedOrders)
{
    const Membro& m = GetParam();
    JanelaAninhada j(2, {}, m.colunas);
    // Index 0 makes the document type G, which the first bind below checks.
    j.c.AdrockRadioGroup1.ItemIndex = 0;
    imprime(m, j);

    const bool sonda = QString(m.tagSonda).size() > 0;
    // The count is asserted before any step is read, as a missing step would make the indexing
    // below invalid.
    ASSERT_EQ(j.amb.db.steps.size(), sonda ? 2 : 1);
    if (sonda)
        EXPECT_EQ(j.amb.db.steps[0].sql,
                  QStringList({QString("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ").arg(m.tagSonda),
                               "  FROM TAROK_MAT.NOTA_SAIDA         NOTA,",
                               "       TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM,",
                               "       TAROK_VEN.PRODUTO            PROD",
                               " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                               "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
                               "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE=0)"}));
    // The lot update is the last step with or without a probe ahead of it.
    const SqlStep& lote = j.amb.db.steps.back();
    // Compared whole, so a change in wording, indentation or line order fails for every layout;
    // only the second line comes from the table.
    EXPECT_EQ(lote.sql,
              QStringList({"BEGIN", m.linha2Lote, "              FROM TAROK_FIS.EMPRESA E,",
                           "                   TAROK_VEN.PEDIDO P,", "                   TAROK_VEN.ITEM_PEDIDO IP,",
                           "                   TAROK_VEN.ITEM_PEDIDO_LOTE IPL,",
                           "                   TAROK_PCP.LOTE_ENTRADA LE",
                           "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                           "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
                           "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
                           "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
                           "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
                           "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from tarok.clausula_in where chave = 0))",
                           " LOOP", "   UPDATE TAROK_PCP.LOTE_ENTRADA", "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                           "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                           "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;", " END LOOP;", "END;"}));
    // Type and number are bound, not written into the text; 4711 is the document number the
    // fixture provides.
    ASSERT_EQ(lote.binds.size(), 2);
    EXPECT_EQ(lote.binds[0].first, "TIPO_DOCUMENTO");
    EXPECT_EQ(lote.binds[0].second, QVariant(QString("G")));
    EXPECT_EQ(lote.binds[1].first, "NUMERO_DOCUMENTO");
    EXPECT_EQ(lote.binds[1].second, QVariant(qint64(4711)));
}

// A suite of its own, so that the test below can be instantiated for the probing layouts alone; it
// does not inherit the tests of its base.
class Sondas : public LayoutsRodapeAninhado {};

TEST_P(Sondas, OrdersWithoutInvoicedProductsAbortSilentlyBeforeAnything)
{
    const Membro& m = GetParam();
    JanelaAninhada j(3, {}, m.colunas);
    // An empty answer to the probe, while the report query still has its three rows: the probe
    // alone stops the print.
    j.amb.db.comestivel = {};
    EXPECT_THROW(imprime(m, j), tarok::ui::EAbort);
    // The user is told once before the exception leaves the print function.
    EXPECT_EQ(j.amb.mensagens, QStringList("Não há produtos para imprimir!"));
    ASSERT_EQ(j.amb.db.steps.size(), 1); // the probe only: no lot touched
    // Not even a refused text was logged, so the abort came ahead of the first item.
    EXPECT_TRUE(j.c.RDprint1.calls().empty());
    EXPECT_FALSE(j.c.DiversosVerificado);
}

TEST_P(LayoutsRodapeAninhado, EmptyReportQueryPrintsBodyAndFooterWithoutLotUpdate)
{
    const Membro& m = GetParam();
    JanelaAninhada j(0, {}, m.colunas);
    imprime(m, j);
    // The probe asks about the orders, not the report rows, so it still runs; the lot update is
    // left out when there is no row.
    EXPECT_EQ(j.amb.db.steps.size(), QString(m.tagSonda).isEmpty() ? 0 : 1);
    EXPECT_FALSE(j.c.DiversosVerificado);
    const auto& paginas = j.c.RDprint1.pages();
    // One page with some text on it is all this asks for; the places are left to the tests above.
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_FALSE(paginas[0].texts.empty());
}

// The name generator makes the layout part of the test's name, so each name must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Nove, LayoutsRodapeAninhado, ::testing::ValuesIn(Membros),
                         [](const auto& info) { return std::string(info.param.nome); });
// The four that probe the orders first.
INSTANTIATE_TEST_SUITE_P(Quatro, Sondas, ::testing::ValuesIn(Membros, Membros + 4),
                         [](const auto& info) { return std::string(info.param.nome); });
