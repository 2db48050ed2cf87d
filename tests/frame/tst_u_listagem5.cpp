/*
 * Checks the listing report built from a grid: which columns it takes, where it puts them, when
 * the page turns and what gets printed. The fixture opens one query over 60 numbered products, and
 * the tests bind grids to it. CriaRelatorio reads a grid and fills the bands, so it has to run
 * before they are examined. Geometry is then read from the bands, printed items from pages(), and
 * text from a PDF written to the build directory and read back.
 */
#include "frame/U_Listagem5.h"
#include "frame/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/PdfText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include "frame/U_Datamodule_Library.h"
#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>

using namespace tarok::frame;
using namespace tarok::report;
using tarok::db::Query;

namespace {

class Listagem5 : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("CREATE TABLE TAROK.LISTA_PRODUTO (CODIGO INTEGER, DESCRICAO VARCHAR(60), PESO FLOAT, CADASTRO DATE)");
        // Numbers are padded to three digits, so 7 gives Produto 007 and no product name is the
        // start of another. The page tests rely on that when they look for a single row in a
        // page's text.
        for (int i = 1; i <= 60; ++i)
            hostExec("INSERT INTO TAROK.LISTA_PRODUTO (CODIGO, DESCRICAO, PESO, CADASTRO) VALUES (?, ?, ?, ?)",
                     {i, QString("Produto %1").arg(i, 3, 10, QChar('0')), 1.5, QDate(2024, 3, 1)});
        query.setSQLText("SELECT CODIGO, DESCRICAO, PESO, CADASTRO FROM TAROK.LISTA_PRODUTO ORDER BY CODIGO");
        query.Open();
    }
    void TearDown() override
    {
        query.Close();
        StandInFixture::TearDown();
    }
    // Binds the grid to the open query first, then sets widths by column position. A list shorter
    // than the four fields, such as {80}, sets just the leading columns and leaves the rest at the
    // grid's own width.
    template <class Grid>
    std::unique_ptr<Grid> grade(QList<int> larguras)
    {
        auto g = std::make_unique<Grid>();
        g->setDataSet(&query);
        for (int i = 0; i < larguras.size(); ++i)
            g->setColumnWidth(i, larguras[i]);
        return g;
    }
    static QList<double> lefts(const Band& b)
    {
        QList<double> out;
        for (const Element& e : b.elements())
            out << e.geometry.left();
        return out;
    }
    static QString pdf(TF_Listagem5& l, const char* nome)
    {
        const QString path = QDir(TAROK_BINARY_DIR).filePath(nome);
        l.ExportToPdf(path);
        return path;
    }
    // Detail rows that fit between the page header, the column header and the footer.
    static int linhasPorPagina(TF_Listagem5& l, double altura)
    {
        // The cast drops the partial row. With the designed heights on a portrait page, (1046.9 -
        // 66 - 20 - 33) / 17 = 54.6 gives 54 rows. The heights are read from the report because
        // they grow with the font, so the bands must be filled before this is called.
        return int((altura - l.QRBand2().height() - l.ColumnHeaderBand1().height() - l.QRBand4().height())
                   / l.DetailBand1().height());
    }
    static QString produto(int n) { return QString("Produto %1").arg(n, 3, 10, QChar('0')); }
    Query query{"Data_Base"};
};

TEST_F(Listagem5, ColumnsThatFitPrintInPortraitOverTwoPages)
{
    // The widths add up to 600 and fit. Each left edge is the sum of the widths before it, so the
    // third column starts at 100 + 300 = 400.
    auto g = grade<tarok::ui::DataGrid>({100, 300, 100, 100});
    TF_Listagem5 l;
    l.CriaRelatorio(*g);
    l.QRLabel1().text = "Listagem Produtos";
    EXPECT_EQ(l.report().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(lefts(l.ColumnHeaderBand1()), (QList<double>{0, 100, 400, 500}));
    EXPECT_EQ(lefts(l.DetailBand1()), (QList<double>{0, 100, 400, 500}));
    EXPECT_EQ(l.QRBand4().element("QRLabel5").geometry.left(), 393);
    EXPECT_EQ(l.QRBand4().element("QRSysData1").geometry.left(), 451);
    EXPECT_EQ(l.QRBand4().element("QRLabel6").geometry.left(), 624);

    // 277 mm = 1046.9 units; less header 66, the column header and footer 33, in rows as tall
    // as this platform's font needs (54 at the designed 17 and 20).
    const int porPagina = linhasPorPagina(l, 1046.9);
    // More than 40 rows on a page means that 60 rows end on the second one, so the fixed page
    // count below holds for any font height in this range.
    ASSERT_GT(porPagina, 40);
    ASSERT_LE(porPagina, 54);
    const tarok::test::PdfText text(pdf(l, "listing_portrait.pdf"));
    EXPECT_EQ(text.pageCount(), 2);
    EXPECT_TRUE(text.info().contains("595 x 842")) << text.info().toStdString();
    const QString p1 = text.page(1), p2 = text.page(2);
    for (QString s : {"Listagem Produtos", "CODIGO", "DESCRICAO", "Produto 001", "TAROK - Sistemas Corporativos",
                      "Emissão:", "Página:"})
        EXPECT_TRUE(p1.contains(s)) << s.toStdString();
    // The last row that fits and the first that does not pin the page break from both sides: at 54
    // rows a page, Produto 054 is on page 1 and Produto 055 on page 2.
    EXPECT_TRUE(p1.contains(produto(porPagina)));
    EXPECT_FALSE(p1.contains(produto(porPagina + 1)));
    EXPECT_TRUE(p2.contains(produto(porPagina + 1)));
    EXPECT_TRUE(p2.contains("Produto 060"));
    EXPECT_TRUE(p2.contains("CODIGO")); // the column header repeats
    EXPECT_EQ(l.pages()[1].find("QRBand4", "QRSysData2")[0]->text, "2");
}

TEST_F(Listagem5, FirstColumnPastThePortraitWidthTurnsThePageOnce)
{
    // The columns end at 300, 600, 900 and 1000. The fourth lies past the portrait width as well
    // as the third, yet the footer items below move by 328 once and not twice.
    auto g = grade<tarok::ui::DataGrid>({300, 300, 300, 100});
    TF_Listagem5 l;
    l.CriaRelatorio(*g);
    EXPECT_EQ(l.report().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(lefts(l.DetailBand1()), (QList<double>{0, 300, 600, 900}));
    EXPECT_EQ(l.QRBand4().element("QRLabel5").geometry.left(), 393 + 328);
    EXPECT_EQ(l.QRBand4().element("QRSysData1").geometry.left(), 451 + 328);
    EXPECT_EQ(l.QRBand4().element("QRLabel6").geometry.left(), 624 + 328);
    EXPECT_EQ(l.QRBand4().element("QRLabel4").geometry.left(), 0); // the product line stays

    // 190 mm = 718.1 units; less the bands around the rows: 35 rows a page at the designed
    // heights, fewer where the font needs taller rows.
    const int porPagina = linhasPorPagina(l, 718.1);
    ASSERT_GT(porPagina, 25);
    ASSERT_LE(porPagina, 35);
    // Rounds up, since a partly filled page still counts: 35 rows a page give 94 / 35 = 2 pages,
    // 26 rows give 85 / 26 = 3.
    const int paginas = (60 + porPagina - 1) / porPagina;
    const tarok::test::PdfText text(pdf(l, "listing_landscape.pdf"));
    EXPECT_EQ(text.pageCount(), paginas);
    EXPECT_TRUE(text.info().contains("842 x 595")) << text.info().toStdString();
    EXPECT_TRUE(text.page(1).contains(produto(porPagina)));
    EXPECT_FALSE(text.page(1).contains(produto(porPagina + 1)));
    EXPECT_TRUE(text.page(paginas).contains("Produto 060"));
}

TEST_F(Listagem5, ColumnWiderThanLandscapeIsLeftOutAndLaterOnesStillPrint)
{
    // The second column would end at 1100, too far even for the turned page. It is skipped without
    // taking any space, so PESO moves up to 100 and CADASTRO to 200, but the page has turned all
    // the same.
    auto g = grade<tarok::ui::DataGrid>({100, 1000, 100, 100});
    TF_Listagem5 l;
    l.CriaRelatorio(*g);
    EXPECT_EQ(l.report().orientation(), QPageLayout::Landscape);
    QStringList campos;
    for (const Element& e : l.DetailBand1().elements())
        campos << e.fieldName;
    EXPECT_EQ(campos, (QStringList{"CODIGO", "PESO", "CADASTRO"}));
    EXPECT_EQ(lefts(l.DetailBand1()), (QList<double>{0, 100, 200}));
    EXPECT_EQ(l.QRBand4().element("QRLabel5").geometry.left(), 393 + 328);
    const tarok::test::PdfText text(pdf(l, "listing_dropped.pdf"));
    EXPECT_FALSE(text.all().contains("Produto 001"));
    EXPECT_TRUE(text.all().contains("01/03/2024"));
}

// A data grid aligns by field type, numbers to the right and text and dates to the left. A table
// view puts every header to the right, whatever the field.
TEST_F(Listagem5, AlignmentFollowsTheFieldTypeAndTheGridKind)
{
    const auto R = Alignment::Right, L = Alignment::Left;
    auto alinhamentos = [](TF_Listagem5& l) {
        QList<Alignment> out;
        for (const Element& e : l.ColumnHeaderBand1().elements())
            out << e.alignment;
        return out;
    };
    // CODIGO integer, DESCRICAO string, PESO float, CADASTRO date.
    auto grid = grade<tarok::ui::DataGrid>({80, 80, 80, 80});
    TF_Listagem5 a;
    a.CriaRelatorio(*grid);
    EXPECT_EQ(alinhamentos(a), (QList<Alignment>{R, L, R, L}));
    auto view = grade<tarok::ui::GridTableView>({80, 80, 80, 80});
    TF_Listagem5 b;
    b.CriaRelatorio(*view);
    EXPECT_EQ(alinhamentos(b), (QList<Alignment>{R, R, R, R}));
    for (const Element& e : b.ColumnHeaderBand1().elements())
        EXPECT_TRUE(e.font.bold);
}

TEST_F(Listagem5, HiddenColumnsPrintFromATableViewOnly)
{
    // Column 1 is DESCRICAO. The plain table view prints it although it is hidden; the banded view
    // leaves it out, so PESO becomes the second element.
    auto view = grade<tarok::ui::GridTableView>({80, 80, 80, 80});
    view->setColumnVisible(1, false);
    auto banded = grade<tarok::ui::GridBandedTableView>({80, 80, 80, 80});
    banded->setColumnVisible(1, false);
    TF_Listagem5 a, b;
    a.CriaRelatorio(*view);
    b.CriaRelatorio(*banded);
    EXPECT_EQ(a.DetailBand1().elements().size(), 4);
    ASSERT_EQ(b.DetailBand1().elements().size(), 3);
    EXPECT_EQ(b.DetailBand1().elements()[1].fieldName, "PESO");
}

// On this platform's fonts: each row as tall as its text's line, so that rows neither lie
// over one another nor lose their descenders; a column's text ends short of the next
// column; a number the list formats ("0.0000") prints as the list shows it.
TEST_F(Listagem5, RowsHoldTheirTextAndColumnsStayApart)
{
    // The separators have to be set before the pages are built, as FormatFloat takes its decimal
    // mark from them: 1.5 becomes 1,5000.
    applyLocaleSeparators(QLocale(QLocale::Portuguese, QLocale::Brazil));
    query.FieldByName("PESO").setDisplayFormatter([](const QVariant& v) { return FormatFloat("0.0000", v.toDouble()); });
    auto g = grade<tarok::ui::DataGrid>({100, 300, 64, 100});
    TF_Listagem5 l;
    l.CriaRelatorio(*g);
    QFont fonte("Arial");
    fonte.setPixelSize(13); // Arial 10 at 96 units an inch
    const double linha = QFontMetricsF(fonte).height();
    const QList<Element>& textos = l.DetailBand1().elements();
    ASSERT_EQ(textos.size(), 4);
    for (const Element& e : textos) {
        EXPECT_GE(e.geometry.height(), linha) << e.fieldName.toStdString();
        EXPECT_LE(e.geometry.bottom(), l.DetailBand1().height()) << e.fieldName.toStdString();
    }
    for (int i = 0; i + 1 < textos.size(); ++i)
        EXPECT_LT(textos[i].geometry.right(), textos[i + 1].geometry.left()) << textos[i].fieldName.toStdString();
    const QList<Element>& titulos = l.ColumnHeaderBand1().elements();
    for (int i = 0; i + 1 < titulos.size(); ++i)
        EXPECT_LT(titulos[i].geometry.right(), titulos[i + 1].geometry.left());
    EXPECT_LE(titulos[0].geometry.bottom(), l.ColumnHeaderBand1().height());
    const tarok::test::PdfText text(pdf(l, "listing_rows.pdf"));
    EXPECT_TRUE(text.page(1).contains("1,5000")) << text.page(1).toStdString();
    EXPECT_TRUE(text.page(1).contains("01/03/2024"));
}

TEST_F(Listagem5, NoDatasetGivesAnEmptyListingWithHeaderAndFooter)
{
    tarok::ui::DataGrid vazio;
    TF_Listagem5 l;
    l.CriaRelatorio(vazio);
    EXPECT_TRUE(l.ColumnHeaderBand1().elements().isEmpty());
    // Even an empty listing yields one page. find returns the items printed for a band and element
    // name, so an empty result means that the element did not print.
    const auto pages = l.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].find("QRBand2", "QRLabel1")[0]->text, "Título do Relatório");
    EXPECT_EQ(pages[0].find("QRBand4", "QRLabel4")[0]->text, " TAROK - Sistemas Corporativos");
    // The listing's header line is disabled; the footer draws its line along its top.
    EXPECT_TRUE(pages[0].find("QRBand2", "QRShape2").isEmpty());
    EXPECT_TRUE(pages[0].find("QRBand4", "ShapeRodape").isEmpty());
}

TEST_F(Listagem5, LogoIsLoadedOncePerReportAndAbsentWithoutOne)
{
    auto g = grade<tarok::ui::DataGrid>({80});
    {
        TF_Listagem5 semLogo;
        semLogo.CriaRelatorio(*g);
        EXPECT_TRUE(semLogo.pages()[0].find("QRBand2", "QRImage1").isEmpty()); // no company logo
        // The tag is 1 once the pages were built, even though no logo was found. The second
        // report, checked further down before its pages are built, still has 0.
        EXPECT_EQ(semLogo.QRImage1().tag, 1);
    }
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    // The buffer writes straight into bmp and has to be open before save can use it.
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    hostExec("INSERT INTO TAROK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (902, 'Frigo', ?)", {bmp});
    DataModule_Library->SetEmpresa(902);

    TF_Listagem5 l;
    l.CriaRelatorio(*g);
    EXPECT_EQ(l.QRImage1().tag, 0);
    const auto pages = l.pages();
    ASSERT_EQ(pages[0].find("QRBand2", "QRImage1").size(), 1);
    const RenderedItem* logo = pages[0].find("QRBand2", "QRImage1")[0];
    EXPECT_EQ(logo->picture.size(), QSize(3, 2));
    // At kept proportions a 3 by 2 picture 61 high would be 91.5 wide, so a width of 145 shows
    // that it fills the frame in both directions.
    EXPECT_NEAR(logo->rect.width(), 145, 0.01); // stretched to the image's frame
    EXPECT_NEAR(logo->rect.height(), 61, 0.01);
    // Loaded once per report object: a later change in the database is not seen.
    hostExec("UPDATE TAROK_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 902");
    EXPECT_EQ(l.pages()[0].find("QRBand2", "QRImage1").size(), 1);
}

} // namespace
