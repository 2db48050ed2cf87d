/*
 * Replays the tokens of a separate XML text into a writer that is already inside a message.
 */
#include "platform/soap/RawXml.h"
#include "platform/soap/SoapError.h"

namespace soap {

void writeRawXml(QXmlStreamWriter& w, const QString& document)
{
    QXmlStreamReader r(document);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // Copied, a declaration or DTD would land inside an element, and EndDocument would close
        // every element still open.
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

} // namespace soap
