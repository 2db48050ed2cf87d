/*
 * Checks how a report places texts, refuses positions, starts pages and reports errors. A report
 * takes texts between Abrir and Fechar; what it kept is read from its pages and its call log, with
 * textGrid and textPages turning pages into plain characters to compare. Errors go to the report's
 * OnErro handler, which Recorder collects from, or to a message box shared by the reports where no
 * handler is set.
 */
#include "platform/dotmatrix/TRDprint.h"
#include "platform/dotmatrix/TextPages.h"
#include <gtest/gtest.h>

using namespace tarok::dotmatrix;

namespace {
struct Recorder {
    QStringList errors;
    void attach(TRDprint& r)
    {
        // The handler holds a pointer to this Recorder, which must stay alive and in place for as
        // long as the report may raise an error.
        r.OnErro = [this](TRDprint&, const QString& m) { errors << m; };
    }
};
} // namespace

TEST(TRDprint, PlacesTextsOnTheGridAndStartsPages)
{
    TRDprint report(QStringLiteral("RDprint1"), 4, 12, 17);
    int pageEvents = 0;
    // Despite its name this holds the number of the page last announced, not a count of events.
    report.OnNovaPagina = [&](TRDprint&, int page) { pageEvents = page; };
    report.Abrir();
    report.ImpF(1, 3, QStringLiteral("ABC"), 64);
    report.ImpF(2, 10, QStringLiteral("CORTADO"), 16); // cut at the last column
    report.ImpF(1, 4, QStringLiteral("x"), 64);        // overwrites one cell
    report.ImpF(1, 1, QStringLiteral("L    "), 64);    // its blanks keep what is under them
    EXPECT_EQ(report.NovaPagina(), 2);
    EXPECT_EQ(pageEvents, 2);
    report.Imp(6, 1, QStringLiteral("Ç"));              // past the line count: kept, page grows
    report.Fechar();

    ASSERT_EQ(report.pages().size(), 2u);
    // In the first row "ABC" fills columns 3 to 5, the x replaces the B in column 4, and the L
    // goes to column 1 while its four blanks leave columns 2 to 5 alone. In the second, "CORTADO"
    // starts at column 10 of 12, which leaves room for "COR".
    EXPECT_EQ(textGrid(report.pages()[0]),
              QStringList({"L AxC       ", "         COR", "            ", "            "}));
    EXPECT_EQ(textGrid(report.pages()[1]),
              QStringList({"            ", "            ", "            ", "            ", "            ",
                           "Ç           "}));
    // Here the blanks at the end of a row are dropped, and a form feed stands between the pages
    // but not after the last.
    EXPECT_EQ(textPages(report.pages()), QString("L AxC\n         COR\n\n\n\f\n\n\n\n\n\nÇ\n"));
}

struct PositionCase {
    int line;
    int column;
    bool accepted;
};

// Each case gets a report of its own, so its page and log hold the outcome of a single call.
class TRDprintPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(TRDprintPositions, RefusesOutsideTheGridWithoutRaising)
{
    const PositionCase c = GetParam();
    TRDprint report(QStringLiteral("RDprint1"), 44, 136, 17);
    Recorder rec;
    rec.attach(report);
    report.Abrir();
    EXPECT_EQ(report.ImpF(c.line, c.column, QStringLiteral("T"), 64), c.accepted);
    EXPECT_EQ(report.pages()[0].texts.size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
        EXPECT_TRUE(rec.errors.isEmpty());
    } else {
        EXPECT_EQ(rec.errors, QStringList(QString("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2")
                                              .arg(c.line).arg(c.column)));
    }
    // An accepted text leaves one entry; a refused one leaves its own entry, marked as not
    // accepted, followed by one for the error.
    ASSERT_EQ(report.calls().size(), c.accepted ? 1u : 2u);
    EXPECT_EQ(report.calls()[0].accepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Grid, TRDprintPositions,
                         ::testing::Values(PositionCase{1, 1, true}, PositionCase{44, 136, true},
                                           PositionCase{45, 1, true},     // past the line count
                                           PositionCase{999, 5, true}, PositionCase{0, 5, false},
                                           PositionCase{1000, 5, false}, PositionCase{5, 0, false},
                                           PositionCase{5, -3, false}, PositionCase{5, 137, false},
                                           PositionCase{-1, 137, false}));

TEST(TRDprint, ReportNotOpenedGoesToTheErrorEventOrTheMessageBox)
{
    TRDprint report(QStringLiteral("RDprint1"), 44, 136, 17);
    Recorder rec;
    rec.attach(report);
    EXPECT_FALSE(report.ImpF(1, 1, QStringLiteral("A"), 64));
    EXPECT_FALSE(report.Imp(1, 1, QStringLiteral("A")));
    // -1 stands where the number of the new page would be.
    EXPECT_EQ(report.NovaPagina(), -1);
    EXPECT_EQ(rec.errors, QStringList({"Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                       "Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                       "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."}));

    QStringList boxes;
    TRDprint::setMessageBox([&](const QString& m) { boxes << m; });
    // This report has no OnErro, so its error goes to the message box.
    TRDprint bare(QStringLiteral("RDprint2"), 50, 92, 10);
    bare.ImpF(1, 1, QStringLiteral("A"), 64);
    EXPECT_EQ(boxes, QStringList("Erro #06 - (IMP/IMPF) Relatório não foi aberto..."));
    // The box belongs to the class, not to one report, and its function refers to the local list,
    // which is gone once this test ends.
    TRDprint::setMessageBox({});
}

TEST(TRDprint, PagePropertiesShapeTheCurrentAndLaterPagesAndAreLogged)
{
    TRDprint report(QStringLiteral("RDprint1"), 44, 136, 17);
    Recorder rec;
    rec.attach(report);
    report.Abrir();
    report.setTamanhoQteLinhas(57);
    report.setTamanhoQteColunas(155);
    report.setPrimeiraOpcaoPagina(1);
    report.setSegundaOpcaoPagina(4);
    // Column 150 is past the 136 the report was made with; it is accepted because the width was
    // set to 155 first, with the page already open.
    EXPECT_TRUE(report.ImpF(1, 150, QStringLiteral("A"), 64));
    report.NovaPagina();
    EXPECT_EQ(report.pages()[0].lineCount, 57);
    EXPECT_EQ(report.pages()[1].columnCount, 155);
    const auto& calls = report.calls();
    // Guards the indexes up to 3 below. The four properties come first, in the order they were
    // set, and the text and the new page follow them.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, ReportCall::Kind::Property);
    EXPECT_EQ(calls[0].text, "TamanhoQteLinhas");
    EXPECT_EQ(calls[3].text, "SegundaOpcaoPagina");
    EXPECT_EQ(calls[3].value, 4);
}
