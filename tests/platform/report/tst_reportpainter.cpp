#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/ModalShow.h"
#include "tests/support/ListSource.h"
#include "tests/support/PdfText.h"
#include <QDir>
#include <QPrintPreviewDialog>
#include <gtest/gtest.h>

using namespace tarok::report;

namespace {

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
    for (int i = 1; i <= 70; ++i)
        source.rows.append({{"NOME", QString("Cliente %1").arg(i, 3, 10, QChar('0'))}});
    struct Case { QPageLayout::Orientation orientation; int pages; const char* size; };
    // Portrait: 277 mm = 1046.9 - 20 footer = 1026.9 / 17 = 60 rows a page;
    // landscape: 190 mm = 718.1 - 20 = 698.1 / 17 = 41.
    const Case cases[] = {{QPageLayout::Portrait, 2, "595 x 842"},
                          {QPageLayout::Landscape, 2, "842 x 595"}};
    for (const Case& c : cases) {
        Report r = codes(source);
        r.setOrientation(c.orientation);
        const auto pages = r.layout();
        ASSERT_EQ(pages.size(), c.pages);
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
    tarok::ui::setModalDriver([&](QWidget* w) {
        shownTitle = w->windowTitle();
        maximized = w->windowState().testFlag(Qt::WindowMaximized);
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(w), nullptr);
        w->close();
    });
    showPreview(r);
    tarok::ui::setModalDriver({});
    EXPECT_EQ(shownTitle, "Visualização");
    EXPECT_TRUE(maximized);
}
