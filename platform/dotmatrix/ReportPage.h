#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

namespace tarok::dotmatrix {

// Font set bits: one of the pitch group, plus style bits. A set without a pitch bit
// prints at the component's default pitch.
namespace FontSet {
constexpr quint16 Bold = 1;
constexpr quint16 Italic = 2;
constexpr quint16 Underline = 4;
constexpr quint16 Emphasized = 8;
constexpr quint16 Pitch10 = 16;
constexpr quint16 Pitch12 = 32;
constexpr quint16 Pitch17 = 64;
constexpr quint16 Pitch20 = 128;
constexpr quint16 Pitch5 = 256;
constexpr quint16 PitchGroup = Pitch10 | Pitch12 | Pitch17 | Pitch20 | Pitch5;
// Characters per inch of a set; defaultCpi when the set has no pitch bit.
int charactersPerInch(quint16 fontSet, int defaultCpi);
} // namespace FontSet

// One accepted text of a page, at its line and column (both from 1).
struct PlacedText {
    int line = 0;
    int column = 0;
    QString text;
    quint16 fontSet = 0;
};

// One printed page: the grid it was printed on and its texts in call order.
struct ReportPage {
    int lineCount = 0;
    int columnCount = 0;
    std::vector<PlacedText> texts;
};

} // namespace tarok::dotmatrix
