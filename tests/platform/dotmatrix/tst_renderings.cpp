/*
 * Checks what report pages and calls become on their way out: printer bytes, a picture, a PDF and
 * a JSON log. The byte and picture tests fill a ReportPage by hand, so they need no report. The
 * PDF and log tests drive a TRDprint, which must be opened with Abrir before it takes texts, and
 * then hand its pages or calls to the writer.
 */
#include "platform/dotmatrix/CallLog.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/PagePicture.h"
#include "platform/dotmatrix/TRDprint.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarok::dotmatrix;

TEST(EscP, PositionsPitchAndFormFeedPerPage)
{
    ReportPage page;
    page.lineCount = 2;
    page.columnCount = 20;
    page.texts.push_back(PlacedText{2, 3, QStringLiteral("é"), 16});
    const QByteArray bytes = escpBytes({page}, 17);

    // Lengths are given explicitly because some commands hold zero bytes, at which a plain C
    // string would end.
    QByteArray expected;
    expected += QByteArray("\x1B@", 2);
    expected += QByteArray("\x1B(t\x03\x00\x01\x03\x00", 8);
    expected += QByteArray("\x1Bt\x01", 3);
    // Sets the unit to 10/3600 inch, which is the 1/360 inch the column position below is counted
    // in.
    expected += QByteArray("\x1B(U\x01\x00\x0A", 6);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1B2"
    // would be read as one number. The F and 5 further down are split off for the same reason.
    expected += QByteArray("\x1B" "2", 2);
    expected += QByteArray("\r\n", 2); // line 1 empty
    // column 3 at 17 cpi: 2 columns of 21/360 inch = 42
    expected += QByteArray("\x1B$\x2A\x00", 4);
    expected += QByteArray("\x12\x1BW\x00", 4);  // cancel condensed and double width
    expected += QByteArray("\x1BP", 2);          // font set 16: 10 cpi
    expected += QByteArray("\x1B" "F\x1B" "5\x1B-\x00", 7);
    expected += QByteArray("\x82", 1);           // é in code page 850
    expected += QByteArray("\r\n\f", 3);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

TEST(EscP, CodePage850ForPortugueseLetters)
{
    // The euro sign (0x20AC) has no place in code page 850 and comes out as '?', while 'A' keeps
    // its code.
    const struct { QChar c; unsigned char cp; } cases[] = {
        {QChar(0xE3), 0xC6}, {QChar(0xC7), 0x80}, {QChar(0xD5), 0xE5}, {QChar(0xBA), 0xA7},
        {QChar('A'), 'A'}, {QChar(0x20AC), '?'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(toCodePage850(c.c)), c.cp) << QString(c.c).toStdString();
}

// A locale's thousands mark may be one of the spaces code page 850 has no place for (French
// groups with U+202F): the printer gets a blank, not a '?' inside the number.
TEST(EscP, SpacesTheCodePageLacksAreBlanks)
{
    for (ushort space : {0x00A0, 0x202F, 0x2007, 0x2009, 0x2000, 0x200A, 0x205F, 0x3000})
        EXPECT_EQ(toCodePage850(QChar(space)), ' ') << std::hex << space;
    // Other characters the page lacks stay marked.
    for (ushort other : {0x20AC, 0x2028, 0x200B})
        EXPECT_EQ(toCodePage850(QChar(other)), '?') << std::hex << other;
}

TEST(PagePicture, InkOnlyInTheCellsOfTheText)
{
    ReportPage page;
    page.lineCount = 3;
    page.columnCount = 10;
    page.texts.push_back(PlacedText{2, 5, QStringLiteral("W"), 64});
    constexpr int dpi = 100; // 10 cpi: cells of 10 x 16.7 dots after a 25-dot margin
    const QImage image = pageImage(page, 10, dpi);
    // 10 columns of 10 dots plus a 25-dot margin on either side make 150.
    ASSERT_EQ(image.width(), 150);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Lighter than mid-grey counts as paper, so the faint edges of a smoothed letter are
            // not taken for ink.
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            const bool inCell = x >= 25 + 40 && x < 25 + 50 && y >= 25 + 16 && y < 25 + 34;
            (inCell ? inside : outside)++;
        }
    // Without this a blank picture would pass, since it has no ink outside the cell either.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST(PagePicture, PdfHasOnePageAReportPage)
{
    TRDprint report(QStringLiteral("RDprint1"), 44, 136, 17);
    report.Abrir();
    report.ImpF(1, 1, QStringLiteral("PÁGINA 1"), 64);
    report.NovaPagina();
    report.ImpF(1, 1, QStringLiteral("PÁGINA 2"), 64);
    QTemporaryDir dir;
    const QString file = dir.filePath("r.pdf");
    ASSERT_TRUE(writePdf(report.pages(), report.defaultCpi(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // "/Type /Page" is also the start of "/Type /Pages", the page tree's own entry, so the
    // character after it is part of what is counted.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST(CallLog, OneJsonObjectACallInOrder)
{
    TRDprint report(QStringLiteral("RDprint1"), 44, 20, 17);
    // An error without a handler would go to the message box; with this empty one it is still
    // logged.
    report.OnErro = [](TRDprint&, const QString&) {};
    report.Abrir();
    report.setTamanhoQteLinhas(48);
    report.ImpF(3, 4, QStringLiteral("Olá \"x\""), 64);
    // Column 25 lies past the 20 columns, so this leaves two entries: the text with accepted
    // false, then the error. Imp is given no font, hence the null in the log.
    report.Imp(3, 25, QStringLiteral("fora"));
    report.NovaPagina();
    // Keys stand in alphabetical order within each object. Abrir leaves no entry, and the newpage
    // entry carries the number of the page it starts.
    EXPECT_EQ(QString::fromUtf8(callLogJsonLines(report.calls())),
              QString("{\"kind\":\"property\",\"name\":\"TamanhoQteLinhas\",\"page\":1,\"value\":48}\n"
                      "{\"accepted\":true,\"col\":4,\"font\":64,\"kind\":\"text\",\"line\":3,\"page\":1,\"text\":\"Olá \\\"x\\\"\"}\n"
                      "{\"accepted\":false,\"col\":25,\"font\":null,\"kind\":\"text\",\"line\":3,\"page\":1,\"text\":\"fora\"}\n"
                      "{\"kind\":\"error\",\"page\":1,\"text\":\"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 3, Coluna 25\"}\n"
                      "{\"accepted\":true,\"kind\":\"newpage\",\"page\":2}\n"));
}
