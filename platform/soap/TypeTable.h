#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/TypeRegistry.h"
#include <deque>
#include <memory>

namespace soap {

// The compact description of one complex type, enumeration or array, from
// which a unit's descriptors and registrations are made. An empty xmlName
// means the XML name is the type's name.
struct ClassDef {
    QString ns;
    QString name;
    std::vector<ElementInfo> elements;
    QString xmlName = {};
};

struct EnumDef {
    QString ns;
    QString name;
    QStringList values;
    QString xmlName = {};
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
    QString ns;
    unsigned flags = 0;
    QString item = {};
};

struct OperationDef {
    QString name;
    std::vector<ParamDef> params;
    QString result;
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
};

// Builds the port's interface and makes its registrations in order: port,
// default SOAP action, document option, then per operation its registration,
// its parameters' in call order and its result's.
std::unique_ptr<PortInfo> registerPort(const PortDef& port, const std::vector<OperationDef>& operations,
                                       PortRegistry& registry = soapPortRegistry());

} // namespace soap
