#include "printing/midsize/LayoutsMedios.h"
#include "tests/printing/midsize/MidsizeFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The host's query reopened with the regrouping SQL: the rows it would give.
struct Reaberturas {
    // The SQL as it stood at the latest opening, copied inside the callback.
    QStringList sql;
    int aberturas = 0;
};

// The callback keeps a reference to r, so r must live as long as the query may be opened; rows and
// columns are copied.
void regrupadas(JanelaMedia& j, Reaberturas& r, const QList<Linha>& linhas)
{
    // Given apart from the rows, so that an empty result still has its columns.
    const QStringList colunas = linhasMedias(1).first().keys();
    j.c.Q_RelatorioFrig.SQL = QStringList{"SELECT /*PRG# 247*/ ..."};
    j.c.Q_RelatorioFrig.source = [&r, linhas, colunas](HostQuery& q) {
        r.sql = q.SQL;
        ++r.aberturas;
        carrega(q, linhas, colunas);
    };
}

// Only weight and quantity differ between pages; the other values come from the fixture's rows and
// form, and the date is the fixture's today.
void blocoGuia(PaginaEsperada& p, const QString& peso, const QString& quantidade)
{
    p.em(27, 18, "1001 a 1002").em(27, 58, "0").em(27, 76, peso).em(27, 96, quantidade).em(27, 122, "0 GRAUS")
        .em(29, 28, "ORIGEM DO NORTE ALTO - MT").em(29, 84, "FRIGORIFICO X").em(31, 28, "CARIMBO OFICIAL")
        .em(31, 84, "CLIENTE A").em(32, 35, "EST 9").em(32, 86, "FRIG EMB").em(34, 33, "CAMINHAO PLACA: ABC1234")
        .em(34, 84, "CIDADE A - SP").em(35, 35, "14:30:00").em(35, 84, "L-55 / S.I.F 1234").em(37, 74, "03")
        .em(39, 72, "ORIGEM").em(39, 98, "07").em(39, 110, "Março").em(39, 128, "2026");
}

void itemGuia(PaginaEsperada& p, int linha, int n)
{
    item(p, linha, n, 5, 76, 96, 115, 9);
}

// A full memo line, from column 5 to column 130.
const QString estrelas126(126, '*');
const QString xis126(126, 'X');

} // namespace

TEST(ImprimeGuiaTransitoPemrin, ThirtyItemsWithTwoReservedLinesEveryPage)
{
    JanelaMedia j(0);
    Reaberturas r;
    regrupadas(j, r, linhasMedias(30));
    j.c.Memo1.setText("  CARGA ");
    ImprimeGuiaTransitoPemrin(j.variavel);

    // The memo is trimmed, labelled and padded with X to the line width: 9 + 117 = 126 characters.
    const QString obs = "Obs:CARGA" + QString(117, 'X');
    PaginaEsperada p1(50, 136), p2(50, 136), p3(50, 136);
    for (int i = 1; i <= 13; ++i)
        itemGuia(p1, 11 + i, i);
    p1.em(25, 5, estrelas126).em(26, 5, obs);
    blocoGuia(p1, "     16.256,500", "   130,00");
    for (int i = 14; i <= 26; ++i)
        itemGuia(p2, i - 2, i);
    p2.em(25, 5, estrelas126).em(26, 5, obs);
    blocoGuia(p2, "     16.256,500", "   130,00");
    for (int i = 27; i <= 30; ++i)
        itemGuia(p3, i - 15, i);
    p3.em(16, 5, estrelas126).em(17, 5, obs);
    for (int linha = 18; linha <= 26; ++linha)
        p3.em(linha, 5, xis126);
    blocoGuia(p3, "      5.002,000", "    40,00");
    comparaPaginas(j.c.RDprint2, {p1, p2, p3});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();

    // The host's SQL is replaced by the regrouping, as one line, and left there.
    EXPECT_EQ(r.aberturas, 1);
    EXPECT_EQ(r.sql, QStringList{SqlRelatorioPorProduto()});
    EXPECT_EQ(j.c.Q_RelatorioFrig.SQL, QStringList{SqlRelatorioPorProduto()});
    EXPECT_TRUE(j.c.Q_RelatorioFrig.Eof());
    // The regrouping goes through the form's own query, not through the print database.
    EXPECT_TRUE(j.db.steps.isEmpty());
}

// Without a memo the filler is a shorter run of 74 stars straight after the last item, and the
// lines below stay blank.
TEST(ImprimeGuiaTransitoPemrin, EmptyMemoPrintsTheStarFillerAndNoXLines)
{
    JanelaMedia j(0);
    Reaberturas r;
    regrupadas(j, r, linhasMedias(3));
    ImprimeGuiaTransitoPemrin(j.variavel);
    PaginaEsperada p(50, 136);
    for (int i = 1; i <= 3; ++i)
        itemGuia(p, 11 + i, i);
    p.em(15, 5, QString(74, '*'));
    blocoGuia(p, "      3.751,500", "    30,00");
    comparaPaginas(j.c.RDprint2, {p});
    // Index 12 holds only while no other call comes before the items.
    EXPECT_EQ(j.c.RDprint2.calls()[12].fontSet, 16); // the filler after 3 x 4 item texts
}

TEST(ImprimeGuiaTransitoPemrin, OneCharacterMemoReservesTwoLinesButPrintsNothingAfterTheItems)
{
    for (int itens : {13, 3}) {
        JanelaMedia j(0);
        Reaberturas r;
        regrupadas(j, r, linhasMedias(itens));
        j.c.Memo1.setText("Z");
        ImprimeGuiaTransitoPemrin(j.variavel);
        ASSERT_EQ(j.c.RDprint2.pages().size(), 1u) << itens;
        const QStringList g = j.grade(j.c.RDprint2, 1);
        if (itens == 13) {
            EXPECT_EQ(g[24].mid(4, 126), estrelas126);
            EXPECT_EQ(g[25].mid(4, 126), "Obs:Z" + QString(121, 'X'));
        } else {
            for (int linha = 15; linha <= 26; ++linha)
                EXPECT_TRUE(g[linha - 1].trimmed().isEmpty()) << linha;
        }
    }
}

TEST(ImprimeGuiaTransitoPemrin, EmptyRegroupedReportFillsTheBodyFromLineTwelve)
{
    JanelaMedia j(0);
    Reaberturas r;
    regrupadas(j, r, {});
    j.c.Memo1.setText("AB");
    ImprimeGuiaTransitoPemrin(j.variavel);
    ASSERT_EQ(j.c.RDprint2.pages().size(), 1u);
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[11].mid(4, 126), estrelas126);
    EXPECT_EQ(g[12].mid(4, 126), "Obs:AB" + QString(120, 'X'));
    for (int linha = 14; linha <= 26; ++linha)
        EXPECT_EQ(g[linha - 1].mid(4, 126), xis126) << linha;
    EXPECT_EQ(g[26].mid(57, 1), "0"); // the closing data block, series at 27/58
}

TEST(ImprimeGuiaTransitoPemrin, LongMemoNeverFitsABodyWithItemsAndIsCutAtLine26)
{
    JanelaMedia j(0);
    Reaberturas r;
    regrupadas(j, r, linhasMedias(2));
    j.c.Memo1.setText(QString(1635, 'm')); // 126 + 4 + 1635 characters: 15 slices
    ImprimeGuiaTransitoPemrin(j.variavel);
    ASSERT_EQ(j.c.RDprint2.pages().size(), 1u);
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[13].mid(4, 126), estrelas126);
    EXPECT_EQ(g[14].mid(4, 126), "Obs:" + QString(122, 'm'));
    EXPECT_EQ(g[25].mid(4, 126), QString(126, 'm'));
    EXPECT_TRUE(g[26].mid(0, 17).trimmed().isEmpty());
}

TEST(ImprimeGuiaTransitoPemrin, OperatorEditsAndTheTransferSplit)
{
    JanelaMedia j(0);
    Reaberturas r;
    QList<Linha> linhas = linhasMedias(1);
    // An empty origin makes the layout print the S.I.F number in its place.
    linhas[0]["ESTABELECIMENTO_ORIGEM"] = QString();
    regrupadas(j, r, linhas);
    j.c.edit_consignatario.Text = "CONSIG EDIT";
    // Blanks alone count as not typed, so the row's sender is printed.
    j.c.edit_remetente.Text = "   ";
    j.c.edit_embarcador.Text = "EMB EDIT";
    j.c.edVias.setValue(0);
    // With both flags set DIVERSOS is printed, even over the consignee typed above.
    j.c.Diversos = true;
    j.c.DiversosVerificado = true;
    j.c.edit_data_emissao.Date = 46000; // 9 December 2025
    ImprimeGuiaTransitoPemrin(j.variavel);
    const QStringList g = j.grade(j.c.RDprint2, 1);
    EXPECT_EQ(g[28].mid(83, 13), "FRIGORIFICO X");
    EXPECT_EQ(g[30].mid(83, 9), "DIVERSOS ");
    EXPECT_EQ(g[31].mid(34, 10), "S.I.F 1234");
    EXPECT_EQ(g[31].mid(85, 8), "EMB EDIT");
    EXPECT_EQ(g[33].mid(83, 11), "  DIVERSOS ");
    EXPECT_TRUE(g[36].trimmed().isEmpty()) << "copies 0 print nothing";
    EXPECT_EQ(g[38].mid(97, 2), "09");
    EXPECT_EQ(g[38].mid(109, 8), "Dezembro");
    EXPECT_EQ(g[38].mid(127, 4), "2025");

    JanelaMedia k(0);
    Reaberturas s;
    regrupadas(k, s, linhasMedias(1));
    // The split edits now replace the row's values. Only the loading point is filled, so sender
    // and origin come out blank rather than falling back to the row.
    k.c.CheckBox2.Checked = true;
    k.c.edtPontoEmbarque.Text = "PONTO SPLIT";
    ImprimeGuiaTransitoPemrin(k.variavel);
    const QStringList h = k.grade(k.c.RDprint2, 1);
    EXPECT_EQ(h[28].mid(27, 12), "PONTO SPLIT ");
    EXPECT_TRUE(h[28].mid(83).trimmed().isEmpty()) << "an empty split edit prints nothing";
    EXPECT_TRUE(h[31].mid(34, 10).trimmed().isEmpty());
}

// The SQL is already replaced when the opening throws, and it is not put back. An empty call list
// shows that the regrouping comes before the first print call.
TEST(ImprimeGuiaTransitoPemrin, AFailingRegroupingPassesOutBeforeAnythingIsPrinted)
{
    JanelaMedia j(2);
    j.c.Q_RelatorioFrig.source = [](HostQuery&) { throw std::runtime_error("ORA-00942"); };
    EXPECT_THROW(ImprimeGuiaTransitoPemrin(j.variavel), std::runtime_error);
    EXPECT_FALSE(j.c.Q_RelatorioFrig.Active());
    EXPECT_EQ(j.c.Q_RelatorioFrig.SQL, QStringList{SqlRelatorioPorProduto()});
    EXPECT_TRUE(j.c.RDprint2.calls().empty());
}
