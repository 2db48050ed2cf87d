/*
 * Covers four layouts: the Pemrin certificate, the Pemrin Norte guide and the Lendrio guide print
 * on RDprint2, the Harnup certificate on RDprint1. A test builds a window, changes rows, edits or
 * client texts, runs the layout and then reads pages, print calls, SQL steps or the memo. Lendrio
 * and Harnup take their date from the scripted billing query unless a date was typed. Those two
 * therefore show 25 February by default, while the Pemrin certificate shows the fixture's today, 7
 * March.
 */
#include "frame/DateTime.h"
#include "frame/Rotinas.h"
#include "platform/db/StatementTrace.h"
#include "printing/midsize/LayoutsMedios.h"
#include "tests/printing/midsize/MidsizeFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The Pemrin certificate's data block for the rows of linhasMedias, today 7 March 2026.
void blocoPemrin(PaginaEsperada& p, const QString& peso, const QString& quantidade)
{
    // Weight and quantity are the page's own sums. The year has two digits here, and the date line
    // is the one set in the small font.
    p.em(24, 22, "1001 a 1002").em(24, 52, "0").em(24, 76, peso).em(24, 97, quantidade).em(24, 116, "0 GRAUS")
        .em(26, 86, "FRIGORIFICO X").em(27, 86, "CLIENTE A").em(28, 86, "FRIG EMB")
        .em(29, 29, "CAMINHAO PLACA: ABC1234").em(29, 86, "CIDADE A - SP").em(30, 30, "14:30:00").em(30, 86, "L-55")
        .em(31, 61, "03").em(34, 76, "07").em(34, 86, "Março").em(34, 126, "26");
}

} // namespace

TEST(ImprimeCertificadoSanitarioPemrin, ThirteenItemsAndTwoHundredCharactersOfObservation)
{
    JanelaMedia j(13);
    // One full slice of 126 and a rest of 74, with a different letter each so that the cut is
    // visible.
    const QString observacao = QString(126, 'A') + QString(74, 'B');
    j.c.Memo1.setText(observacao);
    ImprimeCertificadoSanitarioPemrin(j.variavel);

    PaginaEsperada p1(50, 136), p2(50, 136);
    for (int i = 1; i <= 12; ++i)
        item(p1, 10 + i, i, 9, 76, 97, 110, 10);
    blocoPemrin(p1, "     15.006,000", "    120,00");
    p1.em(22, 124, "CONTINUA...");
    item(p2, 11, 13, 9, 76, 97, 110, 10);
    p2.em(12, 9, QString(73, '*')).em(13, 9, QString(126, 'A')).em(14, 9, QString(74, 'B'));
    blocoPemrin(p2, "      1.250,500", "     10,00");
    comparaPaginas(j.c.RDprint2, {p1, p2});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    EXPECT_TRUE(j.db.steps.isEmpty()) << "no plant word: no query, no probe, no lot update";
    // The page opened by the fixture is there but has no text: this layout leaves RDprint1 alone.
    EXPECT_TRUE(j.c.RDprint1.pages().front().texts.empty());

    // Fonts: items and data block 64, filler and date line 16.
    for (const auto& call : j.c.RDprint2.calls()) {
        // Property and page calls carry no font to check.
        if (call.kind != tarok::dotmatrix::ReportCall::Kind::Text)
            continue;
        const bool pequena = call.line == 34 || call.text.startsWith("****");
        EXPECT_EQ(call.fontSet, pequena ? 16 : 64) << call.line << "/" << call.column;
        EXPECT_FALSE(call.defaultFont);
    }
}

TEST(ImprimeCertificadoSanitarioPemrin, SlicesFollowTheTrimmedLength)
{
    // Length after trimming, then the number of printed lines expected. One character prints
    // nothing, 127 needs a second slice, and 400 fills all three lines counted below.
    const struct { int tamanho; int fatias; } casos[] = {{1, 0}, {2, 1}, {126, 1}, {127, 2}, {253, 3}, {400, 3}};
    for (const auto& k : casos) {
        JanelaMedia j(1);
        QString texto;
        // Cycling letters let a wrong cut position show up as a wrong letter.
        for (int i = 0; i < k.tamanho; ++i)
            texto += QChar('a' + i % 26);
        j.c.Memo1.setText("  " + texto + "  ");
        ImprimeCertificadoSanitarioPemrin(j.variavel);
        const QStringList g = j.grade(j.c.RDprint2, 1);
        int impressas = 0;
        for (int linha = 13; linha <= 15; ++linha)
            impressas += g[linha - 1].trimmed().isEmpty() ? 0 : 1;
        EXPECT_EQ(impressas, k.fatias) << k.tamanho;
        // The trimmed length 253 gives three slices, but they are cut with the two leading blanks
        // still in place. The third starts at position 252 of the memo, which is texto[250], so it
        // shows three letters and not one.
        if (k.tamanho == 253)
            EXPECT_EQ(g[14].trimmed(), QString(texto.at(250)) + texto.at(251) + texto.at(252))
                << "slices are cut from the untrimmed text";
    }
}

TEST(ImprimeCertificadoSanitarioPemrin, PlantWordGivesTheCompanysLegalNameAndTheFirm)
{
    JanelaMedia j(1, "PalavraPlanta=PEMRIN\nTextoFirma=PEMRIN FIRMA\n");
    QList<Linha> linhas = linhasMedias(1);
    linhas[0]["REMETENTE"] = "PEMRIN";
    j.linhas(linhas);
    ImprimeCertificadoSanitarioPemrin(j.variavel);
    ASSERT_EQ(j.db.steps.size(), 1);
    EXPECT_EQ(j.db.steps[0].sql, QStringList({"SELECT RAZAO_SOCIAL", "  FROM TAROK_FIS.EMPRESA",
                                              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}));
    // The code bound is 3 although the row's CODIGO_EMPRESA is 1, so it does not come from the
    // row.
    EXPECT_EQ(j.db.steps[0].binds[0].second, QVariant(qint64(3)));
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[25].mid(85, 21), "PEMRIN ALIMENTOS S.A.");
    EXPECT_EQ(g[27].mid(85, 12), "PEMRIN FIRMA");

    // A checked transfer split prints its edits instead, also when they are empty.
    JanelaMedia k(1, "PalavraPlanta=PEMRIN\n");
    k.linhas(linhas);
    // The split wins over the plant word: the sender edit is printed, and the empty shipper edit
    // leaves its place blank.
    k.c.CheckBox2.Checked = true;
    k.c.edtRemetente.Text = "REM SPLIT";
    ImprimeCertificadoSanitarioPemrin(k.variavel);
    const QStringList h = k.grade(k.c.RDprint2, 1);
    EXPECT_EQ(h[25].mid(85, 9), "REM SPLIT");
    EXPECT_TRUE(h[27].mid(85).trimmed().isEmpty());
}

// The layout trims the memo, extends it with X until it wraps to eight lines, and leaves it
// changed in the form. The expected lines are therefore read back from Memo1 after printing.
TEST(ImprimeGuiaTransitoPemrinNorte, MemoRunsOnInXToTheEighthLineAndKeepsIt)
{
    JanelaMedia j(2);
    // The wrap width decides how the text breaks into lines, so it is set before the text.
    j.c.Memo1.WrapWidth = 60;
    j.c.Memo1.setText("  CARGA RESFRIADA  ");
    ImprimeGuiaTransitoPemrinNorte(j.variavel);
    const QStringList linhas = j.c.Memo1.Lines();
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_TRUE(j.c.Memo1.Text().startsWith("CARGA RESFRIADA X X"));
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[12].mid(8, 74), QString(74, '*'));
    // "OBS:" and the first line share column 9; the justified line's blank leaves the label's ink.
    EXPECT_EQ(g[13].mid(8, 5), "OCARG");
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(g[13 + i].mid(8, 75), " " + tarok::frame::JustificaLinha(linhas[i], 74)) << i;
    EXPECT_TRUE(g[21].trimmed().isEmpty());
}

// Thirteen items force one break. The page closed inside the item loop has the origin at column
// 24, the last page at column 30, so the two blocks cannot share one expectation.
TEST(ImprimeGuiaTransitoPemrinNorte, OriginMovesToColumn24OnlyInTheItemLoopsBreaks)
{
    JanelaMedia j(13);
    ImprimeGuiaTransitoPemrinNorte(j.variavel);
    ASSERT_EQ(j.c.RDprint2.pages().size(), 2u);
    EXPECT_EQ(j.grade(j.c.RDprint2, 1)[27].mid(23, 5), "EST 9");
    EXPECT_EQ(j.grade(j.c.RDprint2, 2)[27].mid(29, 5), "EST 9");
    EXPECT_EQ(j.grade(j.c.RDprint2, 2)[27].mid(23, 6).trimmed(), "");
}

// Two rows with different consignees and destinations, in a window set to two orders, print
// DIVERSOS in both places, even over the typed consignee. The item lines use NUMERO_VOLUMES and
// EMBALAGEM, so the totals are 2 x 1250.5 = 2501 and 2 x 4 = 8.
TEST(ImprimeGuiaTransitoLendrio, PageSettingsBillingDateAndTheRestoredMemo)
{
    JanelaMedia j(1, "TextoFirma=LENDRIO\nTextoRegistroPlanta=S.I.F.: 555\n");
    j.c.QuantidadePedidos = 2;
    QList<Linha> linhas = linhasMedias(2);
    linhas[0]["OBSERVACAO_CERTIFICADO"] = "DO PEDIDO";
    linhas[1]["CONSIGNATARIO"] = "CLIENTE B";
    linhas[1]["DESTINO"] = "CIDADE B - PR";
    j.linhas(linhas);
    j.c.Memo1.setText("  texto  ");
    j.c.edit_consignatario.Text = " CONSIG EDIT ";
    ImprimeGuiaTransitoLendrio(j.variavel);

    // The page settings must be the first calls recorded, ahead of the first text.
    const auto& calls = j.c.RDprint2.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "TamanhoQteLinhas");
    EXPECT_EQ(calls[0].value, 68);
    EXPECT_EQ(calls[1].text, "PrimeiraOpcaoPagina");
    EXPECT_EQ(calls[1].value, 1);
    EXPECT_EQ(calls[2].text, "SegundaOpcaoPagina");
    EXPECT_EQ(calls[2].value, 3);

    ASSERT_EQ(j.db.steps.size(), 1);
    EXPECT_EQ(j.db.steps[0].sql, QStringList({"SELECT Tarok_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento ",
                                              "  FROM dual "}));
    EXPECT_EQ(j.db.steps[0].binds[0].second, QVariant(qint64(1)));

    PaginaEsperada p(68, 136);
    for (int i = 1; i <= 2; ++i)
        p.em(18 + i, 4, QString("PRODUTO %1").arg(i, 2, 10, QChar('0'))).em(18 + i, 73, "      1.250,500")
            .em(18 + i, 95, "     4,00").em(18 + i, 115, "CAIXA");
    p.em(21, 2, QString(78, '*'));
    // The trimmed memo and the order's observation are joined by three blanks, then justified to
    // 74 characters behind one blank.
    p.em(22, 4, "OBS:").em(22, 8, " " + tarok::frame::JustificaLinha("texto   DO PEDIDO", 74));
    p.em(39, 19, "1001 a 1002").em(39, 56, "0").em(39, 73, "      2.501,000").em(39, 95, "      8,00")
        .em(42, 23, "ORIGEM DO NORTE ALTO - MT").em(42, 84, "FRIGORIFICO X").em(44, 23, "LENDRIO")
        .em(44, 88, "DIVERSOS").em(46, 33, "S.I.F.: 555").em(46, 88, "FRIG EMB")
        .em(48, 26, "CAMINHAO PLACA: ABC1234").em(48, 84, "DIVERSOS").em(50, 23, "14:30:00")
        .em(50, 84, "L-55 / S.I.F 1234").em(51, 71, "03").em(54, 66, "ORIGEM").em(54, 97, "25")
        .em(54, 107, "Fevereiro").em(54, 127, "2026");
    comparaPaginas(j.c.RDprint2, {p});
    // The order's text was added for printing only: the form gets its own memo back, trimmed.
    EXPECT_EQ(j.c.Memo1.Text(), "texto");
    // Both flags are clear after a successful run, although DIVERSOS was printed.
    EXPECT_FALSE(j.c.Diversos);
    EXPECT_FALSE(j.c.DiversosVerificado);
}

// The exception stays inside the layout: the page is printed with today's date, and the failed
// statement is found in the trace with its error text.
TEST(ImprimeGuiaTransitoLendrio, FailingBillingDateQueryPrintsTodayAndIsTraced)
{
    tarok::db::StatementTrace::setEnabled(true);
    // Clears earlier entries, so that the count of one below belongs to this run.
    tarok::db::StatementTrace::clear();
    JanelaMedia j(1);
    j.db.falhaFaturamento = [] { throw std::runtime_error("no such function"); };
    ImprimeGuiaTransitoLendrio(j.variavel);
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[53].mid(96, 2), "07");
    EXPECT_EQ(g[53].mid(106, 5), "Março");
    const auto trace = tarok::db::StatementTrace::statements();
    ASSERT_EQ(trace.size(), 1);
    EXPECT_FALSE(trace[0].ok);
    EXPECT_EQ(trace[0].error, "no such function");
    EXPECT_TRUE(trace[0].sql.startsWith("SELECT Tarok_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA)"));
    // The switch is static and outlives the test, so it is turned off again.
    tarok::db::StatementTrace::setEnabled(false);

    // No row: today as well; an emission date typed by the operator wins over both.
    JanelaMedia k(1);
    k.db.faturamento.clear();
    k.c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
    ImprimeGuiaTransitoLendrio(k.variavel);
    EXPECT_EQ(k.grade(k.c.RDprint2, 1)[53].mid(96, 2), "01");
}

// A missing column stops the layout halfway. The memo still comes back trimmed, but Diversos keeps
// its value, whereas a successful run clears it.
TEST(ImprimeGuiaTransitoLendrio, AFailureRestoresTheMemoAndKeepsTheFlags)
{
    JanelaMedia j(1);
    QList<Linha> linhas = linhasMedias(1);
    linhas[0].remove("EMBALAGEM");
    // Loaded without the standard column list, which j.linhas would pass along and so name
    // EMBALAGEM again.
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.c.Memo1.setText(" memo ");
    j.c.Diversos = true;
    EXPECT_THROW(ImprimeGuiaTransitoLendrio(j.variavel), std::logic_error);
    EXPECT_EQ(j.c.Memo1.Text(), "memo");
    EXPECT_TRUE(j.c.Diversos);
}

TEST(ImprimeCertificadoSanitarioHarnup, DefaultFontTextsOnItsOwnPageAndThreeSlices)
{
    JanelaMedia j(11, "TextoFirma=HARNUP\n");
    j.c.Memo1.setText(QString(100, 'M'));
    j.observacaoPedido(QString(72, 'P')); // composed: 100 + 1 + 72 = 173 characters
    j.c.edVias.setValue(0);
    ImprimeCertificadoSanitarioHarnup(j.variavel);

    const auto& calls = j.c.RDprint1.calls();
    EXPECT_EQ(calls[0].text, "TamanhoQteLinhas");
    EXPECT_EQ(calls[1].text, "TamanhoQteColunas");
    EXPECT_EQ(calls[1].value, 94);
    EXPECT_EQ(calls[2].text, "SegundaOpcaoPagina");
    EXPECT_EQ(calls[2].value, 1);
    for (const auto& call : calls) {
        if (call.kind != tarok::dotmatrix::ReportCall::Kind::Text)
            continue;
        // The product description and the origin on the date line are the two texts printed with
        // an explicit font set.
        const bool impF = call.text.startsWith("PRODUTO") || call.text == "ORIGEM DO NORTE ALTO ";
        EXPECT_EQ(call.defaultFont, !impF) << call.line << "/" << call.column << " " << call.text.toStdString();
    }

    ASSERT_EQ(j.c.RDprint1.pages().size(), 2u);
    const QStringList p1 = j.grade(j.c.RDprint1, 1);
    EXPECT_EQ(p1[21].mid(3, 11), "CONTINUA...");
    EXPECT_EQ(p1[26].mid(16, 15), "HARNUP - SIF 12");
    // The company name comes from Q_Empresa, not from the report row.
    EXPECT_EQ(p1[27].mid(55, 18), "FRIGORIFICO X LTDA");
    EXPECT_TRUE(p1[31].trimmed().isEmpty()) << "copies 0 print nothing";
    // The day of the scripted billing date, printed on page 1 as well.
    EXPECT_EQ(p1[33].mid(65, 2), "25");
    const QStringList p2 = j.grade(j.c.RDprint1, 2);
    EXPECT_EQ(p2[11].mid(3, 10), "PRODUTO 11");
    EXPECT_EQ(p2[12].mid(2, 90), QString(90, '*'));
    // The memo and the order's observation are joined here by a single blank.
    const QString composto = QString(100, 'M') + " " + QString(72, 'P');
    EXPECT_EQ(p2[13].mid(3, 86), composto.mid(0, 86));
    EXPECT_EQ(p2[14].mid(3, 86), composto.mid(86, 86));
    EXPECT_EQ(p2[15].mid(3, 1), "P") << "the third slice holds the 173rd character";
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
}

namespace {

// The report's calls, one text each: "prop NAME=VALUE", "new P", "P LINE/COL F<set>|Imp TEXT".
QStringList chamadas(const tarok::dotmatrix::TRDprint& r)
{
    using K = tarok::dotmatrix::ReportCall::Kind;
    // Keeps the order of the calls, so a text printed at the right place but at the wrong moment
    // still shows as a difference.
    QStringList out;
    for (const auto& c : r.calls()) {
        switch (c.kind) {
        case K::Property: out << QString("prop %1=%2").arg(c.text).arg(c.value); break;
        case K::NewPage: out << QString("new %1").arg(c.page); break;
        case K::Error: out << "error " + c.text; break;
        case K::Text:
            // The last two values go in with one call, so a percent sign followed by a digit in a
            // printed text is not taken for a place marker.
            out << QString("%1 %2/%3 %4 %5").arg(c.page).arg(c.line).arg(c.column)
                       .arg(c.defaultFont ? QString("Imp") : QString("F%1").arg(c.fontSet), c.text);
            break;
        }
    }
    return out;
}

} // namespace

// Pins the order, position and font of the whole run, settings included. There is no "new" entry
// because one item fits the page the fixture opened. Leading blanks belong to the text: the weight
// entry has two after Imp, one from the log format and one from the padded number.
TEST(ImprimeCertificadoSanitarioHarnup, WholeCallLogOfOneItem)
{
    JanelaMedia j(1, "TextoFirma=HARNUP\n");
    ImprimeCertificadoSanitarioHarnup(j.variavel);
    EXPECT_EQ(chamadas(j.c.RDprint1), QStringList({
        "prop TamanhoQteLinhas=44",
        "prop TamanhoQteColunas=94",
        "prop SegundaOpcaoPagina=1",
        "1 12/4 F64 PRODUTO 01",
        "1 12/55 Imp  1.250,500",
        "1 12/66 Imp   10,00",
        "1 12/78 Imp CX",
        "1 13/3 Imp " + QString(90, '*'),
        "1 24/12 Imp 1001 a 1002",
        "1 24/45 Imp 0",
        "1 24/75 Imp 0 GRAUS",
        "1 26/18 Imp FRIGORIFICO X",
        "1 26/56 Imp CLIENTE A",
        "1 27/17 Imp HARNUP - SIF 1234",
        "1 28/23 Imp HARNUP",
        "1 28/56 Imp FRIGORIFICO X LTDA",
        "1 29/18 Imp ABC1234",
        "1 29/53 Imp CIDADE A - SP",
        "1 30/24 Imp 14:30:00",
        "1 31/13 Imp L-55",
        "1 32/55 Imp 3",
        "1 34/47 F64 ORIGEM DO NORTE ALTO ",
        "1 34/66 Imp 25",
        "1 34/71 Imp Fevereiro",
        "1 34/89 Imp 26",
    }));
    ASSERT_EQ(j.db.steps.size(), 1);
    // The billing query is bound with company code 1, the value the standard row carries.
    EXPECT_EQ(j.db.steps[0].binds, (QList<QPair<QString, QVariant>>{{"CODIGO_EMPRESA", QVariant(qint64(1))}}));
}

// The billing date is the server's only when the operator typed no emission date: with one
// typed, no statement goes out at all.
TEST(DataEmissaoFaturada, TheServerIsAskedOnlyWhenNoDateIsTyped)
{
    // Where each layout prints the day of its date: the report as a pointer to member, then line
    // and column counted from 1. A further layout with a billing date needs only one more entry.
    const struct {
        const char* nome;
        void (*rotina)(VariavelContexto);
        tarok::dotmatrix::TRDprint TF_CertificadoInspecao::*relatorio;
        int linha, coluna;
    } layouts[] = {
        {"Lendrio", ImprimeGuiaTransitoLendrio, &TF_CertificadoInspecao::RDprint2, 54, 97},
        {"Harnup", ImprimeCertificadoSanitarioHarnup, &TF_CertificadoInspecao::RDprint1, 34, 66},
    };
    for (const auto& l : layouts) {
        // Names the layout in a failure message, since both run through the same checks.
        SCOPED_TRACE(l.nome);
        JanelaMedia digitada(1);
        digitada.c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
        l.rotina(digitada.variavel);
        // No recorded step means the query was skipped, not merely overruled by the typed date.
        EXPECT_TRUE(digitada.db.steps.isEmpty());
        // The dot binds tighter than the member pointer operator, so l.relatorio is read first and
        // then applied to the form.
        EXPECT_EQ(digitada.grade(digitada.c.*l.relatorio, 1)[l.linha - 1].mid(l.coluna - 1, 2), "01");

        // This window has its own database and step list, so the single step expected below comes
        // from the second run alone.
        JanelaMedia faturada(1);
        l.rotina(faturada.variavel);
        ASSERT_EQ(faturada.db.steps.size(), 1);
        EXPECT_EQ(faturada.db.steps[0].sql.value(0),
                  "SELECT Tarok_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento ");
        // Day 25 can only come from the scripted answer, as today's day in the fixture is 07.
        EXPECT_EQ(faturada.grade(faturada.c.*l.relatorio, 1)[l.linha - 1].mid(l.coluna - 1, 2), "25");
    }
}
