/*
 * Turns the held dateTime text into a QDateTime and back. Both readers go through parse, which
 * throws on text Qt cannot read as an ISO date; both writers convert to their own zone first, then
 * replace the text with one that has milliseconds and an offset or "Z".
 */
#include "platform/soap/XsDateTime.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TypeRegistry.h"
#include <QTimeZone>

namespace soap {

const TypeInfo& XsDateTime::typeInfo() const { return soapTypeRegistry().builtin(Builtin::DateTime); }

QDateTime XsDateTime::parse() const
{
    QDateTime dt = QDateTime::fromString(m_text.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        throw SoapConversionError(QStringLiteral("XsDateTime: '%1' is not a dateTime").arg(m_text));
    return dt;
}

QDateTime XsDateTime::toLocal() const { return parse().toLocalTime(); }

QDateTime XsDateTime::toUniversal() const { return parse().toUTC(); }

static QString offsetText(int seconds)
{
    // The sign is taken before qAbs drops it, so -1800 gives "-00:30"; 19800 gives "+05:30".
    const QChar sign = seconds < 0 ? u'-' : u'+';
    seconds = qAbs(seconds);
    return QStringLiteral("%1%2:%3").arg(sign).arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

void XsDateTime::setLocal(const QDateTime& local)
{
    // The digits and the offset must both come from this one converted value.
    const QDateTime l = local.toLocalTime();
    m_text = l.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + offsetText(l.offsetFromUtc());
}

void XsDateTime::setUniversal(const QDateTime& utc)
{
    m_text = utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

} // namespace soap
