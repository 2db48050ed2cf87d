/*
 * Builds the SOAP envelope of a call, with encoded types, and the headers that go with it. request
 * checks the arguments against the operation's parameters while it writes them into a text, then
 * encodes that text and adds the action and content type. Writer does the element work: content
 * picks the form by the kind of type, and value, members and array lead back into it for nested
 * data. A wrong argument raises std::logic_error and an unregistered parameter type SoapError, so
 * no partly written request is returned.
 */
#include "platform/soap/RpcMessage.h"
#include "platform/soap/NamespaceTexts_p.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Lexical.h"
#include "platform/soap/RawXml.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/XmlEncoding.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <QHash>
#include <stdexcept>

namespace soap::rpc {

namespace {


[[noreturn]] void misuse(const QString& what)
{
    throw std::logic_error(QStringLiteral("MessageWriter::request: %1").arg(what).toStdString());
}

// Lives for one request, so its prefix table covers one message. Its methods need the envelope to
// have declared xsd and SOAP-ENC under exactly these prefixes, because they appear as plain text
// inside attribute values, where the stream writer does not resolve them.
struct Writer {
    TypeRegistry& types;
    QXmlStreamWriter& w;
    QHash<QString, QString> prefixes;

    // The xsi:type text of t, declaring its namespace on the element being written.
    QString typeName(const TypeInfo& t)
    {
        const TypeRegistry::QualifiedName q = types.xmlName(t);
        if (q.ns == xsdNs())
            return QStringLiteral("xsd:") + q.name;
        // The lookup inserts the namespace before size() is read, so the first one gets 1 + 1 =
        // NS2 and the next NS3; NS1 belongs to the operation's namespace.
        QString& prefix = prefixes[q.ns];
        if (prefix.isEmpty())
            prefix = QStringLiteral("NS") + QString::number(prefixes.size() + 1);
        // Repeated on each element that uses the prefix, since a declaration made on a sibling is
        // no longer in scope. The start tag must still be open, or the declaration would go to the
        // next element.
        w.writeNamespace(q.ns, prefix);
        return prefix + u':' + q.name;
    }

    const TypeInfo& memberType(const TypeInfo& owner, int i) { return types.requiredMemberType(owner, i); }
    const TypeInfo& itemType(const TypeInfo& array) { return types.requiredItemType(array); }

    void start(const QString& name, const TypeInfo& t)
    {
        w.writeStartElement(QString(), name);
        const QString type = typeName(t);
        w.writeAttribute(xsiNs(), QStringLiteral("type"), type);
    }

    void nil(const QString& name)
    {
        w.writeStartElement(QString(), name);
        w.writeAttribute(xsiNs(), QStringLiteral("nil"), QStringLiteral("true"));
        w.writeEndElement();
    }

    void simple(const QString& name, const TypeInfo& t, const QString& text)
    {
        start(name, t);
        if (!text.isEmpty())
            w.writeCharacters(text);
        w.writeEndElement();
    }

    // The variant's own type decides the xsi:type: an int 5 goes as Int with the text 5. Types
    // without a case, such as a date, go as a string made by toString, and an invalid or null
    // variant as nil.
    void variant(const QString& name, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            nil(name);
            return;
        }
        Builtin b = Builtin::String;
        QString text;
        switch (v.typeId()) {
        case QMetaType::Bool: b = Builtin::Boolean; text = lexical::ofBoolean(v.toBool()); break;
        case QMetaType::Int: b = Builtin::Int; text = QString::number(v.toInt()); break;
        case QMetaType::LongLong: b = Builtin::Long; text = QString::number(v.toLongLong()); break;
        case QMetaType::Double: b = Builtin::Double; text = lexical::ofDouble(v.toDouble()); break;
        default: text = v.toString(); break;
        }
        simple(name, types.builtin(b), text);
    }

    // One content of type t as an element `name`; an absent object goes as nil.
    void content(const QString& name, const TypeInfo& t, const Item& item)
    {
        switch (t.kind()) {
        case TypeKind::Builtin:
            if (t.builtin() == Builtin::AnyType) {
                variant(name, std::holds_alternative<QVariant>(item) ? std::get<QVariant>(item) : QVariant());
                return;
            }
            // The document brings its own root element, so the name is not used, and an empty or
            // absent one writes nothing at all, not even a nil element.
            if (t.builtin() == Builtin::XmlDocument) {
                const auto* doc = std::get_if<QString>(&item);
                if (!doc || doc->isEmpty())
                    return;
                writeRawXml(w, *doc);
                return;
            }
            if (t.isObjectType() && !(std::holds_alternative<std::unique_ptr<Remotable>>(item)
                                      && std::get<std::unique_ptr<Remotable>>(item))) {
                nil(name);
                return;
            }
            simple(name, t, lexical::of(item, t.builtin()));
            return;
        case TypeKind::Enumeration: {
            // An item without an enumeration value counts as index 0. QList::value gives an empty
            // text for an index outside the list.
            const int index = std::holds_alternative<EnumValue>(item) ? std::get<EnumValue>(item).index : 0;
            simple(name, t, t.values().value(index));
            return;
        }
        case TypeKind::Class: {
            const auto* p = std::get_if<std::unique_ptr<Remotable>>(&item);
            const auto* v = p ? dynamic_cast<const RemotableValue*>(p->get()) : nullptr;
            if (!v) {
                nil(name);
                return;
            }
            value(name, *v);
            return;
        }
        case TypeKind::Array:
            break;
        }
        throw SoapError(QStringLiteral("element '%1': an array cannot be an array item").arg(name));
    }

    // A value typed by its own class, so that a value of a derived type says so.
    void value(const QString& name, const RemotableValue& v)
    {
        start(name, v.typeInfo());
        members(v);
        w.writeEndElement();
    }

    // For three items whose type name is NS2:Row, arrayType becomes NS2:Row[3], and three elements
    // follow, named item unless a name is registered. An empty array still writes its own element,
    // with size 0.
    void array(const QString& name, const TypeInfo& arrayType, const QString& registeredItemName, const SoapArray& items)
    {
        const TypeInfo& item = itemType(arrayType);
        w.writeStartElement(QString(), name);
        w.writeAttribute(xsiNs(), QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
        const QString itemTypeName = typeName(item);
        w.writeAttribute(encNs(), QStringLiteral("arrayType"), QStringLiteral("%1[%2]").arg(itemTypeName).arg(items.size()));
        const QString itemName = registeredItemName.isEmpty() ? QStringLiteral("item") : registeredItemName;
        for (const Item& it : items)
            content(itemName, item, it);
        w.writeEndElement();
    }

    // Goes through the members in the descriptor's order and reads them by the const slot, so
    // writing a message adds no storage to the value. A required element that was never written is
    // still passed on, with the default content of the empty slot.
    void members(const RemotableValue& v)
    {
        const TypeInfo& type = v.typeInfo();
        for (int i = 0; i < type.memberCount(); ++i) {
            const ElementInfo& e = *type.members()[size_t(i)].element;
            const Slot& s = v.slot(i);
            if ((e.flags & Optional) && !s.specified)
                continue;
            const TypeInfo& t = memberType(type, i);
            if (t.kind() != TypeKind::Array) {
                content(e.name, t, s.value);
                continue;
            }
            // An unbounded array has no wrapper: three items become three sibling elements under
            // the element's own name, and an empty array writes nothing.
            if (e.flags & Unbounded) {
                const TypeInfo& item = itemType(t);
                for (const Item& it : s.array)
                    content(e.name, item, it);
                continue;
            }
            array(e.name, t, types.itemName(type, i), s.array);
        }
    }
};

} // namespace

// The arguments match the parameters that are not Out, in declaration order: for parameters
// declared in, out, in-out the caller passes two, for the first and the third.
SoapRequest request(TypeRegistry& types, const PortRegistry& ports, const PortEntry& port, const OperationInfo& op,
                    std::span<const Argument> args)
{
    std::vector<const ParamInfo*> sent;
    for (const ParamInfo& p : op.params)
        if (p.direction != ParamDirection::Out)
            sent.push_back(&p);
    if (args.size() != sent.size())
        misuse(QStringLiteral("'%1' takes %2 arguments, not %3").arg(op.name).arg(sent.size()).arg(args.size()));

    QString text;
    QXmlStreamWriter w(&text);
    Writer c{types, w, {}};
    // No element is open yet, so the four declarations land on Envelope and hold for the whole
    // message.
    w.writeNamespace(envNs(), QStringLiteral("SOAP-ENV"));
    w.writeNamespace(xsdNs(), QStringLiteral("xsd"));
    w.writeNamespace(xsiNs(), QStringLiteral("xsi"));
    w.writeNamespace(encNs(), QStringLiteral("SOAP-ENC"));
    w.writeStartElement(envNs(), QStringLiteral("Envelope"));
    w.writeStartElement(envNs(), QStringLiteral("Body"));
    w.writeAttribute(envNs(), QStringLiteral("encodingStyle"), encNs());
    // Body's start tag is still open here, so NS1 is declared on Body and the operation element
    // below picks it up.
    w.writeNamespace(port.ns, QStringLiteral("NS1"));
    w.writeStartElement(port.ns, ports.operation(port.name, op.name).externalName);

    for (size_t k = 0; k < args.size(); ++k) {
        const ParamInfo& p = *sent[k];
        const Argument& a = args[k];
        const NameLookup reg = ports.parameter(port.name, op.name, p.name);
        const QString& name = reg.externalName;
        const TypeInfo* t = types.findByName(p.type);
        if (!t)
            throw SoapError(QStringLiteral("type '%1' of parameter '%2' is not registered").arg(p.type, p.name));
        // Does not return, because misuse throws; the std::get calls and dereferences after it
        // depend on that.
        auto wrong = [&](const char* what) {
            misuse(QStringLiteral("parameter '%1' of '%2' takes %3").arg(p.name, op.name, QLatin1String(what)));
        };
        switch (t->kind()) {
        case TypeKind::Class: {
            const auto* obj = std::get_if<const Remotable*>(&a);
            if (!obj && !std::holds_alternative<std::monostate>(a))
                wrong("a value object");
            const auto* v = obj ? dynamic_cast<const RemotableValue*>(*obj) : nullptr;
            // Monostate and a null pointer both mean no object and go as nil. Any other object has
            // to be a RemotableValue whose type passes isA, so derived classes are accepted and
            // written under their own type.
            if (obj && *obj && (!v || !v->typeInfo().isA(*t)))
                wrong("a value of its own type");
            if (v)
                c.value(name, *v);
            else
                c.nil(name);
            break;
        }
        case TypeKind::Array: {
            const auto* arr = std::get_if<const SoapArray*>(&a);
            if (!arr && !std::holds_alternative<std::monostate>(a))
                wrong("an array");
            // A null array goes as nil, whereas a pointer to an empty one writes an array element
            // of size 0.
            if (arr && *arr)
                c.array(name, *t, AttributeText::parse(reg.text).value(u"ArrayItemName"), **arr);
            else
                c.nil(name);
            break;
        }
        case TypeKind::Enumeration: {
            const auto* e = std::get_if<EnumValue>(&a);
            // Unlike objects and arrays, an enumeration argument has no absent form: monostate is
            // refused. The index is checked because operator[] below must not get one outside the
            // list.
            if (!e || e->index < 0 || e->index >= t->values().size())
                wrong("a value of its enumeration");
            c.simple(name, *t, t->values()[e->index]);
            break;
        }
        case TypeKind::Builtin:
            switch (t->builtin()) {
            case Builtin::String:
            case Builtin::XmlDocument:
                if (!std::holds_alternative<QString>(a))
                    wrong("a text");
                // Going through content applies its rules to both kinds, so an empty XmlDocument
                // argument writes no element while an empty String does.
                c.content(name, *t, std::get<QString>(a));
                break;
            case Builtin::Int:
            case Builtin::Long:
            case Builtin::Short:
            case Builtin::UnsignedByte:
                if (!std::holds_alternative<qint64>(a))
                    wrong("an integer");
                c.content(name, *t, std::get<qint64>(a));
                break;
            case Builtin::Boolean:
                if (!std::holds_alternative<bool>(a))
                    wrong("a Boolean");
                c.content(name, *t, std::get<bool>(a));
                break;
            case Builtin::Double:
                if (!std::holds_alternative<double>(a))
                    wrong("a double");
                c.content(name, *t, std::get<double>(a));
                break;
            case Builtin::AnyType:
                if (!std::holds_alternative<QVariant>(a))
                    wrong("a variant");
                c.variant(name, std::get<QVariant>(a));
                break;
            case Builtin::Decimal:
            case Builtin::DateTime: {
                const auto* obj = std::get_if<const Remotable*>(&a);
                if (!obj && !std::holds_alternative<std::monostate>(a))
                    wrong(t->builtin() == Builtin::Decimal ? "a decimal value" : "a date-time value");
                if (!obj || !*obj) {
                    c.nil(name);
                    break;
                }
                // Compares descriptor addresses, so the object must use the very descriptor that
                // the registry returned for the parameter.
                if (&(*obj)->typeInfo() != t)
                    wrong(t->builtin() == Builtin::Decimal ? "a decimal value" : "a date-time value");
                const auto* dec = dynamic_cast<const XsDecimal*>(*obj);
                const auto* dt = dynamic_cast<const XsDateTime*>(*obj);
                c.simple(name, *t, dec ? dec->text() : dt ? dt->text() : QString());
                break;
            }
            case Builtin::None:
                break;
            }
            break;
        }
    }
    w.writeEndElement(); // operation
    w.writeEndElement(); // Body
    w.writeEndElement(); // Envelope

    SoapRequest r;
    // The writer produced Unicode text, which becomes bytes only here. These bytes and the charset
    // below both come from port.encoding and must stay in step, or the receiver would misread the
    // body.
    r.body = encodeXml(text, port.encoding);
    r.soapAction = ports.soapAction(port.name, op.name);
    r.contentType = "text/xml; charset=" + wireEncoding(port.encoding).toLatin1();
    return r;
}

} // namespace soap::rpc
