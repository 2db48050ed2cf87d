/*
 * Converts between items and the text XML Schema gives the built-in types. Writing is lenient: an
 * item that does not hold the expected alternative yields a default text. Parsing is strict: text
 * outside the type's form or range gives false and an error, and leaves the output item untouched.
 * Decimals and dateTimes are carried as objects around their text, so no digits are lost to a
 * binary number.
 */
#include "platform/soap/Lexical.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <QLocale>
#include <cmath>

namespace soap::lexical {

QString ofDouble(double v)
{
    // XML Schema spells these values NaN, INF and -INF, unlike QString::number, so they are
    // handled first.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // QString::number always uses the C locale.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString ofBoolean(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

QString of(const Item& item, Builtin builtin)
{
    switch (builtin) {
    case Builtin::String:
        if (const auto* s = std::get_if<QString>(&item))
            return *s;
        return {};
    // The integer types share one qint64 alternative; their ranges are checked in parse(), not
    // here.
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        if (const auto* n = std::get_if<qint64>(&item))
            return QString::number(*n);
        return QStringLiteral("0");
    case Builtin::Boolean:
        return ofBoolean(std::holds_alternative<bool>(item) && std::get<bool>(item));
    case Builtin::Double:
        return ofDouble(std::holds_alternative<double>(item) ? std::get<double>(item) : 0.0);
    case Builtin::Decimal:
    case Builtin::DateTime:
        // A null object fails both casts and ends as empty text.
        if (const auto* p = std::get_if<std::unique_ptr<Remotable>>(&item)) {
            if (const auto* d = dynamic_cast<const XsDecimal*>(p->get()))
                return d->text();
            if (const auto* t = dynamic_cast<const XsDateTime*>(p->get()))
                return t->text();
        }
        return {};
    default:
        return {};
    }
}

bool parse(QStringView raw, Builtin builtin, Item& out, QString& error)
{
    // Handled before the trimming below, because white space is part of a string's value.
    if (builtin == Builtin::String) {
        out = raw.toString();
        return true;
    }
    const QStringView t = raw.trimmed();
    bool ok = false;
    switch (builtin) {
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte: {
        const qint64 v = t.toLongLong(&ok);
        // toLongLong covers just the 64-bit range, so narrower types are checked here: 40000
        // passes as int but fails as short, whose largest value is 32767.
        const bool fits = builtin == Builtin::Long || (builtin == Builtin::Int && v >= INT32_MIN && v <= INT32_MAX)
            || (builtin == Builtin::Short && v >= INT16_MIN && v <= INT16_MAX)
            || (builtin == Builtin::UnsignedByte && v >= 0 && v <= 255);
        if (ok && fits) {
            out = v;
            return true;
        }
        break;
    }
    case Builtin::Boolean:
        // Letter case counts, so "True" is refused.
        if (t == u"true" || t == u"1") {
            out = true;
            return true;
        }
        if (t == u"false" || t == u"0") {
            out = false;
            return true;
        }
        break;
    case Builtin::Double:
        if (t == u"INF" || t == u"+INF") {
            out = HUGE_VAL;
            return true;
        }
        if (t == u"-INF") {
            out = -HUGE_VAL;
            return true;
        }
        if (t == u"NaN") {
            out = std::nan("");
            return true;
        }
        {
            const double d = t.toDouble(&ok);
            if (ok) {
                out = d;
                return true;
            }
        }
        break;
    case Builtin::Decimal: {
        // Kept as its text; a conversion checks it when asked for.
        // Sign, digits, at most one point, at least one digit: no exponent, no NaN.
        qsizetype i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
        // "-12.50" starts after the sign, finds digits and one point, and is kept as written.
        // "1.2.3" stops at the second point, "1e5" at the letter, and "." fails for want of a
        // digit.
        bool digit = false, point = false, plain = true;
        for (; i < t.size() && plain; ++i) {
            // isDigit() is also true for digits of other scripts, hence the ASCII limit.
            if (t[i].isDigit() && t[i].unicode() < 128)
                digit = true;
            else if (t[i] == u'.' && !point)
                point = true;
            else
                plain = false;
        }
        plain = plain && digit;
        if (plain) {
            out = std::unique_ptr<Remotable>(new XsDecimal(t.toString()));
            return true;
        }
        break;
    }
    case Builtin::DateTime:
        if (!t.isEmpty()) {
            out = std::unique_ptr<Remotable>(new XsDateTime(t.toString()));
            return true;
        }
        break;
    default:
        break;
    }
    // Indexed by the enumerator's number, so the order must follow Builtin.
    static const char* const names[] = {"", "string", "int", "long", "short", "unsignedByte", "boolean",
                                        "double", "decimal", "dateTime", "anyType", "schema"};
    error = QStringLiteral("'%1' is not a valid %2").arg(t.left(64), QLatin1String(names[int(builtin)]));
    return false;
}

} // namespace soap::lexical
