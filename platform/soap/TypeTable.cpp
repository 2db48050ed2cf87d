/*
 * Turns compact definitions into type descriptors and port descriptions, and registers both. The
 * add() overloads create a descriptor, keep it in the table and enter it in the type registry, so
 * a base class has to be added before the classes that extend it. The two port functions share
 * makePortInfo() for the description and then make their registrations, registerPort() going on to
 * operations, parameters and results. The registry holds pointers to the table's descriptors, so
 * the table must outlive their use.
 */
#include "platform/soap/TypeTable.h"
#include "platform/soap/AttributeText.h"
#include <stdexcept>

namespace soap {

TypeTable::TypeTable(QString unit, TypeRegistry& registry) : m_unit(std::move(unit)), m_registry(registry) {}

const TypeInfo& TypeTable::add(const EnumDef& def)
{
    m_types.push_back(TypeInfo::makeEnumeration(def.name, m_unit, def.values));
    const TypeInfo& t = *m_types.back();
    m_registry.registerSimpleType(t, def.ns, def.name, def.xmlName);
    return t;
}

const TypeInfo& TypeTable::add(const ArrayDef& def)
{
    m_types.push_back(TypeInfo::makeArray(def.name, m_unit, def.itemType));
    const TypeInfo& t = *m_types.back();
    m_registry.registerSimpleType(t, def.ns, def.name, def.xmlName);
    return t;
}

const TypeInfo& TypeTable::add(const TextTypeDef& def)
{
    // Built as a String built-in that carries its own XML name, so it has the built-in kind
    // without being one of the registry's own built-ins.
    m_types.push_back(TypeInfo::makeBuiltin(def.name, Builtin::String, m_unit));
    const TypeInfo& t = *m_types.back();
    m_registry.registerSimpleType(t, def.ns, def.name);
    return t;
}

const TypeInfo& TypeTable::add(const ClassDef& def, bool twin)
{
    const TypeInfo* base = nullptr;
    if (!def.base.isEmpty()) {
        // Found by class name, not by XML name. The check comes before anything is stored, so a
        // missing base, or one that is not a class, leaves table and registry unchanged.
        base = m_registry.findByName(def.base);
        if (!base || base->kind() != TypeKind::Class)
            throw std::logic_error(QStringLiteral("TypeTable::add: base '%1' of '%2' is not registered")
                                       .arg(def.base, def.name).toStdString());
    }
    m_types.push_back(TypeInfo::makeClass(def.name, m_unit, def.elements, base));
    // Refers to the heap object, not to the deque's slot, so it stays valid when the twin is
    // pushed below.
    const TypeInfo& t = *m_types.back();
    m_registry.registerClass(t, def.ns, def.name, def.xmlName);
    // Has to follow registerClass(), because texts for an unregistered type are dropped. Own
    // elements are enough: inherited ones have their text at the declaring base.
    for (const ElementInfo& e : t.ownElements())
        if (!e.item.isEmpty())
            m_registry.registerElementText(t, e.name, AttributeText::format({{QStringLiteral("ArrayItemName"), e.item}}));
    if (twin) {
        // For a class "Order" the twin's class name is "Order2", but both are registered under the
        // same XML name. The class comes first, so typeOf() answers with it and not with the twin.
        m_types.push_back(TypeInfo::makeTwin(t, def.name + u'2'));
        m_registry.registerClass(*m_types.back(), def.ns, def.name, def.xmlName);
    }
    return t;
}

namespace {

std::unique_ptr<PortInfo> makePortInfo(const QString& name, const QString& guid, const QString& unit,
                                       const std::vector<OperationDef>& operations)
{
    auto port = std::make_unique<PortInfo>();
    port->name = name;
    port->guid = guid;
    port->unit = unit;
    for (const OperationDef& op : operations) {
        OperationInfo info{op.name, {}, op.result};
        for (const ParamDef& p : op.params)
            info.params.push_back({p.name, p.type, p.direction});
        port->operations.push_back(std::move(info));
    }
    return port;
}

} // namespace

std::unique_ptr<PortInfo> registerInterface(const InterfaceDef& def, const std::vector<OperationDef>& operations,
                                            PortRegistry& registry)
{
    auto port = makePortInfo(def.name, def.guid, def.unit, operations);
    registry.registerPort(*port, def.ns, def.encoding);
    registry.registerDefaultSoapAction(*port, def.soapActionTemplate);
    if (def.document)
        registry.registerInvokeOption(*port, Document);
    return port;
}

std::unique_ptr<PortInfo> registerPort(const PortDef& def, const std::vector<OperationDef>& operations,
                                       PortRegistry& registry)
{
    auto port = makePortInfo(def.name, def.guid, def.unit, operations);
    registry.registerPort(*port, def.ns, def.encoding);
    registry.registerDefaultSoapAction(*port, def.soapActionTemplate);
    registry.registerInvokeOption(*port, Document);
    for (const OperationDef& op : operations) {
        // Operation "GetOrder" gets the result name "GetOrderResult". The ReturnName text and the
        // result's own registration below must use the same string.
        const QString result = op.name + QStringLiteral("Result");
        registry.registerOperation(*port, op.name, {}, AttributeText::format({{QStringLiteral("ReturnName"), result}}),
                                   def.resultFlags);
        for (const ParamDef& p : op.params) {
            if (p.ns.isEmpty() && p.flags == 0)
                continue;
            std::vector<std::pair<QString, QString>> attrs;
            if (!p.ns.isEmpty())
                attrs.emplace_back(QStringLiteral("Namespace"), p.ns);
            if (!p.item.isEmpty())
                attrs.emplace_back(QStringLiteral("ArrayItemName"), p.item);
            // A parameter registered only for its flags passes an empty text.
            registry.registerParameter(*port, op.name, p.name, {}, attrs.empty() ? QString() : AttributeText::format(attrs),
                                       p.flags);
        }
        // The operation's own result namespace goes before the port's. value_or() tells unset from
        // zero: with resultFlags 1, unset part flags give 1, while part flags set to 0 stay 0.
        registry.registerParameter(*port, op.name, result, {},
                                   AttributeText::format({{QStringLiteral("Namespace"), op.resultNs.isEmpty() ? def.resultNs : op.resultNs}}),
                                   def.resultPartFlags.value_or(def.resultFlags));
    }
    return port;
}

} // namespace soap
