#include "frame/Rotinas.h"
#include "printing/midsize/LayoutsMedios.h"
#include "tests/printing/midsize/MidsizeFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;
using tarok::frame::JustificaLinha;

namespace {

// Leaves out weight and quantity: in the twelve-item test page 1 shows neither, and the caller
// adds them to page 2.
void blocoCertificadoVostri(PaginaEsperada& p)
{
    p.em(25, 22, "1001 a 1002").em(25, 52, "0").em(27, 90, "1234 - FRIGORIFICO X").em(28, 28, "FRIG X - S.I.F.: 1234")
        .em(28, 90, "CLIENTE A").em(29, 35, "EST 9").em(29, 90, "1234 - FRIGORIFICO X").em(30, 52, "ABC1234")
        .em(30, 90, "CIDADE A - SP").em(31, 35, "14:30:00").em(31, 90, "L-55").em(33, 71, "03")
        .em(35, 54, "ORIGEM DO NORTE ALTO ").em(35, 92, "20").em(35, 102, "Fevereiro").em(35, 132, "26");
}

// The guide prints totals on both pages, each covering that page's items, so they come in as
// parameters, already padded to their printed width.
void blocoGuiaVostri(PaginaEsperada& p, const QString& peso, const QString& quantidade)
{
    p.em(25, 22, "1001 a 1002").em(25, 52, "0").em(25, 70, peso).em(25, 90, quantidade).em(25, 110, "Temp.: 0 GRAUS")
        .em(27, 90, "1234 - FRIGORIFICO X").em(28, 25, "FRIG X - S.I.F.: 1234").em(28, 90, "CLIENTE A")
        .em(29, 35, "EST 9").em(29, 90, "1234 - FRIG EMB").em(30, 50, "ABC1234").em(30, 90, "CIDADE A - SP")
        .em(31, 35, "14:30:00").em(31, 90, "L-55 / S.I.F 1234").em(35, 54, "ORIGEM DO NORTE ALTO ")
        .em(35, 91, "20").em(35, 103, "Fevereiro").em(35, 132, "26");
}

// The running alphabet makes a wrong cut visible: 126 leaves 22 when divided by 26, so the second
// slice has to start with 'w' and the third with 's'.
QString letras(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar('a' + i % 26);
    return t;
}

// Both bounds are inclusive and count from 1, hence the l - 1; g needs at least `ate` lines. A
// line of blanks counts as empty.
int linhasOcupadas(const QStringList& g, int de, int ate)
{
    int n = 0;
    for (int l = de; l <= ate; ++l)
        n += g[l - 1].trimmed().isEmpty() ? 0 : 1;
    return n;
}

} // namespace

TEST(ImprimeCertificadoSanitarioVostri, TwelveItemsAndAnOrderObservationOf130Characters)
{
    JanelaMedia j(12);
    // A slice is 126 characters wide, so these 130 leave exactly "FIM1" for the second one.
    const QString obs = QString(126, 'O') + "FIM1";
    j.observacaoPedido(obs);
    ImprimeCertificadoSanitarioVostri(j.variavel);

    PaginaEsperada p1(44, 136), p2(44, 136);
    for (int i = 1; i <= 10; ++i)
        item(p1, 14 + i, i, 6, 68, 92, 110, 10);
    blocoCertificadoVostri(p1);
    p1.em(24, 124, "CONTINUA...");
    item(p2, 15, 11, 6, 68, 92, 110, 10);
    item(p2, 16, 12, 6, 68, 92, 110, 10);
    p2.em(17, 6, QString(73, '*')).em(18, 6, QString(126, 'O')).em(19, 6, "FIM1").em(20, 6, "Temp.: 0 GRAUS");
    blocoCertificadoVostri(p2);
    // Totals of page 2 alone: two items of 1250.5 and 10 give 2501 and 20.
    p2.em(25, 68, "      2.501,000").em(25, 92, "     20,00");
    comparaPaginas(j.c.RDprint1, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    ASSERT_FALSE(j.c.RDprint1.calls().empty());
    // The page option has to be the first recorded call, ahead of any text.
    EXPECT_EQ(j.c.RDprint1.calls()[0].text, "SegundaOpcaoPagina");
    EXPECT_EQ(j.c.RDprint1.calls()[0].value, 3);
    // Looked up by position, since the call's index depends on how much was printed before it.
    const auto vias = std::find_if(j.c.RDprint1.calls().begin(), j.c.RDprint1.calls().end(),
                                   [](const auto& c) { return c.line == 33 && c.column == 71; });
    ASSERT_NE(vias, j.c.RDprint1.calls().end());
    EXPECT_TRUE(vias->defaultFont) << "copies go through Imp";
}

TEST(ImprimeCertificadoSanitarioVostri, ExactlyTenItemsPutTheTemperatureOnTheBlocksFirstLine)
{
    JanelaMedia j(10);
    ImprimeCertificadoSanitarioVostri(j.variavel);
    ASSERT_EQ(j.c.RDprint1.pages().size(), 1u);
    EXPECT_EQ(j.grade(j.c.RDprint1, 1)[24].mid(5, 14), "Temp.: 0 GRAUS");
}

TEST(ImprimeCertificadoSanitarioVostri, SlicesRunUntilTheTextIsUsedUp)
{
    // A single character counts as no observation, yet a remainder of one still gets its own
    // slice: 127 is 126 + 1. 400 is three full slices and 22 characters.
    const struct { int tamanho; int fatias; } casos[] = {{1, 0}, {126, 1}, {127, 2}, {400, 4}};
    for (const auto& k : casos) {
        JanelaMedia j(0);
        j.linhas({});
        j.c.Memo1.setText(letras(k.tamanho));
        ImprimeCertificadoSanitarioVostri(j.variavel);
        const QStringList g = j.grade(j.c.RDprint1, 1);
        EXPECT_EQ(linhasOcupadas(g, 15, 24), k.fatias + 1) << k.tamanho << ": slices and the temperature line";
        EXPECT_EQ(g[14 + k.fatias].mid(5, 14), "Temp.: 0 GRAUS") << k.tamanho;
    }
}

TEST(ImprimeCertificadoSanitarioVostri, SplitEditsOperatorTextsAndDiversos)
{
    JanelaMedia j(1);
    // With this box ticked the edits replace the values from the rows, even when an edit is blank.
    j.c.CheckBox2.Checked = true;
    j.c.edtMarca.Text = "MARCA SPLIT";
    j.c.edit_remetente.Text = "  ";
    j.c.edit_consignatario.Text = "CONSIG EDIT";
    // With both flags set, DIVERSOS takes the place of consignee and destination, and wins over
    // the "CONSIG EDIT" typed above.
    j.c.Diversos = true;
    j.c.DiversosVerificado = true;
    j.c.AdrockDateTimeEdit3.Time = 0;
    j.c.edVias.setValue(0);
    ImprimeCertificadoSanitarioVostri(j.variavel);
    const QStringList g = j.grade(j.c.RDprint1, 1);
    EXPECT_TRUE(g[26].mid(60).trimmed().isEmpty()) << "an empty split sender prints nothing";
    EXPECT_EQ(g[27].mid(27, 11), "MARCA SPLIT");
    EXPECT_EQ(g[27].mid(89, 9), "DIVERSOS ");
    EXPECT_EQ(g[29].mid(89, 9), "DIVERSOS ");
    // The check stops at column 80 because "L-55" still prints at column 90 of this line.
    EXPECT_TRUE(g[30].mid(0, 80).trimmed().isEmpty()) << "seal time 0 prints nothing";
    EXPECT_TRUE(g[32].trimmed().isEmpty()) << "copies 0 print nothing";

    // Without the box being ticked here, the same blank edit is ignored and the sender from the
    // rows prints.
    JanelaMedia k(1);
    k.c.edit_remetente.Text = "  ";
    ImprimeCertificadoSanitarioVostri(k.variavel);
    EXPECT_EQ(k.grade(k.c.RDprint1, 1)[26].mid(89, 20), "1234 - FRIGORIFICO X");
}

TEST(ImprimeCertificadoSanitarioVostriPara, AtMostThreeSlicesThenDegreesAndTemperature)
{
    // 253 just reaches a third slice, with one character; 400 would need a fourth, and its last 22
    // characters are dropped. Both therefore give the same line positions.
    for (int tamanho : {253, 400}) {
        JanelaMedia j(1);
        j.c.Memo1.setText(letras(tamanho));
        j.c.edGrau1.Text = "-12";
        ImprimeCertificadoSanitarioVostriPara(j.variavel);
        PaginaEsperada p(50, 136);
        item(p, 15, 1, 4, 66, 85, 108, 10);
        p.em(16, 4, QString(73, '*'));
        const QString t = letras(tamanho);
        p.em(17, 4, t.mid(0, 126)).em(18, 4, t.mid(126, 126)).em(19, 4, t.mid(252, 126));
        p.em(20, 4, "-12 GRAUS").em(21, 4, "Temp.: -12 GRAUS");
        p.em(30, 23, "1001 a 1002").em(30, 53, "0").em(30, 66, "      1.250,500").em(30, 85, "     10,00")
            .em(32, 88, "1234 - FRIGORIFICO X").em(33, 88, "CLIENTE A").em(34, 36, "EST 9")
            .em(34, 88, "1234 - FRIGORIFICO X").em(35, 50, "ABC1234").em(35, 88, "CIDADE A - SP")
            .em(36, 35, "14:30:00").em(36, 88, "L-55").em(40, 75, "20").em(40, 98, "Fevereiro").em(40, 125, "2026");
        comparaPaginas(j.c.RDprint2, {p});
    }
}

TEST(ImprimeGuiaTransitoVostri, ElevenItemsAndAMemoOfTwoLinesAfterTheExtension)
{
    JanelaMedia j(0);
    QList<Linha> linhas = linhasMedias(11);
    // The first row's text continues the memo's last line instead of opening a third: "LINHA "
    // becomes "LINHA DOIS", without the outer blanks.
    linhas[0]["OBSERVACAO_CERTIFICADO"] = " DOIS ";
    j.linhas(linhas);
    j.c.Memo1.setText("LINHA UM\r\nLINHA ");
    ImprimeGuiaTransitoVostri(j.variavel);

    PaginaEsperada p1(50, 136), p2(50, 136);
    for (int i = 1; i <= 10; ++i)
        item(p1, 14 + i, i, 6, 70, 90, 110, 9);
    // Ten items of 1250.5 and 10; the eleventh makes up the totals of page 2.
    blocoGuiaVostri(p1, "     12.505,000", "   100,00");
    item(p2, 15, 11, 6, 70, 90, 110, 9);
    p2.em(16, 6, QString(74, '*')).em(17, 6, "OBS:").em(17, 12, " " + JustificaLinha("LINHA UM", 72))
        .em(18, 12, " " + JustificaLinha("LINHA DOIS", 72));
    blocoGuiaVostri(p2, "      1.250,500", "    10,00");
    comparaPaginas(j.c.RDprint2, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    EXPECT_EQ(j.c.Memo1.Text(), "LINHA UM\r\nLINHA ") << "the memo gets its text back";
}

// The full page leaves no room for the filler, and page 2 starts directly with the observation.
TEST(ImprimeGuiaTransitoVostri, ExactlyTenItemsWithMemoLinesPutOBSAtLineFifteen)
{
    JanelaMedia j(10);
    j.c.Memo1.setText("NOTA");
    ImprimeGuiaTransitoVostri(j.variavel);
    ASSERT_EQ(j.c.RDprint2.pages().size(), 2u);
    const QStringList g = j.grade(j.c.RDprint2, 2);
    EXPECT_EQ(g[14].mid(5, 4), "OBS:");
    EXPECT_EQ(g[14].mid(11, 5), " NOTA");
}

TEST(ImprimeGuiaTransitoPravune, BillingDateCutMemoLinesAndThePlantMark)
{
    JanelaMedia j(1, "TextoMarcaPlanta=PRAVUNE - S.I.F.: 77\n");
    // Memo lines hold 72 characters, so the last 8 of these 80 must not appear.
    j.c.Memo1.setText(QString(80, 'L'));
    j.c.CheckBox2.Checked = true;
    j.c.edtRemetente.Text = "REM SPLIT";
    ImprimeGuiaTransitoPravune(j.variavel);
    ASSERT_EQ(j.db.steps.size(), 1);
    EXPECT_EQ(j.db.steps[0].sql.first(), "SELECT Tarok_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento ");

    PaginaEsperada p(50, 136);
    item(p, 14, 1, 6, 70, 90, 110, 9);
    p.em(15, 6, QString(74, '*')).em(16, 6, "OBS:").em(16, 12, " " + QString(72, 'L'));
    p.em(24, 25, "1001 a 1002").em(24, 52, "0").em(24, 70, "      1.250,500").em(24, 90, "    10,00")
        .em(24, 110, "Temp.: 0 GRAUS").em(27, 31, "ORIGEM DO NORTE ALTO ").em(27, 90, "REM SPLIT")
        .em(28, 25, "PRAVUNE - S.I.F.: 77").em(28, 90, "CLIENTE A").em(29, 35, "EST 9").em(29, 90, "FRIG EMB")
        .em(30, 50, "ABC1234").em(30, 90, "CIDADE A - SP").em(31, 39, "14:30:00").em(31, 90, "L-55 / S.I.F 1234")
        .em(32, 80, "3").em(35, 33, "                   ORIGEM - MT").em(35, 88, "20").em(35, 99, "Fevereiro")
        .em(35, 126, "26");
    comparaPaginas(j.c.RDprint2, {p});

    // No row from the billing-date query: today.
    JanelaMedia k(1);
    // The billing date of the first window gave day 20, so a 07 proves the fallback was taken.
    k.db.faturamento.clear();
    ImprimeGuiaTransitoPravune(k.variavel);
    EXPECT_EQ(k.grade(k.c.RDprint2, 1)[34].mid(87, 2), "07");
}

TEST(ImprimeGuiaTransitoVostriPara, ABreakInsideTheMemoLinesMovesInvoicesAndSeries)
{
    JanelaMedia j(12);
    QStringList linhas;
    for (int i = 1; i <= 3; ++i)
        linhas << QString("MEMO %1").arg(i);
    j.c.Memo1.setText("  " + linhas.join("\r\n") + "  ");
    ImprimeGuiaTransitoVostriPara(j.variavel);
    ASSERT_EQ(j.c.RDprint2.pages().size(), 2u);
    const QStringList p1 = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(p1[26].mid(3, 74), QString(74, '*'));
    EXPECT_EQ(p1[27].mid(3, 4), "OBS:");
    EXPECT_EQ(p1[27].mid(9, 73), " " + JustificaLinha("  MEMO 1", 72)) << "the memo prints as typed";
    // This break prints invoices and series at columns 27 and 50, the closing block at 23 and 53.
    EXPECT_EQ(p1[29].mid(26, 11), "1001 a 1002") << "break inside the memo lines";
    EXPECT_EQ(p1[29].mid(49, 1), "0");
    const QStringList p2 = j.grade(j.c.RDprint2, 2);
    EXPECT_EQ(p2[14].mid(3, 4), "OBS:");
    EXPECT_EQ(p2[14].mid(9, 73), " " + JustificaLinha("MEMO 2", 72));
    EXPECT_EQ(p2[29].mid(22, 11), "1001 a 1002") << "the closing block";
    EXPECT_EQ(p2[29].mid(52, 1), "0");
    // Unlike the Vostri guide, this layout leaves the memo trimmed: the outer blanks printed on
    // page 1 are gone afterwards.
    EXPECT_EQ(j.c.Memo1.Text(), linhas.join("\r\n"));
    for (const auto& call : j.c.RDprint2.calls())
        if (call.kind == tarok::dotmatrix::ReportCall::Kind::Text && call.text.startsWith("OBS:"))
            EXPECT_EQ(call.fontSet, 16);
}

TEST(ImprimeCertificadoSanitarioVostri, AnEmptyReportsLongObservationPutsTheMarkOnLineZeroWhichIsRefused)
{
    JanelaMedia j(0);
    j.linhas({});
    j.c.Memo1.setText(letras(126 * 11));
    ImprimeCertificadoSanitarioVostri(j.variavel);
    ASSERT_EQ(j.c.RDprint1.pages().size(), 2u);
    EXPECT_EQ(j.erros, QStringList("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 0, Coluna 124"));
    const QStringList p2 = j.grade(j.c.RDprint1, 2);
    EXPECT_EQ(p2[14].mid(5, 126), letras(126 * 11).mid(1260, 126));
    EXPECT_EQ(p2[15].mid(5, 14), "Temp.: 0 GRAUS");
}
