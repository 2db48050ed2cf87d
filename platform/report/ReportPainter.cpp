#include "platform/report/ReportPainter.h"
#include "platform/report/Report.h"
#include "platform/ui/ModalShow.h"
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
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

} // namespace

void paintPage(QPainter& painter, const RenderedPage& page)
{
    for (const RenderedItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case ItemKind::Line:
            painter.setPen(QPen(item.color.isValid() ? item.color : QColor(Qt::black), 1));
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case ItemKind::Rectangle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case ItemKind::Picture:
            painter.drawImage(item.rect, item.picture);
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
            painter.drawText(item.rect, flags, item.text);
            painter.restore();
            break;
        }
        }
    }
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
