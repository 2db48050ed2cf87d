// The Orminta certificate and guide (production and validity lines, footer on lines 38 to
// 51) and the Welnor-Trebonia guide (memo lines in the body, footer on lines 24 to 36).
#include "frame/DateTime.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "tests/printing/compact/RodapeAninhadoFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// Twenty-nine characters long, so a second line of 150 columns is this text followed by 121
// asterisks.
const QString Producao = "FAB 01/03/2026 VAL 01/06/2026";
const QString Estrelas150(150, '*');

// Expected log of one item line. The quantity is right-aligned in `largura` columns: a width of 12
// puts seven blanks before "10,00" and a width of 9 puts four. That width is all that separates
// the certificate's item from the guide's.
void itemOrminta(LogEsperado& e, int linha, int n, int largura)
{
    e.em(linha, 7, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')))
        .em(linha, 93, "      1.250,500")
        .em(linha, 113, QString(largura - 5, ' ') + "10,00")
        .em(linha, 130, "CX");
}

// Texts accepted at exactly this line and column of one page, in call order. Refused calls are
// left out, so an empty list means that nothing was printed there, and a one-element list also
// rules out a second print on the same spot.
QStringList textosEm(const tarok::dotmatrix::TRDprint& r, int linha, int coluna, int pagina = 1)
{
    QStringList out;
    for (const auto& c : r.calls())
        if (c.kind == tarok::dotmatrix::ReportCall::Kind::Text && c.accepted && c.page == pagina && c.line == linha
            && c.column == coluna)
            out << c.text;
    return out;
}

} // namespace

// Eleven two-line items to a page; the guide marks the line after the body.
TEST(LayoutsOrminta, ItemsWithTheirSecondLineElevenToAPage)
{
    const struct {
        const char* caso;
        void (*imprime)(VariavelContexto);
        int larguraQuantidade;
        int linhaContinua;
    } casos[] = {
        {"certificate", ImprimeCertificadoSanitarioOrminta, 12, 36},
        {"guide", ImprimeGuiaTransitoOrminta, 9, 37},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        JanelaAninhada j(12, Producao, 156);
        k.imprime(j.variavel);
        LogEsperado e;
        const QString segunda = Producao + QString(150 - Producao.size(), '*');
        for (int i = 0; i < 11; ++i) {
            itemOrminta(e, 15 + 2 * i, i + 1, k.larguraQuantidade);
            e.em(16 + 2 * i, 7, segunda);
        }
        // The footer takes the page's own count, eleven here and one on the second page, not the
        // twelve of the whole report.
        rodapeOrminta(e, 11);
        e.em(k.linhaContinua, 135, "CONTINUA...");
        e.novaPagina();
        itemOrminta(e, 15, 12, k.larguraQuantidade);
        e.em(16, 7, segunda);
        for (int linha = 17; linha <= 36; ++linha)
            e.em(linha, 7, Estrelas150);
        rodapeOrminta(e, 1);
        comparaLog(j.c.RDprint1, e);
    }
}

TEST(ImprimeGuiaTransitoOrminta, NoSecondLineWhenUncheckedOrEmpty)
{
    for (const bool marcado : {false, true}) {
        JanelaAninhada j(1, marcado ? "   " : Producao, 156);
        j.c.CheckBox1.Checked = marcado;
        ImprimeGuiaTransitoOrminta(j.variavel);
        EXPECT_EQ(textosEm(j.c.RDprint1, 16, 7), QStringList(Estrelas150)) << marcado;
    }
}

// 21 one-line items and a two-line one carry the current line to 38, past the body.
TEST(ImprimeCertificadoSanitarioOrminta, PastTheBodyTheNextItemAndTheObservationBreakBeforeTheFooter)
{
    for (const bool comObservacao : {false, true}) {
        SCOPED_TRACE(comObservacao ? "observation" : "item");
        JanelaAninhada j(0, {}, 156);
        QList<Linha> linhas = linhasAninhadas(comObservacao ? 22 : 23);
        linhas[21]["producao_validade_produto"] = Producao;
        carrega(j.c.Q_RelatorioFrig, linhas);
        if (comObservacao)
            j.c.Memo1.setText("MANTER RESFRIADO");
        ImprimeCertificadoSanitarioOrminta(j.variavel);

        LogEsperado e;
        for (int i = 0; i < 22; ++i)
            itemOrminta(e, 15 + i, i + 1, 12);
        // An item that starts on the last body line keeps its second line on the same page instead
        // of being split.
        e.em(37, 7, Producao + QString(150 - Producao.size(), '*'));
        rodapeOrminta(e, 22);
        // The mark stays on the last body line used, clear of the footer's first line.
        e.em(37, 135, "CONTINUA...");
        e.novaPagina();
        int linha = 15;
        // Label and text make 21 characters, so 129 asterisks complete the 150 columns.
        if (comObservacao)
            e.em(linha++, 7, "OBS: MANTER RESFRIADO" + QString(150 - 21, '*'));
        else
            itemOrminta(e, linha++, 23, 12);
        for (; linha <= 36; ++linha)
            e.em(linha, 7, Estrelas150);
        // Totals restart with the page: with the observation alone on it the footer counts zero
        // items.
        rodapeOrminta(e, comObservacao ? 0 : 1);
        comparaLog(j.c.RDprint1, e);
    }
}

TEST(ImprimeGuiaTransitoOrminta, ObservationSlicesOfMemoOnly)
{
    const QString x145(145, 'X');
    // The label "OBS: " takes five of the first slice's 150 columns and leaves 145 for text; later
    // slices have no label and use all 150. So 145 characters fit in one slice without asterisks,
    // and a 146th opens a second one. A blank memo gives no slice, blanks at the ends are dropped,
    // and a line break becomes a single blank.
    const struct {
        const char* caso;
        QString memo;
        QStringList fatias;
    } casos[] = {
        {"empty", "  ", {}},
        {"one line", "  NOTA  ", {"OBS: NOTA" + QString(141, '*')}},
        {"lines joined", "uma\r\nduas", {"OBS: uma duas" + QString(137, '*')}},
        {"exactly the width", x145, {"OBS: " + x145}},
        {"one past", x145 + "Y", {"OBS: " + x145, "Y" + QString(149, '*')}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        JanelaAninhada j(1, {}, 156);
        j.c.Memo1.setText(k.memo);
        j.c.edObsGeral.Text = "GERAL"; // not a source of these layouts
        j.c.DBMemo1.setText("DB");
        ImprimeGuiaTransitoOrminta(j.variavel);
        LogEsperado e;
        itemOrminta(e, 15, 1, 9);
        // The slices follow the only item directly, and asterisks take the lines they leave free
        // down to 36.
        int linha = 16;
        for (const QString& f : k.fatias)
            e.em(linha++, 7, f);
        for (; linha <= 36; ++linha)
            e.em(linha, 7, Estrelas150);
        rodapeOrminta(e, 1);
        comparaLog(j.c.RDprint1, e);
    }
}

TEST(ImprimeGuiaTransitoOrminta, ObservationLongerThanTheBody)
{
    JanelaAninhada j(1, {}, 156);
    // With the label this makes 3,300 characters, which is 22 slices. The item leaves 21 body
    // lines, 16 to 36, so exactly one slice passes to the second page.
    j.c.Memo1.setText(QString(145 + 21 * 150, 'M'));
    ImprimeGuiaTransitoOrminta(j.variavel);
    LogEsperado e;
    itemOrminta(e, 15, 1, 9);
    e.em(16, 7, "OBS: " + QString(145, 'M'));
    for (int linha = 17; linha <= 36; ++linha)
        e.em(linha, 7, QString(150, 'M'));
    rodapeOrminta(e, 1);
    // No item is left at this point; remaining observation text is enough to get the page marked
    // as continued.
    e.em(37, 135, "CONTINUA...");
    e.novaPagina();
    // The continuation has no label, so the slice is 150 characters of text.
    e.em(15, 7, QString(150, 'M'));
    for (int linha = 16; linha <= 36; ++linha)
        e.em(linha, 7, Estrelas150);
    rodapeOrminta(e, 0);
    comparaLog(j.c.RDprint1, e);
}

TEST(ImprimeCertificadoSanitarioOrminta, OriginEstablishmentByTransferSplitAndConfiguration)
{
    // The row's establishment is printed as it stands, and an empty one is replaced by the mark
    // and the plant number. METODO_C prints nothing there, unless the transfer split is checked,
    // in which case the typed text is used.
    const struct {
        bool split;
        const char* configuracao;
        QString estabelecimento;
        QStringList esperado;
    } casos[] = {
        {false, "METODO_A", "EST 9", {"EST 9"}},
        {false, "METODO_A", "", {"MARCA1 - S.I.F 1234"}},
        {false, "METODO_C", "EST 9", {}},
        {true, "METODO_C", "EST 9", {"EST SPLIT"}},
    };
    for (const auto& k : casos) {
        JanelaAninhada j(0, {}, 156);
        QList<Linha> linhas = linhasAninhadas(1);
        linhas[0]["ESTABELECIMENTO_ORIGEM"] = k.estabelecimento;
        carrega(j.c.Q_RelatorioFrig, linhas);
        j.amb.db.calculoFaturamento = k.configuracao;
        j.c.CheckBox2.Checked = k.split;
        // Filled in for every case, so the unchecked ones also show that the typed text is
        // ignored.
        j.c.edtEstabelecimentoOrigem.Text = "EST SPLIT";
        ImprimeCertificadoSanitarioOrminta(j.variavel);
        EXPECT_EQ(textosEm(j.c.RDprint1, 43, 35), k.esperado) << k.configuracao << k.split;
    }
}

TEST(ImprimeGuiaTransitoOrminta, OnlyTheGuideReopensThePlantQuery)
{
    for (const bool guia : {false, true}) {
        JanelaAninhada j(1, {}, 156);
        int aberturas = 0;
        // The callback runs at each opening of the query, which lets the test count openings
        // instead of looking at printed text.
        j.c.Q_SIF.source = [&](HostQuery& q) {
            ++aberturas;
            q.setRows({"SIF"}, {{QVariant(1234.0)}});
        };
        (guia ? ImprimeGuiaTransitoOrminta : ImprimeCertificadoSanitarioOrminta)(j.variavel);
        EXPECT_EQ(aberturas, guia ? 1 : 0);
    }
}

TEST(ImprimeCertificadoSanitarioOrminta, YearRefusedOnTheDesignPage)
{
    // The year goes to column 152, beyond the 136 given here; the tests that compare the whole log
    // pass 156.
    JanelaAninhada j(1, {}, 136);
    ImprimeCertificadoSanitarioOrminta(j.variavel);
    EXPECT_TRUE(j.erros.contains(QString("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 51, Coluna 152"))) << j.erros.join("\n").toStdString();
    // The refusal costs the year alone: the month, at column 124 of the same line, is still
    // accepted.
    EXPECT_EQ(textosEm(j.c.RDprint1, 51, 124), QStringList("Março"));
}

namespace {

void itemWelnorTrebonia(LogEsperado& e, int linha, int n)
{
    e.em(linha, 2, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')))
        .em(linha, 68, "      1.250,500")
        .em(linha, 92, "    10,00")
        .em(linha, 108, "CX");
}

} // namespace

TEST(ImprimeGuiaTransitoWelnorTrebonia, MetodoCMovesTheBlockAndTakesTheWrittenTotals)
{
    JanelaAninhada j(0);
    // The footer has two lines of 82 characters for this text. CR and LF each become a blank, so
    // the first line is 40 A, two blanks and 40 A, and the second is the last A and 81 B. The
    // remaining 19 B and the 20 Z are dropped.
    const QString observacao = QString(40, 'A') + "\r\n" + QString(41, 'A') + QString(100, 'B') + QString(20, 'Z');
    carrega(j.c.Q_RelatorioFrig, linhasAninhadas(2, {}, observacao));
    j.amb.db.calculoFaturamento = "METODO_C";
    j.sifs({1234, 77, 4321});
    // A one-digit day, to show the padding to "01"; the year is printed with its last two digits.
    j.c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
    ImprimeGuiaTransitoWelnorTrebonia(j.variavel);

    LogEsperado e;
    itemWelnorTrebonia(e, 11, 1);
    itemWelnorTrebonia(e, 12, 2);
    e.em(13, 2, QString(76, '*'), 16);
    // In this arrangement the plant numbers follow the "S.I.F." label from column 33, five columns
    // apart, each with a blank before it.
    e.em(24, 20, "1001 a 1002").em(24, 50, "0").em(24, 68, pesoTotal(2)).em(24, 91, quantidadeTotal(2, 2))
        .em(24, 107, "0 GRAUS").em(26, 21, "ORIGEM - MT").em(26, 84, "FRIGORIFICO X").em(27, 20, "MARCA1")
        .em(27, 85, "CLIENTE A").em(28, 28, "S.I.F.").em(28, 33, " 1234").em(28, 38, " 77").em(28, 43, " 4321")
        .em(28, 84, "FRIG EMB").em(29, 20, "CAMINHAO PLACA: ABC1234").em(29, 79, "CIDADE A - SP").em(30, 83, "L-55")
        .em(30, 31, "14:30:00").em(31, 55, "03")
        .em(32, 10, QString(40, 'A') + "  " + QString(40, 'A')).em(33, 10, "A" + QString(81, 'B'))
        .em(34, 20, QString(18, ' ') + "ORIGEM", 16).em(34, 70, "01", 16).em(34, 90, "Dezembro", 16)
        .em(34, 115, "25", 16);
    comparaLog(j.c.RDprint1, e);
}

TEST(ImprimeGuiaTransitoWelnorTrebonia, MetodoCTotalsAreTheLastWrittenOnes)
{
    // With METODO_C the footer prints the totals written after the last item, not the page's
    // running ones: a page that only holds memo lines repeats the previous page's.
    JanelaAninhada j(12);
    j.amb.db.calculoFaturamento = "METODO_C";
    j.c.Memo1.setText("NOTA");
    ImprimeGuiaTransitoWelnorTrebonia(j.variavel);
    EXPECT_EQ(textosEm(j.c.RDprint1, 24, 68, 1), QStringList(pesoTotal(12)));
    EXPECT_EQ(textosEm(j.c.RDprint1, 24, 68, 2), QStringList(pesoTotal(12)));
    // Without it the page's own, zero on a page without items.
    JanelaAninhada k(12);
    k.c.Memo1.setText("NOTA");
    ImprimeGuiaTransitoWelnorTrebonia(k.variavel);
    EXPECT_EQ(textosEm(k.c.RDprint1, 24, 68, 2), QStringList(pesoTotal(0)));
}

TEST(ImprimeGuiaTransitoWelnorTrebonia, PlantListWithoutMetodoC)
{
    JanelaAninhada j(1);
    j.sifs({1234, 77, 4321});
    ImprimeGuiaTransitoWelnorTrebonia(j.variavel);
    // Without METODO_C the list starts at column 47, and each number, even the first, has a comma
    // before it.
    EXPECT_EQ(textosEm(j.c.RDprint1, 28, 47), QStringList(",1234"));
    EXPECT_EQ(textosEm(j.c.RDprint1, 28, 52), QStringList(",77"));
    EXPECT_EQ(textosEm(j.c.RDprint1, 28, 57), QStringList(",4321"));
    EXPECT_TRUE(textosEm(j.c.RDprint1, 32, 10).isEmpty()); // no row observation without METODO_C

    JanelaAninhada k(1);
    k.sifs({});
    k.amb.db.calculoFaturamento = "METODO_C";
    ImprimeGuiaTransitoWelnorTrebonia(k.variavel);
    EXPECT_TRUE(textosEm(k.c.RDprint1, 28, 28).isEmpty()); // no label without plants
}

TEST(ImprimeGuiaTransitoWelnorTrebonia, MemoLinesInTheBody)
{
    // A width of 20 breaks the third memo before VEICULO, as "TRANSPORTAR EM " has 15 characters
    // and the next word would make 22. It breaks again before FRIGORIFICADO, since 8 plus 13 is
    // 21. A width of 0 leaves the line whole.
    const struct {
        const char* caso;
        int itens;
        QString memo;
        int largura;
    } casos[] = {
        {"empty, page not full", 2, "", 0},
        {"one line", 2, "MANTER RESFRIADO", 0},
        {"wrapping", 2, "TRANSPORTAR EM VEICULO FRIGORIFICADO", 20},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        JanelaAninhada j(k.itens);
        j.c.Memo1.setText(k.memo);
        j.c.Memo1.WrapWidth = k.largura;
        ImprimeGuiaTransitoWelnorTrebonia(j.variavel);
        LogEsperado e;
        itemWelnorTrebonia(e, 11, 1);
        itemWelnorTrebonia(e, 12, 2);
        e.em(13, 2, QString(76, '*'), 16);
        // Label and text are two prints at the same column. The text begins with six blanks, the
        // length of "OBS : ", so it lands just after the label.
        if (QString(k.caso) == "one line")
            e.em(14, 6, "OBS : ", 16).em(14, 6, "      MANTER RESFRIADO", 16);
        if (QString(k.caso) == "wrapping")
            e.em(14, 6, "OBS : ", 16).em(14, 6, "      TRANSPORTAR EM ", 16).em(15, 6, "      VEICULO ", 16)
                .em(16, 6, "      FRIGORIFICADO", 16);
        rodapeWelnorTrebonia(e, 2);
        comparaLog(j.c.RDprint1, e);
    }
}

TEST(ImprimeGuiaTransitoWelnorTrebonia, MemoLongerThanTheBodyRepeatsTheLabelOnTheNewPage)
{
    JanelaAninhada j(10);
    j.c.Memo1.setText("um\r\ndois\r\ntres");
    ImprimeGuiaTransitoWelnorTrebonia(j.variavel);
    LogEsperado e;
    for (int i = 1; i <= 10; ++i)
        itemWelnorTrebonia(e, 10 + i, i);
    e.em(21, 2, QString(76, '*'), 16);
    e.em(22, 6, "OBS : ", 16).em(22, 6, "      um", 16);
    rodapeWelnorTrebonia(e, 10);
    e.novaPagina();
    // The label comes with the first memo line of each page, here "dois", and not with the ones
    // below it.
    e.em(11, 6, "OBS : ", 16).em(11, 6, "      dois", 16).em(12, 6, "      tres", 16);
    rodapeWelnorTrebonia(e, 0);
    comparaLog(j.c.RDprint1, e);
}
