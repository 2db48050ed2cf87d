/*
 * Turns laid-out pages into the byte stream of an ESC/P dot-matrix printer. escpBytes sets up the
 * printer once, then goes through each page line by line, placing each text at an absolute
 * position, choosing its font with selectFont and sending its characters through toCodePage850.
 * Columns lie on the grid of the default pitch whatever pitch a text has, and a form feed ends
 * every page.
 */
#include "platform/dotmatrix/EscP.h"
#include <algorithm>
#include <cmath>

namespace tarok::dotmatrix {

namespace {
constexpr char ESC = 0x1B;

// Positions are sent in 1/360 inch, which every pitch in use divides evenly or nearly.
int unitsPerColumn(int cpi)
{
    // 10 cpi gives 36 units and 12 gives 30; 17 gives 21.18, rounded to 21.
    return static_cast<int>(std::lround(360.0 / cpi));
}

// Sets each attribute on or off every time, so a text does not inherit the style of the one before
// it.
void selectFont(QByteArray& out, quint16 fontSet, int defaultCpi)
{
    const int cpi = FontSet::charactersPerInch(fontSet, defaultCpi);
    out += "\x12";                 // cancel condensed
    out += QByteArray("\x1BW") + char(0); // cancel double width
    switch (cpi) {
    case 5: out += QByteArray("\x1BP") + QByteArray("\x1BW") + char(1); break;
    case 12: out += "\x1BM"; break;
    // 17 cpi is the 10 cpi font condensed, and 20 below the 12 cpi one.
    case 17: out += QByteArray("\x1BP") + "\x0F"; break;
    case 20: out += QByteArray("\x1BM") + "\x0F"; break;
    default: out += "\x1BP"; break;
    }
    // The literals are split since E, F, 4 and 5 are hex digits and would be read into the \x1B
    // escape.
    out += (fontSet & (FontSet::Bold | FontSet::Emphasized)) ? "\x1B" "E" : "\x1B" "F";
    out += (fontSet & FontSet::Italic) ? "\x1B" "4" : "\x1B" "5";
    out += QByteArray("\x1B-") + char((fontSet & FontSet::Underline) ? 1 : 0);
}
} // namespace

char toCodePage850(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return char(u);
    static const struct { ushort uni; unsigned char cp; } table[] = {
        {0xC7, 0x80}, {0xFC, 0x81}, {0xE9, 0x82}, {0xE2, 0x83}, {0xE4, 0x84}, {0xE0, 0x85},
        {0xE7, 0x87}, {0xEA, 0x88}, {0xEB, 0x89}, {0xE8, 0x8A}, {0xEF, 0x8B}, {0xEE, 0x8C},
        {0xEC, 0x8D}, {0xC4, 0x8E}, {0xC9, 0x90}, {0xF4, 0x93}, {0xF6, 0x94}, {0xF2, 0x95},
        {0xFB, 0x96}, {0xF9, 0x97}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xE1, 0xA0}, {0xED, 0xA1},
        {0xF3, 0xA2}, {0xFA, 0xA3}, {0xF1, 0xA4}, {0xD1, 0xA5}, {0xAA, 0xA6}, {0xBA, 0xA7},
        {0xC1, 0xB5}, {0xC2, 0xB6}, {0xC0, 0xB7}, {0xE3, 0xC6}, {0xC3, 0xC7}, {0xCA, 0xD2},
        {0xCB, 0xD3}, {0xC8, 0xD4}, {0xCD, 0xD6}, {0xCE, 0xD7}, {0xD3, 0xE0}, {0xD4, 0xE2},
        {0xD2, 0xE3}, {0xF5, 0xE4}, {0xD5, 0xE5}, {0xDA, 0xE9}, {0xB0, 0xF8},
    };
    for (const auto& e : table)
        if (e.uni == u)
            return char(e.cp);
    // A locale's thousands mark may be a space of another width (U+202F, U+00A0): on paper a
    // blank, never a '?' inside a number.
    if (c.category() == QChar::Separator_Space)
        return ' ';
    return '?';
}

QByteArray escpBytes(const std::vector<ReportPage>& pages, int defaultCpi)
{
    QByteArray out;
    out += QByteArray("\x1B@");                                   // reset
    // The explicit lengths keep the zero bytes, at which a plain literal would be cut off.
    out += QByteArray("\x1B(t", 3) + QByteArray("\x03\x00\x01\x03\x00", 5); // table 1 := PC850
    out += QByteArray("\x1Bt\x01", 3);
    out += QByteArray("\x1B(U\x01\x00\x0A", 6);                   // unit 1/360 inch
    out += "\x1B" "2";                                           // 1/6 inch line spacing
    const int gridUnits = unitsPerColumn(defaultCpi);
    for (const ReportPage& page : pages) {
        int lines = page.lineCount;
        for (const PlacedText& t : page.texts)
            lines = std::max(lines, t.line);
        // Lines count from 1, hence the extra slot; slot 0 is not printed.
        std::vector<std::vector<const PlacedText*>> byLine(lines + 1);
        for (const PlacedText& t : page.texts)
            byLine[t.line].push_back(&t);
        for (int line = 1; line <= lines; ++line) {
            auto& texts = byLine[line];
            // Stable, so texts at the same column print in the order they were placed, one over
            // the other.
            std::stable_sort(texts.begin(), texts.end(),
                             [](const PlacedText* a, const PlacedText* b) { return a->column < b->column; });
            for (const PlacedText* t : texts) {
                // At 10 cpi column 11 is 10 * 36 = 360 units, one inch, sent low byte first as
                // 0x68 0x01.
                const int pos = (t->column - 1) * gridUnits;
                out += "\x1B$";
                out += char(pos & 0xFF);
                out += char((pos >> 8) & 0xFF);
                selectFont(out, t->fontSet, defaultCpi);
                for (QChar c : t->text)
                    out += toCodePage850(c);
            }
            // Sent for empty lines too, as the vertical position comes from counting line feeds.
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

} // namespace tarok::dotmatrix
