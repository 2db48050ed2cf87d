/*
 * Turns the arguments of one operation call into a SOAP 1.1 envelope, or a single value into an
 * XML element. The request method resolves port and operation, hands a port without the Document
 * option to rpc::request, and otherwise checks each argument against its parameter's registered
 * type while writing it. Both entry points work through Context, which holds the stream writer and
 * a namespace cache for one write. Its members and content methods call each other to walk nested
 * objects, and items runs content over arrays. Errors surface in the middle of writing, so an
 * exception discards the half-built request.
 */
#include "platform/soap/MessageWriter.h"
#include "platform/soap/NamespaceTexts_p.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Lexical.h"
#include "platform/soap/RawXml.h"
#include "platform/soap/RpcMessage.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <QHash>
#include <stdexcept>

namespace soap {

namespace {


// Marks a caller's mistake as std::logic_error, apart from the SoapError used for unregistered
// types, refused nils and limits. It never returns, so the code after each check may use the
// pointer or value just tested.
[[noreturn]] void misuse(const QString& what)
{
    throw std::logic_error(QStringLiteral("MessageWriter::request: %1").arg(what).toStdString());
}

} // namespace

// Caches of one write: namespaces and item types looked up once.
struct MessageWriter::Context {
    TypeRegistry& types;
    QXmlStreamWriter& w;
    // Keyed by address, so a TypeInfo must stay in place for as long as the Context lives.
    QHash<const TypeInfo*, QString> ns;

    // By value: a later insertion may rehash the cache under a held reference.
    QString nsOf(const TypeInfo& t)
    {
        // Only the first element of each declaring type asks the registry; later ones are answered
        // from the cache.
        auto it = ns.find(&t);
        if (it == ns.end())
            it = ns.insert(&t, types.xmlName(t).ns);
        return *it;
    }

    const TypeInfo& memberType(const TypeInfo& owner, int i) { return types.requiredMemberType(owner, i); }
    const TypeInfo& itemType(const TypeInfo& array) { return types.requiredItemType(array); }

    // The operation and parameter being written, for messages.
    QString operation;
    // Stays empty under writeValue, and refuseNil then leaves the parameter out of its message.
    // The request loop sets it anew for each argument before writing anything of it.
    QString parameter;

    // The service's schema rejects nil where it does not allow it, so such a
    // call is refused before anything is sent.
    [[noreturn]] void refuseNil(const QString& name, const TypeInfo* owner) const
    {
        // For member Code of type Order inside parameter order of Save the text becomes "element
        // 'Code' of 'Order' in parameter 'order' of 'Save'". A null owner means the name is the
        // parameter itself. The two-argument form of arg fills both markers in one pass, so a
        // percent sign in a name is not taken for a marker.
        QString where = owner ? QStringLiteral("element '%1' of '%2'").arg(name, owner->name())
                              : QStringLiteral("parameter '%1' of '%2'").arg(name, operation);
        if (owner && !parameter.isEmpty())
            where += QStringLiteral(" in parameter '%1' of '%2'").arg(parameter, operation);
        throw SoapError(QStringLiteral("%1 has no value and is not nillable").arg(where));
    }

    // Relies on an outer element having declared the xsi prefix, as both entry points do;
    // QXmlStreamWriter would otherwise make up a prefix and declare it on the nil element.
    void nil(const QString& elementNs, const QString& name)
    {
        w.writeStartElement(elementNs, name);
        w.writeAttribute(xsiNs(), QStringLiteral("nil"), QStringLiteral("true"));
        w.writeEndElement();
    }

    void textElement(const QString& elementNs, const QString& name, const QString& text)
    {
        w.writeStartElement(elementNs, name);
        // An empty text still gives a present, empty element, which a receiver can tell from nil.
        if (!text.isEmpty())
            w.writeCharacters(text);
        w.writeEndElement();
    }

    // The declared type says nothing about the content here, so the element names its own type: an
    // int 5 goes as text 5 with xsi:type "xsd:int".
    void variant(const QString& elementNs, const QString& name, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            nil(elementNs, name);
            return;
        }
        const char* type = "string";
        QString text;
        switch (v.typeId()) {
        case QMetaType::Bool: type = "boolean"; text = lexical::ofBoolean(v.toBool()); break;
        case QMetaType::Int: type = "int"; text = QString::number(v.toInt()); break;
        case QMetaType::LongLong: type = "long"; text = QString::number(v.toLongLong()); break;
        case QMetaType::Double: type = "double"; text = lexical::ofDouble(v.toDouble()); break;
        // Other types keep the "string" label and go as QVariant's own text, so an unsigned 7 is
        // sent as the string "7".
        default: text = v.toString(); break;
        }
        w.writeStartElement(elementNs, name);
        // The prefix is part of the attribute's text, which the stream writer does not interpret.
        // It will not declare xsd by itself, so an outer element has to bind exactly this prefix
        // to the XML Schema namespace.
        w.writeAttribute(xsiNs(), QStringLiteral("type"), QStringLiteral("xsd:") + QLatin1String(type));
        w.writeCharacters(text);
        w.writeEndElement();
    }

    // A simple or object content of type t; absent objects go as nil where
    // allowed and are refused elsewhere. `owner` is the type declaring the
    // element, null for array items.
    void content(const QString& elementNs, const QString& name, const TypeInfo& t, const Item& item, unsigned flags,
                 const TypeInfo* owner)
    {
        switch (t.kind()) {
        case TypeKind::Builtin:
            if (t.builtin() == Builtin::AnyType) {
                variant(elementNs, name, std::holds_alternative<QVariant>(item) ? std::get<QVariant>(item) : QVariant());
                return;
            }
            // The element name and namespace go unused in this branch, and an empty document adds
            // no element at all.
            if (t.builtin() == Builtin::XmlDocument) {
                // A kept document goes as it is: it stands for its own global element.
                if (const auto* doc = std::get_if<QString>(&item); doc && !doc->isEmpty())
                    writeRawXml(w, *doc);
                return;
            }
            // A built-in held as an object needs a set pointer before its text can be taken, so a
            // missing or null one is settled here, ahead of lexical::of.
            if (t.isObjectType() && !(std::holds_alternative<std::unique_ptr<Remotable>>(item)
                                      && std::get<std::unique_ptr<Remotable>>(item))) {
                if (!(flags & Nillable))
                    refuseNil(name, owner);
                nil(elementNs, name);
                return;
            }
            textElement(elementNs, name, lexical::of(item, t.builtin()));
            return;
        case TypeKind::Enumeration: {
            // An item that holds no enumeration value is written as the first name of the list.
            const int index = std::holds_alternative<EnumValue>(item) ? std::get<EnumValue>(item).index : 0;
            textElement(elementNs, name, t.values().value(index));
            return;
        }
        case TypeKind::Class: {
            const auto* p = std::get_if<std::unique_ptr<Remotable>>(&item);
            // A missing pointer, a null one and an object that is no RemotableValue all give null
            // here and share the nil handling below.
            const auto* v = p ? dynamic_cast<const RemotableValue*>(p->get()) : nullptr;
            if (!v) {
                if (!(flags & Nillable))
                    refuseNil(name, owner);
                nil(elementNs, name);
                return;
            }
            w.writeStartElement(elementNs, name);
            members(*v);
            w.writeEndElement();
            return;
        }
        case TypeKind::Array:
            break;
        }
    }

    // Items count as nillable, so a null object in the middle of an array goes as a nil element
    // and the items after it keep their positions.
    void items(const QString& itemNs, const QString& itemName, const TypeInfo& item, const SoapArray& array)
    {
        for (const Item& it : array)
            content(itemNs, itemName, item, it, Nillable, nullptr);
    }

    // Slot i belongs to member i of the value's own type, so both are read with one index. The
    // recursion runs from here through content into each nested object and ends at simple values
    // and nils.
    void members(const RemotableValue& v)
    {
        const TypeInfo& type = v.typeInfo();
        const int n = type.memberCount();
        for (int i = 0; i < n; ++i) {
            const TypeInfo::Member& m = type.members()[size_t(i)];
            const ElementInfo& e = *m.element;
            const Slot& s = v.slot(i);
            // An optional member that was not set leaves no element, which differs from nil: nil
            // is a present element that says it has no value.
            if ((e.flags & Optional) && !s.specified)
                continue;
            const TypeInfo& t = memberType(type, i);
            // An inherited member takes the namespace of the ancestor that declares it. With a
            // base type in urn:a and a derived type in urn:b, the base's members go under urn:a
            // even inside a derived value.
            const QString elementNs = (e.flags & Unqualified) ? QString() : nsOf(*m.declaring);
            if (t.kind() != TypeKind::Array) {
                content(elementNs, e.name, t, s.value, e.flags, &type);
                continue;
            }
            const TypeInfo& item = itemType(t);
            // An unbounded member has no wrapper: two items of member Line become two Line
            // elements side by side, and an empty array leaves nothing. Without the flag there is
            // one Line element with two item elements inside, and an empty array still writes the
            // wrapper.
            if (e.flags & Unbounded) {
                items(elementNs, e.name, item, s.array);
                continue;
            }
            // A name registered for this member's items wins over the XML name of the item type.
            QString itemName = types.itemName(type, i);
            if (itemName.isEmpty())
                itemName = types.xmlName(item).name;
            w.writeStartElement(elementNs, e.name);
            // The items are qualified by the array type, not by the owner, so they keep that
            // namespace even when the wrapper is unqualified.
            items(nsOf(t), itemName, item, s.array);
            w.writeEndElement();
        }
    }
};

// The registries are held by reference and must outlive the writer; the limits are copied.
MessageWriter::MessageWriter(TypeRegistry& types, const PortRegistry& ports, WriteLimits limits)
    : m_types(types), m_ports(ports), m_limits(limits)
{
}

void MessageWriter::writeValue(QXmlStreamWriter& w, const QString& ns, const QString& name,
                               const RemotableValue& value) const
{
    Context c{m_types, w, {}, {}, {}};
    w.writeStartElement(ns, name);
    // Called after the start element, so the declarations land on that element and serve
    // everything nested in it.
    w.writeNamespace(xsiNs(), QStringLiteral("xsi"));
    w.writeNamespace(QString::fromUtf16(XmlSchemaNamespace), QStringLiteral("xsd"));
    c.members(value);
    w.writeEndElement();
}

SoapRequest MessageWriter::request(QStringView portName, QStringView operation, std::span<const Argument> args) const
{
    // This is a copy of the entry, so later registrations do not disturb the rest of the call. The
    // operation found below lives in the PortInfo the entry points to, not in the copy.
    const std::optional<PortEntry> port = m_ports.port(portName);
    if (!port || !port->port)
        misuse(QStringLiteral("no port '%1' is registered").arg(portName));
    const OperationInfo* op = port->port->operation(operation);
    if (!op)
        misuse(QStringLiteral("port '%1' has no operation '%2'").arg(portName, operation));
    // The argument count and encoding checks below therefore apply to document ports only.
    if (!(port->options & Document))
        return rpc::request(m_types, m_ports, *port, *op, args);
    // Arguments are matched to parameters by position, so the counts must agree before the loop
    // indexes params with k.
    if (args.size() != op->params.size())
        misuse(QStringLiteral("'%1' takes %2 arguments, not %3").arg(op->name).arg(op->params.size()).arg(args.size()));
    // Without an encoding of its own a port takes the run time's default, UTF-8.
    if (!port->encoding.isEmpty() && port->encoding.compare(u"utf-8", Qt::CaseInsensitive) != 0)
        throw SoapError(QStringLiteral("port '%1' asks for encoding '%2'").arg(portName, port->encoding));

    SoapRequest r;
    QXmlStreamWriter w(&r.body);
    Context c{m_types, w, {}, {}, {}};
    c.operation = op->name;
    const QString soapNs = QString::fromUtf16(SoapEnvelopeNamespace);
    w.writeStartDocument();
    // Declarations made before a start element attach to the next one, so these three stand on
    // Envelope and cover the whole message. The later ns1 follows the start of Body and stands
    // there.
    w.writeNamespace(soapNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QString::fromUtf16(XmlSchemaNamespace), QStringLiteral("xsd"));
    w.writeNamespace(xsiNs(), QStringLiteral("xsi"));
    w.writeStartElement(soapNs, QStringLiteral("Envelope"));
    w.writeStartElement(soapNs, QStringLiteral("Body"));
    const NameLookup opName = m_ports.operation(portName, op->name);
    // A prefix rather than a default namespace, so that unqualified elements stay in no namespace.
    w.writeNamespace(port->ns, QStringLiteral("ns1"));
    w.writeStartElement(port->ns, opName.externalName);

    for (size_t k = 0; k < args.size(); ++k) {
        const ParamInfo& p = op->params[k];
        const Argument& a = args[k];
        // The registration supplies the wire name, flags and attributes, while the declared
        // parameter supplies the type. An unregistered parameter keeps its own name and has no
        // flags, so it is qualified and not nillable.
        const NameLookup reg = m_ports.parameter(portName, op->name, p.name);
        const AttributeText attrs = AttributeText::parse(reg.text);
        const TypeInfo* t = m_types.findByName(p.type);
        if (!t)
            throw SoapError(QStringLiteral("type '%1' of parameter '%2' is not registered").arg(p.type, p.name));
        auto wrong = [&](const char* what) {
            misuse(QStringLiteral("parameter '%1' of '%2' takes %3").arg(p.name, op->name, QLatin1String(what)));
        };
        const QString& name = reg.externalName;
        c.parameter = p.name;
        const bool nillable = reg.flags & Nillable;
        // An unqualified parameter is written in no namespace.
        const QString paramNs = (reg.flags & Unqualified) ? QString() : port->ns;
        switch (t->kind()) {
        case TypeKind::Class: {
            const auto* obj = std::get_if<const Remotable*>(&a);
            if (!obj && !std::holds_alternative<std::monostate>(a))
                wrong("a value object");
            const auto* v = obj ? dynamic_cast<const RemotableValue*>(*obj) : nullptr;
            // A null pointer passes this test and goes on as an absent value. A set pointer of an
            // unfitting type is refused, where the null cast alone would have sent it as nil.
            if (obj && *obj && (!v || !v->typeInfo().isA(*t)))
                wrong("a value of its own type");
            if (!v) {
                if (!nillable)
                    c.refuseNil(p.name, nullptr);
                c.nil(paramNs, name);
                break;
            }
            w.writeStartElement(paramNs, name);
            c.members(*v);
            w.writeEndElement();
            break;
        }
        case TypeKind::Array: {
            if (c.itemType(*t).builtin() == Builtin::UnsignedByte) {
                const auto* bytes = std::get_if<QByteArray>(&a);
                if (!bytes && !std::holds_alternative<std::monostate>(a))
                    wrong("a byte array");
                if (!bytes) {
                    if (!nillable)
                        c.refuseNil(p.name, nullptr);
                    c.nil(paramNs, name);
                    break;
                }
                // Measured before base64, which turns 3 bytes into 4 characters: the default limit
                // of 33554432 bytes gives 44739244 characters, still under the default request
                // limit of 67108864.
                if (bytes->size() > m_limits.maxStreamBytes)
                    throw SoapError(QStringLiteral("parameter '%1' of '%2' holds %3 bytes, more than the limit of %4")
                                        .arg(p.name, op->name)
                                        .arg(bytes->size())
                                        .arg(m_limits.maxStreamBytes));
                c.textElement(paramNs, name, QString::fromLatin1(bytes->toBase64()));
                break;
            }
            const auto* arr = std::get_if<const SoapArray*>(&a);
            if (!arr && !std::holds_alternative<std::monostate>(a))
                wrong("an array");
            // Only a missing array or a null pointer counts as absent; an empty array goes as an
            // element without items.
            if (!arr || !*arr) {
                if (!nillable)
                    c.refuseNil(p.name, nullptr);
                c.nil(paramNs, name);
                break;
            }
            const TypeInfo& item = c.itemType(*t);
            // The parameter's own attributes come first. Without them the item name falls back to
            // the item type and the namespace to the array type, not to the port.
            QString itemName = attrs.value(u"ArrayItemName");
            if (itemName.isEmpty())
                itemName = m_types.xmlName(item).name;
            QString itemNs = attrs.value(u"Namespace");
            if (itemNs.isEmpty())
                itemNs = c.nsOf(*t);
            w.writeStartElement(paramNs, name);
            c.items(itemNs, itemName, item, **arr);
            w.writeEndElement();
            break;
        }
        case TypeKind::Enumeration: {
            const auto* e = std::get_if<EnumValue>(&a);
            // The range is tested here because the index operator below does not check it. An
            // enumeration has no nil form, so an absent argument is refused as well.
            if (!e || e->index < 0 || e->index >= t->values().size())
                wrong("a value of its enumeration");
            c.textElement(paramNs, name, t->values()[e->index]);
            break;
        }
        case TypeKind::Builtin: {
            // Plain kinds fill this item, break out of the inner switch and share the textElement
            // call after it. Kinds that write their own element use continue to reach the next
            // argument; a break there would write a second element.
            Item item;
            switch (t->builtin()) {
            case Builtin::String:
                if (!std::holds_alternative<QString>(a))
                    wrong("a text");
                item = std::get<QString>(a);
                break;
            case Builtin::Int:
            case Builtin::Long:
            case Builtin::Short:
            case Builtin::UnsignedByte:
                if (!std::holds_alternative<qint64>(a))
                    wrong("an integer");
                item = std::get<qint64>(a);
                break;
            case Builtin::Boolean:
                if (!std::holds_alternative<bool>(a))
                    wrong("a Boolean");
                item = std::get<bool>(a);
                break;
            case Builtin::Double:
                if (!std::holds_alternative<double>(a))
                    wrong("a double");
                item = std::get<double>(a);
                break;
            case Builtin::AnyType:
                if (!std::holds_alternative<QVariant>(a))
                    wrong("a variant");
                c.variant(paramNs, name, std::get<QVariant>(a));
                continue;
            case Builtin::Decimal:
            case Builtin::DateTime: {
                const auto* obj = std::get_if<const Remotable*>(&a);
                if (!obj && !std::holds_alternative<std::monostate>(a))
                    wrong(t->builtin() == Builtin::Decimal ? "a decimal value" : "a date-time value");
                if (!obj || !*obj) {
                    if (!nillable)
                        c.refuseNil(p.name, nullptr);
                    c.nil(paramNs, name);
                    continue;
                }
                // Types are compared by address and must match exactly, so a date-time passed for
                // a decimal stops here.
                if (&(*obj)->typeInfo() != t)
                    wrong(t->builtin() == Builtin::Decimal ? "a decimal value" : "a date-time value");
                const auto* dec = dynamic_cast<const XsDecimal*>(*obj);
                const auto* dt = dynamic_cast<const XsDateTime*>(*obj);
                c.textElement(paramNs, name, dec ? dec->text() : dt ? dt->text() : QString());
                continue;
            }
            case Builtin::XmlDocument:
                if (!std::holds_alternative<QString>(a))
                    wrong("an XML document");
                c.content(paramNs, name, *t, std::get<QString>(a), 0, nullptr);
                continue;
            case Builtin::None:
                break;
            }
            c.textElement(paramNs, name, lexical::of(item, t->builtin()));
            break;
        }
        }
    }
    w.writeEndElement(); // operation
    w.writeEndElement(); // Body
    w.writeEndElement(); // Envelope
    w.writeEndDocument();
    // Uses the declared spelling, not the caller's: a call to "getrate" on operation GetRate still
    // sends GetRate in the action.
    r.soapAction = m_ports.soapAction(portName, op->name);
    // Only UTF-8 gets past the earlier check, so this just keeps the port's own spelling of it.
    r.contentType = "text/xml; charset=" + (port->encoding.isEmpty() ? QByteArray("utf-8") : port->encoding.toLatin1());
    return r;
}

} // namespace soap
