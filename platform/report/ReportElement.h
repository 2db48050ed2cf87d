#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace tarok::report {

// Report positions and sizes are screen units: pixels at 96 per inch.
constexpr double UnitsPerInch = 96.0;
inline double mmToUnits(double mm) { return mm * UnitsPerInch / 25.4; }

enum class Alignment { Left, Center, Right };
enum class ElementKind { Label, DataText, SysData, Memo, Image, Shape, Bars };
// Edges of an element's frame.
enum Frame { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };
enum class SysDataKind { DateTime, PageNumber };
enum class ShapeKind { HorizontalLine, Rectangle };

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    // The text fits its box: drawn at its size where the box holds the font's full height
    // (ascent and descent) and a single line's width, smaller only where it would not, so
    // that it stays whole whatever font the machine puts in the family's place.
    bool fitsBox = false;
    // The height from the box's top the text fits in, where less than the box's (a ruling
    // drawn across the box); 0: the box's height.
    double roomHeight = 0;
    bool operator==(const Font&) const = default;
};

// One element of a band; which fields count depends on its kind.
struct Element {
    QString name;
    ElementKind kind = ElementKind::Label;
    QRectF geometry;             // relative to the band's top left
    QString text;                // label caption, memo lines ("\n" separated)
    QString fieldName;           // data text
    SysDataKind sysData = SysDataKind::DateTime;
    ShapeKind shape = ShapeKind::HorizontalLine;
    Alignment alignment = Alignment::Left;
    bool alignToBand = false;    // left or right edge of the band, by alignment
    Font font;
    QImage picture;
    bool stretch = false;        // picture scaled to the element's size
    bool transparent = true;
    bool enabled = true;
    int tag = 0;
    int frames = 0;              // Frame edges drawn around the element (a shape: only these)
    bool dotted = false;         // a shape's line is dotted
    int z = 0;                   // drawing order within the band: higher over lower, then list order
    // Bars: "0" narrow and "1" wide elements, bar first; a narrow element is this many units
    // wide and a wide one three times that, drawn as exact rectangles so scanners read them.
    double moduleWidth = 1;
};

} // namespace tarok::report
