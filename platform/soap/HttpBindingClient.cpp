/*
 * Calls a registered operation over plain HTTP, with its arguments as name=value pairs in a query
 * string or a form body. invoke checks the call against the port registry before it sends, passes
 * size and answer through checkRequest and checkAnswer, then has MessageReader turn the body into
 * a Reply by the registered result type. The registries are consulted during the call, so ports
 * and types must be registered by then, not when the client is built.
 */
#include "platform/soap/HttpBindingClient.h"
#include "platform/soap/CallChecks.h"
#include "platform/soap/SoapError.h"
#include <stdexcept>

namespace soap {

HttpBindingClient::HttpBindingClient(QString port, QUrl endpoint, Method method, HttpSettings http, ReadLimits limits,
                                     WriteLimits writeLimits)
    : m_port(std::move(port)), m_endpoint(std::move(endpoint)), m_method(method), m_transport(std::move(http)),
      m_limits(limits), m_writeLimits(writeLimits)
{
}

bool HttpBindingClient::isPasswordParameter(QStringView name)
{
    return name.compare(u"Senha", Qt::CaseInsensitive) == 0 || name.compare(u"Password", Qt::CaseInsensitive) == 0;
}

Reply HttpBindingClient::invoke(QStringView operation, const QStringList& args) const
{
    const PortInfo* port = soapPortRegistry().portInfo(m_port);
    const OperationInfo* op = port ? port->operation(operation) : nullptr;
    if (!op)
        throw std::logic_error(QStringLiteral("HttpBindingClient::invoke: port '%1' has no operation '%2'")
                                   .arg(m_port, operation).toStdString());
    // Arguments match parameters by position; the pairs loop below relies on the equal count when
    // it indexes args.
    if (args.size() != qsizetype(op->params.size()))
        throw std::logic_error(QStringLiteral("HttpBindingClient::invoke: '%1' takes %2 arguments, not %3")
                                   .arg(op->name).arg(op->params.size()).arg(args.size()).toStdString());
    if (m_method == Method::Get)
        for (const ParamInfo& p : op->params)
            if (isPasswordParameter(p.name))
                throw SoapError(QStringLiteral("'%1' of port '%2' is not called with HTTP GET: its parameter '%3' is a "
                                               "password, which a query string would hand to proxies and server logs")
                                    .arg(op->name, m_port, p.name));

    QByteArray pairs;
    for (size_t k = 0; k < op->params.size(); ++k) {
        if (k > 0)
            pairs += '&';
        // Encoding keeps separators inside a value apart from the real ones: a&b is sent as a%26b.
        pairs += QUrl::toPercentEncoding(op->params[k].name) + '=' + QUrl::toPercentEncoding(args[qsizetype(k)]);
    }
    // An endpoint path /svc/?wsdl is cut to /svc, so operation Sum gives /svc/Sum with one slash.
    QByteArray address = m_endpoint.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    address += '/' + QUrl::toPercentEncoding(op->name);
    const MessageReader reader(soapTypeRegistry(), soapPortRegistry(), m_limits);
    HttpResponse response;
    if (m_method == Method::Get) {
        if (!pairs.isEmpty())
            address += '?' + pairs;
        // For GET the limit covers the whole address; for POST just the form body.
        checkRequest(address, m_writeLimits);
        response = m_transport.get(QUrl::fromEncoded(address, QUrl::StrictMode));
    } else {
        checkRequest(pairs, m_writeLimits);
        response = m_transport.postForm(QUrl::fromEncoded(address, QUrl::StrictMode), pairs);
    }
    checkAnswer(response, reader, op->resultType.isEmpty());

    Reply reply;
    // A call without a result ends here; a body that did arrive is not read.
    if (op->resultType.isEmpty())
        return reply;
    const TypeInfo* type = soapTypeRegistry().findByName(op->resultType);
    if (!type)
        throw SoapReadError(QStringLiteral("HTTP response: result type '%1' is not registered").arg(op->resultType));
    // Another operation's answer, an error page or an envelope must not read as this result.
    const TypeRegistry::QualifiedName root = soapTypeRegistry().xmlName(*type);
    // A null from reader.value leaves reply.value as it was constructed.
    if (type->kind() == TypeKind::Array)
        reply.array = reader.array(response.body, *type, root);
    else if (auto v = reader.value(response.body, *type, root))
        reply.value = std::unique_ptr<Remotable>(std::move(v));
    return reply;
}

} // namespace soap
