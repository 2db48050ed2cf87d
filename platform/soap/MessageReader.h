#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/RemotableValue.h"
#include "platform/soap/TypeRegistry.h"
#include <QByteArray>
#include <memory>

namespace soap {

// What a call answers: its result (an array result in `array`) and, for
// an RPC port, the in-out and out parameters by name.
struct Reply {
    Item value;
    SoapArray array;
    std::vector<std::pair<QString, Item>> outputs;

    const Item* output(QStringView name) const
    {
        for (const auto& [n, v] : outputs)
            if (n == name)
                return &v;
        return nullptr;
    }
};

struct ReadLimits {
    qint64 maxBytes = 32 * 1024 * 1024;
    int maxDepth = 64;
    // Elements that multi-reference values may be copied into beyond their
    // first reading, as an entity's expansion is bounded: an RPC answer of
    // many references to one value is refused past it.
    qint64 maxReferenceCopies = 65536;
};

// Reads SOAP 1.1 document/literal responses into values. Documents with a
// DTD or entity references are refused; nothing external is ever fetched.
// On any failure what was built so far is released and SoapReadError (or
// SoapFault, for a fault body) is thrown.
class MessageReader {
public:
    explicit MessageReader(TypeRegistry& types = soapTypeRegistry(), const PortRegistry& ports = soapPortRegistry(),
                           ReadLimits limits = {});

    // The operation's result, found by its registered return name: an object
    // result as an owned value, nullptr when absent or nil.
    std::unique_ptr<RemotableValue> response(const QByteArray& body, QStringView port, QStringView operation) const;
    // The same for a result of any kind.
    Item result(const QByteArray& body, QStringView port, QStringView operation) const;

    // The whole answer of the operation, whatever the kind of its result and the style of its port.
    Reply reply(const QByteArray& body, QStringView port, QStringView operation) const;

    // A document whose root element holds one value of `type`. With a `root`
    // name, a document whose root element has another name or namespace is
    // SoapReadError.
    std::unique_ptr<RemotableValue> value(const QByteArray& document, const TypeInfo& type,
                                          const TypeRegistry::QualifiedName& root = {}) const;

    // A document whose root element holds the items of an array of `type`; `root` as above.
    SoapArray array(const QByteArray& document, const TypeInfo& type, const TypeRegistry::QualifiedName& root = {}) const;

    // Throws the SoapFault a body carries; returns when it carries none or cannot be read.
    void throwIfFault(const QByteArray& body) const;

private:
    struct Engine;
    TypeRegistry& m_types;
    const PortRegistry& m_ports;
    ReadLimits m_limits;
};

} // namespace soap
