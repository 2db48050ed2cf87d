#pragma once
#include "platform/dotmatrix/ReportPage.h"
#include <QImage>
#include <QString>
#include <vector>

namespace tarok::dotmatrix {

// What a person sees of a print: every character in its own cell of the page's grid
// (the grid's pitch across, six lines an inch down), in a monospace font.
// Writes a PDF preview with one PDF page a report page; false when the file cannot be written.
bool writePdf(const std::vector<ReportPage>& pages, int defaultCpi, const QString& fileName);

// One page as a picture at the given resolution.
QImage pageImage(const ReportPage& page, int defaultCpi, int dotsPerInch = 100);

} // namespace tarok::dotmatrix
