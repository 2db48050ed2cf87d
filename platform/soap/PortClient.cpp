#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"

namespace soap {

PortClient::PortClient(QString port, QUrl endpoint, HttpSettings http, ReadLimits limits)
    : m_port(std::move(port)), m_endpoint(std::move(endpoint)), m_transport(std::move(http)), m_limits(limits)
{
}

std::unique_ptr<RemotableValue> PortClient::invoke(QStringView operation, std::span<const Argument> args) const
{
    const SoapRequest request = MessageWriter().request(m_port, operation, args);
    const HttpResponse response = m_transport.post(m_endpoint, request.body, request.contentType, request.soapAction);
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    if (response.status >= 200 && response.status < 300)
        return reader.response(response.body, m_port, operation);
    // SOAP 1.1 servers answer faults with 500; anything else is an HTTP failure.
    reader.throwIfFault(response.body);
    throw SoapHttpError(response.status, QString::fromLatin1(response.contentType),
                        QString::fromUtf8(response.body.left(512)).simplified());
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
