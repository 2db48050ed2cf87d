#pragma once
#include "platform/report/RenderedPage.h"
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QWidget;

namespace tarok::report {

class Report;

// Draws one laid-out page; the painter's units are report units.
void paintPage(QPainter& painter, const RenderedPage& page);

// Where a text item's ink can reach, in report units: from the top of its rectangle the
// font's ascent and descent (a memo: its lines stacked), as wide as its text, placed by its
// alignment. paintPage draws the text there, clipped to the item's rectangle.
QRectF textBounds(const RenderedItem& item);
// The size a text item is drawn at, in report units (its point size at 96 per inch, to a
// sixteenth; less where a text that fits its box would not fit at it).
double textPixelSize(const RenderedItem& item);

// The pages as a PDF document in memory, with the report's paper and orientation. Throws
// std::runtime_error when the document cannot be made.
QByteArray pdfBytes(const Report& report, const QList<RenderedPage>& pages);
// The same PDF saved whole or not at all (platform/io SaveFile); a tarok::io::SaveError
// (a std::runtime_error) names the file and the reason.
void writePdf(const Report& report, const QList<RenderedPage>& pages, const QString& path);

// One page as an image at the resolution given (white paper, black ink).
QImage renderPage(const RenderedPage& page, const QSizeF& pageUnits, int dpi);
// An image as PNG bytes; std::runtime_error when it cannot be encoded.
QByteArray pngBytes(const QImage& image);

// The printers the system knows, in its order; tests replace the list (nullopt restores it).
QStringList printerNames();
void setPrinterNames(const std::optional<QStringList>& names);

// Prints the pages through the platform's printer: when output goes to a PDF file (tests,
// machines without a printer) straight there, otherwise after the print dialog, on the
// printer named (empty: the default one). False when the user cancels the dialog.
bool printPages(const Report& report, const QList<RenderedPage>& pages, const QString& printerName = {});

// The print preview: a modal window titled with the report's title, maximized and zoomed
// to fit the page, from which the user prints or saves.
void showPreview(Report& report, QWidget* parent = nullptr);

} // namespace tarok::report
