/*
 * Guards both ends of a SOAP call: checkRequest stops an oversized body, and checkAnswer turns an
 * unusable response into a typed exception, so that a normal return leaves the caller an XML-typed
 * body or a permitted empty one.
 */
#include "platform/soap/CallChecks.h"
#include "platform/soap/SoapError.h"

namespace soap {

namespace {

// The media types an answer may carry; parameters such as charset are ignored.
bool isXmlContentType(const QByteArray& contentType)
{
    // "Text/XML; charset=utf-8" is compared as "text/xml".
    const QByteArray media = contentType.split(';').first().trimmed().toLower();
    return media == "text/xml" || media == "application/soap+xml" || media == "application/xml";
}

// Error texts get at most the body's first 512 bytes, with line breaks and runs of spaces
// collapsed to single spaces.
QString excerpt(const QByteArray& body) { return QString::fromUtf8(body.left(512)).simplified(); }

} // namespace

void checkRequest(const QByteArray& body, const WriteLimits& limits)
{
    // A body of exactly the limit passes.
    if (body.size() > limits.maxRequestBytes)
        throw SoapError(QStringLiteral("request of %1 bytes exceeds the limit of %2")
                            .arg(body.size())
                            .arg(limits.maxRequestBytes));
}

void checkAnswer(const HttpResponse& response, const MessageReader& reader, bool mayBeEmpty)
{
    if (response.status >= 300 && response.status < 400)
        throw SoapRedirectError(response.status,
                                response.location.isEmpty()
                                    ? QString()
                                    : HttpTransport::displayUrl(QUrl::fromEncoded(response.location)));
    if (response.status < 200 || response.status >= 300) {
        // SOAP 1.1 servers answer faults with 500; anything else is an HTTP failure.
        reader.throwIfFault(response.body);
        // Reached when the body held no fault, since throwIfFault throws otherwise.
        throw SoapHttpError(response.status, QString::fromLatin1(response.contentType), excerpt(response.body));
    }
    // Comes before the content type test, or an empty answer without a type would be reported as
    // not XML instead of passing or naming the missing body.
    if (response.body.isEmpty()) {
        if (mayBeEmpty)
            return;
        throw SoapReadError(QStringLiteral("SOAP response: HTTP %1 without a body").arg(response.status));
    }
    if (!isXmlContentType(response.contentType))
        throw SoapHttpError(QStringLiteral("HTTP %1: the answer is '%2', not XML")
                                .arg(response.status)
                                .arg(response.contentType.isEmpty() ? QStringLiteral("without a content type")
                                                                    : QString::fromLatin1(response.contentType)),
                            response.status, QString::fromLatin1(response.contentType), excerpt(response.body));
}

} // namespace soap
