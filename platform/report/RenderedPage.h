#pragma once
#include "platform/report/ReportElement.h"
#include <QList>

namespace tarok::report {

enum class ItemKind { Text, Line, Rectangle, Fill, Picture, Bars };

// One thing drawn on a laid-out page, at its place on the whole sheet.
struct RenderedItem {
    ItemKind kind = ItemKind::Text;
    QString band;
    QString element;
    QRectF rect;
    QString text;
    Alignment alignment = Alignment::Left;
    bool wrap = false;
    Font font;
    QColor color;
    QImage picture;
    bool opaque = false;   // a white background under the text
    int frames = 0;        // Frame edges
    bool dotted = false;
    double moduleWidth = 1; // Bars: the pattern is the text
};

struct RenderedPage {
    int number = 0;
    QList<RenderedItem> items;
    QList<const RenderedItem*> find(const QString& band, const QString& element = {}) const;
    QStringList texts() const;
};

} // namespace tarok::report
