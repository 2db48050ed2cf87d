/*
 * Draws laid-out pages onto images, PDFs, printers and the preview, all through paintPage. That
 * function works in report units, so its callers first scale the painter from 96 per inch to the
 * device's resolution, in renderPage or, for paged devices, in paintAll. Text gets a second, finer
 * scale: fineFont picks its size, and textBounds and textPixelSize reuse that choice so that
 * measuring agrees with drawing. The list of printers can be replaced by a process-wide override
 * that printerNames looks at first.
 */
#include "platform/report/ReportPainter.h"
#include "platform/io/SaveFile.h"
#include "platform/report/Report.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace tarok::report {

namespace {

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

QFont qtFont(const Font& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    return font;
}

// Qt sizes fonts in whole pixels: texts are laid out at this many times report units, so a
// size keeps its fraction.
constexpr double kFine = 16;

// The font a text is laid out with, sized in fine units. A text that fits its box is drawn
// smaller only where, at its size, its full height (or a single line's width) would not fit.
QFont fineFont(const RenderedItem& item)
{
    QFont font = qtFont(item.font);
    // Points to fine pixels: 10 pt is 10 * 96 / 72 * 16 = 213.3, rounded to 213, or 13.31 report
    // units. The pixel size replaces the point size set by qtFont, so the device's resolution has
    // no say in it.
    int pixels = qMax(1, qRound(item.font.pointSize * UnitsPerInch / 72.0 * kFine));
    font.setPixelSize(pixels);
    if (!item.font.fitsBox)
        return font;
    // roomHeight can lower the height but not raise it above the box's.
    const double roomHeight = item.font.roomHeight > 0 ? qMin(item.font.roomHeight, item.rect.height()) : item.rect.height();
    const QSizeF room = QSizeF(item.rect.width(), roomHeight) * kFine;
    // How much larger than its room the text is.
    auto over = [&] {
        const QFontMetricsF m(font);
        const double h = (m.ascent() + m.descent()) / room.height();
        // Wrapped text is judged by the height of one line alone, since wrapping deals with its
        // width.
        return item.wrap ? h : qMax(h, m.horizontalAdvance(item.text) / room.width());
    };
    if (const double o = over(); o > 1) {
        // Shrinks by the measured ratio first: 213 pixels at 1.25 times the room become 170. Font
        // metrics do not scale exactly with size, so the loop then steps down pixel by pixel until
        // the text fits or one pixel is left.
        pixels = qMax(1, int(pixels / o));
        font.setPixelSize(pixels);
        while (pixels > 1 && over() > 1)
            font.setPixelSize(--pixels);
    }
    return font;
}

int textFlags(const RenderedItem& item)
{
    return qtAlignment(item.alignment) | Qt::AlignTop | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QRectF fine(const QRectF& r)
{
    return QRectF(r.topLeft() * kFine, r.size() * kFine);
}

QPageLayout pageLayout(const Report& report)
{
    return QPageLayout(QPageSize(report.paperSize()), report.orientation(), QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints the pages on any paged device whose resolution is known.
void paintAll(QPainter& painter, QPagedPaintDevice& device, const QList<RenderedPage>& pages, int dpi)
{
    // At 300 dpi one report unit is 3.125 device pixels.
    const double scale = dpi / UnitsPerInch;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opened the first page, so a new one is asked for just
        // between pages; an extra call would leave a blank sheet.
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, pages[i]);
        painter.restore();
    }
}

// The framed edges of an element, inside its rectangle as a designed frame is.
void paintFrames(QPainter& painter, const RenderedItem& item)
{
    painter.setPen(QPen(Qt::black, 1));
    const QRectF& r = item.rect;
    if (item.frames & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frames & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frames & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.frames & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Bars as filled rectangles: exact widths on every device, no resampling of a bitmap.
void paintBars(QPainter& painter, const RenderedItem& item)
{
    double x = item.rect.left();
    for (qsizetype i = 0; i < item.text.size(); ++i) {
        // Even positions are bars and odd ones gaps; both move x. "010" with a module of 1 fills 0
        // to 1, skips to 4 and fills 4 to 5. A character other than '0' counts as wide, and the
        // item's width does not limit the bars.
        const double w = item.moduleWidth * (item.text[i] == QLatin1Char('0') ? 1 : 3);
        if (i % 2 == 0)
            painter.fillRect(QRectF(x, item.rect.top(), w, item.rect.height()), Qt::black);
        x += w;
    }
}

} // namespace

void paintPage(QPainter& painter, const RenderedPage& page)
{
    // Items are painted in list order, so a later one covers an earlier one, and frames go on top
    // of their own item's content.
    for (const RenderedItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case ItemKind::Line:
            painter.setPen(QPen(item.color.isValid() ? item.color : QColor(Qt::black), 1,
                                item.dotted ? Qt::DotLine : Qt::SolidLine));
            // A line runs along the top edge; the rectangle's height plays no part.
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case ItemKind::Rectangle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            // With frame edges set, the outline is left to paintFrames below, which draws just
            // those edges.
            if (item.frames == 0)
                painter.drawRect(item.rect);
            break;
        case ItemKind::Picture:
            painter.drawImage(item.rect, item.picture);
            break;
        case ItemKind::Bars:
            paintBars(painter, item);
            break;
        case ItemKind::Text: {
            painter.save();
            // The clip is set before the fine scale, while the painter still reads report units.
            // The restore below lifts both, or later items would be cut to this box.
            painter.setClipRect(item.rect);
            if (item.opaque)
                painter.fillRect(item.rect, Qt::white);
            // The painter is in report units; the text is laid out in fine units.
            painter.scale(1 / kFine, 1 / kFine);
            painter.setFont(fineFont(item));
            painter.setPen(Qt::black);
            painter.drawText(fine(item.rect), textFlags(item), item.text);
            painter.restore();
            break;
        }
        }
        if (item.frames)
            paintFrames(painter, item);
    }
}

QRectF textBounds(const RenderedItem& item)
{
    const QFontMetricsF metrics(fineFont(item));
    // Must use the same font, rectangle and flags as the drawText call in paintPage. The result is
    // not clipped, so it can reach beyond the item's rectangle.
    const QRectF r = metrics.boundingRect(fine(item.rect), textFlags(item), item.text);
    return QRectF(r.topLeft() / kFine, r.size() / kFine);
}

double textPixelSize(const RenderedItem& item)
{
    return fineFont(item).pixelSize() / kFine;
}

QImage renderPage(const RenderedPage& page, const QSizeF& pageUnits, int dpi)
{
    const double scale = dpi / UnitsPerInch;
    QImage image(qRound(pageUnits.width() * scale), qRound(pageUnits.height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, so the paper has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

namespace {
QStringList* g_printerNames = nullptr;
}

QStringList printerNames()
{
    if (g_printerNames)
        return *g_printerNames;
    return QPrinterInfo::availablePrinterNames();
}

void setPrinterNames(const std::optional<QStringList>& names)
{
    // Static, because g_printerNames keeps pointing at it after the call returns.
    static QStringList held;
    if (names) {
        held = *names;
        g_printerNames = &held;
    } else {
        g_printerNames = nullptr;
    }
}

bool printPages(const Report& report, const QList<RenderedPage>& pages, const QString& printerName)
{
    std::unique_ptr<QPrinter> printer = ui::Printer::create();
    printer->setPageLayout(pageLayout(report));
    printer->setDocName(report.title());
    // With a PDF output set, the dialog is skipped and printerName goes unused.
    if (ui::Printer::pdfOutput().isEmpty()) {
        // A person at a desktop confirms the printer and copies first.
        if (!printerName.isEmpty())
            printer->setPrinterName(printerName);
        QPrintDialog dialog(printer.get());
        dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
        bool accepted = false;
        QObject::connect(&dialog, &QDialog::accepted, &dialog, [&] { accepted = true; });
        ui::showModal(&dialog);
        if (!accepted)
            return false;
    }
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw std::runtime_error("printPages: the printer cannot start a page: " + printer->printerName().toStdString());
    paintAll(painter, *printer, pages, printer->resolution());
    return true;
}

QByteArray pdfBytes(const Report& report, const QList<RenderedPage>& pages)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(pageLayout(report));
        writer.setTitle(report.title());
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("pdfBytes: the PDF writer cannot start a page");
        paintAll(painter, writer, pages, writer.resolution());
        // Ended by hand because the destructor would drop a failure unreported.
        if (!painter.end())
            throw std::runtime_error("pdfBytes: the PDF writer cannot finish the document");
    }
    return bytes;
}

void writePdf(const Report& report, const QList<RenderedPage>& pages, const QString& path)
{
    // The PDF is complete in memory before SaveFile gets the path, so a painting error leaves the
    // file alone.
    io::SaveFile(path, pdfBytes(report, pages));
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("pngBytes: the image cannot be encoded as PNG");
    return bytes;
}

void showPreview(Report& report, QWidget* parent)
{
    const QList<RenderedPage> pages = report.layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout(report));
    printer.setOutputFormat(QPrinter::PdfFormat); // saving from the preview writes a PDF
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(report.title());
    // Runs again whenever the preview asks for a repaint, drawing the pages laid out once above;
    // they are held by reference and outlive the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        QPainter painter(p);
        paintAll(painter, *p, pages, p->resolution());
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitInView();
    dialog.setWindowState(Qt::WindowMaximized);
    ui::showModal(&dialog);
}

} // namespace tarok::report
