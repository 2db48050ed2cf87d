#pragma once
#include "platform/soap/MessageReader.h"
#include <QByteArray>
#include <QXmlStreamReader>

namespace soap {

// The tokens of an answer that the readers act on: element starts and ends,
// text and the end. The body goes to the parser a slice at a time, so that
// it never holds the whole document decoded at once. A body over the size
// limit, elements nested past the depth limit, a DTD, an entity reference,
// a malformed or a truncated document are SoapReadError.
class XmlTokens {
public:
    XmlTokens(const QByteArray& body, const ReadLimits& limits);
    XmlTokens(const XmlTokens&) = delete;
    XmlTokens& operator=(const XmlTokens&) = delete;

    // StartElement, EndElement, Characters or EndDocument; declarations,
    // comments and processing instructions are passed over.
    QXmlStreamReader::TokenType next();

    QXmlStreamReader& reader() { return m_r; }
    const QXmlStreamReader& reader() const { return m_r; }
    // Open elements, the one just started included.
    int depth() const { return m_depth; }

    [[noreturn]] static void fail(const QString& why);

private:
    bool feed();

    static constexpr qsizetype Slice = 64 * 1024;
    const QByteArray& m_body;
    const ReadLimits& m_limits;
    qsizetype m_fed = 0;
    QXmlStreamReader m_r;
    int m_depth = 0;
    bool m_rootClosed = false;
};

} // namespace soap
