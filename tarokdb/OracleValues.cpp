/*
 * Converts between stored value text, doubles and QDateTime, and formats or reads them under a
 * subset of Oracle's format models. The functions hold no mutable state and can be called in any
 * order; those returning an optional report unsupported formats or malformed text as nullopt.
 * Dates under a model pass through one splitter, which turns the format into a list of parts that
 * the writer renders and the reader consumes from left to right. Numbers under a model are rounded
 * to a string of digits, then laid into the picture from the right.
 */
#include "tarokdb/OracleValues.h"
#include <QRegularExpression>
#include <cmath>

namespace tarokdb {

QString formatDate(const QDateTime& dt)
{
    return dt.toString(QLatin1String(kDateFormat));
}

// Tries the ISO pattern first, then day/month/year. Both number their time groups 4 to 6, so one
// line below serves either: "5/3/2024 14:30" gives 5 March 2024, 14:30:00. Fractional seconds are
// matched but dropped.
std::optional<QDateTime> parseDate(const QString& input)
{
    const QString text = input.trimmed();
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
    static const QRegularExpression br(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    int y, mo, d;
    QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        m = br.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
    }
    const QDate date(y, mo, d);
    // A group that took no part in the match is empty and toInt() makes it 0, so a date alone
    // means midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The patterns check only digit counts; this is what rejects 31/02/2024 or 25:00.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<double> parseNumber(const QString& input)
{
    QString text = input.trimmed();
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Still needed after the pattern: "1e999" is well formed but overflows a double.
    if (!ok)
        return std::nullopt;
    return v;
}

QString numberText(double value)
{
    // Whole numbers go through an integer, which also turns negative zero into plain "0".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // 15 significant digits is what a double holds faithfully.
    QString s = QString::number(value, 'g', 15);
    // Exponent forms leave here, before the leading zero is cut: 0.00001 becomes "1E-05", while
    // 0.5 goes on to become ".5".
    if (s.contains(u'e'))
        return s.toUpper();
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

// Without FM a result is one character wider than the format, the extra one being for the sign.
// Example: 1234.5 under "FM9,990.00" scales to 123450, splits into "1234" and "50", and comes out
// as "1,234.50".
std::optional<QString> numberToChar(double value, const QString& formatIn)
{
    QString format = formatIn.toUpper();
    bool fm = false;
    if (format.startsWith(QLatin1String("FM"))) {
        fm = true;
        format.remove(0, 2);
    }
    for (QChar c : format)
        if (!QStringLiteral("90.,DG").contains(c))
            return std::nullopt;
    qsizetype dot = format.indexOf(u'.');
    if (dot < 0)
        dot = format.indexOf(u'D');
    const QString intFmt = dot < 0 ? format : format.left(dot);
    const QString fracFmt = dot < 0 ? QString() : format.mid(dot + 1);
    const int fracDigits = int(fracFmt.size());
    const bool negative = value < 0;
    // Rounding the scaled value as a whole lets a carry reach the integer part: 9.999 under "9.99"
    // becomes 1000, that is "10" and "00", which then overflows the single integer position.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, fracDigits));
    QString digits = QString::number(scaled, 'f', 0);
    // Guarantees at least one digit before the fraction: 0.05 with two decimals is "5", padded to
    // "005".
    while (digits.size() <= fracDigits)
        digits.prepend(u'0');
    QString intDigits = digits.left(digits.size() - fracDigits);
    const QString fracPart = digits.right(fracDigits);
    // A zero integer part counts as no digits, so the picture decides whether a 0 is shown: 0.5
    // gives "0.50" under "990.00" but ".50" under "999.99", blanks aside.
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    int positions = 0;
    for (QChar c : intFmt)
        if (c == u'9' || c == u'0')
            ++positions;
    // Too many integer digits give a row of # as wide as a normal result, not nullopt: 1234 under
    // "999" is "####".
    if (intDigits.size() > positions)
        return QString(format.size() + 1, u'#');
    const qsizetype firstZero = intFmt.indexOf(u'0');
    QString intOut;
    int di = int(intDigits.size()) - 1;
    bool printed = false;
    // Runs right to left, with di at the next digit still to place. Once digits run out, positions
    // from the first 0 of the picture onwards are zero filled and those left of it stay blank.
    for (qsizetype k = intFmt.size() - 1; k >= 0; --k) {
        const QChar f = intFmt[k];
        if (f == u'9' || f == u'0') {
            if (di >= 0) {
                intOut.prepend(intDigits[di--]);
                printed = true;
            } else if (firstZero >= 0 && k >= firstZero) {
                intOut.prepend(u'0');
                printed = true;
            } else {
                intOut.prepend(u' ');
            }
        } else { // group separator, shown only between printed digits
            // di >= 0 means a digit is still to come on the left. So 12 under "9,999" gets a blank
            // here, while 5 under "0,000" keeps the comma and gives "0,005".
            intOut.prepend((di >= 0 || (firstZero >= 0 && k > firstZero)) ? u',' : u' ');
        }
    }
    // Zero under a picture of only 9s would otherwise be all blanks; "999" shows a single 0 in the
    // last position.
    if (!printed && fracDigits == 0 && !intOut.isEmpty())
        intOut[intOut.size() - 1] = u'0';
    QString out = intOut;
    if (dot >= 0)
        out += u'.' + fracPart;
    // The sign takes the position before the first printed character.
    const qsizetype firstPrinted = [&] {
        for (qsizetype k = 0; k < out.size(); ++k)
            if (out[k] != u' ')
                return k;
        return out.size();
    }();
    out.insert(firstPrinted, negative ? u'-' : u' ');
    if (fm)
        out = out.trimmed();
    return out;
}

namespace {
// One piece of a date format: an upper-case element name such as "HH24", or text to be copied or
// matched as it stands.
struct DatePart {
    QString token;
    bool literal;
};

// Returns nullopt for an unclosed quote or for a letter or digit outside the known elements, so
// "MON" is refused. "DD/MM/YYYY" becomes DD, "/", MM, "/", YYYY.
std::optional<std::vector<DatePart>> splitDateFormat(const QString& format)
{
    // The first match wins, so longer names must precede their prefixes: with YY ahead of YYYY, a
    // four-digit year would split into two YY parts.
    static const char* tokens[] = {"YYYY", "HH24", "HH12", "YY", "MM", "DD", "HH", "MI", "SS"};
    std::vector<DatePart> parts;
    const QString up = format.toUpper();
    qsizetype i = 0;
    while (i < up.size()) {
        bool matched = false;
        for (const char* t : tokens) {
            if (up.mid(i).startsWith(QLatin1String(t))) {
                parts.push_back({QLatin1String(t), false});
                i += qstrlen(t);
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // Literals are taken from the original format, not the upper-cased copy, to keep their
        // case.
        const QChar c = format[i];
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            if (end < 0)
                return std::nullopt;
            parts.push_back({format.mid(i + 1, end - i - 1), true});
            i = end + 1;
        } else if (c.isLetterOrNumber()) {
            return std::nullopt;
        } else {
            parts.push_back({QString(c), true});
            ++i;
        }
    }
    return parts;
}
} // namespace

std::optional<QString> dateToChar(const QDateTime& dt, const QString& format)
{
    const auto parts = splitDateFormat(format);
    if (!parts)
        return std::nullopt;
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (const DatePart& p : *parts) {
        if (p.literal)
            out += p.token;
        else if (p.token == QLatin1String("YYYY"))
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else if (p.token == QLatin1String("YY"))
            out += two(d.year() % 100);
        else if (p.token == QLatin1String("MM"))
            out += two(d.month());
        else if (p.token == QLatin1String("DD"))
            out += two(d.day());
        else if (p.token == QLatin1String("HH24"))
            out += two(t.hour());
        else if (p.token == QLatin1String("HH") || p.token == QLatin1String("HH12"))
            out += two(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
        else if (p.token == QLatin1String("MI"))
            out += two(t.minute());
        else if (p.token == QLatin1String("SS"))
            out += two(t.second());
    }
    return out;
}

std::optional<QDateTime> charToDate(const QString& text, const QString& format)
{
    const auto parts = splitDateFormat(format);
    if (!parts)
        return std::nullopt;
    // Starting values for elements the format lacks or the text does not reach: "2024" under
    // "YYYY-MM-DD" gives 2024-01-01 at midnight.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    qsizetype i = 0;
    // Reads from the shared position i and moves it on. The width is a maximum, so "5/3/2024" fits
    // "DD/MM/YYYY", and "05032024" can be cut up by "DDMMYYYY" without separators.
    auto number = [&](int maxDigits) -> std::optional<int> {
        qsizetype start = i;
        while (i < text.size() && i - start < maxDigits && text[i].isDigit())
            ++i;
        if (i == start)
            return std::nullopt;
        return text.mid(start, i - start).toInt();
    };
    for (const DatePart& p : *parts) {
        if (i >= text.size())
            break; // Oracle lets the text end early: the rest keeps its defaults
        if (p.literal) {
            if (!text.mid(i).startsWith(p.token))
                return std::nullopt;
            i += p.token.size();
            continue;
        }
        const int width = p.token == QLatin1String("YYYY") ? 4 : 2;
        const auto v = number(width);
        if (!v)
            return std::nullopt;
        if (p.token == QLatin1String("YYYY"))
            y = *v;
        else if (p.token == QLatin1String("YY"))
            y = 2000 + *v;
        else if (p.token == QLatin1String("MM"))
            mo = *v;
        else if (p.token == QLatin1String("DD"))
            d = *v;
        else if (p.token.startsWith(QLatin1String("HH")))
            h = *v;
        else if (p.token == QLatin1String("MI"))
            mi = *v;
        else if (p.token == QLatin1String("SS"))
            s = *v;
    }
    // Trailing blanks are tolerated; any other text left after the last part makes the input
    // invalid.
    if (text.mid(i).trimmed().size() > 0)
        return std::nullopt;
    const QDateTime dt(QDate(y, mo, d), QTime(h, mi, s));
    if (!dt.date().isValid() || !dt.time().isValid())
        return std::nullopt;
    return dt;
}

} // namespace tarokdb
