#pragma once
#include "platform/dotmatrix/ReportPage.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace tarok::dotmatrix {

// A page as a character grid: one string per line, each the page's column count wide
// (texts are cut at the last column; a line past the line count extends the page).
// Blanks leave ink where it is, as on paper: a later text replaces only the cells where
// it prints a character.
QStringList textGrid(const ReportPage& page);

// Every page's grid, each line without trailing blanks, pages separated by a form feed line.
QString textPages(const std::vector<ReportPage>& pages);

} // namespace tarok::dotmatrix
