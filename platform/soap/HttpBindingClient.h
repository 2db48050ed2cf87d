#pragma once
#include "platform/soap/HttpTransport.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"
#include <QStringList>

namespace soap {

// A registered port of a service's HTTP GET or HTTP POST binding, bound to
// an endpoint: every parameter is text, the call goes to the endpoint
// followed by "/" and the operation's name, the parameters as name=value
// pairs in call order (in the query string for GET, as a form body for
// POST), and the answer is an XML document whose root holds the result.
class HttpBindingClient {
public:
    enum class Method { Get, Post };

    HttpBindingClient(QString port, QUrl endpoint, Method method, HttpSettings http = {}, ReadLimits limits = {},
                      WriteLimits writeLimits = {});

    // Throws SoapError, before anything is sent, for a GET call that would put
    // a password into the query string, where proxies and server logs keep it.
    // The answer meets the checks of every call path, and its root element
    // must be the result type's, by XML name and namespace.
    Reply invoke(QStringView operation, const QStringList& args) const;

    // Parameter names that carry a password: "Senha" and "Password", letter case ignored.
    static bool isPasswordParameter(QStringView name);

private:
    QString m_port;
    QUrl m_endpoint;
    Method m_method;
    HttpTransport m_transport;
    ReadLimits m_limits;
    WriteLimits m_writeLimits;
};

} // namespace soap
