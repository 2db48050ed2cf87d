/*
 * Prints the Sorvane sanitary certificate from made-up rows and compares the resulting pages, the
 * refused texts, the lot update and the totals left in the window. A test fills the window's
 * edits, memo and rows first, calls the print once, and then reads report, database and window, so
 * input has to stand before that call. Two tests reopen the report at 152 columns; the other two
 * keep the fixture's width, where a text starting at column 137 is refused.
 */
#include "frame/DateTime.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "tests/printing/compact/CompactFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The host opens the report wide enough for the certificate's marks.
void paginaLarga(JanelaCompacta& j)
{
    // The item's last column starts at 137 and the marks at 140, both outside the width the
    // fixture opens with.
    j.c.RDprint1.setTamanhoQteColunas(152);
    j.c.RDprint1.Abrir();
}

void rodapeSemMetodoC(PaginaEsperada& p)
{
    // The totals are the 77.25 and 4 set by the test, and the date is the row's 20 February, not
    // today's.
    p.em(23, 77, "         77,250").em(23, 97, "      4,00").em(23, 30, "1001 a 1002").em(23, 60, "0")
        .em(23, 113, "0 GRAUS").em(25, 15, "GERAL").em(27, 33, "MARCA1").em(27, 103, "CLIENTE A")
        .em(28, 52, " 1234").em(29, 35, "CAMINHAO PLACA: ABC1234").em(29, 96, "CIDADE A - SP")
        .em(30, 47, "14:30:00").em(30, 100, "L-55").em(31, 87, "03")
        .em(34, 55, "ORIGEM - MT").em(34, 94, "20").em(34, 106, "Fevereiro").em(34, 135, "2026");
}

} // namespace

TEST(ImprimeCertificadoSanitarioSorvane, TenRowsAndAnObservationFinishContinueAndSliceOnPageTwo)
{
    JanelaCompacta j(10);
    paginaLarga(j);
    j.c.TotalPesoRodape = 77.25;
    j.c.TotalQuantidadeRodape = 4;
    j.c.edObsGeral.Text = "GERAL";
    j.c.Memo1.setText(QString(126, 'X') + "YYYY");
    ImprimeCertificadoSanitarioSorvane(j.variavel);

    PaginaEsperada p1(44, 152), p2(44, 152);
    for (int i = 1; i <= 10; ++i)
        item(p1, 11 + i, i, 20, 98, 117, 137, 12);
    p1.em(21, 140, "FINALIZADO   ");
    rodapeSemMetodoC(p1);
    // Same place as the finish mark: the eleven characters here cover the ten letters of
    // FINALIZADO.
    p1.em(21, 140, "CONTINUA...");
    p2.em(12, 15, QString(126, 'X')).em(13, 15, "YYYY");
    rodapeSemMetodoC(p2);
    comparaPaginas(j.c.RDprint1, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();

    ASSERT_EQ(j.amb.db.steps.size(), 1);
    EXPECT_EQ(j.amb.db.steps[0].sql[1], "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA");
    EXPECT_EQ(j.c.TotalPesoRodape, 77.25); // without METODO_C the footer leaves the page totals alone
}

// Under METODO_C the item columns move ten to the left (20 to 10, 98 to 88) and the footer totals
// are computed from the rows: 2 x 1250.5 = 2501 and 2 x 10 = 20.
TEST(ImprimeCertificadoSanitarioSorvane, MetodoCShiftsTheColumnsAndMovesTheDataBlock)
{
    JanelaCompacta j(2, 1);
    j.amb.db.calculoFaturamento = "METODO_C";
    QList<Linha> linhas = linhasRelatorio(2);
    for (Linha& l : linhas)
        l["MEIO_TRANSPORTE"] = "TRUCK";
    carrega(j.c.Q_RelatorioFrig, linhas);
    paginaLarga(j);
    j.c.edObsGeral.Text = "GERAL";
    j.c.edit_remetente.Text = "REM EDIT";
    ImprimeCertificadoSanitarioSorvane(j.variavel);

    PaginaEsperada p(44, 152);
    for (int i = 1; i <= 2; ++i)
        item(p, 11 + i, i, 10, 88, 107, 127, 12);
    p.em(14, 5, QString(89, '*'));
    p.em(22, 80, "Totais").em(22, 88, "      2.501,000").em(22, 107, "       20,00").em(23, 25, "1001 a 1002")
        .em(23, 75, "0").em(23, 129, "0 GRAUS").em(24, 5, "GERAL").em(25, 28, "ORIGEM - MT").em(25, 92, "REM EDIT")
        .em(26, 37, "ORIGEM - MT").em(26, 27, "PLANTA S").em(26, 96, "CLIENTE A").em(27, 36, "EST 9")
        .em(27, 93, "FRIG EMB").em(28, 47, "S.I.F. 1234").em(27, 52, "S.I.F.").em(27, 58, " 1234").em(28, 27, "TRUCK")
        .em(28, 88, "CIDADE A - SP").em(29, 39, "14:30:00").em(30, 20, "L-55").em(31, 93, "03")
        .em(34, 84, "20").em(34, 96, "Fevereiro").em(34, 125, "2026");
    comparaPaginas(j.c.RDprint1, {p});
    EXPECT_EQ(j.c.TotalPesoRodape, 2501.0);
    EXPECT_EQ(j.c.TotalQuantidadeRodape, 20.0);
}

TEST(ImprimeCertificadoSanitarioSorvane, ColumnsBeyondTheDesignPageAreRefused)
{
    JanelaCompacta j(1);
    ImprimeCertificadoSanitarioSorvane(j.variavel);
    // Only the start column decides a refusal; the one-row page has no other text starting past
    // 136.
    EXPECT_EQ(j.erros, QStringList("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 12, Coluna 137"));
    const auto& calls = j.c.RDprint1.calls();
    const auto natureza = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.column == 137; });
    ASSERT_NE(natureza, calls.end());
    EXPECT_FALSE(natureza->accepted);
    EXPECT_EQ(natureza->text, "CX");
}

TEST(ImprimeCertificadoSanitarioSorvane, EmissionDateEditWinsOverTheRowsDate)
{
    JanelaCompacta j(1);
    j.c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
    ImprimeCertificadoSanitarioSorvane(j.variavel);
    const QStringList grid = tarok::dotmatrix::textGrid(j.c.RDprint1.pages()[0]);
    EXPECT_EQ(grid[33].mid(93, 2), "01");
    EXPECT_EQ(grid[33].mid(105, 8), "Dezembro");
    EXPECT_EQ(grid[33].mid(134, 2), "20"); // 2025 cut at the last column
}
