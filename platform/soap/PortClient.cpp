#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"

namespace soap {

namespace {

// The media types a SOAP answer may carry; parameters such as charset are ignored.
bool isXmlContentType(const QByteArray& contentType)
{
    const QByteArray media = contentType.split(';').first().trimmed().toLower();
    return media == "text/xml" || media == "application/soap+xml" || media == "application/xml";
}

QString excerpt(const QByteArray& body) { return QString::fromUtf8(body.left(512)).simplified(); }

} // namespace

PortClient::PortClient(QString port, QUrl endpoint, HttpSettings http, ReadLimits limits, WriteLimits writeLimits)
    : m_port(std::move(port)), m_endpoint(std::move(endpoint)), m_transport(std::move(http)), m_limits(limits),
      m_writeLimits(writeLimits)
{
}

std::unique_ptr<RemotableValue> PortClient::invoke(QStringView operation, std::span<const Argument> args) const
{
    const SoapRequest request =
        MessageWriter(soapTypeRegistry(), soapPortRegistry(), m_writeLimits).request(m_port, operation, args);
    const HttpResponse response = m_transport.post(m_endpoint, request.body, request.contentType, request.soapAction);
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    if (response.status >= 200 && response.status < 300) {
        if (!isXmlContentType(response.contentType))
            throw SoapHttpError(QStringLiteral("HTTP %1: the answer is '%2', not XML")
                                    .arg(response.status)
                                    .arg(response.contentType.isEmpty() ? QStringLiteral("without a content type")
                                                                        : QString::fromLatin1(response.contentType)),
                                response.status, QString::fromLatin1(response.contentType), excerpt(response.body));
        return reader.response(response.body, m_port, operation);
    }
    if (response.status >= 300 && response.status < 400)
        throw SoapRedirectError(response.status,
                                response.location.isEmpty()
                                    ? QString()
                                    : HttpTransport::displayUrl(QUrl::fromEncoded(response.location)));
    // SOAP 1.1 servers answer faults with 500; anything else is an HTTP failure.
    reader.throwIfFault(response.body);
    throw SoapHttpError(response.status, QString::fromLatin1(response.contentType), excerpt(response.body));
}

Reply PortClient::call(QStringView operation, std::span<const Argument> args) const
{
    const SoapRequest request = MessageWriter().request(m_port, operation, args);
    const HttpResponse response = m_transport.post(m_endpoint, request.body, request.contentType, request.soapAction);
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    if (response.status >= 200 && response.status < 300)
        return reader.reply(response.body, m_port, operation);
    reader.throwIfFault(response.body);
    throw SoapHttpError(response.status, QString::fromLatin1(response.contentType),
                        QString::fromUtf8(response.body.left(512)).simplified());
}

} // namespace soap
