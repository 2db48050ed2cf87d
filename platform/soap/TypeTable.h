#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/TypeRegistry.h"
#include <deque>
#include <memory>
#include <optional>

namespace soap {

// The compact description of one complex type, enumeration or array, from
// which a unit's descriptors and registrations are made. An empty xmlName
// means the XML name is the type's name. A class that extends another names
// its base, registered before it; the base's elements travel first.
struct ClassDef {
    QString ns;
    QString name;
    std::vector<ElementInfo> elements;
    QString xmlName = {};
    QString base = {};
};

struct EnumDef {
    QString ns;
    QString name;
    QStringList values;
    QString xmlName = {};
};

// A text type under an XML name of its own: a string on the wire.
struct TextTypeDef {
    QString ns;
    QString name;
};

struct ArrayDef {
    QString ns;
    QString name;
    QString itemType;
    QString xmlName = {};
};

// Owns one unit's type descriptors and registers them: simple types as they
// come, each class followed by the item names of its array elements and by
// its global-element twin.
class TypeTable {
public:
    explicit TypeTable(QString unit, TypeRegistry& registry = soapTypeRegistry());

    const TypeInfo& add(const EnumDef& def);
    const TypeInfo& add(const ArrayDef& def);
    const TypeInfo& add(const TextTypeDef& def);
    const TypeInfo& add(const ClassDef& def, bool twin = true);

    size_t size() const { return m_types.size(); }

private:
    QString m_unit;
    TypeRegistry& m_registry;
    std::deque<std::unique_ptr<TypeInfo>> m_types;
};

// One parameter of an operation. A parameter with a namespace or flags gets
// a registration; the others travel without one.
struct ParamDef {
    QString name;
    QString type;
    QString ns = {};
    unsigned flags = 0;
    QString item = {};
    ParamDirection direction = ParamDirection::In;
};

struct OperationDef {
    QString name;
    std::vector<ParamDef> params;
    QString result;
    QString resultNs = {}; // when it differs from the port's
};

// A document-style port whose results are named by the operation's name
// followed by "Result" and live in one namespace.
struct PortDef {
    QString name;
    QString guid;
    QString unit;
    QString ns;
    QString encoding;
    QString soapActionTemplate;
    QString resultNs;
    unsigned resultFlags = 0;
    // Flags of the result part's registration; by default those of the result.
    std::optional<unsigned> resultPartFlags = {};
};

// Builds the port's interface and makes its registrations in order: port,
// default SOAP action, document option, then per operation its registration,
// its parameters' in call order and its result's.
std::unique_ptr<PortInfo> registerPort(const PortDef& port, const std::vector<OperationDef>& operations,
                                       PortRegistry& registry = soapPortRegistry());

// A port that registers no operation, parameter or result: names on the wire
// are the declared ones. Without the document option it keeps the run time's
// default RPC style.
struct InterfaceDef {
    QString name;
    QString guid;
    QString unit;
    QString ns;
    QString encoding;
    QString soapActionTemplate;
    bool document = false;
};

// Registers port, default SOAP action and, for a document port, its option.
std::unique_ptr<PortInfo> registerInterface(const InterfaceDef& port, const std::vector<OperationDef>& operations,
                                            PortRegistry& registry = soapPortRegistry());

} // namespace soap
