/*
 * Converts between decimal text and sign, digits and scale without passing through floating point,
 * so no digit is rounded. toPacked checks the text as it reads and throws at the first thing it
 * cannot take; setPacked expects digits '0' to '9' and builds the text straight from the parts.
 */
#include "platform/soap/XsDecimal.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TypeRegistry.h"

namespace soap {

const TypeInfo& XsDecimal::typeInfo() const { return soapTypeRegistry().builtin(Builtin::Decimal); }

PackedDecimal XsDecimal::toPacked() const
{
    const QString t = m_text.trimmed();
    auto fail = [&](const char* why) {
        throw SoapConversionError(QStringLiteral("XsDecimal::toPacked: '%1' %2").arg(t, QLatin1String(why)));
    };
    if (t.compare(u"NAN", Qt::CaseInsensitive) == 0)
        fail("is not a number");
    if (t.contains(u'e') || t.contains(u'E'))
        fail("is in scientific notation");
    PackedDecimal p;
    p.digits.clear();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        p.negative = t[i++] == u'-';
    bool point = false;
    bool any = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            any = true;
            p.digits += char(c.unicode());
            if (point)
                ++p.scale;
        } else {
            fail("is not a decimal");
        }
    }
    if (!any)
        fail("is not a decimal");
    // Leading zeros of the integer part carry nothing.
    while (p.digits.size() > p.scale + 1 && p.digits.startsWith('0'))
        p.digits.remove(0, 1);
    // Counted after the leading zeros are gone: "007.50" is now "750" with scale 2, while "0.05"
    // keeps "005", one digit before the point.
    if (p.digits.size() > PackedDecimal::MaxDigits)
        fail("has more than 64 digits");
    // Zero carries no sign, so "-0" and "0" compare equal.
    if (p.digits.count('0') == p.digits.size())
        p.negative = false;
    return p;
}

void XsDecimal::setPacked(const PackedDecimal& value)
{
    QByteArray d = value.digits.isEmpty() ? QByteArray("0") : value.digits;
    // Digits "5" with scale 2 become "005" here, which puts the point after the first zero:
    // "0.05".
    if (d.size() <= value.scale)
        d.prepend(QByteArray(value.scale - d.size() + 1, '0'));
    QString text = QString::fromLatin1(d);
    if (value.scale > 0)
        text.insert(text.size() - value.scale, u'.');
    if (value.negative && d.count('0') != d.size())
        text.prepend(u'-');
    m_text = text;
}

} // namespace soap
