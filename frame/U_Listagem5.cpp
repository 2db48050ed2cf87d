#include "frame/U_Listagem5.h"
#include "frame/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/ReportDataSource.h"
#include "platform/ui/DataGrid.h"
#include <QFontMetricsF>
#include <cmath>

namespace tarok::frame {

using namespace tarok::report;

namespace {

// Room left between a column's text and its right edge, in report units.
constexpr double Recuo = 6;

// The height of one line of a report font on this platform, in report units (the fonts
// the positions were made for were shorter).
double AlturaLinha(const Font& f)
{
    QFont fonte(f.family);
    fonte.setPixelSize(qMax(1, qRound(f.pointSize * UnitsPerInch / 72.0)));
    fonte.setBold(f.bold);
    return QFontMetricsF(fonte).height();
}

} // namespace

// The grid's query as the rows of the listing, in the library's text forms; the query's
// current record is given back after the print.
class TF_Listagem5::FonteDados : public ReportDataSource {
public:
    explicit FonteDados(db::Query* q) : m_query(q) {}
    bool first() override
    {
        if (!m_query->Active())
            return false;
        m_volta = m_query->RecNo();
        m_query->First();
        return restaura(!m_query->Eof());
    }
    bool next() override
    {
        m_query->Next();
        return restaura(!m_query->Eof());
    }
    QString text(const QString& campo) const override
    {
        db::Field& f = m_query->FieldByName(campo);
        if (f.IsNull())
            return {};
        // A display format the list gave its field ("0.0000") prints as the grid shows it:
        // only then does the shown text differ from the stored one.
        if (f.hasDisplayFormatter())
            return f.DisplayText();
        if (f.DataType() == db::FieldType::DateTime)
            return DateTimeToStr(f.AsDateTime());
        if (f.DataType() == db::FieldType::Float)
            return FloatToStr(f.AsFloat());
        return f.AsString();
    }

private:
    bool restaura(bool temRegistro)
    {
        if (!temRegistro && m_volta > 0)
            m_query->setRecNo(m_volta);
        return temRegistro;
    }
    db::Query* m_query;
    int m_volta = 0;
};

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner)
{
    Band& header = QRBand2();
    header.setHeight(66);
    QRLabel1().geometry.moveTop(40);
    QRImage1().geometry.setHeight(61);
    header.element(QStringLiteral("QRShape2")).geometry.moveTop(61);
    header.element(QStringLiteral("QRShape2")).enabled = false;

    Band& footer = QRBand4();
    footer.setDrawsTopLine(true);
    for (const char* nome : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        footer.element(QLatin1String(nome)).geometry.moveTop(4);
    footer.element(QStringLiteral("QRLabel5")).geometry.moveLeft(393);
    footer.element(QStringLiteral("QRSysData1")).geometry.moveLeft(451);
    footer.element(QStringLiteral("ShapeRodape")).enabled = false;

    // Between the page header and the page footer, in print order.
    Band colunas(QStringLiteral("ColumnHeaderBand1"), BandKind::ColumnHeader, 20);
    colunas.setBackground(QColor(0xC0, 0xC0, 0xC0));
    report().addBand(colunas);
    Band detalhe(QStringLiteral("DetailBand1"), BandKind::Detail, 17);
    detalhe.setBackground(Qt::white);
    report().addBand(detalhe);
}

TF_Listagem5::~TF_Listagem5()
{
    report().setDataSource(nullptr);
}

void TF_Listagem5::CriaRelatorio(ui::DataGrid& Grid)
{
    cria(Grid, Origem::Grade, false);
}

void TF_Listagem5::CriaRelatorio(ui::GridTableView& cxGridTV)
{
    cria(cxGridTV, Origem::Visao, false);
}

void TF_Listagem5::CriaRelatorio(ui::GridBandedTableView& cxGridBDTV)
{
    cria(cxGridBDTV, Origem::Visao, true);
}

void TF_Listagem5::cria(ui::DataGrid& grid, Origem origem, bool soVisiveis)
{
    db::Query* dados = grid.dataSet();
    if (!dados)
        return;
    m_fonte = std::make_unique<FonteDados>(dados);
    report().setDataSource(m_fonte.get());
    for (const ui::GridColumn& coluna : grid.columns()) {
        if (soVisiveis && !coluna.visible)
            continue;
        const auto tipo = coluna.dataType;
        const bool numero = tipo == db::FieldType::Integer || tipo == db::FieldType::Float;
        // The grid pack's views also right-align texts and dates.
        const bool direita = origem == Origem::Grade
            ? numero
            : numero || tipo == db::FieldType::String || tipo == db::FieldType::DateTime;
        AdicionaColuna(coluna.fieldName, coluna.caption, coluna.width, direita);
    }
}

void TF_Listagem5::AdicionaColuna(const QString& campo, const QString& titulo, int largura, bool direita)
{
    ++m_colunas;
    const Alignment alinhamento = direita ? Alignment::Right : Alignment::Left;
    Element rotulo;
    rotulo.name = QStringLiteral("QRLabel_%1").arg(m_colunas);
    rotulo.kind = ElementKind::Label;
    rotulo.text = titulo;
    rotulo.font.bold = true;
    rotulo.geometry = QRectF(0, 2, largura, qMax(16.0, AlturaLinha(rotulo.font)));
    rotulo.alignment = alinhamento;
    rotulo.transparent = true;
    // Titles and texts end short of their column's right edge, so that a number
    // right-aligned in one column never runs into the text of the next; the next column
    // still starts at this column's edge.
    const QRectF coluna(m_bordaColunas, rotulo.geometry.top(), largura, rotulo.geometry.height());
    rotulo.geometry = coluna.adjusted(0, 0, -qMin(Recuo, coluna.width() - 1), 0);
    const Element& posto = ColumnHeaderBand1().add(rotulo);

    Element texto;
    texto.name = QStringLiteral("QRDBText_%1").arg(m_colunas);
    texto.kind = ElementKind::DataText;
    texto.fieldName = campo;
    // The row is as tall as the font's line.
    const double altura = qMax(15.0, AlturaLinha(texto.font));
    texto.geometry = QRectF(posto.geometry.left(), 1, posto.geometry.width(), altura);
    texto.alignment = alinhamento;
    DetailBand1().add(texto);
    if (DetailBand1().height() < altura + 2)
        DetailBand1().setHeight(std::ceil(altura + 2));
    if (ColumnHeaderBand1().height() < coluna.bottom() + 2)
        ColumnHeaderBand1().setHeight(std::ceil(coluna.bottom() + 2));

    const double direitaDoTexto = coluna.right();
    if (direitaDoTexto > report().bandWidth() && report().orientation() == QPageLayout::Portrait) {
        report().setOrientation(QPageLayout::Landscape);
        for (const char* nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            QRBand4().element(QLatin1String(nome)).geometry.translate(DeslocamentoPaisagem, 0);
    }
    if (direitaDoTexto > report().bandWidth()) {
        ColumnHeaderBand1().remove(rotulo.name);
        DetailBand1().remove(texto.name);
    } else {
        m_bordaColunas = coluna.right();
    }
}

} // namespace tarok::frame
