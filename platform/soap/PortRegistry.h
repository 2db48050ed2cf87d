#pragma once
#include <QMutex>
#include <QString>
#include <optional>
#include <vector>

namespace soap {

// A port's interface as its unit declares it: operations in declaration
// order, each with its parameters in call order and its result type.
// In parameters are sent; in-out ones are sent and come back with the
// answer; out ones only come back.
enum class ParamDirection { In, InOut, Out };

struct ParamInfo {
    QString name;
    QString type; // a built-in's XML name or a registered type's name
    ParamDirection direction = ParamDirection::In;
};

struct OperationInfo {
    QString name;
    std::vector<ParamInfo> params;
    QString resultType;
};

struct PortInfo {
    QString name;
    QString guid;
    QString unit;
    std::vector<OperationInfo> operations;

    // By name, letter case ignored.
    const OperationInfo* operation(QStringView name) const;
};

enum InvokeOption : unsigned {
    HasNamespace = 1,
    HasDefaultSoapAction = 2,
    HasSoapActionList = 4,
    Document = 8,
    Literal = 16,
    Soap12 = 32,
};

struct ParamEntry {
    QString name;
    QString externalName;
    QString text; // namespace and item-name attributes
    unsigned flags = 0;
};

struct OperationEntry {
    QString name;
    QString externalName;
    QString resultText;
    unsigned flags = 0;
    std::vector<ParamEntry> params; // in registration order
};

struct PortEntry {
    const PortInfo* port = nullptr;
    QString name;
    QString unit;
    QString ns;
    QString encoding;
    QString documentation;
    QString externalName;
    QString soapAction;
    unsigned options = 0;
    std::vector<OperationEntry> operations; // in registration order

    const OperationEntry* operation(QStringView name) const;
};

// What a lookup of an operation or parameter answers: its registration, or
// its own name with no text and no flags.
struct NameLookup {
    QString externalName;
    QString text;
    unsigned flags = 0;
};

// The port registry: ports, their options, operations and parameters, one
// lock over every registration and lookup.
class PortRegistry {
public:
    PortRegistry() = default;
    PortRegistry(const PortRegistry&) = delete;
    PortRegistry& operator=(const PortRegistry&) = delete;

    // Without a namespace the port's becomes "urn:" + unit + "-" + name. A second registration changes nothing.
    void registerPort(const PortInfo& port, const QString& ns, const QString& encoding,
                      const QString& documentation = {}, const QString& externalName = {});
    void registerDefaultSoapAction(const PortInfo& port, const QString& actionTemplate);
    void registerInvokeOption(const PortInfo& port, InvokeOption option);
    void registerOperation(const PortInfo& port, const QString& operation, const QString& externalName,
                           const QString& resultText, unsigned flags);
    // Adds the flags to the parameter's flag word.
    void registerParameter(const PortInfo& port, const QString& operation, const QString& parameter,
                           const QString& externalName, const QString& text, unsigned flags);

    std::optional<PortEntry> port(QStringView name) const;
    const PortInfo* portInfo(QStringView name) const;
    // The action of an operation: the template with "%operationName%" replaced, or "namespace#operation".
    QString soapAction(QStringView port, QStringView operation) const;
    NameLookup operation(QStringView port, QStringView operation) const;
    NameLookup parameter(QStringView port, QStringView operation, QStringView parameter) const;

    std::vector<PortEntry> entries() const;

private:
    PortEntry* find(const PortInfo& port);
    const PortEntry* find(QStringView name) const;
    static OperationEntry& operationOf(PortEntry& port, const QString& name);

    mutable QMutex m_mutex;
    std::vector<PortEntry> m_ports;
};

PortRegistry& soapPortRegistry();

} // namespace soap
