#pragma once
#include "platform/dotmatrix/ReportPage.h"
#include <QByteArray>
#include <vector>

namespace tarok::dotmatrix {

// The printer bytes for an ESC/P dot-matrix printer: reset, code page 850, 1/6 inch
// lines, then for each page its lines top to bottom, each text at its absolute column
// (the grid's pitch decides where a column lies) in the pitch and style of its font set,
// and a form feed after every page.
QByteArray escpBytes(const std::vector<ReportPage>& pages, int defaultCpi);

// One character in code page 850; a blank for a space of any width, '?' for another
// character the page has none of.
char toCodePage850(QChar c);

} // namespace tarok::dotmatrix
