/*
 * Searches a laid-out page by walking its items in the order they were placed.
 */
#include "platform/report/RenderedPage.h"
#include <QStringList>

namespace tarok::report {

// The pointers lead into items and hold only until that list changes; an empty element name
// matches the whole band.
QList<const RenderedItem*> RenderedPage::find(const QString& band, const QString& element) const
{
    QList<const RenderedItem*> found;
    for (const RenderedItem& item : items)
        if (item.band == band && (element.isEmpty() || item.element == element))
            found.append(&item);
    return found;
}

QStringList RenderedPage::texts() const
{
    QStringList out;
    for (const RenderedItem& item : items)
        if (item.kind == ItemKind::Text)
            out.append(item.text);
    return out;
}

} // namespace tarok::report
