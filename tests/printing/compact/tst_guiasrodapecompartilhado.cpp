/*
 * Checks the Welnor, Sorvane and Velmar transit guides, whose layouts differ in first item line,
 * rows per page and footer. The helpers write each footer onto an expected page, and the tests add
 * items, separator and observation before comparing it with the report. Without METODO_C the
 * footers print the page totals found in the window, so those tests set them before printing; with
 * it the totals come from the rows. Besides the pages, the tests read what a print leaves behind:
 * running totals, first consignee, memo and the single lot update.
 */
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "tests/printing/compact/CompactFixture.h"
#include "platform/dotmatrix/PagePicture.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The separator under the last item; the layouts put it at column 6 or 8.
const QString estrelas73(73, '*');

// Footers as the tables place them, for the rows of linhasRelatorio, today 7 March 2026,
// seal time 14:30, three copies, page totals left by the host at 77.25 and 4.
void rodapeWelnorSemMetodoC(PaginaEsperada& p)
{
    // Numbers are right-aligned in fixed fields, 15 characters for the weight and 9 for the
    // quantity, so the leading blanks belong to the expected text.
    p.em(23, 25, "1001 a 1002").em(23, 55, "0").em(23, 71, "         77,250").em(23, 92, "     4,00")
        .em(23, 107, "0 GRAUS").em(24, 31, "ORIGEM - MT").em(24, 95, "FRIGORIFICO X").em(25, 28, "MARCA1")
        .em(25, 98, "CLIENTE A").em(26, 39, "EST 9").em(26, 52, ",1234").em(26, 97, "FRIG EMB")
        .em(27, 30, "CAMINHAO PLACA: ABC1234").em(27, 92, "CIDADE A - SP").em(28, 40, "14:30:00")
        .em(28, 96, "L-55").em(29, 75, "03").em(33, 63, "ORIGEM").em(33, 86, "07").em(33, 96, "Março")
        .em(34, 125, "2026");
}

void rodapeSemDados(PaginaEsperada& p, const QString& consignatario)
{
    p.em(22, 25, "1001 a 1002").em(22, 49, "0").em(22, 71, "         77,250").em(22, 92, "     4,00")
        .em(22, 107, "0 GRAUS").em(25, 31, "ORIGEM - MT").em(25, 95, "FRIGORIFICO X").em(26, 31, "PLANTA S")
        .em(26, 95, consignatario).em(28, 31, "EST 9").em(28, 95, "FRIG EMB").em(29, 30, "CAMINHAO PLACA: ABC1234")
        .em(29, 95, "CIDADE A - SP").em(30, 40, "08:30").em(31, 40, "14:30:00").em(31, 96, "L-55 / S.I.F 1234")
        .em(33, 71, "03").em(36, 66, "ORIGEM").em(36, 92, "07").em(36, 104, "Março").em(36, 134, "26");
}

void rodapeVelmar(PaginaEsperada& p, const QString& consignatario = "CLIENTE A")
{
    p.em(27, 26, "1001 a 1002").em(27, 53, "0").em(27, 80, "         77,250").em(27, 101, "     4,00")
        .em(27, 116, "0 GRAUS").em(29, 40, "ORIGEM - MT").em(29, 104, "FRIGORIFICO X").em(30, 40, "MARCA1")
        .em(30, 104, consignatario).em(31, 40, "EST 9").em(31, 104, "FRIG EMB").em(32, 39, "CAMINHAO PLACA: ABC1234")
        .em(32, 104, "CIDADE A - SP").em(33, 49, "08:30").em(33, 49, "14:30:00").em(33, 105, "L-55 / S.I.F 1234")
        .em(34, 89, "03").em(40, 67, "ORIGEM").em(40, 99, "07").em(40, 113, "Março");
    // The two-digit year at column 143 lies beyond the 136 columns and is refused.
}

void totaisDoHost(TF_CertificadoInspecao& c)
{
    // Values that no set of 1250.5 kg rows adds up to, so a footer that summed the rows would show
    // at once.
    c.TotalPesoRodape = 77.25;
    c.TotalQuantidadeRodape = 4;
}

} // namespace

TEST(ImprimeGuiaTransitoWelnor, ThirteenRowsBreakAfterTwelveWithThePagesFooter)
{
    JanelaCompacta j(13);
    totaisDoHost(j.c);
    ImprimeGuiaTransitoWelnor(j.variavel);

    PaginaEsperada p1(44, 136), p2(44, 136);
    for (int i = 1; i <= 12; ++i)
        item(p1, 10 + i, i, 10, 68, 92, 108);
    rodapeWelnorSemMetodoC(p1);
    item(p2, 11, 13, 10, 68, 92, 108);
    p2.em(12, 8, estrelas73);
    rodapeWelnorSemMetodoC(p2);
    comparaPaginas(j.c.RDprint1, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    // A preview for people to look at.
    const QString previews = QDir(TAROK_BINARY_DIR).filePath("previews");
    // A fresh build tree need not have the directory, so it is made before the PDF is written.
    QDir().mkpath(previews);
    EXPECT_TRUE(tarok::dotmatrix::writePdf(j.c.RDprint1.pages(), j.c.RDprint1.defaultCpi(),
                                           previews + "/guia_transito_welnor.pdf"));

    // Write-backs: the last page's running totals and the first row's values.
    EXPECT_EQ(j.c.TotalQuantidade, 10.0);
    // Page two holds only row 13, hence one row's weight and not 13 x 1250.5 = 16256.5.
    EXPECT_EQ(j.c.TotalPeso, 1250.5);
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "CLIENTE A");
    EXPECT_EQ(j.c.DestinoPrimeiroItem, "CIDADE A - SP");
    // The rows were checked for differing consignees, and as they all name CLIENTE A the result is
    // false.
    EXPECT_TRUE(j.c.DiversosVerificado);
    EXPECT_FALSE(j.c.Diversos);
    EXPECT_EQ(j.c.DeslocamentoColuna, 0);

    // One lot update before the items, a sanitary certificate by default.
    ASSERT_EQ(j.amb.db.steps.size(), 1);
    EXPECT_EQ(j.amb.db.steps[0].sql.first(), "BEGIN");
    EXPECT_EQ(j.amb.db.steps[0].binds[0].second, QVariant(QString("C")));
    EXPECT_EQ(j.amb.db.steps[0].binds[1].second, QVariant(qint64(4711)));
}

TEST(ImprimeGuiaTransitoWelnor, TwelveRowsWithMetodoCFillOnePage)
{
    JanelaCompacta j(12);
    j.amb.db.calculoFaturamento = "METODO_C";
    // Printed in slices of 82: 40 A, two blanks for the line break and 40 A make the first, the
    // next 82 B the second. The last 36 of the 118 B are not printed, as the footer leaves two
    // lines for the observation.
    const QString observacao = QString(40, 'A') + "\r\n" + QString(40, 'A') + QString(118, 'B');
    QList<Linha> linhas = linhasRelatorio(12, observacao);
    // One row that differs is enough: both the consignee and the destination in the footer become
    // DIVERSOS.
    linhas[1]["CONSIGNATARIO"] = "CLIENTE B";
    linhas[1]["DESTINO"] = "CIDADE B - PR";
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.c.QuantidadePedidos = 2;
    j.c.AdrockRadioGroup1.ItemIndex = 0;
    // Each number carries a leading blank, so 1234 takes five columns from 50 and 77 follows at
    // 55.
    j.sifs({1234, 77});
    totaisDoHost(j.c);
    ImprimeGuiaTransitoWelnor(j.variavel);

    PaginaEsperada p(44, 136);
    for (int i = 1; i <= 12; ++i)
        item(p, 10 + i, i, 10, 68, 92, 108);
    // Totals summed from the rows replace the host's 77.25 and 4: 12 x 1250.5 = 15006 and 12 x 10
    // = 120.
    p.em(23, 25, "1001 a 1002").em(23, 55, "0").em(23, 71, "     15.006,000").em(23, 92, "   120,00")
        .em(23, 107, "0 GRAUS").em(24, 31, "ORIGEM - MT").em(24, 95, "FRIGORIFICO X").em(25, 28, "MARCA1")
        .em(25, 98, "DIVERSOS").em(26, 45, "S.I.F.").em(26, 50, " 1234").em(26, 55, " 77").em(26, 97, "FRIG EMB")
        .em(27, 30, "CAMINHAO PLACA: ABC1234").em(27, 92, "DIVERSOS").em(28, 40, "14:30:00").em(28, 96, "L-55")
        .em(29, 80, "03").em(30, 15, QString(40, 'A') + "  " + QString(40, 'A')).em(31, 15, QString(82, 'B'))
        .em(32, 43, "ORIGEM").em(32, 77, "07").em(32, 95, "Março").em(32, 126, "2026");
    comparaPaginas(j.c.RDprint1, {p});
    EXPECT_TRUE(j.c.Diversos);
    // The first row's consignee is kept although the footer shows DIVERSOS.
    EXPECT_EQ(j.c.ConsignatarioInicial, "CLIENTE A");
    EXPECT_EQ(j.c.TotalPesoRodape, 15006.0);
    EXPECT_EQ(j.c.TotalQuantidadeRodape, 120.0);
    // Index 0 of the radio group turns the document type from the default C into G.
    EXPECT_EQ(j.amb.db.steps[0].binds[0].second, QVariant(QString("G")));
}

TEST(ImprimeGuiaTransitoWelnor, ReportNotOpenedReportsEveryTextAndRaisesNothing)
{
    JanelaCompacta j(2);
    // With the report closed, every text ends in the same error while the print runs on to its
    // end; page one exists but stays empty.
    j.c.RDprint1.Fechar();
    EXPECT_NO_THROW(ImprimeGuiaTransitoWelnor(j.variavel));
    ASSERT_FALSE(j.erros.isEmpty());
    for (const QString& e : j.erros)
        EXPECT_EQ(e, "Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
    EXPECT_TRUE(j.c.RDprint1.pages()[0].texts.empty());
}

TEST(ImprimeGuiaTransitoWelnor, EmptyReportQueryPrintsSeparatorAndFooterWithoutLotUpdate)
{
    JanelaCompacta j(0);
    // With no rows to take the field names from, they are passed separately, read off one sample
    // row.
    carrega(j.c.Q_RelatorioFrig, {}, linhasRelatorio(1).first().keys());
    j.c.Memo1.setText("NOTA");
    ImprimeGuiaTransitoWelnor(j.variavel);
    EXPECT_TRUE(j.amb.db.steps.isEmpty());
    EXPECT_EQ(j.c.TotalPeso, 0.0);
    // The comparison of consignees needs a first row, so the flag stays unset.
    EXPECT_FALSE(j.c.DiversosVerificado);
    const QStringList grid = tarok::dotmatrix::textGrid(j.c.RDprint1.pages()[0]);
    EXPECT_EQ(grid[10].trimmed(), "OBS : NOTA"); // fresh page: no separator, the memo from line 11
}

TEST(ImprimeGuiaTransitoSorvane, NineRowsAndTwoMemoLinesMoveTheObservationToPageTwo)
{
    JanelaCompacta j(9, 1, 0); // prints its data without the freight sum: the plain footer
    totaisDoHost(j.c);
    j.c.Memo1.setText("linha um\r\nlinha dois");
    // Blanks count as typed for the footer, which prints them, but not for the stored first
    // consignee, which falls back to the row.
    j.c.edit_consignatario.Text = "   ";
    ImprimeGuiaTransitoSorvane(j.variavel);

    PaginaEsperada p1(44, 136), p2(44, 136);
    for (int i = 1; i <= 9; ++i)
        item(p1, 12 + i, i, 10, 71, 92, 108);
    rodapeSemDados(p1, "   ");
    // Memo lines are indented by six blanks, the width of the label at the same column, so their
    // text starts at column 12 on both lines.
    p2.em(13, 6, "OBS : ").em(13, 6, "      linha um").em(14, 6, "      linha dois");
    rodapeSemDados(p2, "   ");
    comparaPaginas(j.c.RDprint1, {p1, p2});
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "CLIENTE A"); // blanks only: the row's
}

TEST(ImprimeGuiaTransitoSorvane, OwnFooterUnlessDataWithoutFreight)
{
    // Only the pair 1 and 0 selects the plain footer; changing either value brings back the
    // guide's own.
    const struct { int idc; int soma; bool semDados; } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {2, 0, false}};
    for (const auto& k : cases) {
        JanelaCompacta j(1, k.idc, k.soma);
        ImprimeGuiaTransitoSorvane(j.variavel);
        const QStringList grid = tarok::dotmatrix::textGrid(j.c.RDprint1.pages()[0]);
        // The plain footer puts the invoices on line 22, the Sorvane footer on line 23.
        EXPECT_EQ(grid[21].mid(24, 11) == "1001 a 1002", k.semDados) << k.idc << "/" << k.soma;
        // Both lines are checked, so a page with no footer, or with both, fails too.
        EXPECT_EQ(grid[22].mid(24, 11) == "1001 a 1002", !k.semDados) << k.idc << "/" << k.soma;
    }
}

TEST(ImprimeGuiaTransitoVelmar, FourteenRowsRunIntoTheFooterWithoutSeparator)
{
    JanelaCompacta j(14);
    totaisDoHost(j.c);
    ImprimeGuiaTransitoVelmar(j.variavel);

    PaginaEsperada p(44, 136);
    for (int i = 1; i <= 14; ++i)
        item(p, 14 + i, i, 7, 80, 101, 117);
    rodapeVelmar(p);
    comparaPaginas(j.c.RDprint1, {p});
    EXPECT_EQ(j.erros, QStringList("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 40, Coluna 143"));
}

TEST(ImprimeGuiaTransitoVelmar, FirstRowsObservationJoinsTheMemoForThePrintOnly)
{
    JanelaCompacta j(3);
    carrega(j.c.Q_RelatorioFrig, linhasRelatorio(3, "OBS DO PEDIDO"));
    totaisDoHost(j.c);
    j.c.edit_consignatario.Text = "  OUTRO  ";
    j.c.Memo1.setText("linha um\r\nlinha dois");
    ImprimeGuiaTransitoVelmar(j.variavel);

    PaginaEsperada p(44, 136);
    for (int i = 1; i <= 3; ++i)
        item(p, 14 + i, i, 7, 80, 101, 117);
    // The row's observation is appended to the last memo line after a blank, not printed on a line
    // of its own.
    p.em(18, 6, estrelas73).em(19, 6, "OBS : ").em(19, 6, "      linha um").em(20, 6, "      linha dois OBS DO PEDIDO");
    rodapeVelmar(p, "  OUTRO  "); // the footer prints the edit untrimmed
    comparaPaginas(j.c.RDprint1, {p});
    // After the print the memo holds its two lines joined by a blank, without the order's
    // observation.
    EXPECT_EQ(j.c.Memo1.Text(), "linha um linha dois");
    // The stored name is trimmed, unlike the printed one.
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "OUTRO");
}

namespace {

// The Sorvane guide's own footer without "METODO_C": the table's positions, the page totals
// as the host left them, the SIF list from column 52.
void rodapeSorvaneSemMetodoC(PaginaEsperada& p)
{
    // The opening line is the Welnor one except for the zero at 49 instead of 55; the sender block
    // starts two lines lower, on 26, and lot and seal time get a line each.
    p.em(23, 25, "1001 a 1002").em(23, 49, "0").em(23, 71, "         77,250").em(23, 92, "     4,00")
        .em(23, 107, "0 GRAUS").em(26, 31, "ORIGEM - MT").em(26, 95, "FRIGORIFICO X").em(27, 28, "MARCA1")
        .em(27, 98, "CLIENTE A").em(28, 39, "EST 9").em(28, 52, ",1234").em(28, 97, "FRIG EMB")
        .em(29, 30, "CAMINHAO PLACA: ABC1234").em(29, 92, "CIDADE A - SP").em(30, 96, "L-55")
        .em(31, 40, "14:30:00").em(32, 75, "03").em(33, 63, "ORIGEM").em(33, 86, "07").em(33, 96, "Março")
        .em(34, 125, "2026");
}

// The compact lot update over the orders of key 0, untagged, bound to the document.
void confereLoteCompacto(const TF_CertificadoInspecao& c, const FakePrintDatabase& db, const char* tipo)
{
    ASSERT_EQ(db.steps.size(), 1);
    const QStringList& sql = db.steps[0].sql;
    // The fixed length guards the lines that are not compared one by one below.
    ASSERT_EQ(sql.size(), 20);
    EXPECT_EQ(sql[0], "BEGIN");
    EXPECT_EQ(sql[1], "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA");
    // The orders are read from a table under key 0, so the statement's text does not depend on how
    // many were selected.
    EXPECT_EQ(sql[12], "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from tarok.clausula_in where chave = 0))");
    EXPECT_EQ(sql[14], "   UPDATE TAROK_PCP.LOTE_ENTRADA");
    EXPECT_EQ(sql[19], "END;");
    EXPECT_EQ(db.steps[0].binds, (QList<QPair<QString, QVariant>>{{"TIPO_DOCUMENTO", QVariant(QString(tipo))},
                                                                   {"NUMERO_DOCUMENTO", QVariant(qint64(c.NumeroDocumento))}}));
}

} // namespace

TEST(ImprimeGuiaTransitoSorvane, TenRowsBreakAfterNineWithTheGuidesOwnFooterOnEveryPage)
{
    JanelaCompacta j(10);
    totaisDoHost(j.c);
    j.c.AdrockRadioGroup1.ItemIndex = 0;
    j.c.Memo1.setText("linha um");
    ImprimeGuiaTransitoSorvane(j.variavel);

    PaginaEsperada p1(44, 136), p2(44, 136);
    for (int i = 1; i <= 9; ++i)
        item(p1, 12 + i, i, 10, 71, 92, 108);
    rodapeSorvaneSemMetodoC(p1);
    item(p2, 13, 10, 10, 71, 92, 108);
    p2.em(14, 8, estrelas73).em(15, 6, "OBS : ").em(15, 6, "      linha um");
    rodapeSorvaneSemMetodoC(p2);
    comparaPaginas(j.c.RDprint1, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    confereLoteCompacto(j.c, j.amb.db, "G");
    EXPECT_EQ(j.c.DeslocamentoColuna, 0);
}

// No page break: the separator follows the items when fewer than 9 were printed, and an
// empty memo adds nothing; the whole footer stands under them.
TEST(ImprimeGuiaTransitoVelmar, SeparatorOnlyUnderFewerThanNineItemsAndTheWholeFooter)
{
    for (int n : {8, 9, 10}) {
        SCOPED_TRACE(n);
        JanelaCompacta j(n);
        totaisDoHost(j.c);
        ImprimeGuiaTransitoVelmar(j.variavel);

        PaginaEsperada p(44, 136);
        for (int i = 1; i <= n; ++i)
            item(p, 14 + i, i, 7, 80, 101, 117);
        if (n < 9)
            p.em(15 + n, 6, estrelas73);
        rodapeVelmar(p);
        comparaPaginas(j.c.RDprint1, {p});
        confereLoteCompacto(j.c, j.amb.db, "C");
        EXPECT_TRUE(j.c.Memo1.Text().isEmpty());
    }
}
