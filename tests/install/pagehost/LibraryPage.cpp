/*
 * Parses one markdown page line by line into a LibraryPage. Each recognised header line hands its
 * position to rowsAfter, which gathers the table below it, and the cells are then filed by family,
 * query or export; lines that match no known header are passed over. A malformed export row, or a
 * page without its column tables, exports or typed edits, ends the read with an exception, so a
 * caller never holds a page lacking these. The lookups at the end work on the filled maps and
 * vector and change nothing.
 */
#include "LibraryPage.h"
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

QString cell(QString text)
{
    return text.remove(QLatin1Char('`')).trimmed();
}

// The cells of a table line "| a | b |", without the empty ones at its ends.
QStringList cells(const QString& line)
{
    QStringList out = line.split(QLatin1Char('|'));
    // The text before the opening '|' is an empty piece, so it goes unconditionally. At the end
    // just one blank piece goes, which keeps a blank last cell: "| a | |" gives "a" and "".
    // Trimming also lets a carriage return after the closing '|' count as blank.
    out.removeFirst();
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    for (QString& c : out)
        c = cell(c);
    return out;
}

// The rows of the table whose header is lines[at]: each line that starts with '|' after the
// separator line.
QList<QStringList> rowsAfter(const QStringList& lines, int at)
{
    QList<QStringList> rows;
    // Starting at + 2 steps over the header and its separator. The first line without a leading
    // '|' ends the table, so a blank line is enough to keep two tables apart.
    for (int i = at + 2; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i)
        rows << cells(lines[i]);
    return rows;
}

ReportPage pageOf(const QString& text, const QString& what)
{
    static const QRegularExpression size(QStringLiteral("^(\\d+) x (\\d+)$"));
    // "none" becomes 0 x 0, the mark of a missing report. Other text must match in full: "66 x
    // 132" gives 66 lines and 132 columns.
    if (text == QLatin1String("none"))
        return {};
    const QRegularExpressionMatch m = size.match(text);
    if (!m.hasMatch())
        throw std::runtime_error(("docs/library.md: " + what + ": '" + text + "' is no 'LINES x COLUMNS'").toStdString());
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

} // namespace

LibraryPage LibraryPage::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    LibraryPage page;
    static const QRegularExpression columnTable(QStringLiteral("^\\|\\s*`(Q_[A-Za-z_]+)` column\\s*\\|"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const QRegularExpressionMatch m = columnTable.match(line); m.hasMatch()) {
            // Dropping the header's first cell puts the families one place to the left of the row
            // cells, hence families[c - 1] for row[c]. With families A and B, a row "| SIF | | x
            // |" files SIF under B alone. Header cells that are not families do no harm unless a
            // row holds an exact "x" below them.
            const QStringList families = cells(line).mid(1);
            for (const QStringList& row : rowsAfter(lines, i))
                for (int c = 1; c < row.size() && c - 1 < families.size(); ++c)
                    if (row[c] == QLatin1String("x"))
                        page.columns[families[c - 1]][m.captured(1)] << row[0];
        } else if (line.startsWith(QLatin1String("| reopened on the layout's SQL |"))) {
            const QStringList families = cells(line).mid(1);
            for (const QStringList& row : rowsAfter(lines, i))
                for (int c = 1; c < row.size() && c - 1 < families.size(); ++c)
                    if (row[c] == QLatin1String("x"))
                        page.reopened[families[c - 1]].insert(row[0]);
        } else if (line.startsWith(QLatin1String("| export | family | report |"))) {
            for (const QStringList& row : rowsAfter(lines, i)) {
                // Cells 0 to 5 are read by position below, so the length is checked before any of
                // them is touched.
                if (row.size() < 6)
                    throw std::runtime_error(("docs/library.md: a short row of the exports' table: " + row.join('|'))
                                                 .toStdString());
                const QString answer = row[5];
                if (answer != QLatin1String("aborts") && answer != QLatin1String("prints"))
                    throw std::runtime_error(("docs/library.md: " + row[0] + ": '" + answer
                                              + "' is neither 'aborts' nor 'prints'").toStdString());
                page.exports.push_back({row[0], row[1], row[2], pageOf(row[3], row[0] + " RDprint1"),
                                        pageOf(row[4], row[0] + " RDprint2"), answer == QLatin1String("aborts")});
            }
        } else if (line.startsWith(QLatin1String("| `TF_CertificadoInspecaoAvulsa`, the edits |"))) {
            // The line opens with '|', so section 0 is empty, 1 is the label and 2 the text
            // wanted. It is cut from the raw line because cells() would strip the backticks both
            // patterns rely on.
            const QString said = line.section(QLatin1Char('|'), 2, 2);
            static const QRegularExpression typed(QStringLiteral("`(Edit\\d+)` `([A-Z_]+)`"));
            static const QRegularExpression design(QStringLiteral("`(Edit\\d+)` \\([^)]*\\) `([^`]*)`"));
            for (auto m = typed.globalMatch(said.section(QLatin1Char(';'), 0, 0)); m.hasNext();) {
                const QRegularExpressionMatch t = m.next();
                page.typedEdits.emplace_back(t.captured(1), t.captured(2));
            }
            // The first ';' divides the cell: typed edits stand before it, design texts after it.
            // A design text may be empty, a typed column may not.
            for (auto m = design.globalMatch(said.section(QLatin1Char(';'), 1)); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                page.designEdits.emplace_back(d.captured(1), d.captured(2));
            }
        }
    }
    // Missing reopened queries or design edits are accepted; these three parts are required.
    if (page.columns.empty())
        throw std::runtime_error("docs/library.md has no table of the columns the layouts read");
    if (page.exports.empty())
        throw std::runtime_error("docs/library.md has no table of the print exports (| export | family | report | ...)");
    if (page.typedEdits.empty())
        throw std::runtime_error("docs/library.md does not say which standalone edits the host types");
    return page;
}

const PageExport& LibraryPage::exportNamed(const QString& name) const
{
    // The reference points into exports, so it holds as long as the page lives and that vector is
    // unchanged.
    for (const PageExport& e : exports)
        if (e.name == name)
            return e;
    throw std::runtime_error(("docs/library.md's exports' table has no " + name).toStdString());
}

QStringList LibraryPage::columnsOf(const QString& family, const QString& query) const
{
    // An unknown family or query gives an empty list, not an error, since a family with no "x" for
    // a query was never entered in the map.
    const auto f = columns.find(family);
    if (f == columns.end())
        return {};
    const auto q = f->second.find(query);
    return q == f->second.end() ? QStringList() : q->second;
}
