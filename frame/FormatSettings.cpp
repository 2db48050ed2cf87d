/*
 * Holds the shared format settings and converts numbers to and from text by them. Writing with
 * fixed decimals or a format goes through toDecimal, which rounds on decimal digits; fixed() then
 * lays the digits out plainly, while FormatFloat picks a section of its format and applySection
 * fills it. Reading goes through TryStrToFloat and TryStrToInt, which leave the result untouched
 * on failure; the StrTo functions add an exception or a fallback. VarToStr chooses the writer by
 * the type a variant holds.
 */
#include "frame/FormatSettings.h"
#include "frame/DateTime.h"
#include "platform/locale/RegionalSettings.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tarok::frame {

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

QChar firstChar(const QString& s, QChar fallback)
{
    return s.isEmpty() ? fallback : s.at(0);
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    // Takes only number separators, AM/PM texts and names from the locale; the date and time
    // formats and their separators keep the values a new FormatSettings starts with.
    FormatSettings s;
    s.DecimalSeparator = firstChar(locale.decimalPoint(), u'.');
    s.ThousandSeparator = firstChar(locale.groupSeparator(), u',');
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) { // Qt counts Monday as 1 and Sunday as 7
        // The lists start with Sunday, since FormatDateTime indexes them by DayOfWeek - 1.
        const int qtDay = d == 0 ? 7 : d;
        s.ShortDayNames << locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames << locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

FormatSettings& LibraryFormatSettings()
{
    // One object for the whole program, built at the first call. Callers get a reference to it, so
    // a change made through it shows in every later use of the library settings.
    static FormatSettings settings = FormatSettings::fromLocale(regional::RegionalLocale());
    return settings;
}

// Copies field by field rather than assigning `fresh` whole, because that would also reset the
// date and time formats and separators the program may have set.
void applyLocaleSeparators(const QLocale& locale)
{
    FormatSettings& s = LibraryFormatSettings();
    const FormatSettings fresh = FormatSettings::fromLocale(locale);
    s.DecimalSeparator = fresh.DecimalSeparator;
    s.ThousandSeparator = fresh.ThousandSeparator;
    s.TimeAMString = fresh.TimeAMString;
    s.TimePMString = fresh.TimePMString;
    s.ShortMonthNames = fresh.ShortMonthNames;
    s.LongMonthNames = fresh.LongMonthNames;
    s.ShortDayNames = fresh.ShortDayNames;
    s.LongDayNames = fresh.LongDayNames;
}

namespace {

// A value as decimal digits, rounded at `decimals` places.
struct Decimal {
    bool negative = false;
    QString integer;  // no leading zeros; empty for 0
    QString fraction; // exactly `decimals` digits
    bool isZero() const
    {
        return integer.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

Decimal toDecimal(double value, int decimals)
{
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    QString digits; // significant digits
    int pointPos = 0; // digits before the decimal point
    if (magnitude != 0 && std::isfinite(magnitude)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17e", magnitude); // 18 significant digits
        const QString text = QString::fromLatin1(buffer);
        const int e = int(text.indexOf(u'e'));
        // The decimal point is skipped by its position, so it does not matter which character the
        // C locale puts there.
        digits = text.left(1) + text.mid(2, e - 2);
        pointPos = text.mid(e + 1).toInt() + 1;
    }
    // For 99.5 at no decimals the digits start "995" and pointPos is 2, so two survive and the 5
    // rounds up.
    const int keep = pointPos + decimals; // digits that survive the rounding
    // Here even the first digit lies beyond the place that decides the rounding, so the value is
    // zero. A `keep` of 0 must still go on to the test below: 0.0078125 at two decimals has a
    // leading 7 and rounds up to 0.01.
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                // The carry ran through all the nines: "99" has become "00", and the new 1 with
                // one more place before the point makes 100.
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }
    // Place the digits around the point.
    if (pointPos > 0) {
        d.integer = digits.left(pointPos);
        // Beyond the 18 digits at hand the places are filled with zeros, as for 1e20, which needs
        // 21.
        if (d.integer.size() < pointPos)
            d.integer += QString(pointPos - d.integer.size(), u'0');
        d.fraction = digits.mid(pointPos);
    } else {
        // pointPos is zero or negative here and counts the zeros after the point: -2 puts two of
        // them before the first digit.
        d.fraction = QString(-pointPos, u'0') + digits;
    }
    while (d.integer.startsWith(u'0'))
        d.integer.remove(0, 1);
    d.fraction = d.fraction.left(decimals);
    if (d.fraction.size() < decimals)
        d.fraction += QString(decimals - d.fraction.size(), u'0');
    if (d.isZero())
        d.negative = false; // a value that rounds to zero carries no sign
    return d;
}

void appendGrouped(QString& out, const QString& digits, QChar separator)
{
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits.at(i);
        // A separator follows a digit when the number of digits left is a multiple of three: in
        // 1234567 after the 1, with six left, and after the 4, with three left.
        if (i < n - 1 && (n - 1 - i) % 3 == 0)
            out += separator;
    }
}

QString fixed(double value, int decimals, const FormatSettings& s, bool grouped)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // A negative count of decimals is taken as none.
    const Decimal d = toDecimal(value, std::max(decimals, 0));
    QString out;
    if (d.negative)
        out += u'-';
    const QString integer = d.integer.isEmpty() ? QStringLiteral("0") : d.integer;
    if (grouped)
        appendGrouped(out, integer, s.ThousandSeparator);
    else
        out += integer;
    if (decimals > 0)
        out += s.DecimalSeparator + d.fraction;
    return out;
}

// Cuts a format at the semicolons outside quotes. The quotes stay in the sections, because scan
// and applySection need them to tell literal text from places. There is at least one section, even
// if empty, so callers may take the first unchecked.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// What a section asks for: places before the point, the fewest digits to show on each side, the
// most decimals, and whether thousands are grouped.
struct SectionSpec {
    int intPlaces = 0;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
};

// "#,##0.0#" gives four places before the point, minInt 1, minDec 1, maxDec 2 and grouping. A
// comma counts wherever it stands outside quotes.
SectionSpec scan(const QString& section)
{
    SectionSpec spec;
    bool point = false;
    int firstZero = -1;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (!point) {
                if (c == u'0' && firstZero < 0)
                    firstZero = spec.intPlaces;
                ++spec.intPlaces;
            } else {
                ++spec.maxDec;
                if (c == u'0')
                    spec.minDec = spec.maxDec;
            }
        } else if (c == u'.') {
            point = true;
        } else if (c == u',') {
            spec.thousands = true;
        }
    }
    // From the first "0" on, each place before the point must show a digit, even where it is a
    // "#": "0##" asks for three.
    spec.minInt = firstZero < 0 ? 0 : spec.intPlaces - firstZero;
    return spec;
}

// `d` must be rounded to spec.maxDec decimals and `spec` must come from this same section, or
// digits would be lost at the end of the fraction.
QString applySection(const QString& section, const SectionSpec& spec, const Decimal& d, bool withSign,
                     const FormatSettings& s)
{
    QString integer = d.integer;
    if (integer.size() < spec.minInt)
        integer.prepend(QString(spec.minInt - integer.size(), u'0'));
    QString fraction = d.fraction;
    // Drops the zeros that only "#" places would show: 1.50 under "0.0#" becomes 1.5.
    while (fraction.size() > spec.minDec && fraction.endsWith(u'0'))
        fraction.chop(1);

    const int n = int(integer.size());
    // With more digits than places this is positive, and the first place writes the surplus:
    // 1234567 under "#,##0" has 7 digits for 4 places, so the first writes 1, 2, 3 and its own 4.
    // With fewer it is negative, and the leading places write nothing.
    const int excess = n - spec.intPlaces;
    QString out;
    if (withSign)
        out += u'-';
    auto emitDigit = [&](int i) {
        out += integer.at(i);
        if (spec.thousands && i < n - 1 && (n - 1 - i) % 3 == 0)
            out += s.ThousandSeparator;
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool point = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if ((c == u'0' || c == u'#') && !point) {
            if (intIndex == 0)
                for (int i = 0; i < excess; ++i) // digits beyond the places go at the first one
                    emitDigit(i);
            const int i = intIndex + excess;
            if (i >= 0)
                emitDigit(i);
            ++intIndex;
        } else if (c == u'0' || c == u'#') {
            if (fracIndex < fraction.size())
                out += fraction.at(fracIndex);
            ++fracIndex;
        } else if (c == u'.') {
            if (point)
                continue;
            point = true;
            // No place before the point could take the whole part, so it goes out here: ".00"
            // shows 12.5 as 12.50 and 0.5 as .50.
            if (spec.intPlaces == 0)
                for (int i = 0; i < n; ++i)
                    emitDigit(i);
            // With no decimals left the separator goes too, so 3 under "0.##" is "3".
            if (!fraction.isEmpty())
                out += s.DecimalSeparator;
        } else if (c != u',') {
            out += c;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString& format, double value, const FormatSettings& settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (format.isEmpty())
        return FloatToStr(value, settings);
    const QStringList sections = splitSections(format);
    int chosen = 0;
    SectionSpec spec = scan(sections.at(0));
    // Sign and zero are judged after rounding by the first section: -0.001 under "0.00;(0.00)" is
    // zero without a sign and stays in the first section, not in brackets. A missing or empty
    // section also leaves the choice with the first.
    Decimal d = toDecimal(value, spec.maxDec);
    if (d.negative && sections.size() > 1 && !sections.at(1).isEmpty())
        chosen = 1;
    if (d.isZero() && sections.size() > 2 && !sections.at(2).isEmpty())
        chosen = 2;
    if (chosen != 0) {
        spec = scan(sections.at(chosen));
        // Rounded again from the value itself, as the chosen section may have other decimals.
        d = toDecimal(value, spec.maxDec);
    }
    // Only the first section gets a minus sign; the second shows negatives in its own way, such as
    // brackets.
    return applySection(sections.at(chosen), spec, d, d.negative && chosen == 0, settings);
}

QString FloatToStrFixed(double value, int decimals, const FormatSettings& settings)
{
    return fixed(value, decimals, settings, false);
}

QString FloatToStrNumber(double value, int decimals, const FormatSettings& settings)
{
    return fixed(value, decimals, settings, true);
}

QString FloatToStr(double value, const FormatSettings& settings)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives 0.3. Large and small values
    // take an exponent, written without a plus: 1e20 gives "1E20".
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', settings.DecimalSeparator);
    return text.replace(QStringLiteral("e+"), QStringLiteral("E")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
}

// Rewrites the text with a "." as the decimal point and lets the C locale convert it, so the
// result depends on `settings` alone. Spaces may stand around the number but not after its sign,
// and thousands separators are refused.
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i) == u' ')
        ++i;
    QString plain;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        plain += text.at(i++);
    int digits = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        plain += text.at(i++);
        ++digits;
    }
    if (i < n && text.at(i) == settings.DecimalSeparator) {
        plain += u'.';
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            plain += text.at(i++);
            ++digits;
        }
    }
    // One digit on either side of the separator is enough: ".5" passes, a lone sign or separator
    // does not.
    if (digits == 0)
        return false;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (text.at(j) == u'-' || text.at(j) == u'+'))
            exponent += text.at(j++);
        int expDigits = 0;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            exponent += text.at(j++);
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        plain += exponent;
        i = j;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i != n)
        return false;
    bool ok = false;
    const double result = QLocale::c().toDouble(plain, &ok);
    // Refuses numbers too large for a double, such as "1e999".
    if (!ok || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool TryStrToFloatGrouped(const QString& text, double& value, const FormatSettings& settings)
{
    const QString trimmed = text.trimmed();
    // Without grouping, or when both separators are the same character and cannot be told apart,
    // the plain rule applies.
    if (!trimmed.contains(settings.ThousandSeparator) || settings.ThousandSeparator == settings.DecimalSeparator)
        return TryStrToFloat(trimmed, value, settings);
    // A thousands separator counts only where it cannot be the decimal one: the decimal
    // separator follows the groups, the first group has one to three digits and no leading
    // zero, every other group exactly three. "46.125" or "0.125" under a "." grouping could
    // be either reading, "44.5" is neither: all are refused, never guessed.
    const qsizetype point = trimmed.indexOf(settings.DecimalSeparator);
    if (point < 0)
        return false;
    const auto isDigits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    };
    const QStringView fraction = QStringView(trimmed).mid(point + 1);
    if (!isDigits(fraction))
        return false; // a separator or an exponent after the decimal separator
    const qsizetype start = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
    const QStringList groups = trimmed.mid(start, point - start).split(settings.ThousandSeparator);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString& group = groups.at(g);
        const bool shaped = g == 0 ? !group.isEmpty() && group.size() <= 3 && !group.startsWith(u'0') : group.size() == 3;
        if (!shaped || !isDigits(group))
            return false;
    }
    QString plain = trimmed;
    // The groups have been checked, so the separators can go: with "." for thousands and "," for
    // decimals, "1.234,5" becomes "1234,5" and reads as 1234.5.
    plain.remove(settings.ThousandSeparator);
    return TryStrToFloat(plain, value, settings);
}

double StrToFloat(const QString& text, const FormatSettings& settings)
{
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double StrToFloatDef(const QString& text, double fallback, const FormatSettings& settings)
{
    double value = 0;
    return TryStrToFloat(text, value, settings) ? value : fallback;
}

// Takes decimal digits, or hexadecimal ones after "$" or "0x", with the sign before the prefix:
// "-$1F" is -31. Spaces are skipped in front only; one at the end is refused.
bool TryStrToInt(const QString& text, int& value)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left to read: the text was empty, or only a sign or a prefix.
    if (i == n)
        return false;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = int(QStringLiteral("0123456789abcdef").indexOf(text.at(i).toLower()));
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Stopping at 2147483648 keeps the qint64 from overflowing on long input, yet lets the
        // lowest int through, whose magnitude is one more than the highest. The test after the
        // loop refuses that magnitude without a minus.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return false;
    value = int(result);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int StrToIntDef(const QString& text, int fallback)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

// A null or invalid variant gives an empty text. Fractions and dates follow the library settings;
// whole numbers and other types take Qt's own text, so a long integer is not cut to FloatToStr's
// 15 digits.
QString VarToStr(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::QDate:
        return DateToStr(value.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace tarok::frame
