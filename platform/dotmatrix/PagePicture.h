#pragma once
#include "platform/dotmatrix/ReportPage.h"
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace tarok::dotmatrix {

// What a person sees of a print: every character in its own cell of the page's grid
// (the grid's pitch across, six lines an inch down), in a monospace font.
// A PDF preview with one PDF page a report page, drawn in memory (throws std::runtime_error
// when it cannot be drawn), so its size is known before anything is written.
QByteArray pdfDocument(const std::vector<ReportPage>& pages, int defaultCpi);
// The same, saved whole (see tarok::io::SaveFile); false when the file cannot be written.
bool writePdf(const std::vector<ReportPage>& pages, int defaultCpi, const QString& fileName);

// One page as a picture at the given resolution.
QImage pageImage(const ReportPage& page, int defaultCpi, int dotsPerInch = 100);
// That picture as PNG bytes (throws std::runtime_error when it cannot be encoded).
QByteArray pagePng(const ReportPage& page, int defaultCpi, int dotsPerInch = 100);

} // namespace tarok::dotmatrix
