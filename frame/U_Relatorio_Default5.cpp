/*
 * Builds a standard A4 portrait page, with a header and a footer band, around one report object.
 * The names given to bands and elements are also the keys the header's accessors look them up by,
 * so QRBand2, QRBand4, QRLabel1 and QRImage1 must match in both places. The logo is not read
 * during construction: the before-print hook calls CarregaLogotipo, which asks for it once per
 * object.
 */
#include "frame/U_Relatorio_Default5.h"
#include "frame/FormatSettings.h"
#include "frame/U_TAROK.h"
#include "platform/report/ReportPainter.h"

namespace tarok::frame {

using namespace tarok::report;

namespace {

Element label(const char* name, const QString& text, QRectF geometry, double pointSize = 10)
{
    Element e;
    e.name = QLatin1String(name);
    e.text = text;
    e.geometry = geometry;
    e.font.pointSize = pointSize;
    return e;
}

Element sysData(const char* name, SysDataKind kind, QRectF geometry)
{
    Element e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::SysData;
    e.sysData = kind;
    e.geometry = geometry;
    return e;
}

Element hLine(const char* name, double top)
{
    Element e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Shape;
    e.shape = ShapeKind::HorizontalLine;
    e.geometry = QRectF(0, top, 0, 1);
    e.alignToBand = true; // full width
    return e;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : QObject(owner)
{
    m_report.setPaperSize(QPageSize::A4);
    m_report.setOrientation(QPageLayout::Portrait);
    m_report.setTitle(QStringLiteral("Visualização"));
    m_report.setDefaultFont(Font{QStringLiteral("Arial"), 10, false});
    m_report.printHeaderOnFirstPage = true;
    m_report.printFooterOnLastPage = true;
    m_report.printIfEmpty = true;
    // Makes the report write dates and times in the library's own format.
    m_report.dateTimeText = [](const QDateTime& t) { return DateTimeToStr(t); };

    Band& header = m_report.addBand(Band(QStringLiteral("QRBand2"), BandKind::PageHeader, 56));
    // Default title; a report can set its own through QRLabel1().
    Element titulo = label("QRLabel1", QStringLiteral("Título do Relatório"), QRectF(0, 8, 400, 24), 14);
    titulo.alignment = Alignment::Right;
    titulo.alignToBand = true;
    header.add(titulo);
    Element logo;
    logo.name = QStringLiteral("QRImage1");
    logo.kind = ElementKind::Image;
    logo.geometry = QRectF(4, 2, 145, 47);
    logo.stretch = true;
    header.add(logo);
    header.add(hLine("QRShape2", 49));

    Band& footer = m_report.addBand(Band(QStringLiteral("QRBand4"), BandKind::PageFooter, 33));
    footer.add(hLine("ShapeRodape", 4));
    Element produto = label("QRLabel4", QStringLiteral(" TAROK - Sistemas Corporativos"), QRectF(0, 12, 300, 17));
    produto.alignToBand = true;
    footer.add(produto);
    footer.add(label("QRLabel5", QStringLiteral("Emissão:"), QRectF(388, 12, 56, 17)));
    footer.add(sysData("QRSysData1", SysDataKind::DateTime, QRectF(446, 12, 170, 17)));
    footer.add(label("QRLabel6", QStringLiteral("Página:"), QRectF(624, 12, 50, 17)));
    Element pagina = sysData("QRSysData2", SysDataKind::PageNumber, QRectF(0, 12, 40, 17));
    pagina.alignment = Alignment::Right;
    pagina.alignToBand = true;
    footer.add(pagina);

    // Both steps end in CarregaLogotipo; the second finds the tag set and returns at once.
    // Capturing this is sound because m_report is a member and cannot outlive the object.
    m_report.beforePrint = [this](Report&) {
        QuickRepBeforePrint();
        QRBand2BeforePrint();
    };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

// A disabled image returns before the tag is set, so no query is spent on it and enabling it later
// still loads the logo.
void TF_Relatorio_Default5::CarregaLogotipo()
{
    Element& imagem = QRImage1();
    if (!imagem.enabled || imagem.tag == 1)
        return;
    imagem.tag = 1; // once per report object, also when loading fails
    try {
        const std::unique_ptr<QImage> logo = GetLogotipoEmpresa();
        // A null pointer means no usable logo and becomes an empty picture. Otherwise the QImage
        // is copied, so it stays valid after the pointer releases its own.
        imagem.picture = logo ? *logo : QImage();
    } catch (...) {
        // No logo is no reason to stop the print.
        imagem.picture = QImage();
    }
}

void TF_Relatorio_Default5::Preview()
{
    showPreview(m_report);
}

void TF_Relatorio_Default5::ExportToPdf(const QString& path)
{
    // The pages are laid out anew for each export, so changes made to the report since the last
    // one are included.
    writePdf(m_report, m_report.layout(), path);
}

} // namespace tarok::frame
