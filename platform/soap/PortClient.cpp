/*
 * Runs one SOAP call from arguments to decoded answer: exchange writes, checks and posts the
 * request and checks the response, then invoke or call decodes the body for the same operation.
 * The reader is made first and passed to exchange, so the answer check and the decoding work under
 * the same read limits.
 */
#include "platform/soap/PortClient.h"
#include "platform/soap/CallChecks.h"
#include "platform/soap/SoapError.h"

namespace soap {

PortClient::PortClient(QString port, QUrl endpoint, HttpSettings http, ReadLimits limits, WriteLimits writeLimits)
    : m_port(std::move(port)), m_endpoint(std::move(endpoint)), m_transport(std::move(http)), m_limits(limits),
      m_writeLimits(writeLimits)
{
}

HttpResponse PortClient::exchange(QStringView operation, std::span<const Argument> args, const MessageReader& reader) const
{
    const SoapRequest request =
        MessageWriter(soapTypeRegistry(), soapPortRegistry(), m_writeLimits).request(m_port, operation, args);
    // Stands before the post, so an exception here means nothing was sent.
    checkRequest(request.body, m_writeLimits);
    HttpResponse response = m_transport.post(m_endpoint, request.body, request.contentType, request.soapAction);
    checkAnswer(response, reader);
    return response;
}

std::unique_ptr<RemotableValue> PortClient::invoke(QStringView operation, std::span<const Argument> args) const
{
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    return reader.response(exchange(operation, args, reader).body, m_port, operation);
}

Reply PortClient::call(QStringView operation, std::span<const Argument> args) const
{
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    return reader.reply(exchange(operation, args, reader).body, m_port, operation);
}

} // namespace soap
