#include "platform/soap/RawXml.h"
#include "platform/soap/SoapError.h"

namespace soap {

void writeRawXml(QXmlStreamWriter& w, const QString& document)
{
    QXmlStreamReader r(document);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            break;
        case QXmlStreamReader::Invalid:
            throw SoapError(QStringLiteral("a kept XML document is malformed: %1").arg(r.errorString()));
        default:
            w.writeCurrentToken(r);
        }
    }
}

QString readRawXml(QXmlStreamReader& r)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeCurrentToken(r);
    for (int depth = 1; depth > 0 && !r.atEnd();) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            ++depth;
        else if (t == QXmlStreamReader::EndElement)
            --depth;
        else if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference || t == QXmlStreamReader::Invalid)
            throw SoapReadError(QStringLiteral("SOAP response: the XML document of an element cannot be read"));
        w.writeCurrentToken(r);
    }
    return out;
}

} // namespace soap
