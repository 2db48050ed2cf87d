#pragma once
#include "platform/report/RenderedPage.h"
#include "platform/report/ReportBand.h"
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QMarginsF>
#include <functional>
#include <optional>

namespace tarok::report {

class ReportDataSource;

// A banded report: bands of elements laid out on pages over a data source. The model is
// plain data so that callers and tests can inspect and change it element by element.
class Report {
public:
    Report();

    QPageSize::PageSizeId paperSize() const { return m_paper; }
    void setPaperSize(QPageSize::PageSizeId id) { m_paper = id; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    double marginMm() const { return m_marginMm; }
    void setMarginMm(double mm) { m_marginMm = mm; }
    // Margins in report units, each side on its own; replaces the millimetre margin.
    void setMargins(const QMarginsF& units) { m_margins = units; }
    QMarginsF margins() const;

    QSizeF pageSize() const;  // whole sheet, in report units, for the orientation
    double bandWidth() const; // printable width, in report units
    double printableHeight() const;

    QString title() const { return m_title; } // the preview's window title
    void setTitle(const QString& t) { m_title = t; }
    Font defaultFont() const { return m_font; }
    void setDefaultFont(const Font& f) { m_font = f; }

    bool printHeaderOnFirstPage = true;
    bool printFooterOnLastPage = true;
    bool printIfEmpty = true;

    Band& addBand(Band band);
    Band* band(BandKind kind);
    Band* findBand(const QString& name);
    Band& bandNamed(const QString& name); // std::out_of_range when missing
    QList<Band>& bands() { return m_bands; }

    void setDataSource(ReportDataSource* source) { m_source = source; }
    ReportDataSource* dataSource() const { return m_source; }

    // The moment the pages are stamped with, and how it is written.
    void setPrintTime(const QDateTime& t) { m_printTime = t; }
    std::function<QString(const QDateTime&)> dateTimeText;

    // Called once before the pages are laid out (a logo loaded late, for instance).
    std::function<void(Report&)> beforePrint;

    // Lays the bands out on pages: every record of the data source in the detail band.
    QList<RenderedPage> layout();

private:
    void place(const Band& band, double top, RenderedPage& page, int pageNumber) const;

    QPageSize::PageSizeId m_paper = QPageSize::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    double m_marginMm = 10;
    std::optional<QMarginsF> m_margins;
    QString m_title;
    Font m_font;
    QList<Band> m_bands;
    ReportDataSource* m_source = nullptr;
    QDateTime m_printTime;
};

} // namespace tarok::report
