#include "printing/Componentes.h"
#include "printing/HostQuery.h"
#include <gtest/gtest.h>

using namespace tarok::printing;

TEST(TMemo, LinesAreTheWrappedLinesTheControlShows)
{
    const struct { int width; const char* text; QStringList lines; } cases[] = {
        {0, "uma linha longa demais", {"uma linha longa demais"}},
        {10, "", {}},
        {10, "curta\r\nsegunda\r\n", {"curta", "segunda"}},
        {10, "abc def ghi jkl", {"abc def ", "ghi jkl"}},
        {10, "abcdefghij klm", {"abcdefghij", "klm"}}, // the blank after a full line is not shown
        {10, "abcdefghijklmnop", {"abcdefghij", "klmnop"}},
        {10, "um\n\ndois", {"um", "", "dois"}},
    };
    for (const auto& c : cases) {
        TMemo memo;
        memo.WrapWidth = c.width;
        memo.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(memo.Lines(), c.lines) << c.text;
    }
}

// A deleted line takes its text up to the next line's start: a wrapped line its blank,
// a hard line its break.
TEST(TMemo, DeletingLinesFromTheLastDown)
{
    TMemo memo;
    memo.WrapWidth = 10;
    memo.setText("abc def ghi jkl mno\r\nfim");
    EXPECT_EQ(memo.Lines(), QStringList({"abc def ", "ghi jkl ", "mno", "fim"}));
    memo.DeleteLine(1);
    EXPECT_EQ(memo.Text(), "abc def mno\r\nfim");
    memo.DeleteLine(1);
    EXPECT_EQ(memo.Text(), "abc def fim");
    memo.DeleteLine(5); // no such line
    memo.DeleteLine(1);
    EXPECT_EQ(memo.Text(), "abc def ");
    EXPECT_EQ(memo.Lines(), QStringList({"abc def "}));
}

TEST(HostQuery, GotoBookmarkMovesToARowByItsNumber)
{
    HostQuery q(QStringLiteral("Q_Pedidos"));
    q.setRows({"SEQUENCIAL_PEDIDO"}, {{QVariant(7001)}, {QVariant(7002)}, {QVariant(7003)}});
    q.GotoBookmark(3);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 7003);
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.GotoBookmark(1);
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 7001);
    EXPECT_THROW(q.GotoBookmark(4), std::logic_error);
    EXPECT_THROW(q.GotoBookmark(0), std::logic_error);
}

TEST(HostQuery, WalksRowsAndKeepsTheLastRowAtEof)
{
    HostQuery q(QStringLiteral("Q_RelatorioFrig"));
    EXPECT_TRUE(q.Eof());
    q.setRows({"DESCRICAO", "PESO"}, {{QVariant("A"), QVariant(1.5)}, {QVariant("B"), QVariant(2.0)}});
    EXPECT_EQ(q.FieldByName("descricao").AsString(), "A");
    q.Next();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("PESO").AsString(), "2");
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "B");
    EXPECT_THROW(q.FieldByName("NADA"), std::logic_error);
}

TEST(HostQuery, CloseAndOpenRunTheSourceAgain)
{
    HostQuery q(QStringLiteral("Q_SIF"));
    int opened = 0;
    q.source = [&](HostQuery& self) {
        ++opened;
        self.setRows({"SIF"}, {{QVariant(100 + opened)}});
    };
    q.Open();
    q.Close();
    EXPECT_TRUE(q.Eof());
    q.Open();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(q.FieldByName("SIF").AsInteger(), 102);
}

TEST(HostQuery, DatesAsDayCounts)
{
    HostQuery q(QStringLiteral("Q_RelatorioFrig"));
    // The stand-in stores dates as "yyyy-MM-dd HH:mm:ss"; day 46083 is 2 March 2026.
    q.setRows({"D"}, {{QVariant("2026-03-02 00:00:00")}, {QVariant("2026-03-02 12:00:00")}, {QVariant()}});
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), 46083.0);
    q.Next();
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), 46083.5);
    q.Next();
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), 0.0);
}

// Deleting the last line over and over leaves what a memo given the same text from scratch
// shows: blanks after full lines, short cuts and hard breaks near the cut included.
TEST(TMemo, DeletingTheLastLineLeavesTheLinesAFreshMemoShows)
{
    const struct { int width; const char* text; } cases[] = {
        {10, "abcdefghij klmnopqrst uvwxyz abc"},
        {10, "a bcdefghijklmnop q rstuvwxyzabcdefghij k"},
        {4, "ab cd\r\nef gh ij\n\nklmnopq r"},
        {1, "x y  zz\n w"},
        {0, "um\ndois\r\ntres\n"},
    };
    for (const auto& c : cases) {
        TMemo memo;
        memo.WrapWidth = c.width;
        memo.setText(QString::fromLatin1(c.text));
        for (int guard = 0; !memo.Lines().isEmpty() && guard < 100; ++guard) {
            TMemo fresh;
            fresh.WrapWidth = c.width;
            fresh.setText(memo.Text());
            ASSERT_EQ(memo.Lines(), fresh.Lines()) << c.text << " / " << memo.Text().toStdString();
            const int before = int(memo.Lines().size());
            memo.DeleteLine(before - 1);
            if (int(memo.Lines().size()) == before && memo.Lines().last().isEmpty())
                memo.DeleteLine(before - 2); // an empty last line left by a blank after a full line
        }
    }
}

namespace {
QString textoLongo(qsizetype tamanho)
{
    QString t;
    while (t.size() < tamanho)
        t += QStringLiteral("MANTER RESFRIADO ENTRE 0 E 4 GRAUS,\r\nCARGA LACRADA  NA ORIGEM ");
    t.truncate(tamanho);
    return t;
}
} // namespace

// The Kalvor guide's cut: every line from the last down to the eleventh deleted by index.
// Each deletion keeps the text a memo wrapped from scratch would leave.
TEST(TMemo, CuttingToTenLinesFromTheLastDownLeavesWhatAFreshMemoWould)
{
    for (int width : {1, 2, 3, 9}) {
        TMemo memo;
        memo.WrapWidth = width;
        memo.setText(textoLongo(1500));
        QString esperado = memo.Text();
        for (int i = int(memo.Lines().size()) - 1; i >= 10; --i) {
            memo.DeleteLine(i);
            TMemo fresh;
            fresh.WrapWidth = width;
            fresh.setText(esperado);
            fresh.DeleteLine(i);
            esperado = fresh.Text();
            ASSERT_EQ(memo.Text(), esperado) << "width " << width << ", line " << i;
        }
        TMemo fresh;
        fresh.WrapWidth = width;
        fresh.setText(memo.Text());
        EXPECT_EQ(memo.Lines(), fresh.Lines()) << "width " << width;
        // Ten lines of text; a blank after a full tenth line shows as an empty line after it.
        const QStringList linhas = memo.Lines();
        ASSERT_GE(linhas.size(), 10) << "width " << width;
        EXPECT_TRUE(linhas.size() == 10 || (linhas.size() == 11 && linhas.last().isEmpty())) << "width " << width;
    }
}

// A memo of 100,000 characters at a width of one character: about as many shown lines,
// each deletion touching only the lines at the cut.
TEST(TMemo, AHundredThousandCharactersAtWidthOneCutToTenLines)
{
    TMemo memo;
    memo.WrapWidth = 1;
    memo.setText(textoLongo(100000));
    const int linhas = int(memo.Lines().size());
    ASSERT_GT(linhas, 60000);
    for (int i = linhas - 1; i >= 10; --i)
        memo.DeleteLine(i);
    TMemo fresh;
    fresh.WrapWidth = 1;
    fresh.setText(memo.Text());
    EXPECT_EQ(memo.Lines(), fresh.Lines());
    EXPECT_EQ(memo.Lines().size(), 10);
    EXPECT_TRUE(textoLongo(100000).startsWith(memo.Text()));
}
