#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/RemotableValue.h"
#include "platform/soap/TypeRegistry.h"
#include <QByteArray>
#include <QXmlStreamWriter>
#include <span>
#include <variant>

namespace soap {

inline constexpr char16_t SoapEnvelopeNamespace[] = u"http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char16_t XmlSchemaInstanceNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";

// One argument of an operation call, in the parameter's own kind. The caller
// keeps what it passes: objects and arrays are only read.
// A parameter whose type is an array of bytes takes the bytes themselves.
using Argument = std::variant<std::monostate, QString, qint64, bool, double, EnumValue, QVariant, const Remotable*,
                              const SoapArray*, QByteArray>;

struct WriteLimits {
    // The largest byte stream a parameter may carry.
    qint64 maxStreamBytes = 32 * 1024 * 1024;
    // The largest request a client sends, whatever its style or binding; room
    // for a full stream in base64.
    qint64 maxRequestBytes = 64 * 1024 * 1024;
};

struct SoapRequest {
    QByteArray body;
    QString soapAction;
    QByteArray contentType;
};

// Builds document/literal SOAP 1.1 requests from the registrations.
class MessageWriter {
public:
    explicit MessageWriter(TypeRegistry& types = soapTypeRegistry(), const PortRegistry& ports = soapPortRegistry(),
                           WriteLimits limits = {});

    // Throws std::logic_error for an unknown port or operation or arguments
    // that do not match the parameters; SoapError for a type not yet
    // registered, a null where nil is not allowed or a stream over the limit.
    // An array of bytes goes as one element of base64 text.
    SoapRequest request(QStringView port, QStringView operation, std::span<const Argument> args) const;

    // One value as an element `name` in `ns`, its elements qualified with the
    // namespace of the type that declares each.
    void writeValue(QXmlStreamWriter& w, const QString& ns, const QString& name, const RemotableValue& value) const;

private:
    struct Context;
    TypeRegistry& m_types;
    const PortRegistry& m_ports;
    WriteLimits m_limits;
};

} // namespace soap
