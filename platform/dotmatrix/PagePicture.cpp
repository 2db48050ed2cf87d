/*
 * Draws report pages as they look on paper, either into a PDF or into an image. pageInches sizes
 * the sheet from the page's grid and paintPage puts each character in its cell, so both outputs
 * share one geometry and differ only in dots per inch. pdfDocument builds and checks the whole
 * document in memory before writePdf hands it on for saving, and pagePng encodes what pageImage
 * drew. defaultCpi must be above zero, since it divides.
 */
#include "platform/dotmatrix/PagePicture.h"
#include "platform/io/SaveFile.h"
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <stdexcept>

namespace tarok::dotmatrix {

namespace {
constexpr double LinesPerInch = 6.0;
constexpr double MarginInch = 0.25;

int pageLines(const ReportPage& page)
{
    int lines = page.lineCount;
    for (const PlacedText& t : page.texts)
        lines = std::max(lines, t.line);
    return lines;
}

// 80 columns at 10 cpi and 66 lines give 80 / 10 + 0.5 = 8.5 by 66 / 6 + 0.5 = 11.5 inches.
QSizeF pageInches(const ReportPage& page, int defaultCpi)
{
    return QSizeF(page.columnCount / double(defaultCpi) + 2 * MarginInch,
                  pageLines(page) / LinesPerInch + 2 * MarginInch);
}

// Paints the page with the painter's device at dpi dots per inch.
void paintPage(QPainter& painter, const ReportPage& page, int defaultCpi, double dpi)
{
    // At 300 dpi and 10 cpi a cell is 30 by 50 dots, the margin 75 and the font 40 pixels.
    const double cellW = dpi / defaultCpi;
    const double cellH = dpi / LinesPerInch;
    const double margin = MarginInch * dpi;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(std::max(1, int(cellH * 0.8)));
    for (const PlacedText& t : page.texts) {
        QFont f = font;
        f.setBold(t.fontSet & (FontSet::Bold | FontSet::Emphasized));
        f.setItalic(t.fontSet & FontSet::Italic);
        f.setUnderline(t.fontSet & FontSet::Underline);
        // Squeeze the glyphs into the grid's cell, whatever pitch the font set prints at.
        const QFontMetricsF fm(f, painter.device());
        const double advance = fm.horizontalAdvance(QLatin1Char('M'));
        // An M 24 dots wide in a 30-dot cell gives a stretch of 125; the clamp keeps to the range
        // QFont takes.
        if (advance > 0)
            f.setStretch(std::clamp(int(100.0 * cellW / advance), 1, 4000));
        painter.setFont(f);
        const QFontMetricsF fitted(f, painter.device());
        const double baseline = margin + (t.line - 1) * cellH + (cellH + fitted.ascent() - fitted.descent()) / 2;
        // Text starting in column 78 of 80 has room for 3 characters; past the grid the count is
        // zero or less and the loop draws nothing.
        const int room = page.columnCount - (t.column - 1);
        const int n = std::min<int>(room, t.text.size());
        // Each character gets its own x, so rounding in the stretch cannot add up along the line.
        for (int i = 0; i < n; ++i) {
            const double x = margin + (t.column - 1 + i) * cellW;
            painter.drawText(QPointF(x, baseline), QString(t.text.at(i)));
        }
    }
}
} // namespace

QByteArray pdfDocument(const std::vector<ReportPage>& pages, int defaultCpi)
{
    // The buffer writes straight into bytes, which is complete only after painter.end() has
    // written the PDF's trailer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw std::runtime_error("pdfDocument: no buffer to draw in");
    QPdfWriter writer(&buffer);
    constexpr int dpi = 300;
    writer.setResolution(dpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Dot-matrix report"));
    const ReportPage blank;
    const ReportPage& first = pages.empty() ? blank : pages.front();
    // Set before begin, which starts the first page. Without pages the sheet is just the margins,
    // half an inch each way.
    writer.setPageSize(QPageSize(pageInches(first, defaultCpi), QPageSize::Inch));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("pdfDocument: the PDF writer did not start");
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The size applies to the page that newPage starts, so it has to be set first.
            writer.setPageSize(QPageSize(pageInches(pages[i], defaultCpi), QPageSize::Inch));
            writer.newPage();
        }
        paintPage(painter, pages[i], defaultCpi, dpi);
    }
    // The writer says nothing of a short write: the document must end as a PDF does.
    if (!painter.end() || !bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        throw std::runtime_error("pdfDocument: the PDF was not completed");
    return bytes;
}

bool writePdf(const std::vector<ReportPage>& pages, int defaultCpi, const QString& fileName)
{
    try {
        // The document is drawn before SaveFile is given anything, so a failed drawing leaves the
        // file alone.
        io::SaveFile(fileName, pdfDocument(pages, defaultCpi));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

QImage pageImage(const ReportPage& page, int defaultCpi, int dotsPerInch)
{
    const QSizeF inches = pageInches(page, defaultCpi);
    QImage image(QSize(int(inches.width() * dotsPerInch), int(inches.height() * dotsPerInch)),
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    paintPage(painter, page, defaultCpi, dotsPerInch);
    return image;
}

QByteArray pagePng(const ReportPage& page, int defaultCpi, int dotsPerInch)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !pageImage(page, defaultCpi, dotsPerInch).save(&buffer, "PNG"))
        throw std::runtime_error("pagePng: the page could not be encoded");
    return bytes;
}

} // namespace tarok::dotmatrix
