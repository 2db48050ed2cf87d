/*
 * Prints the inconsistency rows as a paged A4 table through a painter opened on the caller's
 * printer. Print sets the page up, draws the header, then measures each row before drawing it, so
 * that a row that would cross into the footer band starts a new page instead. All layout is in
 * millimetres, and Page converts it to device pixels at the moment of drawing. Page shares the
 * painter's current font, so the font must be set before a text is measured or drawn.
 */
#include "frame/RelatorioInconsistencia.h"
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace tarok::frame {

namespace {

// Positions are millimetres on the page, as the report's bands give them.
constexpr double kTop = 6.35, kLeft = 6.35, kRight = 6.35, kBottom = 19.05;
constexpr double kPageWidth = 210.0, kPageHeight = 297.0;
constexpr double kHeaderHeight = 38.1;
constexpr double kFooterHeight = 6.0;

// Draws in millimetres on the painter it refers to, which must outlive it. The scale is pixels per
// millimetre, taken once from the printer's resolution: 600 dots per inch give about 23.6. The
// resolution must therefore be settled before a Page is made.
class Page {
public:
    Page(QPainter& painter, QPrinter& printer)
        : m_painter(painter), m_scale(printer.resolution() / 25.4)
    {
    }
    double px(double mm) const { return mm * m_scale; }
    void setFont(const QString& family, int points, bool bold = false, bool italic = false)
    {
        QFont font(family);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        m_painter.setFont(font);
    }
    // Text with its top at (x, y) in a box `width` wide; `flags` aligns it in that box.
    void text(double x, double y, double width, const QString& s, int flags = Qt::AlignLeft)
    {
        // The 40 mm height is only nominal: the text hangs from the top edge and TextDontClip lets
        // it run past the box.
        const QRectF box(px(x), px(y), px(width), px(40));
        m_painter.drawText(box, flags | Qt::AlignTop | Qt::TextDontClip, s);
    }
    // Wrapped text in a box `width` wide; returns its height in mm.
    double wrapped(double x, double y, double width, const QString& s)
    {
        const QRectF box(px(x), px(y), px(width), px(500));
        QRectF used;
        m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s, &used);
        return used.height() / m_scale;
    }
    // Uses the same flags, box height and font as wrapped(), so the height found here is the one
    // the drawing takes. Change both together.
    double measureWrapped(double width, const QString& s) const
    {
        const QRectF used = m_painter.boundingRect(QRectF(0, 0, px(width), px(500)),
                                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s);
        return used.height() / m_scale;
    }
    double lineHeight() const { return QFontMetricsF(m_painter.font()).height() / m_scale; }
    void rule(double x1, double x2, double y)
    {
        m_painter.drawLine(QPointF(px(x1), px(y)), QPointF(px(x2), px(y)));
    }

private:
    QPainter& m_painter;
    double m_scale;
};

// A null value prints as blank, and a value that is no date prints as its own text, so the row
// still shows what was recorded.
QString dateText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? DateToStr(dt.date()) : v.toString();
}

QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : FloatToStr(v.toDouble());
}

} // namespace

void RelatorioInconsistencia::Print(QPrinter& printer, const QList<Inconsistencia>& rows) const
{
    // Zero margins and full-page mode put the origin at the paper's corner, which the millimetre
    // positions count from; the k margins are added by hand. Both are set before the painter opens
    // on the printer.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    QPainter painter(&printer);
    Page page(painter, printer);
    const double width = kPageWidth - kLeft - kRight;
    // Rows may reach down to 297 - 19.05 - 6 = 271.95 mm. They start at 6.35 + 38.1 = 44.45 mm,
    // which leaves 227.5 mm a page.
    const double detailBottom = kPageHeight - kBottom - kFooterHeight;
    // Read once, so that a print running past midnight carries the same date on every page.
    const QString printDate = DateToStr(Date());
    int pageNumber = 1;

    auto header = [&] {
        const double x = kLeft, y = kTop;
        page.setFont(QStringLiteral("Arial"), 14, true);
        page.text(x + 99.7, y + 11.4, 196.9 - 99.7, QStringLiteral("Relação Inconsistências Contabilização"), Qt::AlignRight);
        page.rule(x, x + width, y + 18.3);
        page.setFont(QStringLiteral("Arial"), 9, false, true);
        page.text(x + 0.8, y + 20.6, 14, QStringLiteral("Empresa:"));
        page.text(x + 15.6, y + 20.6, 180, pplbEmpresa);
        page.text(x + 2.1, y + 25.4, 13, QStringLiteral("Período:"));
        page.text(x + 15.6, y + 25.4, 180, pplbPeriodo);
        page.rule(x, x + width, y + 32.8);
        page.setFont(QStringLiteral("Arial"), 8);
        const struct {
            double at;
            const char* caption;
        } headings[] = {{0.8, "Empresa"}, {13.2, "Data"}, {40.2, "Chave"},
                        {49.5, "Espécie"}, {86.5, "Documento"}, {108.0, "Descrição"}};
        for (const auto& h : headings)
            page.text(x + h.at, y + 33.3, 30, QString::fromUtf8(h.caption));
        page.rule(x, x + width, y + 37.3);
    };
    // Reads pageNumber by reference when called, so a page's footer must be drawn before the
    // number is raised.
    auto footer = [&] {
        const double x = kLeft, y = kPageHeight - kBottom - kFooterHeight;
        page.setFont(QStringLiteral("Arial"), 9);
        page.rule(x, x + width, y);
        page.text(x, y + 0.5, 80, QStringLiteral("Tarok - Sistemas Corporativos - RB"));
        page.text(x + 138.4, y + 0.5, 15, QStringLiteral("Emissão:"));
        page.text(x + 153.7, y + 0.5, 25, printDate);
        page.text(x + 178.9, y + 0.5, 10, QStringLiteral("Pag.:"));
        page.text(x + 185.0, y + 0.5, 10, QString::number(pageNumber), Qt::AlignRight);
    };

    header();
    double y = kTop + kHeaderHeight;
    for (const Inconsistencia& row : rows) {
        page.setFont(QStringLiteral("Arial"), 8);
        // At least one line high, even with an empty description, plus a 0.8 mm gap. The 85.5 mm
        // width must match the one the description is drawn with below.
        const double height = std::max(page.lineHeight(), page.measureWrapped(85.5, row.DESCRICAO_ERRO)) + 0.8;
        // A 4 mm row at y = 269 would end at 273, past 271.95, and moves to the next page. The
        // second condition keeps a row taller than a whole page from leaving a page with no rows
        // before it.
        if (y + height > detailBottom && y > kTop + kHeaderHeight) {
            footer();
            printer.newPage();
            ++pageNumber;
            header();
            y = kTop + kHeaderHeight;
            page.setFont(QStringLiteral("Arial"), 8);
        }
        const double x = kLeft;
        page.text(x + 0.5, y, 11.1, numberText(row.CODIGO_EMPRESA), Qt::AlignRight);
        page.text(x + 13.2, y, 17, dateText(row.DATA));
        page.text(x + 31.0, y, 17.5, numberText(row.CHAVE), Qt::AlignRight);
        page.text(x + 49.2, y, 37, row.ESPECIE);
        page.text(x + 86.5, y, 21, row.DOCUMENTO);
        page.wrapped(x + 108.0, y, 85.5, row.DESCRICAO_ERRO);
        y += height;
    }
    // Closes the last page, which the loop leaves without a footer; with no rows the result is one
    // page of header and footer.
    footer();
}

} // namespace tarok::frame
