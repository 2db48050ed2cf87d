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
enum class ElementKind { Label, DataText, SysData, Memo, Image, Shape };
enum class SysDataKind { DateTime, PageNumber };
enum class ShapeKind { HorizontalLine, Rectangle };

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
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
};

} // namespace tarok::report
