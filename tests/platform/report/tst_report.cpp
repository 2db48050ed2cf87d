/*
 * Builds small reports from bands and elements, calls layout() and checks the place, text and
 * order of the items on the pages it returns. Places are in units of 1/96 inch from the corner of
 * the paper, so an expected place is the margin, plus the heights of the bands above, plus the
 * element's own offset in its band. Items are looked up by band name and, where one is given,
 * element name. Some tests change a report and lay it out again, so a layout has to follow the
 * report's present state.
 */
#include "platform/report/Report.h"
#include "tests/support/ListSource.h"
#include <gtest/gtest.h>

using namespace tarok::report;

namespace {

// Page header 66, column header 20, detail 17, footer 33 on A4 with 10 mm margins:
// 277 mm = 1046.9 units high, so 1046.9 - 66 - 20 - 33 = 927.9 hold 54 detail rows.
Report listing(tarok::test::ListSource& source)
{
    // Each band is filled before the next is added, so no reference from addBand is used after a
    // later addBand.
    Report r;
    Band& header = r.addBand(Band("Header", BandKind::PageHeader, 66));
    Element title;
    title.name = "Title";
    title.text = "Lista";
    title.geometry = QRectF(0, 40, 100, 20);
    // Right alignment to the band sets the left edge from the band's width, so the x of 0 in the
    // geometry does not count: on portrait A4 it becomes 718 - 100 = 618 from the margin.
    title.alignment = Alignment::Right;
    title.alignToBand = true;
    header.add(title);
    Band& columns = r.addBand(Band("Columns", BandKind::ColumnHeader, 20));
    // The band has no elements; the background is what puts an item on the page for
    // find("Columns") to count.
    columns.setBackground(Qt::lightGray);
    Band& detail = r.addBand(Band("Detail", BandKind::Detail, 17));
    Element code;
    code.name = "Code";
    code.kind = ElementKind::DataText;
    code.fieldName = "CODIGO";
    code.geometry = QRectF(0, 0, 60, 17);
    detail.add(code);
    Band& footer = r.addBand(Band("Footer", BandKind::PageFooter, 33));
    Element page;
    page.name = "Page";
    page.kind = ElementKind::SysData;
    page.sysData = SysDataKind::PageNumber;
    page.geometry = QRectF(600, 4, 50, 17);
    footer.add(page);
    // The report gets the address of the caller's source and reads it at layout, so the source
    // must outlive the report returned here.
    r.setDataSource(&source);
    return r;
}

// The records hold their own numbers from 1 to n as text, so a printed text tells which record it
// came from; n = 0 gives a source with no rows.
tarok::test::ListSource rowsNumbered(int n)
{
    tarok::test::ListSource s;
    for (int i = 1; i <= n; ++i)
        s.rows.append({{"CODIGO", QString::number(i)}});
    return s;
}

} // namespace

// The width is what the margins leave, in whole units: 210 - 20 = 190 mm is 718.1 and gives 718,
// while 297 - 20 = 277 mm is 1046.9 and gives 1047, so it goes to the nearest unit.
TEST(Report, PortraitA4BandWidthAndLandscape)
{
    Report r;
    EXPECT_EQ(r.bandWidth(), 718);
    r.setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(r.bandWidth(), 1047);
}

TEST(Report, RowsFlowOverPagesWithHeaderAndFooterOnEach)
{
    struct Case { int rows; int pages; int rowsOnLast; };
    // The counts lie on both sides of a full page: 54 rows take 918 of the 927.9 units, and a 55th
    // would need 935. No rows still give one page with its header and footer, and 108 rows must
    // not leave an empty third page.
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {54, 1, 54}, {55, 2, 1}, {108, 2, 54}, {109, 3, 1}};
    for (const Case& c : cases) {
        auto source = rowsNumbered(c.rows);
        Report r = listing(source);
        const auto pages = r.layout();
        ASSERT_EQ(pages.size(), c.pages) << c.rows << " rows";
        for (const RenderedPage& p : pages) {
            ASSERT_EQ(p.find("Footer", "Page").size(), 1);
            EXPECT_EQ(p.find("Footer", "Page")[0]->text, QString::number(p.number));
            EXPECT_EQ(p.find("Header", "Title").size(), 1);
            EXPECT_EQ(p.find("Columns").size(), 1); // its silver fill
        }
        EXPECT_EQ(pages.last().find("Detail", "Code").size(), c.rowsOnLast) << c.rows << " rows";
    }
}

TEST(Report, DetailRowsFollowTheRecordsInOrderAndPlaces)
{
    // With 54 rows on a page, 56 records leave the 55th and 56th for the second, which shows that
    // no record is lost or repeated at the break.
    auto source = rowsNumbered(56);
    Report r = listing(source);
    const auto pages = r.layout();
    ASSERT_EQ(pages.size(), 2);
    const auto second = pages[1].find("Detail", "Code");
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0]->text, "55");
    EXPECT_EQ(second[1]->text, "56");
    // Margin 10 mm = 37.8 units; detail starts under the header (66) and column header (20).
    EXPECT_NEAR(second[0]->rect.top(), 37.795 + 86, 0.01);
    EXPECT_NEAR(second[1]->rect.top(), 37.795 + 86 + 17, 0.01);
    // The footer sits at the foot of the printable area: 1046.9 - 33.
    EXPECT_NEAR(pages[1].find("Footer", "Page")[0]->rect.top(), 37.795 + 1046.929 - 33 + 4, 0.01);
}

// The title's place is worked out at each layout and not when it is added: turning the same report
// to landscape moves its left edge from 655.8 to 984.8.
TEST(Report, ElementsAlignedToTheBandFollowItsWidth)
{
    auto source = rowsNumbered(1);
    Report r = listing(source);
    EXPECT_NEAR(r.layout()[0].find("Header", "Title")[0]->rect.left(), 37.795 + 718 - 100, 0.01);
    r.setOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(r.layout()[0].find("Header", "Title")[0]->rect.left(), 37.795 + 1047 - 100, 0.01);
}

TEST(Report, DisabledElementsAndBandsAreNotDrawn)
{
    auto source = rowsNumbered(3);
    Report r = listing(source);
    // An element that is off leaves its band's height alone, so the header still takes 66 units; a
    // band that is off gives up its height as well.
    r.bandNamed("Header").element("Title").enabled = false;
    r.bandNamed("Columns").setEnabled(false);
    // The page is copied out of the list that layout() returns, so it outlives that temporary for
    // the checks below.
    const auto page = r.layout()[0];
    EXPECT_TRUE(page.find("Header", "Title").isEmpty());
    EXPECT_TRUE(page.find("Columns").isEmpty());
    // Without the column header the first row is right under the page header.
    EXPECT_NEAR(page.find("Detail", "Code")[0]->rect.top(), 37.795 + 66, 0.01);
}

// In an empty band the first element lands at x = 0. The next starts at the right edge of the one
// before, 120, and keeps its own top and size. Removing the first moves nothing, so the edge stays
// at 120 + 80 = 200.
TEST(Report, AddToRightPlacesAfterTheRightmostElement)
{
    Band b("Columns", BandKind::ColumnHeader, 20);
    Element a;
    a.name = "A";
    a.geometry = QRectF(0, 0, 120, 20);
    b.addToRight(a);
    Element c;
    c.name = "B";
    c.geometry = QRectF(0, 0, 80, 20);
    EXPECT_EQ(b.addToRight(c).geometry, QRectF(120, 0, 80, 20));
    EXPECT_TRUE(b.remove("A"));
    EXPECT_FALSE(b.remove("A"));
    EXPECT_EQ(b.rightmostEdge(), 200);
}

TEST(Report, SysDateUsesTheReportsClockAndWording)
{
    Report r;
    Band& footer = r.addBand(Band("Footer", BandKind::PageFooter, 33));
    Element when;
    when.name = "When";
    when.kind = ElementKind::SysData;
    when.sysData = SysDataKind::DateTime;
    when.geometry = QRectF(0, 0, 150, 17);
    footer.add(when);
    // A fixed print time makes the text repeatable, and the wording function decides the format:
    // the 9 seconds are dropped because its pattern leaves them out.
    r.setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    r.dateTimeText = [](const QDateTime& t) { return t.toString("dd/MM/yyyy hh:mm"); };
    const auto pages = r.layout();
    ASSERT_EQ(pages.size(), 1); // printed even with no data
    EXPECT_EQ(pages[0].find("Footer", "When")[0]->text, "05/03/2024 14:07");
}

TEST(Report, BeforePrintRunsOnceBeforeLayout)
{
    Report r;
    int calls = 0;
    r.addBand(Band("Header", BandKind::PageHeader, 10));
    // The hook gets the report itself and may still change it: an element added here is on the
    // page of the same layout() call.
    r.beforePrint = [&](Report& rep) {
        ++calls;
        Element e;
        e.name = "Late";
        e.text = "x";
        e.geometry = QRectF(0, 0, 10, 10);
        rep.bandNamed("Header").add(e);
    };
    const auto pages = r.layout();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pages[0].find("Header", "Late").size(), 1);
}

TEST(Report, MemoWrapsAndAnUnstretchedPictureKeepsItsSize)
{
    Report r;
    Band& b = r.addBand(Band("Title", BandKind::Title, 80));
    Element memo;
    memo.name = "Memo";
    memo.kind = ElementKind::Memo;
    // The line break stays in the text of a single item that is marked to wrap; layout does not
    // split it into an item for each line.
    memo.text = "linha um\nlinha dois";
    memo.geometry = QRectF(10, 0, 200, 40);
    b.add(memo);
    Element logo;
    logo.name = "Logo";
    logo.kind = ElementKind::Image;
    logo.picture = QImage(30, 20, QImage::Format_RGB32);
    logo.geometry = QRectF(300, 0, 145, 47);
    b.add(logo);
    // The copy keeps the logo's kind and box, so only the missing picture can be the reason that
    // it yields no item.
    Element empty = logo;
    empty.name = "NoPicture";
    empty.picture = QImage();
    b.add(empty);
    const auto page = r.layout()[0];
    ASSERT_EQ(page.find("Title", "Memo").size(), 1);
    EXPECT_TRUE(page.find("Title", "Memo")[0]->wrap);
    EXPECT_EQ(page.find("Title", "Memo")[0]->text, "linha um\nlinha dois");
    ASSERT_EQ(page.find("Title", "Logo").size(), 1);
    EXPECT_EQ(page.find("Title", "Logo")[0]->rect.size(), QSizeF(30, 20));
    EXPECT_TRUE(page.find("Title", "NoPicture").isEmpty());
}

namespace {

// Title, two sub-details and a summary stacked from the top margin; a band that is off is
// skipped and the rest move up; a band that does not fit starts the next page.
TEST(ReportLayout, SubDetailBandsStackBeforeTheSummary)
{
    Report r;
    // The margins are in units: the paper is 793.7 wide, and 793.7 - 76 = 717.7 again gives 718.
    // In height 1122.5 - 38 = 1084.5 units are left for the bands.
    r.setMargins(QMarginsF(38, 19, 38, 19));
    EXPECT_EQ(r.bandWidth(), 718);
    // The band is returned by reference so that the caller can switch it off. Its element starts
    // at (10, 5), which puts it at (48, 24) when the band is first on a page.
    auto banda = [&](const char* nome, BandKind kind, double altura) -> Band& {
        Band& b = r.addBand(Band(nome, kind, altura));
        Element e;
        e.name = QString::fromLatin1(nome) + "Texto";
        e.text = "x";
        e.geometry = QRectF(10, 5, 50, 10);
        b.add(e);
        return b;
    };
    // With this band off the others need 367 + 339 + 378 = 1084 units and just fit in 1084.5. With
    // it on, the first three take 893 and the summary would end at 1271, so it goes to the top of
    // a second page.
    banda("Entrega", BandKind::Title, 187).setEnabled(false);
    banda("Recibo", BandKind::SubDetail, 367);
    banda("Registro", BandKind::SubDetail, 339);
    banda("Ficha", BandKind::Summary, 378);
    QList<RenderedPage> pages = r.layout();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].find("Recibo")[0]->rect, QRectF(48, 24, 50, 10));
    EXPECT_EQ(pages[0].find("Registro")[0]->rect.top(), 19 + 367 + 5);
    EXPECT_EQ(pages[0].find("Ficha")[0]->rect.top(), 19 + 367 + 339 + 5);

    r.bandNamed("Entrega").setEnabled(true);
    pages = r.layout();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].find("Entrega")[0]->rect.top(), 24);
    EXPECT_EQ(pages[1].find("Ficha")[0]->rect.top(), 24);
}

// Higher z draws later; equal z keeps the band's order. Frames, opacity and bars reach the page.
TEST(ReportLayout, DrawingOrderAndItemProperties)
{
    Report r;
    Band& b = r.addBand(Band("B", BandKind::Summary, 100));
    Element logo;
    logo.name = "Logo";
    logo.kind = ElementKind::Image;
    logo.picture = QImage(10, 10, QImage::Format_RGB32);
    // The logo is added first but has the higher z, so it must come out last, after the two
    // elements that keep the default.
    logo.z = 1;
    b.add(logo);
    Element nome;
    nome.name = "Nome";
    nome.text = "Banco";
    nome.transparent = false;
    nome.frames = FrameLeft | FrameRight;
    b.add(nome);
    Element barras;
    barras.name = "Barras";
    barras.kind = ElementKind::Bars;
    barras.text = "0000100";
    barras.moduleWidth = 0.96;
    b.add(barras);
    // Bars with no text give no item, which is why four elements make three items.
    Element vazio = barras;
    vazio.name = "SemBarras";
    vazio.text.clear();
    b.add(vazio);
    const QList<RenderedPage> pages = r.layout();
    // This refers into the list held by pages, which therefore has to stay a named variable.
    const QList<RenderedItem>& items = pages[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].element, "Nome");
    EXPECT_TRUE(items[0].opaque);
    EXPECT_EQ(items[0].frames, FrameLeft | FrameRight);
    EXPECT_EQ(items[1].element, "Barras");
    EXPECT_EQ(items[1].kind, ItemKind::Bars);
    EXPECT_EQ(items[1].moduleWidth, 0.96);
    EXPECT_EQ(items[2].element, "Logo");
}

} // namespace
