/*
 * Renders report pages as plain text: textGrid overlays a page's texts on rows of blanks in call
 * order, and textPages joins the trimmed rows of all pages.
 */
#include "platform/dotmatrix/TextPages.h"
#include <algorithm>

namespace tarok::dotmatrix {

QStringList textGrid(const ReportPage& page)
{
    int lines = page.lineCount;
    for (const PlacedText& t : page.texts)
        lines = std::max(lines, t.line);
    QStringList grid;
    grid.reserve(lines);
    for (int i = 0; i < lines; ++i)
        grid << QString(page.columnCount, QLatin1Char(' '));
    for (const PlacedText& t : page.texts) {
        // Lines count from 1; the grid was extended to the highest one, so the row exists.
        QString& row = grid[t.line - 1];
        // Column 78 of 80 leaves room for 3 characters.
        const int room = page.columnCount - (t.column - 1);
        const int n = std::min<int>(room, t.text.size());
        for (int i = 0; i < n; ++i)
            if (t.text.at(i) != QLatin1Char(' '))
                row[t.column - 1 + i] = t.text.at(i);
    }
    return grid;
}

QString textPages(const std::vector<ReportPage>& pages)
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        // Written between pages only, so nothing follows the last page's final line.
        if (p > 0)
            out += QLatin1String("\f\n");
        for (const QString& line : textGrid(pages[p])) {
            QString trimmed = line;
            while (trimmed.endsWith(QLatin1Char(' ')))
                trimmed.chop(1);
            out += trimmed + QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace tarok::dotmatrix
