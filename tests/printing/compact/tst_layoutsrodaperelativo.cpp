// The Zelbo, Tindrel and Caldrun layouts: the geometry the probe chooses, the observation
// slices, and the parties their footers print.
#include "frame/DateTime.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "tests/printing/compact/RodapeAninhadoFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// One full filler line of the Zelbo body, which is 132 columns wide.
const QString Estrelas132(132, '*');

// Edible products move weight, quantity and unit four columns to the left, from 76, 96 and 113 to
// 72, 92 and 109; the description stays at 4. The footer totals use the same columns, so both must
// change together.
void itemZelbo(LogEsperado& e, int linha, int n, bool comestivel)
{
    const int d = comestivel ? -4 : 0;
    e.em(linha, 4, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')))
        .em(linha, 76 + d, "      1.250,500")
        .em(linha, 96 + d, "    10,00")
        .em(linha, 113 + d, "CX");
}

// Zelbo certificate footer, edible products, starting on line 25.
void rodapeZelboComestivel(LogEsperado& e, int n)
{
    e.em(25, 22, "1001 a 1002").em(25, 55, "0").em(25, 72, pesoTotal(n)).em(25, 92, quantidadeTotal(n, 3))
        .em(25, 109, "0 GRAUS").em(27, 33, "ORIGEM - MT").em(28, 33, "MARCA1").em(29, 33, "EST 9")
        .em(30, 33, "RODOVIARIO - ABC1234").em(31, 33, "14:30:00").em(31, 89, "L-55").em(27, 89, "FRIGORIFICO X")
        .em(28, 89, "CLIENTE A").em(29, 89, "FRIG EMB").em(30, 89, "CIDADE A - SP").em(33, 71, "03")
        .em(35, 62, QString(18, ' ') + "ORIGEM - MT,").em(35, 94, "07", 16).em(35, 107, "Março", 16)
        .em(35, 130, "26", 16);
}

// True when at least one accepted text matches exactly, padding included. Other prints on the same
// spot go unnoticed; use textosEm where the test must rule them out.
bool imprimiu(const tarok::dotmatrix::TRDprint& r, int linha, int coluna, const QString& texto, int pagina = 1)
{
    for (const auto& c : r.calls())
        if (c.kind == tarok::dotmatrix::ReportCall::Kind::Text && c.accepted && c.page == pagina && c.line == linha
            && c.column == coluna && c.text == texto)
            return true;
    return false;
}

// Looks at all pages and does not ask whether the call was accepted. A one-element list therefore
// means a single attempt in the whole report, and an empty one means that the layout did not even
// try.
QStringList textosEm(const tarok::dotmatrix::TRDprint& r, int linha, int coluna)
{
    QStringList out;
    for (const auto& c : r.calls())
        if (c.kind == tarok::dotmatrix::ReportCall::Kind::Text && c.line == linha && c.column == coluna)
            out << c.text;
    return out;
}

} // namespace

TEST(ImprimeCertificadoSanitarioZelbo, NotEdibleProductsTakeTheOtherGeometryAndLeaveFieldsOut)
{
    JanelaAninhada j(13);
    j.amb.db.comestivel = {{0}};
    ImprimeCertificadoSanitarioZelbo(j.variavel);

    LogEsperado e;
    // Compared with the edible footer, this one lacks the origin, mark, establishment, transport
    // and copies, as well as the place before the date. The day, month and year stand at other
    // columns.
    auto rodape = [&](int n) {
        e.em(25, 22, "1001 a 1002").em(25, 55, "0").em(25, 76, pesoTotal(n)).em(25, 96, quantidadeTotal(n, 3))
            .em(25, 113, "0 GRAUS").em(31, 33, "14:30:00").em(31, 89, "L-55").em(27, 89, "FRIGORIFICO X")
            .em(28, 89, "CLIENTE A").em(29, 89, "FRIG EMB").em(30, 89, "CIDADE A - SP")
            .em(35, 75, "07", 16).em(35, 103, "Março", 16).em(35, 121, "26", 16);
    };
    for (int i = 1; i <= 12; ++i)
        itemZelbo(e, 11 + i, i, false);
    rodape(12);
    // The mark shares the footer's first line, to the right of its last field.
    e.em(25, 124, "CONTINUA...");
    e.novaPagina();
    itemZelbo(e, 12, 13, false);
    for (int linha = 13; linha <= 23; ++linha)
        e.em(linha, 4, Estrelas132);
    rodape(1);
    comparaLog(j.c.RDprint1, e);
}

TEST(ImprimeCertificadoSanitarioZelbo, ObservationSlicesPaddedToTheBodyWidth)
{
    const QString x127(127, 'X');
    // The three sources are joined with nothing between them, so GERAL, MEMO and DB become one
    // word. A line break and the indentation after it shrink to one blank. The label leaves 127 of
    // the 132 columns: 127 characters fill the slice exactly and one more opens another.
    const struct {
        const char* caso;
        QString geral, memo, dbmemo;
        QStringList fatias;
    } casos[] = {
        {"empty", "", "", "", {}},
        {"one line", " GERAL ", "MEMO", "DB", {"OBS: GERALMEMODB" + QString(116, '*')}},
        {"memo lines joined", "", "linha um\r\n  linha dois", "", {"OBS: linha um linha dois" + QString(108, '*')}},
        {"exactly the width", "", x127, "", {"OBS: " + x127}},
        {"one past the width", "", x127 + "Y", "", {"OBS: " + x127, "Y" + QString(131, '*')}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        JanelaAninhada j(2);
        j.c.edObsGeral.Text = k.geral;
        j.c.Memo1.setText(k.memo);
        j.c.DBMemo1.setText(k.dbmemo);
        ImprimeCertificadoSanitarioZelbo(j.variavel);

        LogEsperado e;
        itemZelbo(e, 15, 1, true);
        itemZelbo(e, 16, 2, true);
        int linha = 17;
        for (const QString& f : k.fatias)
            e.em(linha++, 4, f);
        for (; linha <= 24; ++linha)
            e.em(linha, 4, Estrelas132);
        rodapeZelboComestivel(e, 2);
        comparaLog(j.c.RDprint1, e);
    }
}

TEST(ImprimeCertificadoSanitarioZelbo, ObservationLongerThanTheBodyGoesOnOnTheNextPage)
{
    JanelaAninhada j(2);
    QString memo;
    // Each letter fills one slice, A being five shorter to leave room for the label. A slice that
    // is lost, repeated or cut at the wrong place shows up as a wrong letter.
    for (char ch = 'A'; ch <= 'I'; ++ch)
        memo += QString(ch == 'A' ? 127 : 132, QChar(ch));
    j.c.Memo1.setText(memo);
    ImprimeCertificadoSanitarioZelbo(j.variavel);

    LogEsperado e;
    itemZelbo(e, 15, 1, true);
    itemZelbo(e, 16, 2, true);
    e.em(17, 4, "OBS: " + QString(127, 'A'));
    for (int i = 1; i <= 7; ++i)
        e.em(17 + i, 4, QString(132, QChar('A' + i)));
    rodapeZelboComestivel(e, 2);
    e.em(25, 124, "CONTINUA...");
    e.novaPagina();
    e.em(15, 4, QString(132, 'I'));
    for (int linha = 16; linha <= 24; ++linha)
        e.em(linha, 4, Estrelas132);
    rodapeZelboComestivel(e, 0);
    comparaLog(j.c.RDprint1, e);
}

TEST(ImprimeGuiaTransitoZelbo, DiversosForConsigneeAndDestination)
{
    JanelaAninhada j(2);
    QList<Linha> linhas = linhasAninhadas(2);
    // The second row differs from the first in both fields, so no single name could stand for the
    // whole load.
    linhas[1]["CONSIGNATARIO"] = "CLIENTE B";
    linhas[1]["DESTINO"] = "CIDADE B - PR";
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.c.QuantidadePedidos = 2;
    ImprimeGuiaTransitoZelbo(j.variavel);
    EXPECT_TRUE(j.c.Diversos);
    EXPECT_EQ(textosEm(j.c.RDprint1, 29, 90), QStringList("DIVERSOS"));
    EXPECT_EQ(textosEm(j.c.RDprint1, 31, 90), QStringList("DIVERSOS"));
    // The edits win over "DIVERSOS".
    JanelaAninhada k(2);
    carrega(k.c.Q_RelatorioFrig, linhas);
    k.c.QuantidadePedidos = 2;
    k.c.edit_consignatario.Text = "CONS EDIT";
    k.c.edit_destino.Text = "DEST EDIT";
    ImprimeGuiaTransitoZelbo(k.variavel);
    EXPECT_EQ(textosEm(k.c.RDprint1, 29, 90), QStringList("CONS EDIT"));
    EXPECT_EQ(textosEm(k.c.RDprint1, 31, 90), QStringList("DEST EDIT"));
}

TEST(ImprimeGuiaTransitoZelbo, FooterReopensThePlantQueryAndReadsNothingOfIt)
{
    JanelaAninhada j(1);
    int aberturas = 0;
    // The plant number given here appears nowhere else in the data, so finding it in a printed
    // text would prove that the footer had read the query.
    j.c.Q_SIF.source = [&](HostQuery& q) {
        ++aberturas;
        q.setRows({"SIF"}, {{QVariant(9999.0)}});
    };
    ImprimeGuiaTransitoZelbo(j.variavel);
    EXPECT_EQ(aberturas, 1);
    for (const auto& c : j.c.RDprint1.calls())
        EXPECT_FALSE(c.text.contains("9999"));
}

TEST(ImprimeCertificadoSanitarioTindrel, SourcesJoinedWithSingleBlanks)
{
    // The blanks between the sources stay even when the middle one is empty, which gives two in a
    // row in the second case. Those at the ends are trimmed, as the memo alone shows.
    const struct {
        QString geral, memo, dbmemo, fatia;
    } casos[] = {
        {"GERAL", "MEMO", "DB", "OBS: GERAL MEMO DB"},
        {"GERAL", "", "DB", "OBS: GERAL  DB"},
        {"", "MEMO", "", "OBS: MEMO"},
    };
    for (const auto& k : casos) {
        JanelaAninhada j(1);
        j.c.edObsGeral.Text = k.geral;
        j.c.Memo1.setText(k.memo);
        j.c.DBMemo1.setText(k.dbmemo);
        ImprimeCertificadoSanitarioTindrel(j.variavel);
        EXPECT_EQ(textosEm(j.c.RDprint1, 15, 5), QStringList(k.fatia + QString(132 - k.fatia.size(), '*')));
        EXPECT_EQ(textosEm(j.c.RDprint1, 16, 5), QStringList(QString(132, '*')));
    }
}

TEST(ImprimeCertificadoSanitarioTindrel, PartiesFromTheEditsAndTheEmissionDate)
{
    JanelaAninhada j(1);
    QList<Linha> linhas = linhasAninhadas(1);
    // Chosen to tell the two formats apart: both fill nine columns, but the item shows 1.234,50
    // after a blank and the page total 1.234,500.
    linhas[0]["QUANTIDADE"] = 1234.5;
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.c.edit_remetente.Text = "   "; // blanks only: the row's sender
    j.c.edit_embarcador.Text = "EMB DIGITADO";
    j.c.edit_consignatario.Text = "  CONS  ";
    j.c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
    ImprimeCertificadoSanitarioTindrel(j.variavel);
    const auto& r = j.c.RDprint1;
    EXPECT_TRUE(imprimiu(r, 24, 95, "1.234,500"));  // page quantity: three decimals in nine
    EXPECT_TRUE(imprimiu(r, 14, 95, " 1.234,50"));  // item quantity: two
    EXPECT_TRUE(imprimiu(r, 26, 93, "FRIGORIFICO X"));
    EXPECT_TRUE(imprimiu(r, 28, 93, "EMB DIGITADO"));
    EXPECT_TRUE(imprimiu(r, 27, 94, "  CONS  "));
    EXPECT_TRUE(imprimiu(r, 33, 95, "01"));
    EXPECT_TRUE(imprimiu(r, 33, 105, "Dezembro"));
    EXPECT_TRUE(imprimiu(r, 33, 134, "25"));
    // The typed consignee keeps its outer blanks, both on paper and in the field written back to
    // the window.
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "  CONS  ");

    // The transfer split wins over the computed parties.
    JanelaAninhada k(1);
    // With this box checked the edt fields are read in place of the edit ones, so the typed
    // shipper below must not appear.
    k.c.CheckBox2.Checked = true;
    k.c.edtRemetente.Text = "REM SPLIT";
    k.c.edtEmbarcador.Text = "EMB SPLIT";
    k.c.edit_embarcador.Text = "EMB DIGITADO";
    k.c.edVias.setValue(0);
    ImprimeCertificadoSanitarioTindrel(k.variavel);
    EXPECT_TRUE(imprimiu(k.c.RDprint1, 26, 93, "REM SPLIT"));
    EXPECT_TRUE(imprimiu(k.c.RDprint1, 28, 93, "EMB SPLIT"));
    EXPECT_TRUE(textosEm(k.c.RDprint1, 31, 61).isEmpty()); // no copies when zero
}

TEST(ImprimeGuiaTransitoTindrel, FirstVariantShipperFieldsAndTransport)
{
    JanelaAninhada j(1);
    j.c.CheckBox2.Checked = true;
    j.c.edtEmbarcador.Text = "EMB SPLIT";
    j.c.edit_embarcador.Text = "EMB DIGITADO";
    ImprimeGuiaTransitoTindrel(j.variavel);
    // The two shipper positions have different sources: column 95 follows the split, while column
    // 55 of the next line keeps the typed shipper even with the box checked.
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 29, 95, "EMB SPLIT"));
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 30, 30, "RODOVIARIO"));
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 30, 55, "EMB DIGITADO"));
    // Unchecked, the shipper field takes the row's and column 55 the computed one.
    JanelaAninhada k(1);
    k.c.edit_embarcador.Text = "EMB DIGITADO";
    ImprimeGuiaTransitoTindrel(k.variavel);
    // The typed shipper does not reach column 95 without the split, although it is filled in here
    // too.
    EXPECT_TRUE(imprimiu(k.c.RDprint1, 29, 95, "FRIG EMB"));
    EXPECT_TRUE(imprimiu(k.c.RDprint1, 30, 55, "EMB DIGITADO"));
}

TEST(ImprimeGuiaTransitoTindrel, SecondVariantObservationSpillsWithTheFooterRunningDown)
{
    JanelaAninhada j(12);
    j.c.VarianteLayout = 1;
    j.c.edObsGeral.Text = "GERAL";
    ImprimeGuiaTransitoTindrel(j.variavel);
    // Twelve items fill lines 16 to 27; the observation opens page 2 after the footer and its mark.
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 27, 8, "PRODUTO 12"));
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 30, 125, "CONTINUA..."));
    // Ten characters of label and text and 118 asterisks make up the 128 columns.
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 16, 8, "OBS: GERAL" + QString(118, '*'), 2));
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 27, 8, QString(128, '*'), 2));
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 49, 134, "26", 2));
    // No items on this page, so its weight total is that of zero items.
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 29, 70, pesoTotal(0), 2));
}

TEST(ImprimeCertificadoSanitarioCaldrun, ConsigneeCutToThirtyFourCharacters)
{
    // The six D lie just past the limit of 34, so a single one in the output would show a wrong
    // cut.
    const QString quarenta = QString(34, 'C') + "DDDDDD";
    JanelaAninhada j(1);
    j.c.edit_consignatario.Text = quarenta;
    ImprimeCertificadoSanitarioCaldrun(j.variavel);
    EXPECT_TRUE(imprimiu(j.c.RDprint1, 27, 89, QString(34, 'C')));
    // The certificate cuts before writing back, so the window's field also ends up with 34
    // characters.
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, QString(34, 'C'));

    // The guide cuts what it prints, not what it writes back.
    JanelaAninhada k(1);
    k.c.edit_consignatario.Text = quarenta;
    ImprimeGuiaTransitoCaldrun(k.variavel);
    EXPECT_TRUE(imprimiu(k.c.RDprint1, 26, 104, QString(34, 'C')));
    EXPECT_EQ(k.c.ConsignatarioPrimeiroItem, quarenta);
}

TEST(ImprimeGuiaTransitoCaldrun, MarkColumnFollowsItsSource)
{
    JanelaAninhada j(1);
    j.c.CheckBox2.Checked = true;
    j.c.edtMarca.Text = "MARCA SPLIT";
    ImprimeGuiaTransitoCaldrun(j.variavel);
    // A mark taken from the split goes to column 30. Column 34 has to stay empty on all pages,
    // which shows that the mark is moved and not printed twice.
    EXPECT_EQ(textosEm(j.c.RDprint1, 26, 30), QStringList("MARCA SPLIT"));
    EXPECT_TRUE(textosEm(j.c.RDprint1, 26, 34).isEmpty());
}
