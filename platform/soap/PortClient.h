#pragma once
#include "platform/soap/HttpTransport.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"

namespace soap {

// A registered port bound to an endpoint: builds the request, posts it and
// reads the result. Faults and transport failures arrive as typed exceptions.
class PortClient {
public:
    PortClient(QString port, QUrl endpoint, HttpSettings http = {}, ReadLimits limits = {}, WriteLimits writeLimits = {});

    std::unique_ptr<RemotableValue> invoke(QStringView operation, std::span<const Argument> args) const;
    // The whole answer: a result of any kind and, for an RPC port, the in-out and out parameters.
    Reply call(QStringView operation, std::span<const Argument> args) const;

private:
    // Writes, sends and checks the exchange as every call path does.
    HttpResponse exchange(QStringView operation, std::span<const Argument> args, const MessageReader& reader) const;

    QString m_port;
    QUrl m_endpoint;
    HttpTransport m_transport;
    ReadLimits m_limits;
    WriteLimits m_writeLimits;
};

} // namespace soap
