#include "platform/report/ReportPainter.h"
#include "platform/report/Report.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include <QFile>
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

QPageLayout pageLayout(const Report& report)
{
    return QPageLayout(QPageSize(report.paperSize()), report.orientation(), QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints the pages on any paged device whose resolution is known.
void paintAll(QPainter& painter, QPagedPaintDevice& device, const QList<RenderedPage>& pages, int dpi)
{
    const double scale = dpi / UnitsPerInch;
    for (qsizetype i = 0; i < pages.size(); ++i) {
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
        const double w = item.moduleWidth * (item.text[i] == QLatin1Char('0') ? 1 : 3);
        if (i % 2 == 0)
            painter.fillRect(QRectF(x, item.rect.top(), w, item.rect.height()), Qt::black);
        x += w;
    }
}

} // namespace

void paintPage(QPainter& painter, const RenderedPage& page)
{
    for (const RenderedItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case ItemKind::Line:
            painter.setPen(QPen(item.color.isValid() ? item.color : QColor(Qt::black), 1,
                                item.dotted ? Qt::DotLine : Qt::SolidLine));
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case ItemKind::Rectangle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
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
            // The font's point size follows the device; the painter is in report units, so
            // the size is given in report units too.
            QFont font = qtFont(item.font);
            font.setPixelSize(qMax(1, qRound(item.font.pointSize * UnitsPerInch / 72.0)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const int flags = qtAlignment(item.alignment) | Qt::AlignTop
                | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            painter.save();
            painter.setClipRect(item.rect);
            if (item.opaque)
                painter.fillRect(item.rect, Qt::white);
            painter.drawText(item.rect, flags, item.text);
            painter.restore();
            break;
        }
        }
        if (item.frames)
            paintFrames(painter, item);
    }
}

QImage renderPage(const RenderedPage& page, const QSizeF& pageUnits, int dpi)
{
    const double scale = dpi / UnitsPerInch;
    QImage image(qRound(pageUnits.width() * scale), qRound(pageUnits.height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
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

void writePdf(const Report& report, const QList<RenderedPage>& pages, const QString& path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw std::runtime_error("writePdf: cannot write " + path.toStdString() + ": "
                                 + probe.errorString().toStdString());
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(report));
    writer.setTitle(report.title());
    QPainter painter(&writer);
    paintAll(painter, writer, pages, writer.resolution());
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
