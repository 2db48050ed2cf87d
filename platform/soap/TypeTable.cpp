#include "platform/soap/TypeTable.h"
#include "platform/soap/AttributeText.h"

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

const TypeInfo& TypeTable::add(const ClassDef& def, bool twin)
{
    m_types.push_back(TypeInfo::makeClass(def.name, m_unit, def.elements));
    const TypeInfo& t = *m_types.back();
    m_registry.registerClass(t, def.ns, def.name, def.xmlName);
    for (const ElementInfo& e : t.ownElements())
        if (!e.item.isEmpty())
            m_registry.registerElementText(t, e.name, AttributeText::format({{QStringLiteral("ArrayItemName"), e.item}}));
    if (twin) {
        m_types.push_back(TypeInfo::makeTwin(t, def.name + u'2'));
        m_registry.registerClass(*m_types.back(), def.ns, def.name, def.xmlName);
    }
    return t;
}

std::unique_ptr<PortInfo> registerPort(const PortDef& def, const std::vector<OperationDef>& operations,
                                       PortRegistry& registry)
{
    auto port = std::make_unique<PortInfo>();
    port->name = def.name;
    port->guid = def.guid;
    port->unit = def.unit;
    for (const OperationDef& op : operations) {
        OperationInfo info{op.name, {}, op.result};
        for (const ParamDef& p : op.params)
            info.params.push_back({p.name, p.type});
        port->operations.push_back(std::move(info));
    }
    registry.registerPort(*port, def.ns, def.encoding);
    registry.registerDefaultSoapAction(*port, def.soapActionTemplate);
    registry.registerInvokeOption(*port, Document);
    for (const OperationDef& op : operations) {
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
            registry.registerParameter(*port, op.name, p.name, {}, attrs.empty() ? QString() : AttributeText::format(attrs),
                                       p.flags);
        }
        registry.registerParameter(*port, op.name, result, {},
                                   AttributeText::format({{QStringLiteral("Namespace"), def.resultNs}}), def.resultFlags);
    }
    return port;
}

} // namespace soap
