/*
 * Puts an XML declaration in front of a document and converts the text to bytes. UTF-8 is
 * converted whole; ISO-8859-1 goes through a loop that writes one byte or one character reference
 * at a time.
 */
#include "platform/soap/XmlEncoding.h"
#include "platform/soap/SoapError.h"

namespace soap {

namespace {

bool isLatin1(const QString& e)
{
    return e.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0 || e.compare(u"latin1", Qt::CaseInsensitive) == 0;
}

} // namespace

QString wireEncoding(const QString& encoding)
{
    return encoding.isEmpty() ? QStringLiteral("utf-8") : encoding;
}

QByteArray encodeXml(const QString& document, const QString& encoding)
{
    const QString name = wireEncoding(encoding);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"" + name.toLatin1() + "\"?>";
    if (name.compare(u"utf-8", Qt::CaseInsensitive) == 0)
        return out + document.toUtf8();
    if (!isLatin1(name))
        throw SoapError(QStringLiteral("encoding '%1' cannot be written").arg(name));
    out.reserve(out.size() + document.size());
    // Markup is ASCII, so a reference can only land in text or an attribute value, where it is allowed.
    for (qsizetype i = 0; i < document.size(); ++i) {
        const QChar c = document.at(i);
        // The first 256 Unicode code points equal the ISO-8859-1 bytes, so U+00E9 becomes the byte
        // E9.
        if (c.unicode() <= 0xFF) {
            out.append(char(c.unicode()));
            continue;
        }
        char32_t code = c.unicode();
        // A surrogate pair must become one reference: D83D DE00 gives &#128512;. The ++i steps
        // over the low half.
        if (c.isHighSurrogate() && i + 1 < document.size() && document.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, document.at(++i));
        out.append("&#" + QByteArray::number(quint32(code)) + ';');
    }
    return out;
}

} // namespace soap
