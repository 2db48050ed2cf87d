/*
 * Feeds a response body to a pull parser in slices and passes on only the tokens its callers need.
 * next() drives everything: it reads a token, tracks the nesting depth, and calls feed() when the
 * parser runs dry. Body and limits are held by reference, so both must outlive this object.
 */
#include "platform/soap/XmlTokens.h"
#include "platform/soap/SoapError.h"
#include <algorithm>

namespace soap {

XmlTokens::XmlTokens(const QByteArray& body, const ReadLimits& limits) : m_body(body), m_limits(limits)
{
    if (body.size() > limits.maxBytes)
        fail(QStringLiteral("response of %1 bytes exceeds the limit of %2").arg(body.size()).arg(limits.maxBytes));
    feed();
}

void XmlTokens::fail(const QString& why) { throw SoapReadError(QStringLiteral("SOAP response: ") + why); }

bool XmlTokens::feed()
{
    if (m_fed >= m_body.size())
        return false;
    // A body of 150000 bytes goes in as 65536, 65536 and 18928. A cut may fall inside a tag or a
    // character, since the parser resumes where its data ran out.
    const qsizetype n = std::min(Slice, m_body.size() - m_fed);
    m_r.addData(QByteArray(m_body.constData() + m_fed, n));
    m_fed += n;
    return true;
}

QXmlStreamReader::TokenType XmlTokens::next()
{
    for (;;) {
        const QXmlStreamReader::TokenType t = m_r.readNext();
        switch (t) {
        case QXmlStreamReader::StartElement:
            // The root counts as depth 1, so maxDepth is the deepest level still accepted.
            if (++m_depth > m_limits.maxDepth)
                fail(QStringLiteral("elements nested deeper than %1").arg(m_limits.maxDepth));
            return t;
        case QXmlStreamReader::EndElement:
            // Lowered before the token is returned, so at an EndElement depth() no longer counts
            // the element just closed.
            if (--m_depth == 0)
                m_rootClosed = true;
            return t;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EndDocument:
            return t;
        case QXmlStreamReader::DTD:
            // fail() always throws, so these cases do not run into the next one.
            fail(QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference:
            fail(QStringLiteral("entity references are not accepted"));
        case QXmlStreamReader::Invalid:
            // Running out of data is the one parser error that can be recovered from: addData()
            // lets the next readNext() carry on.
            if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            // Fed a slice at a time, the parser cannot tell the end of the
            // data from a pause; a closed root element is the end.
            if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError && m_rootClosed)
                return QXmlStreamReader::EndDocument;
            if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                fail(QStringLiteral("truncated at line %1").arg(m_r.lineNumber()));
            fail(QStringLiteral("malformed at line %1: %2").arg(m_r.lineNumber()).arg(m_r.errorString()));
        default:
            continue; // declaration, comments, processing instructions
        }
    }
}

} // namespace soap
