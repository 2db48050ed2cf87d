/*
 * Turns the contents of the port and type registries into one indented JSON document. registryJson
 * walks both registries in entry order and hands each entry to a helper that builds its object; a
 * port in turn joins each declared operation with the registration of the same name. Flags of
 * operations, parameters and elements go out both as a number and as letters, and registered texts
 * go out raw beside the values parsed from them.
 */
#include "platform/soap/RegistryJson.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/SoapFlags.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace soap {

namespace {

// The names follow the table's order and a bit without a row is left out: with Literal and
// HasNamespace set the result is hasNamespace, literal.
QJsonArray optionNames(unsigned options)
{
    static const std::pair<unsigned, const char*> names[] = {
        {HasNamespace, "hasNamespace"}, {HasDefaultSoapAction, "hasDefaultSoapAction"},
        {HasSoapActionList, "hasSoapActionList"}, {Document, "document"}, {Literal, "literal"}, {Soap12, "soap12"}};
    QJsonArray out;
    for (auto [bit, name] : names)
        if (options & bit)
            out.append(QLatin1String(name));
    return out;
}

// Either pointer may be null but not both, since the name is read from op when info is missing.
// Without op the registration fields are empty and the flags 0; without info the signature is
// empty.
QJsonObject operation(const OperationInfo* info, const OperationEntry* op)
{
    QJsonArray params;
    if (op)
        for (const ParamEntry& pe : op->params) {
            const AttributeText attrs = AttributeText::parse(pe.text);
            params.append(QJsonObject{{"name", pe.name},
                                      {"externalName", pe.externalName},
                                      {"text", pe.text},
                                      {"namespace", attrs.value(u"Namespace")},
                                      {"itemName", attrs.value(u"ArrayItemName")},
                                      {"flags", int(pe.flags)},
                                      {"flagLetters", flagLetters(pe.flags)}});
        }
    QJsonArray signature;
    if (info)
        for (const ParamInfo& pi : info->params) {
            QJsonObject o{{"name", pi.name}, {"type", pi.type}};
            // Only out and in-out parameters carry a direction, so a missing key means an input.
            if (pi.direction != ParamDirection::In)
                o.insert("direction", pi.direction == ParamDirection::Out ? "out" : "inOut");
            signature.append(o);
        }
    const QString resultText = op ? op->resultText : QString();
    const unsigned flags = op ? op->flags : 0;
    return QJsonObject{{"name", info ? info->name : op->name},
                       {"externalName", op ? op->externalName : QString()},
                       {"resultText", resultText},
                       {"resultName", AttributeText::parse(resultText).value(u"ReturnName")},
                       {"resultType", info ? info->resultType : QString()},
                       {"flags", int(flags)},
                       {"flagLetters", flagLetters(flags)},
                       {"signature", signature},
                       {"parameters", params}};
}

QJsonObject port(const PortEntry& p)
{
    // Every declared operation, with its registrations where it has any.
    QJsonArray operations;
    if (p.port)
        for (const OperationInfo& info : p.port->operations)
            operations.append(operation(&info, p.operation(info.name)));
    // Registrations whose name matches no declared operation follow the declared ones; without a
    // declared port that is every registration.
    for (const OperationEntry& op : p.operations)
        if (!p.port || !p.port->operation(op.name))
            operations.append(operation(nullptr, &op));
    return QJsonObject{{"name", p.name},
                       {"guid", p.port ? p.port->guid : QString()},
                       {"unit", p.unit},
                       {"namespace", p.ns},
                       {"encoding", p.encoding},
                       {"soapAction", p.soapAction},
                       {"options", optionNames(p.options)},
                       {"operations", operations}};
}

const char* kindName(TypeKind k)
{
    switch (k) {
    case TypeKind::Builtin: return "builtin";
    case TypeKind::Class: return "class";
    case TypeKind::Enumeration: return "enumeration";
    case TypeKind::Array: return "array";
    }
    // Reached only by a value without a case above; having no default lets compilers warn when a
    // kind is added.
    return "";
}

// The descriptor is dereferenced at once, so an entry must have one. The keys after kind depend on
// the kind, and a built-in type adds none.
QJsonObject type(const TypeEntry& e)
{
    const TypeInfo& t = *e.type;
    QJsonObject o{{"class", t.name()},
                  {"name", e.name},
                  {"externalName", e.externalName},
                  {"xmlName", e.xmlName()},
                  {"namespace", e.ns},
                  {"unit", t.unit()},
                  {"kind", QLatin1String(kindName(t.kind()))}};
    if (t.kind() == TypeKind::Class) {
        o.insert("base", t.base() ? t.base()->name() : QStringLiteral("TRemotable"));
        o.insert("twin", t.isTwin());
        QJsonArray elements;
        // Only the class's own elements are listed; inherited ones are found by following base.
        for (const ElementInfo& el : t.ownElements()) {
            QString item;
            // The loop runs on after a match, so the last of several texts for one element
            // decides; with no text the item name stays empty.
            for (const auto& [name, text] : e.elementTexts)
                if (name == el.name)
                    item = AttributeText::parse(text).value(u"ArrayItemName");
            elements.append(QJsonObject{{"name", el.name},
                                        {"type", el.type},
                                        {"flags", int(el.flags)},
                                        {"flagLetters", flagLetters(el.flags)},
                                        {"itemName", item}});
        }
        o.insert("elements", elements);
        QJsonArray texts;
        for (const auto& [name, text] : e.elementTexts)
            texts.append(QJsonObject{{"element", name}, {"text", text}});
        o.insert("elementTexts", texts);
    } else if (t.kind() == TypeKind::Enumeration) {
        o.insert("values", QJsonArray::fromStringList(t.values()));
    } else if (t.kind() == TypeKind::Array) {
        o.insert("itemType", t.itemType());
    }
    return o;
}

} // namespace

QByteArray registryJson(const TypeRegistry& types, const PortRegistry& ports)
{
    QJsonArray portList;
    for (const PortEntry& p : ports.entries())
        portList.append(port(p));
    QJsonArray typeList;
    for (const TypeEntry& e : types.entries())
        typeList.append(type(e));
    // QJsonObject keeps its keys sorted, so object members come out alphabetically whatever order
    // they were inserted in, while the arrays keep registry order.
    return QJsonDocument(QJsonObject{{"ports", portList}, {"types", typeList}}).toJson(QJsonDocument::Indented);
}

} // namespace soap
