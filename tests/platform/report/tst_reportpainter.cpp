/*
 * Takes reports through layout() and the painter and checks what comes out: PDF text and page
 * sizes, single pixels of rendered images, the preview dialog and printed output. The bar and text
 * fitting tests skip layout() and build a RenderedPage by hand, to control the exact box and size.
 * The printer list, PDF output, modal driver and save fault are set outside the report, so a test
 * that sets one puts it back before it ends. The checks between setting and resetting are EXPECTs,
 * which let the reset run even when they fail.
 */
#include "platform/io/SaveFile.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include "tests/support/ListSource.h"
#include "tests/support/PdfText.h"
#include <QDir>
#include <QPrintPreviewDialog>
#include <gtest/gtest.h>
#include <cerrno>

using namespace tarok::report;

namespace {

// The title becomes the caption of the preview window. The source is handed over by address and
// must outlive the report.
Report codes(tarok::test::ListSource& source)
{
    Report r;
    r.setTitle("Visualização");
    Band& detail = r.addBand(Band("Detail", BandKind::Detail, 17));
    Element code;
    code.name = "Code";
    code.kind = ElementKind::DataText;
    code.fieldName = "NOME";
    code.geometry = QRectF(0, 0, 300, 17);
    detail.add(code);
    Band& footer = r.addBand(Band("Footer", BandKind::PageFooter, 20));
    Element page;
    page.name = "Page";
    page.kind = ElementKind::SysData;
    page.sysData = SysDataKind::PageNumber;
    page.geometry = QRectF(0, 0, 60, 17);
    page.alignment = Alignment::Right;
    page.alignToBand = true;
    footer.add(page);
    r.setDataSource(&source);
    return r;
}

} // namespace

TEST(ReportPainter, PdfHoldsEveryRowOnTheLaidOutPages)
{
    tarok::test::ListSource source;
    // Numbers are padded to three digits because the pages are searched for substrings: a plain
    // "Cliente 7" would also be found in "Cliente 70". Seventy rows are more than one page and
    // less than two in either orientation.
    for (int i = 1; i <= 70; ++i)
        source.rows.append({{"NOME", QString("Cliente %1").arg(i, 3, 10, QChar('0'))}});
    struct Case { QPageLayout::Orientation orientation; int pages; const char* size; };
    // Portrait: 277 mm = 1046.9 - 20 footer = 1026.9 / 17 = 60 rows a page;
    // landscape: 190 mm = 718.1 - 20 = 698.1 / 17 = 41.
    const Case cases[] = {{QPageLayout::Portrait, 2, "595 x 842"},
                          {QPageLayout::Landscape, 2, "842 x 595"}};
    for (const Case& c : cases) {
        // Both reports read the same source, so each layout has to start again at the first
        // record: Cliente 001 is expected on page 1 both times.
        Report r = codes(source);
        r.setOrientation(c.orientation);
        const auto pages = r.layout();
        ASSERT_EQ(pages.size(), c.pages);
        // The limits are tight: 60 rows take 1020 of 1026.9 units in portrait, and 41 take 697 of
        // 698.1 in landscape.
        const QString path = QDir(TAROK_BINARY_DIR).filePath(
            c.orientation == QPageLayout::Portrait ? "report_portrait.pdf" : "report_landscape.pdf");
        writePdf(r, pages, path);
        const tarok::test::PdfText pdf(path);
        EXPECT_EQ(pdf.pageCount(), c.pages);
        EXPECT_TRUE(pdf.info().contains(c.size)) << pdf.info().toStdString();
        const int onFirst = c.orientation == QPageLayout::Portrait ? 60 : 41;
        EXPECT_TRUE(pdf.page(1).contains("Cliente 001"));
        EXPECT_TRUE(pdf.page(1).contains(QString("Cliente %1").arg(onFirst, 3, 10, QChar('0'))));
        EXPECT_FALSE(pdf.page(1).contains(QString("Cliente %1").arg(onFirst + 1, 3, 10, QChar('0'))));
        EXPECT_TRUE(pdf.page(2).contains(QString("Cliente %1").arg(onFirst + 1, 3, 10, QChar('0'))));
        EXPECT_TRUE(pdf.page(2).contains("Cliente 070"));
    }
}

TEST(ReportPainter, UnwritablePathIsAnError)
{
    tarok::test::ListSource source;
    Report r = codes(source);
    EXPECT_THROW(writePdf(r, r.layout(), "/nonexistent-dir/x.pdf"), std::runtime_error);
}

TEST(ReportPainter, PreviewIsModalWithTheReportTitle)
{
    tarok::test::ListSource source;
    source.rows.append({{"NOME", "A"}});
    Report r = codes(source);
    QString shownTitle;
    bool maximized = false;
    // The driver acts for the user while the dialog is up. It reads the title and window state
    // before closing the dialog, and keeps them in the test's own variables for the checks after
    // showPreview returns.
    tarok::ui::setModalDriver([&](QWidget* w) {
        shownTitle = w->windowTitle();
        maximized = w->windowState().testFlag(Qt::WindowMaximized);
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(w), nullptr);
        w->close();
    });
    showPreview(r);
    // The driver holds references to this test's variables, so it must be gone before they are.
    tarok::ui::setModalDriver({});
    EXPECT_EQ(shownTitle, "Visualização");
    EXPECT_TRUE(maximized);
}

namespace {

// Bars are exact rectangles: at 300 dpi a module of 0.254 mm is three pixels, a wide one nine.
TEST(ReportPainter, BarsAtTheirPrintedWidth)
{
    RenderedPage page;
    RenderedItem bars;
    bars.kind = ItemKind::Bars;
    bars.rect = QRectF(0, 0, 100, 10);
    bars.text = "1010";
    // Millimetres become units of 1/96 inch: 0.254 mm is 0.96 units, and at 300 dpi that is 3
    // pixels.
    bars.moduleWidth = 0.254 * 96 / 25.4;
    page.items.append(bars);
    // The page of 40 by 10 units becomes about 125 by 31 pixels, so row 15 runs through the middle
    // of the bars. The item's box is 100 units wide, yet the bars end after 24 pixels: they keep
    // their module width and are not stretched to the box.
    const QImage image = renderPage(page, QSizeF(40, 10), 300);
    auto preto = [&](int x) { return qGray(image.pixel(x, 15)) < 128; };
    // wide bar 0-8, narrow space 9-11, wide bar 12-20, narrow space 21-23, then paper
    for (int x = 0; x < 9; ++x)
        EXPECT_TRUE(preto(x)) << x;
    for (int x = 9; x < 12; ++x)
        EXPECT_FALSE(preto(x)) << x;
    for (int x = 12; x < 21; ++x)
        EXPECT_TRUE(preto(x)) << x;
    EXPECT_FALSE(preto(22));
    EXPECT_FALSE(preto(30));
}

TEST(ReportPainter, PrinterListAndPrintToTheTestPrinter)
{
    setPrinterNames(QStringList{"A", "B PDF"});
    EXPECT_EQ(printerNames(), (QStringList{"A", "B PDF"}));
    // No value ends the override, where an empty list would be a list of no printers.
    setPrinterNames(std::nullopt);

    Report r;
    Band& b = r.addBand(Band("B", BandKind::Summary, 50));
    Element e;
    e.text = "Impresso";
    e.geometry = QRectF(0, 0, 200, 20);
    b.add(e);
    const QString path = QDir::temp().filePath("tarok_report_print_test.pdf");
    // A file left by an earlier run would pass the size check below even if nothing were printed.
    QFile::remove(path);
    tarok::ui::Printer::setPdfOutput(path);
    EXPECT_TRUE(printPages(r, r.layout(), "Qualquer"));
    tarok::ui::Printer::setPdfOutput({});
    EXPECT_TRUE(QFile(path).size() > 0);
    QFile::remove(path);
}

} // namespace

namespace {

// A text that fits its box keeps its size where the box holds the font's full
// height, and is drawn smaller only where it would not; either way every pixel of ink the
// painter puts down lies inside the bounds it reports (accents, descenders and all), and
// those lie inside the box.
TEST(ReportPainter, TextFitsItsBox)
{
    // A room height of 0 means no ruling. Where one is given it limits the text as well as the box
    // does: 11 pixel text shrinks above a ruling at 11 but keeps its size above one at 30. A box
    // only as high as the pixel size is too low, since a font's full height is more than that.
    const struct {
        double pixels, boxWidth, boxHeight;
        bool keepsSize;
        double roomHeight = 0;
    } cases[] = {{8, 300, 40, true},      {11, 300, 40, true},  {16, 300, 40, true},
                 {8, 300, 8, false},      {11, 300, 11, false}, {16, 300, 16, false},
                 {16, 50, 40, false},     // a line wider than its box
                 {11, 300, 40, false, 11}, // a ruling across the box 11 below its top
                 {11, 300, 40, true, 30}};
    for (const char* family : {"Arial", "DejaVu Sans"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(c.pixels) + " in " + std::to_string(c.boxWidth) + "x"
                         + std::to_string(c.boxHeight));
            RenderedItem item;
            item.kind = ItemKind::Text;
            item.rect = QRectF(10, 10, c.boxWidth, c.boxHeight);
            // Accented capitals, descenders and the vertical bar reach far up and down, so ink
            // outside the reported bounds would show.
            item.text = QString::fromUtf8("ÁÇÉ Qgjpy|");
            // The font size is in points, so 16 pixels are given as 12.
            item.font = Font{family, c.pixels * 72 / 96, false, true, c.roomHeight};
            const QRectF b = textBounds(item);
            if (c.roomHeight > 0)
                EXPECT_LE(b.bottom(), item.rect.top() + c.roomHeight + 0.01);
            EXPECT_DOUBLE_EQ(b.top(), 10);
            EXPECT_LE(b.bottom(), item.rect.bottom() + 0.01);
            EXPECT_LE(b.right(), item.rect.right() + 0.01);
            if (c.keepsSize) {
                EXPECT_DOUBLE_EQ(textPixelSize(item), c.pixels);
                EXPECT_GT(b.height(), c.pixels); // a font's full height exceeds its em
            } else {
                EXPECT_LT(textPixelSize(item), c.pixels);
                // Shrinking must not go too far: the text still has to fill over 80 % of the
                // height it may use or of the box's width. In the box 50 wide, more than 40 will
                // do; above the ruling at 11, more than 8.8.
                EXPECT_TRUE(b.height() > qMin(c.boxHeight, c.roomHeight > 0 ? c.roomHeight : c.boxHeight) * 0.8
                            || b.width() > c.boxWidth * 0.8);
            }

            RenderedPage page;
            page.items.append(item);
            const QImage image = renderPage(page, QSizeF(320, 60), 960); // ten pixels a unit
            // Every pixel is looked at, since one stray dot of ink is a failure. Values of 160 and
            // lighter are passed over as the pale edges of smoothed glyphs.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 160) {
                        // Bounds are scaled to pixels and widened by one pixel on each side for
                        // rounding; a pixel is judged by its centre.
                        ASSERT_TRUE(QRectF(b.left() * 10 - 1, b.top() * 10 - 1, b.width() * 10 + 2, b.height() * 10 + 2)
                                        .contains(QPointF(x + 0.5, y + 0.5)))
                            << "ink at " << x / 10.0 << "," << y / 10.0;
                    }

            // Without the flag the size stands whatever the box.
            item.font.fitsBox = false;
            EXPECT_DOUBLE_EQ(textPixelSize(item), c.pixels);
            // Here the text may be higher than its box: at 16 pixels in a box 16 high, the bounds
            // still report more than 16.
            EXPECT_GT(textBounds(item).height(), c.pixels);
        }
    }
}

// The PDF is made in memory and saved whole: a disk that fails the write leaves the old
// file as it was.
TEST(ReportPainter, PdfSavedWholeOrNotAtAll)
{
    tarok::test::ListSource source;
    source.rows.append({{"NOME", "A"}});
    Report r = codes(source);
    EXPECT_TRUE(pdfBytes(r, r.layout()).startsWith("%PDF-"));
    const QString path = QDir(TAROK_BINARY_DIR).filePath("report_saved_whole.pdf");
    {
        // The inner scope closes the file, so its bytes are on disk before writePdf is given the
        // same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
    }
    tarok::io::InjectSaveFault(tarok::io::SaveStep::Write, ENOSPC);
    EXPECT_THROW(writePdf(r, r.layout(), path), tarok::io::SaveError);
    // The fault is lifted before the outcome is read, so that it cannot reach a later save.
    tarok::io::InjectSaveFault(std::nullopt);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

} // namespace
