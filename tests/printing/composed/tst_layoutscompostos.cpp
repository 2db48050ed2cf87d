// The composed layouts: one run per invoice, page breaks inside an invoice, the closing
// observation of each member and the data blocks, against pages written by hand.
#include "printing/composed/LayoutsCompostos.h"
#include "printing/composed/RelatorioComposto.h"
#include "tests/printing/composed/ComposedFixture.h"
#include "platform/dotmatrix/PagePicture.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// Pads on the left so the text ends in a fixed column: direita("5,00", 10) gives six blanks and
// then "5,00".
QString direita(const QString& texto, int largura)
{
    return QString(largura - texto.size(), ' ') + texto;
}

// The totals one page is expected to show, held as finished text so that separators and decimals
// are compared too. They restart on each page, so an invoice running over two pages needs a pair
// for each.
struct Totais {
    QString peso;       // ",0.000"
    QString quantidade; // ",0.00"
};
// For a page that prints a data block but no item, such as one holding only the observation.
const Totais Zero{"0,000", "0,00"};
// One fixture item weighs 1000.250 and counts 5; the pairs below are multiples of it, for example
// 12 x 1000.250 = 12003.000 and 12 x 5 = 60.
const Totais Um{"1.000,250", "5,00"};
const Totais Tres{"3.000,750", "15,00"};
const Totais Dez{"10.002,500", "50,00"};
const Totais Doze{"12.003,000", "60,00"};
const Totais Quatorze{"14.003,500", "70,00"};

// Pemrin-norte: the row's sender, the company at the shipper's place, today 7 March 2026.
void blocoPemrinNorte(PaginaEsperada& p, const QString& nota, const Totais& t, const QString& destino)
{
    // Weight fills columns 76 to 90 and quantity 96 to 105. The Kalvor certificate starts its
    // quantity one column further right, so the two blocks can't share this line.
    p.em(24, 22, nota).em(24, 52, "1").em(24, 76, direita(t.peso, 15)).em(24, 96, direita(t.quantidade, 10))
        .em(24, 116, "0 GRAUS").em(26, 86, "FRIGORIFICO NORTE").em(27, 86, "CLIENTE A")
        .em(28, 86, "FRIGORIFICO NORTE LTDA").em(29, 29, "VOLVO FH PLACA: ABC1D23").em(29, 86, destino)
        .em(30, 30, "14:30:00").em(30, 86, "L-77").em(31, 61, "03").em(34, 76, "07").em(34, 86, "Março")
        .em(34, 126, "26");
}

// Sender, shipper and emission day are parameters because the Kalvor tests change where each comes
// from: the row, the window's edits, or the company's legal name.
void blocoKalvor(PaginaEsperada& p, const QString& nota, const Totais& t, const QString& remetente,
                 const QString& embarcador, const QString& dia, const QString& destino = "CIDADE A - PA")
{
    p.em(24, 22, nota).em(24, 52, "1").em(24, 76, direita(t.peso, 15)).em(24, 97, direita(t.quantidade, 10))
        .em(24, 116, "0 GRAUS").em(26, 86, remetente).em(27, 86, "CLIENTE A").em(28, 86, embarcador)
        .em(29, 29, "VOLVO FH PLACA: ABC1D23").em(29, 86, destino).em(30, 30, "14:30:00").em(30, 86, "L-77")
        .em(31, 61, "03").em(34, 76, dia).em(34, 86, "Março").em(34, 126, "26");
}

void blocoGuia(PaginaEsperada& p, const QString& nota, const Totais& t, const QString& destino = "CIDADE A - PA",
               const QString& remetente = "FRIGORIFICO NORTE", const QString& embarcador = "EMBARCADOR NORTE")
{
    p.em(27, 18, nota).em(27, 58, "1").em(27, 76, direita(t.peso, 15)).em(27, 96, direita(t.quantidade, 9))
        .em(27, 122, "0 GRAUS").em(29, 28, "MARABA - PA").em(29, 84, remetente)
        .em(31, 28, "CARIMBO OFICIAL").em(31, 84, "CLIENTE A").em(32, 35, "S.I.F 2345")
        .em(32, 86, embarcador).em(34, 33, "VOLVO FH PLACA: ABC1D23").em(34, 84, destino)
        .em(35, 35, "14:30:00").em(35, 84, "L-77 / S.I.F 2345").em(37, 74, "03").em(39, 98, "07")
        .em(39, 110, "Março").em(39, 128, "2026");
}

// Both certificates share these item columns; the guide tests call itemComposto themselves with
// their own.
void certificado(PaginaEsperada& p, int linha, int n)
{
    itemComposto(p, linha, n, 9, 76, 97, 10, 110);
}

// Leaves a PDF of the pages in the build directory for looking at. No expectation depends on it,
// and it takes the report as the run left it, so call it after the print.
void preview(const JanelaComposta& j, const QString& nome)
{
    const QString previews = QDir(TAROK_BINARY_DIR).filePath("previews");
    QDir().mkpath(previews);
    tarok::dotmatrix::writePdf(j.c.RDprint2.pages(), j.c.RDprint2.defaultCpi(), previews + "/" + nome + ".pdf");
}

// 126 characters from column 9 end in column 134, the last one of the page.
const QString Estrelas126(126, '*');
const QString Xs126(126, 'X');

} // namespace

TEST(ImprimeCertificadoSanitarioPemrinNorte, TwoInvoicesTheSecondBreakingItsPage)
{
    JanelaComposta j;
    // The arguments are invoice number, first item number and item count: items 1 to 3 on invoice
    // 1001, items 4 to 16 on 1002.
    j.linhas = nota(1001, 1, 3) + nota(1002, 4, 13, "CIDADE B - PA");
    // Selected out of row order, so the key 0 check can tell selection order from row order.
    j.c.DBGrid2.SelectedRows = {2, 1};
    // Parks the grid's query on a row outside the selection; reading the selected orders must
    // bring it back here.
    j.c.Q_Pedidos.GotoBookmark(3);
    ImprimeCertificadoSanitarioPemrinNorte(j.variavel);

    // Invoice 1001 on page 1, closed by its block: the row is then the next invoice's first.
    PaginaEsperada p1(50, 134), p2(50, 134), p3(50, 134);
    for (int i = 1; i <= 3; ++i)
        certificado(p1, 10 + i, i);
    blocoPemrinNorte(p1, "1001", Tres, "CIDADE B - PA");
    for (int i = 4; i <= 15; ++i)
        certificado(p2, 7 + i, i);
    blocoPemrinNorte(p2, "1002", Doze, "CIDADE B - PA");
    p2.em(22, 124, "CONTINUA...");
    certificado(p3, 11, 16);
    // The separator follows the last item of the whole run. Page 1, closed by the change of
    // invoice, has none although it has free lines.
    p3.em(12, 9, QString(73, '*'));
    // Only item 16 is on this page, so the totals are those of one item and not the invoice's 13.
    blocoPemrinNorte(p3, "1002", Um, "CIDADE B - PA");
    comparaPaginas(j.c.RDprint2, {p1, p2, p3});
    EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    preview(j, "certificado_sanitario_pemrinnorte");

    // Key 0 holds the grid's selection in its order; the grid stays where it was.
    EXPECT_EQ(j.amb.db.clausulaIn.value(0), QVariantList({902.0, 901.0}));
    EXPECT_EQ(j.c.Q_Pedidos.RecNo(), 3);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(j.sqlAbertas.size(), 1);
    EXPECT_EQ(j.sqlAbertas[0], SqlRelatorioComposto(VarianteRelatorioComposto::Base).join('\n'));
    EXPECT_EQ(j.c.Q_RelatorioFrig.SQL, SqlRelatorioComposto(VarianteRelatorioComposto::Base));
}

// Twelve items use every item line, so the memo finds no room and moves to a second page that
// repeats the invoice's block.
TEST(ImprimeCertificadoSanitarioPemrinNorte, TwelveItemsAndAMemoBreakBeforeTheObservation)
{
    JanelaComposta j;
    j.linhas = nota(1001, 1, 12);
    // 130 characters, four more than a line of 126 holds.
    j.c.Memo1.setText(QString(120, 'A') + " BCDEFGHIJ");
    ImprimeCertificadoSanitarioPemrinNorte(j.variavel);

    PaginaEsperada p1(50, 134), p2(50, 134);
    for (int i = 1; i <= 12; ++i)
        certificado(p1, 10 + i, i);
    blocoPemrinNorte(p1, "1001", Doze, "CIDADE A - PA");
    p1.em(22, 124, "CONTINUA...");
    // The memo is cut by count, not at a word: 120 letters, a blank and "BCDEF" make 126, and
    // "GHIJ" goes to the next line.
    p2.em(11, 9, QString(120, 'A') + " BCDEF").em(12, 9, "GHIJ");
    blocoPemrinNorte(p2, "1001", Zero, "CIDADE A - PA");
    comparaPaginas(j.c.RDprint2, {p1, p2});
    // No selected row: key 0 is emptied.
    EXPECT_TRUE(j.amb.db.clausulaIn.contains(0));
    // Together with the check above, this tells a key that was emptied from one that was never
    // written.
    EXPECT_TRUE(j.amb.db.clausulaIn.value(0).isEmpty());
}

TEST(ImprimeCertificadoSanitarioKalvor, PlantWordAndTheOrdersObservationAfterTheInvoicesLastItem)
{
    JanelaComposta j;
    // 200 characters, enough to need a second line once "Obs:" is put in front.
    const QString observacao = QString("0123456789").repeated(20);
    j.linhas = nota(1001, 1, 3, "CIDADE A - PA", observacao, "LUMBREDA");
    // Must not show up on the page: in this case the company's legal name takes the sender's
    // place.
    j.c.edit_remetente.Text = "NAO IMPRESSO";
    // Blanks alone count as nothing typed, so the row's "CLIENTE A" is still expected as
    // consignee.
    j.c.edit_consignatario.Text = "   ";
    // Answers only the legal name lookup; any other statement sent through here gets no rows.
    j.amb.db.respostas = [](const SqlStep& s) -> std::vector<std::vector<QVariant>> {
        if (s.sql.value(0) == "Select Razao_Social")
            return {{QString("KALVOR ALIMENTOS S.A.")}};
        return {};
    };
    ImprimeCertificadoSanitarioKalvor(j.variavel);

    PaginaEsperada p(50, 134);
    for (int i = 1; i <= 3; ++i)
        certificado(p, 10 + i, i);
    // "Obs:" and 122 characters fill the first 126; the remaining 78 are padded with 48 X to the
    // full width.
    p.em(14, 9, Estrelas126).em(15, 9, "Obs:" + observacao.left(122)).em(16, 9, observacao.mid(122) + QString(48, 'X'));
    // Lines left free down to 22 are crossed out with X.
    for (int l = 17; l <= 22; ++l)
        p.em(l, 9, Xs126);
    // The plant word: the company's legal name and the firm; the emission date is the server's.
    blocoKalvor(p, "1001", Tres, "KALVOR ALIMENTOS S.A.", "KALVOR BEEF", "05");
    comparaPaginas(j.c.RDprint2, {p});
    preview(j, "certificado_sanitario_kalvor");

    // The company code is bound; the host's key 0 is left alone.
    ASSERT_EQ(j.amb.db.steps.size(), 1);
    EXPECT_EQ(j.amb.db.steps[0].sql,
              QStringList({"Select Razao_Social", "  from tarok_fis.empresa", " where codigo_empresa = :codigo_empresa"}));
    EXPECT_EQ(j.amb.db.steps[0].binds.value(0).second, QVariant(qint64(3)));
    // Unlike the Pemrin-norte certificate, which rewrites the key on each run.
    EXPECT_FALSE(j.amb.db.clausulaIn.contains(0));
    EXPECT_EQ(j.sqlAbertas.value(0), SqlRelatorioComposto(VarianteRelatorioComposto::ItensPorNota).join('\n'));
}

// The slice count is taken from the first row; a later order's longer observation runs past
// the item area, and the next item goes to a fresh page instead of over the data block.
TEST(ImprimeCertificadoSanitarioKalvor, AnObservationPastTheItemAreaBreaksThePage)
{
    JanelaComposta j;
    const QString observacao = QString("abcdefghij").repeated(20);
    // The first row has no observation while items 2 to 22 carry 200 characters, so a size taken
    // from the first row is too small for the second invoice.
    j.linhas = nota(1001, 1, 1) + nota(1002, 2, 21, "CIDADE A - PA", observacao);
    j.c.Memo1.setText("M");
    j.c.edit_remetente.Text = "REMETENTE EDIT";
    // Days counted from 30 December 1899. A filled date replaces the server's, so the block shows
    // day "01" instead of "05".
    j.c.edit_data_emissao.Date = 46082; // 1 March 2026
    ImprimeCertificadoSanitarioKalvor(j.variavel);

    // Each of these lines is 126 wide: 5 + 121 here, 6 + 120 in the next, and the last 80
    // characters plus 46 X in the third.
    const QString curta2 = "Obs:M" + QString(121, 'X');
    const QString longa2 = "Obs:M " + observacao.left(120);
    const QString longa3 = observacao.mid(120) + QString(46, 'X');
    auto bloco = [](PaginaEsperada& p, const QString& nota, const Totais& t) {
        blocoKalvor(p, nota, t, "REMETENTE EDIT", "EMBARCADOR NORTE", "01");
    };
    PaginaEsperada p1(50, 134), p2(50, 134), p3(50, 134), p4(50, 134);
    certificado(p1, 11, 1);
    p1.em(12, 9, Estrelas126).em(13, 9, curta2);
    for (int l = 14; l <= 22; ++l)
        p1.em(l, 9, Xs126);
    bloco(p1, "1001", Um);
    for (int i = 2; i <= 11; ++i)
        certificado(p2, 9 + i, i);
    p2.em(21, 9, Estrelas126).em(22, 9, curta2);
    bloco(p2, "1002", Dez);
    // The mark goes one line below the observation, so it is on 23 here and on 24 on the next
    // page, where the observation is a line longer.
    p2.em(23, 124, "CONTINUA...");
    for (int i = 12; i <= 21; ++i)
        certificado(p3, i - 1, i);
    // The third line lands on 23, past the last item line but still above the data block on 24.
    p3.em(21, 9, Estrelas126).em(22, 9, longa2).em(23, 9, longa3);
    bloco(p3, "1002", Dez);
    p3.em(24, 124, "CONTINUA...");
    certificado(p4, 11, 22);
    p4.em(12, 9, Estrelas126).em(13, 9, longa2).em(14, 9, longa3);
    for (int l = 15; l <= 22; ++l)
        p4.em(l, 9, Xs126);
    bloco(p4, "1002", Um);
    comparaPaginas(j.c.RDprint2, {p1, p2, p3, p4});
}

// With neither memo nor observation, no "Obs:" line and no X filling are expected.
TEST(ImprimeCertificadoSanitarioKalvor, WithoutObservationOneSeparatorUnlessThePageIsFull)
{
    JanelaComposta j;
    j.linhas = nota(1001, 1, 2) + nota(1002, 3, 12);
    ImprimeCertificadoSanitarioKalvor(j.variavel);
    PaginaEsperada p1(50, 134), p2(50, 134);
    certificado(p1, 11, 1);
    certificado(p1, 12, 2);
    blocoKalvor(p1, "1001", {"2.000,500", "10,00"}, "FRIGORIFICO NORTE", "EMBARCADOR NORTE", "05");
    for (int i = 3; i <= 14; ++i)
        certificado(p2, 8 + i, i);
    blocoKalvor(p2, "1002", Doze, "FRIGORIFICO NORTE", "EMBARCADOR NORTE", "05");
    comparaPaginas(j.c.RDprint2, {p1, p2});
}

TEST(ImprimeGuiaTransitoKalvor, FourteenItemsAndAWrappedMemoCutToTenLines)
{
    JanelaComposta j;
    j.linhas = nota(1001, 1, 14);
    j.c.DBGrid2.SelectedRows = {3};
    // The guide takes its sender from the row, so this text must not appear.
    j.c.edit_remetente.Text = "IGNORADO NA GUIA";
    j.c.Memo1.WrapWidth = 126;
    j.c.Memo1.setText("MANTER REFRIGERADO");
    ImprimeGuiaTransitoKalvor(j.variavel);

    PaginaEsperada p1(50, 134), p2(50, 134);
    for (int i = 1; i <= 14; ++i)
        itemComposto(p1, 11 + i, i, 5, 76, 96, 9, 115);
    p1.em(26, 5, QString(74, '*'));
    blocoGuia(p1, "1001", Quatorze);
    // A wrapped line is 125 characters, 63 X with 62 blanks between them; the blank at the break
    // is not printed.
    const QString seguinte = "X" + QString(" X").repeated(62);
    p2.em(12, 5, "OBS:").em(12, 9, "MANTER REFRIGERADO" + QString(" X").repeated(54));
    // Only five of the memo's ten lines fit the expected page, on 12 to 16.
    for (int l = 13; l <= 16; ++l)
        p2.em(l, 9, seguinte);
    blocoGuia(p2, "1001", Zero);
    comparaPaginas(j.c.RDprint2, {p1, p2});
    preview(j, "guia_transito_kalvorbeef");

    // The memo keeps its first ten lines of the padded text.
    EXPECT_EQ(j.c.Memo1.Text(), ("MANTER REFRIGERADO" + QString(" X").repeated(2016)).left(1261));
    // The 1261 characters are the first line and its blank, 127, plus nine lines of 126 with
    // theirs.
    EXPECT_EQ(j.c.Memo1.Lines().size(), 10);
    EXPECT_EQ(j.amb.db.clausulaIn.value(0), QVariantList({903.0}));
}

TEST(ImprimeGuiaTransitoKalvor, TwoInvoicesTheSecondBreakingItsPageWithoutMark)
{
    JanelaComposta j;
    j.linhas = nota(1001, 1, 2) + nota(1002, 3, 16, "CIDADE B - PA");
    j.c.DBGrid2.SelectedRows = {1, 2};
    ImprimeGuiaTransitoKalvor(j.variavel);

    PaginaEsperada p1(50, 134), p2(50, 134), p3(50, 134);
    itemComposto(p1, 12, 1, 5, 76, 96, 9, 115);
    itemComposto(p1, 13, 2, 5, 76, 96, 9, 115);
    blocoGuia(p1, "1001", {"2.000,500", "10,00"}, "CIDADE B - PA");
    for (int i = 3; i <= 17; ++i)
        itemComposto(p2, 9 + i, i, 5, 76, 96, 9, 115);
    // 15 x 1000.250 = 15003.750 and 15 x 5 = 75.
    blocoGuia(p2, "1002", {"15.003,750", "75,00"}, "CIDADE B - PA");
    itemComposto(p3, 12, 18, 5, 76, 96, 9, 115);
    p3.em(13, 5, QString(74, '*'));
    blocoGuia(p3, "1002", Um, "CIDADE B - PA");
    comparaPaginas(j.c.RDprint2, {p1, p2, p3});
    EXPECT_EQ(j.amb.db.clausulaIn.value(0), QVariantList({901.0, 902.0}));
    // An empty memo stays empty.
    EXPECT_TRUE(j.c.Memo1.Text().isEmpty());
}

// An empty result still gives one page: fixed texts, zero totals, time and date, with the fields
// read from a row left blank.
TEST(ImprimeGuiaTransitoKalvor, NoSelectedOrderPrintsOneEmptyDataBlock)
{
    JanelaComposta j;
    ImprimeGuiaTransitoKalvor(j.variavel);
    PaginaEsperada p(50, 134);
    p.em(27, 58, "1").em(27, 76, direita("0,000", 15)).em(27, 96, direita("0,00", 9)).em(27, 122, "0 GRAUS")
        .em(31, 28, "CARIMBO OFICIAL").em(32, 35, "S.I.F").em(35, 35, "14:30:00").em(35, 84, " / S.I.F")
        .em(37, 74, "03").em(39, 98, "07").em(39, 110, "Março").em(39, 128, "2026");
    comparaPaginas(j.c.RDprint2, {p});
    EXPECT_TRUE(j.amb.db.clausulaIn.value(0).isEmpty());
}

// The deployment's texts as a person typed them: a comma, a semicolon or quotes inside the
// firm's name print as they stand, and a plant word with a comma still finds its rows.
TEST(ImprimeGuiaTransitoKalvor, ClientTextsPrintAsTypedAndAPlantWordWithACommaMatches)
{
    // escrito is the value as it stands in the ini file, impresso what the page must show. In the
    // last case the outer quotes keep the blanks inside them, while those after the closing quote
    // are dropped.
    const struct {
        QByteArray escrito;
        QString impresso;
    } casos[] = {
        {"CARNES D'AVILA, FILIAL NORTE", "CARNES D'AVILA, FILIAL NORTE"},
        {"CARNES; FILIAL NORTE", "CARNES; FILIAL NORTE"},
        {"CARNES \"D\" FILIAL", "CARNES \"D\" FILIAL"},
        {"\"  CARNES, FILIAL  \"  ", "  CARNES, FILIAL  "},
    };
    for (const auto& k : casos) {
        JanelaComposta j;
        QFile f(qEnvironmentVariable("TAROK_TEXTOS_CLIENTE"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The blanks after NORTE are not part of the plant word: the rows below carry it without
        // them and must still match.
        f.write("[TextosCliente]\nPalavraPlanta=LUMBREDA, FILIAL 2; NORTE  \nEmpresaRemetente=3\nTextoFirma="
                + k.escrito + "\n");
        // Closed before printing, so that the buffered text is in the file when the report reads
        // it.
        f.close();
        j.linhas = nota(1001, 1, 1, "CIDADE A - PA", {}, "LUMBREDA, FILIAL 2; NORTE");
        j.c.DBGrid2.SelectedRows = {1};
        j.amb.db.respostas = [](const SqlStep& s) -> std::vector<std::vector<QVariant>> {
            if (s.sql.value(0) == "Select Razao_Social")
                return {{QString("KALVOR ALIMENTOS S.A.")}};
            return {};
        };
        ImprimeGuiaTransitoKalvor(j.variavel);

        PaginaEsperada p(50, 134);
        itemComposto(p, 12, 1, 5, 76, 96, 9, 115);
        p.em(13, 5, QString(74, '*'));
        blocoGuia(p, "1001", Um, "CIDADE A - PA", "KALVOR ALIMENTOS S.A.", k.impresso);
        // Names the case in any failure that comparaPaginas reports.
        SCOPED_TRACE(k.escrito.toStdString());
        comparaPaginas(j.c.RDprint2, {p});
    }
}
