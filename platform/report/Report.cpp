/*
 * Lays bands out on pages in two layers. The layout loop keeps a running height y, measured from
 * the top margin, and decides when a page ends; place() then turns one band into items at sheet
 * coordinates, reading field texts from the data source's current record. The source is therefore
 * moved on only after a record's band has been placed. Paper, margins and band heights are read
 * afresh at each layout, so changes made beforehand take effect.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"
#include <algorithm>
#include <stdexcept>

namespace tarok::report {

Report::Report()
    : dateTimeText([](const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); })
{
}

QSizeF Report::pageSize() const
{
    const QSizeF mm = QPageSize(m_paper).size(QPageSize::Millimeter);
    QSizeF units(mmToUnits(mm.width()), mmToUnits(mm.height()));
    if (m_orientation == QPageLayout::Landscape)
        units.transpose();
    return units;
}

// Margins set side by side win over the millimetre margin, which then has no effect.
QMarginsF Report::margins() const
{
    if (m_margins)
        return *m_margins;
    const double m = mmToUnits(m_marginMm);
    return QMarginsF(m, m, m, m);
}

double Report::bandWidth() const
{
    // Whole units, as the band widths of a designed report are.
    const QMarginsF m = margins();
    return qRound(pageSize().width() - m.left() - m.right());
}

double Report::printableHeight() const
{
    const QMarginsF m = margins();
    return pageSize().height() - m.top() - m.bottom();
}

// The reference points into the band list, so adding another band may move the bands and leave it
// dangling.
Band& Report::addBand(Band b)
{
    m_bands.append(std::move(b));
    return m_bands.last();
}

// The first band of a kind wins, so of two title bands layout() looks only at the first, even when
// that one is disabled.
Band* Report::band(BandKind kind)
{
    for (Band& b : m_bands)
        if (b.kind() == kind)
            return &b;
    return nullptr;
}

Band* Report::findBand(const QString& name)
{
    for (Band& b : m_bands)
        if (b.name() == name)
            return &b;
    return nullptr;
}

Band& Report::bandNamed(const QString& name)
{
    if (Band* b = findBand(name))
        return *b;
    throw std::out_of_range("Report::bandNamed: no band " + name.toStdString());
}

// Appends the band's items in drawing order: background, top line, then elements. The top is
// counted from the upper margin, not from the sheet's edge.
void Report::place(const Band& b, double top, RenderedPage& page, int pageNumber) const
{
    const QMarginsF margin = margins();
    const double width = bandWidth();
    const QPointF origin(margin.left(), margin.top() + top);
    if (b.background().isValid())
        page.items.append({ItemKind::Fill, b.name(), {}, QRectF(origin, QSizeF(width, b.height())), {},
                           Alignment::Left, false, {}, b.background(), {}});
    if (b.drawsTopLine())
        page.items.append({ItemKind::Line, b.name(), {}, QRectF(origin, QSizeF(width, 0)), {},
                           Alignment::Left, false, {}, Qt::black, {}});
    // Drawing order: by z, then as listed.
    QList<const Element*> ordered;
    ordered.reserve(b.elements().size());
    for (const Element& e : b.elements())
        ordered.append(&e);
    // Pointers are sorted, so the band keeps its own order. Stability keeps equal z as listed: A,
    // B, C with z 1, 0, 1 are drawn B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Element* l, const Element* r) { return l->z < r->z; });
    for (const Element* ep : ordered) {
        const Element& e = *ep;
        if (!e.enabled)
            continue;
        QRectF r = e.geometry;
        // Still in band coordinates: in a band 700 wide, a right-aligned element 100 wide starts
        // at 600. The shift to the sheet has to come after this.
        if (e.alignToBand)
            r.moveLeft(e.alignment == Alignment::Right ? width - r.width() : 0);
        if (e.kind == ElementKind::Shape && e.shape == ShapeKind::HorizontalLine && e.alignToBand)
            r = QRectF(0, r.top(), width, r.height());
        r.translate(origin);
        RenderedItem item{ItemKind::Text, b.name(), e.name, r, {}, e.alignment, false, e.font, Qt::black, {}};
        item.opaque = !e.transparent;
        item.frames = e.frames;
        item.dotted = e.dotted;
        switch (e.kind) {
        case ElementKind::Label:
            item.text = e.text;
            break;
        case ElementKind::Bars:
            // This continue belongs to the element loop, so an empty bar code leaves no item at
            // all; the same holds for a null picture below.
            if (e.text.isEmpty())
                continue;
            item.kind = ItemKind::Bars;
            item.text = e.text;
            item.moduleWidth = e.moduleWidth;
            break;
        case ElementKind::Memo:
            item.text = e.text;
            item.wrap = true;
            break;
        case ElementKind::DataText:
            item.text = m_source ? m_source->text(e.fieldName) : QString();
            break;
        case ElementKind::SysData:
            item.text = e.sysData == SysDataKind::PageNumber ? QString::number(pageNumber)
                                                             : dateTimeText(m_printTime);
            break;
        case ElementKind::Image:
            if (e.picture.isNull())
                continue;
            item.kind = ItemKind::Picture;
            item.picture = e.picture;
            // An unstretched picture keeps its top left corner and takes one report unit per
            // pixel, whatever size the element has.
            if (!e.stretch)
                item.rect.setSize(e.picture.size());
            break;
        case ElementKind::Shape:
            item.kind = e.shape == ShapeKind::HorizontalLine ? ItemKind::Line : ItemKind::Rectangle;
            break;
        }
        page.items.append(std::move(item));
    }
}

QList<RenderedPage> Report::layout()
{
    // Fixed once, so every page carries the same moment; it is also kept for later layouts of this
    // report.
    if (!m_printTime.isValid())
        m_printTime = QDateTime::currentDateTime();
    if (beforePrint)
        beforePrint(*this);

    // Bands are looked up only after beforePrint, which may add, disable or resize them; pointers
    // taken earlier could dangle.
    auto enabledBand = [this](BandKind kind) -> const Band* {
        const Band* b = band(kind);
        return b && b->isEnabled() ? b : nullptr;
    };
    const Band* header = enabledBand(BandKind::PageHeader);
    const Band* title = enabledBand(BandKind::Title);
    const Band* columns = enabledBand(BandKind::ColumnHeader);
    const Band* detail = enabledBand(BandKind::Detail);
    const Band* summary = enabledBand(BandKind::Summary);
    const Band* footer = enabledBand(BandKind::PageFooter);
    const double height = printableHeight();
    const double footerHeight = footer ? footer->height() : 0;

    QList<RenderedPage> pages;
    double y = 0;
    bool bodyPlaced = false;
    // Page numbers start at 1. The title follows the header on the first page only, while column
    // headers repeat on each page.
    auto startPage = [&]() {
        pages.append(RenderedPage{int(pages.size()) + 1, {}});
        y = 0;
        bodyPlaced = false;
        if (header && (pages.size() > 1 || printHeaderOnFirstPage)) {
            place(*header, y, pages.last(), pages.last().number);
            y += header->height();
        }
        if (title && pages.size() == 1) {
            place(*title, y, pages.last(), 1);
            y += title->height();
        }
        if (columns) {
            place(*columns, y, pages.last(), pages.last().number);
            y += columns->height();
        }
    };
    auto endPage = [&](bool last) {
        // The footer sits at the bottom whatever y is: with a printable height of 1000 and a
        // footer of 50, it starts at 950.
        if (footer && (!last || printFooterOnLastPage))
            place(*footer, height - footerHeight, pages.last(), pages.last().number);
    };
    // With 1000 printable, a footer of 50 and y at 900, a band of 60 would reach 960, past 950,
    // and so opens a new page. The footer's room is kept on the last page too, even if it is not
    // printed there. bodyPlaced is set last because startPage clears it.
    auto ensureRoom = [&](double needed) {
        // A band taller than an empty page still goes on one page of its own.
        if (y + needed > height - footerHeight && bodyPlaced) {
            endPage(false);
            startPage();
        }
        bodyPlaced = true;
    };

    // The order matters: first() moves the source and is called only when an enabled detail band
    // can print the record. Without such a band the report counts as empty.
    const bool hasRecords = m_source && detail && m_source->first();
    if (!hasRecords && !printIfEmpty)
        return pages;
    startPage();
    if (hasRecords) {
        // first() already stands on a record, so it is printed before next() is asked. A page
        // opened by ensureRoom has its header filled from the record about to be printed.
        do {
            ensureRoom(detail->height());
            place(*detail, y, pages.last(), pages.last().number);
            y += detail->height();
        } while (m_source->next());
    }
    // Sub-detail bands are printed once each, in list order, after the last record and not once
    // per record.
    for (const Band& b : m_bands) {
        if (b.kind() != BandKind::SubDetail || !b.isEnabled())
            continue;
        ensureRoom(b.height());
        place(b, y, pages.last(), pages.last().number);
        y += b.height();
    }
    if (summary) {
        ensureRoom(summary->height());
        place(*summary, y, pages.last(), pages.last().number);
        y += summary->height();
    }
    endPage(true);
    return pages;
}

} // namespace tarok::report
