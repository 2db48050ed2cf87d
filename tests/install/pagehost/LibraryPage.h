#pragma once
// What docs/library.md tells a host about printing, read from the page's own tables: the
// columns each family's layouts read of each query, the queries they reopen on SQL of their
// own, each print export's family, report and page, and the standalone window's edits.
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

struct ReportPage {
    int lines = 0;
    int columns = 0; // 0 x 0: the window has no such report
};

struct PageExport {
    QString name;
    QString family;
    QString report; // RDprint1 or RDprint2: the one the layout prints on
    ReportPage rdprint1;
    ReportPage rdprint2;
    bool abortsWithoutProducts = false;
};

struct LibraryPage {
    // family -> query -> the columns its layouts read
    std::map<QString, std::map<QString, QStringList>> columns;
    // family -> the queries its layouts reopen on SQL of their own
    std::map<QString, std::set<QString>> reopened;
    std::vector<PageExport> exports;
    // The standalone window: the edits typed from the first report row (edit, column) and
    // those that keep a design text (edit, text).
    std::vector<std::pair<QString, QString>> typedEdits;
    std::vector<std::pair<QString, QString>> designEdits;

    // Throws std::runtime_error naming what the page lacks.
    static LibraryPage read(const QString& path);
    const PageExport& exportNamed(const QString& name) const;
    QStringList columnsOf(const QString& family, const QString& query) const;
};
