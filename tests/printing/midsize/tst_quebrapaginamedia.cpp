// Every mid-size layout at its page limit: exactly N items with and without an
// observation, N + 1 items, and an empty report.
#include "printing/midsize/LayoutsMedios.h"
#include "tests/printing/midsize/MidsizeFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// What the shared tests need to know of a layout. F is the line of the first item and N the number
// of items a page holds, so the last item stands on line F + N - 1: for the Vostri certificate 15
// + 10 - 1 = 24. Lines and columns count from 1, and the tests subtract 1 to index a grade.
struct Layout {
    const char* nome;
    void (*rotina)(VariavelContexto);
    // True when the layout prints on RDprint1, false for RDprint2; reading the wrong one would
    // miss the pages.
    bool rdprint1;
    int F, N, colDescricao;
    int linhaNotas, colNotas; // where the data block puts the invoices
    int colEnchimento, larguraEnchimento;
    bool observacaoSempre; // prints observation lines also for an empty memo
};

const Layout layouts[] = {
    {"Pemrin certificate", ImprimeCertificadoSanitarioPemrin, false, 11, 12, 9, 24, 22, 9, 73, false},
    {"Pemrin-norte guide", ImprimeGuiaTransitoPemrinNorte, false, 11, 12, 9, 24, 22, 9, 74, true},
    {"Lendrio guide", ImprimeGuiaTransitoLendrio, false, 19, 19, 4, 39, 19, 2, 78, false},
    {"Harnup certificate", ImprimeCertificadoSanitarioHarnup, true, 12, 10, 4, 24, 12, 3, 90, false},
    {"Vostri certificate", ImprimeCertificadoSanitarioVostri, true, 15, 10, 6, 25, 22, 6, 73, false},
    {"Vostri-para certificate", ImprimeCertificadoSanitarioVostriPara, false, 15, 14, 4, 30, 23, 4, 73, false},
    {"Vostri guide", ImprimeGuiaTransitoVostri, false, 15, 10, 6, 25, 22, 6, 74, false},
    {"Pravune guide", ImprimeGuiaTransitoPravune, false, 14, 10, 6, 24, 25, 6, 74, false},
    {"Vostri-para guide", ImprimeGuiaTransitoVostriPara, false, 15, 14, 4, 30, 23, 4, 74, false},
};

// Two digits keep the text at ten characters for 1 to 99, the length the tests cut out. It has to
// match the descriptions the fixture gives its rows.
QString produto(int n)
{
    return QString("PRODUTO %1").arg(n, 2, 10, QChar('0'));
}

// Holds no state: each test builds its own window, so the layouts cannot influence one another.
class QuebraPagina : public ::testing::TestWithParam<Layout> {};

TEST_P(QuebraPagina, ExactlyNItemsWithoutObservationStayOnOnePage)
{
    const Layout& l = GetParam();
    JanelaMedia j(l.N);
    l.rotina(j.variavel);
    const auto& r = l.rdprint1 ? j.c.RDprint1 : j.c.RDprint2;
    // A layout that prints observation lines even for an empty memo needs a second page here, as
    // its first is already full.
    ASSERT_EQ(r.pages().size(), l.observacaoSempre ? 2u : 1u);
    const QStringList p1 = j.grade(r, 1);
    EXPECT_EQ(p1[l.F + l.N - 2].mid(l.colDescricao - 1, 10), produto(l.N));
    // Stars are counted rather than a blank line expected, because other text may stand here: the
    // Vostri certificate has its temperature and invoices on this line.
    EXPECT_EQ(p1[l.F + l.N - 1].mid(l.colEnchimento - 1, l.larguraEnchimento).count('*'), 0)
        << "no filler after a full page";
    EXPECT_EQ(p1[l.linhaNotas - 1].mid(l.colNotas - 1, 11), "1001 a 1002");
}

TEST_P(QuebraPagina, ExactlyNItemsWithObservationMoveItToPageTwo)
{
    const Layout& l = GetParam();
    JanelaMedia j(l.N);
    j.c.Memo1.setText("OBSERVACAO");
    l.rotina(j.variavel);
    const auto& r = l.rdprint1 ? j.c.RDprint1 : j.c.RDprint2;
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(j.grade(r, 1)[l.linhaNotas - 1].mid(l.colNotas - 1, 11), "1001 a 1002");
    const QStringList p2 = j.grade(r, 2);
    // The observation takes the first item line, with no filler above it. Searching the whole line
    // allows for the different columns and prefixes.
    EXPECT_TRUE(p2[l.F - 1].contains("OBSERVACAO")) << p2[l.F - 1].toStdString();
    EXPECT_EQ(p2[l.linhaNotas - 1].mid(l.colNotas - 1, 11), "1001 a 1002");
}

TEST_P(QuebraPagina, OneItemMoreStartsTheSecondPageAndTheFillerFollowsIt)
{
    const Layout& l = GetParam();
    JanelaMedia j(l.N + 1);
    l.rotina(j.variavel);
    const auto& r = l.rdprint1 ? j.c.RDprint1 : j.c.RDprint2;
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(j.grade(r, 1)[l.linhaNotas - 1].mid(l.colNotas - 1, 11), "1001 a 1002");
    const QStringList p2 = j.grade(r, 2);
    EXPECT_EQ(p2[l.F - 1].mid(l.colDescricao - 1, 10), produto(l.N + 1));
    EXPECT_EQ(p2[l.F].mid(l.colEnchimento - 1, l.larguraEnchimento), QString(l.larguraEnchimento, '*'));
}

TEST_P(QuebraPagina, EmptyReportPrintsOnePageWithoutItemsOrFiller)
{
    const Layout& l = GetParam();
    JanelaMedia j(0);
    j.linhas({});
    l.rotina(j.variavel);
    const auto& r = l.rdprint1 ? j.c.RDprint1 : j.c.RDprint2;
    // One page is expected even from the layout that otherwise prints observation lines for an
    // empty memo.
    ASSERT_EQ(r.pages().size(), 1u);
    const QString pagina = j.grade(r, 1).join('\n');
    EXPECT_FALSE(pagina.contains("PRODUTO"));
    EXPECT_FALSE(pagina.contains(QString(l.larguraEnchimento, '*')));
    EXPECT_FALSE(j.c.DiversosVerificado) << "the row hook runs only after an item";
}

INSTANTIATE_TEST_SUITE_P(LayoutsMedios, QuebraPagina, ::testing::ValuesIn(layouts),
                         [](const auto& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, so "Vostri-para guide" becomes "Vostriparaguide". Names must
                             // stay unique after the removal.
                             QString n = info.param.nome;
                             n.remove(' ').remove('-');
                             return n.toStdString();
                         });

} // namespace
