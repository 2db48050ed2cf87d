#include "platform/soap/RpcMessage.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Lexical.h"
#include "platform/soap/RawXml.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/XmlEncoding.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <QHash>
#include <QXmlStreamReader>
#include <deque>
#include <stdexcept>

namespace soap::rpc {

namespace {

const QString& xsiNs()
{
    static const QString ns = QString::fromUtf16(XmlSchemaInstanceNamespace);
    return ns;
}
const QString& xsdNs()
{
    static const QString ns = QString::fromUtf16(XmlSchemaNamespace);
    return ns;
}
const QString& encNs()
{
    static const QString ns = QString::fromUtf16(SoapEncodingNamespace);
    return ns;
}
const QString& envNs()
{
    static const QString ns = QString::fromUtf16(SoapEnvelopeNamespace);
    return ns;
}

[[noreturn]] void misuse(const QString& what)
{
    throw std::logic_error(QStringLiteral("MessageWriter::request: %1").arg(what).toStdString());
}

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
        QString& prefix = prefixes[q.ns];
        if (prefix.isEmpty())
            prefix = QStringLiteral("NS") + QString::number(prefixes.size() + 1);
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

// The tree of a response: RPC answers may refer to values elsewhere in the body.
struct Node {
    QString ns;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<const Node*> children;
};

struct Reader {
    TypeRegistry& types;
    const ReadLimits& limits;
    std::deque<Node> nodes;
    QHash<QString, const Node*> ids;

    [[noreturn]] static void fail(const QString& why) { throw SoapReadError(QStringLiteral("SOAP response: ") + why); }

    const Node& parse(const QByteArray& body)
    {
        if (body.size() > limits.maxBytes)
            fail(QStringLiteral("response of %1 bytes exceeds the limit of %2").arg(body.size()).arg(limits.maxBytes));
        QXmlStreamReader r(body);
        std::vector<Node*> open;
        const Node* root = nullptr;
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (int(open.size()) >= limits.maxDepth)
                    fail(QStringLiteral("elements nested deeper than %1").arg(limits.maxDepth));
                Node& n = nodes.emplace_back();
                n.ns = r.namespaceUri().toString();
                n.name = r.name().toString();
                n.attributes = r.attributes();
                const QStringView id = n.attributes.value(QString(), QStringLiteral("id"));
                if (!id.isEmpty())
                    ids.insert(id.toString(), &n);
                if (open.empty())
                    root = &n;
                else
                    open.back()->children.push_back(&n);
                open.push_back(&n);
                break;
            }
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (!open.empty())
                    open.back()->text += r.text();
                break;
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("document type declarations are not accepted"));
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("entity references are not accepted"));
            case QXmlStreamReader::Invalid:
                if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    fail(QStringLiteral("truncated at line %1").arg(r.lineNumber()));
                fail(QStringLiteral("malformed at line %1: %2").arg(r.lineNumber()).arg(r.errorString()));
            default:
                break;
            }
        }
        if (!root)
            fail(QStringLiteral("no root element"));
        return *root;
    }

    // The node a reference stands for, or the node itself.
    const Node& target(const Node& n) const
    {
        const Node* at = &n;
        for (int hops = 0; hops < 16; ++hops) {
            const QStringView href = at->attributes.value(QString(), QStringLiteral("href"));
            if (href.isEmpty())
                return *at;
            if (!href.startsWith(u'#'))
                fail(QStringLiteral("element '%1' refers outside the message").arg(n.name));
            const Node* next = ids.value(href.mid(1).toString(), nullptr);
            if (!next)
                fail(QStringLiteral("element '%1' refers to a missing value '%2'").arg(n.name, href.left(64)));
            at = next;
        }
        fail(QStringLiteral("element '%1': references nested too deep").arg(n.name));
    }

    static bool isNil(const Node& n)
    {
        const QStringView v = n.attributes.value(xsiNs(), QStringLiteral("nil"));
        return v == u"true" || v == u"1";
    }

    static QString deepText(const Node& n)
    {
        QString out = n.text;
        for (const Node* c : n.children)
            out += deepText(*c);
        return out.trimmed();
    }

    void serialize(QXmlStreamWriter& w, const Node& n) const
    {
        w.writeStartElement(n.ns, n.name);
        w.writeAttributes(n.attributes);
        if (n.children.empty())
            w.writeCharacters(n.text);
        for (const Node* c : n.children)
            serialize(w, *c);
        w.writeEndElement();
    }

    Item variant(const Node& n) const
    {
        QStringView type = n.attributes.value(xsiNs(), QStringLiteral("type"));
        if (const qsizetype colon = type.indexOf(u':'); colon >= 0)
            type = type.mid(colon + 1);
        const Builtin b = builtinByName(type);
        Item parsed;
        QString error;
        if (b == Builtin::None || b == Builtin::String || b == Builtin::AnyType || b == Builtin::Decimal
            || b == Builtin::DateTime || !lexical::parse(n.text, b, parsed, error))
            return QVariant(n.text);
        if (const auto* v = std::get_if<qint64>(&parsed))
            return b == Builtin::Long ? QVariant(*v) : QVariant(int(*v));
        if (const auto* v = std::get_if<bool>(&parsed))
            return QVariant(*v);
        return QVariant(std::get<double>(parsed));
    }

    const TypeInfo& itemType(const TypeInfo& array) const
    {
        const TypeInfo* t = types.itemType(array);
        if (!t)
            fail(QStringLiteral("item type '%1' is not registered").arg(array.itemType()));
        return *t;
    }

    Item item(const Node& at, const TypeInfo& t) const
    {
        const Node& n = target(at);
        if (isNil(n))
            return std::monostate{};
        switch (t.kind()) {
        case TypeKind::Builtin: {
            if (t.builtin() == Builtin::AnyType)
                return variant(n);
            if (t.builtin() == Builtin::XmlDocument) {
                QString doc;
                QXmlStreamWriter w(&doc);
                serialize(w, n);
                return doc;
            }
            if (!n.children.empty())
                fail(QStringLiteral("element '%1' found where text was expected").arg(n.children.front()->name));
            Item out;
            QString error;
            if (!lexical::parse(n.text, t.builtin(), out, error))
                fail(QStringLiteral("element '%1': %2").arg(at.name, error));
            return out;
        }
        case TypeKind::Enumeration: {
            const int index = t.valueIndex(n.text);
            if (index < 0)
                fail(QStringLiteral("element '%1': '%2' is no value of '%3'").arg(at.name, n.text.left(64), t.name()));
            return EnumValue{index};
        }
        case TypeKind::Class: {
            auto v = std::make_unique<RemotableValue>(t);
            members(n, *v);
            return std::unique_ptr<Remotable>(std::move(v));
        }
        case TypeKind::Array:
            break;
        }
        fail(QStringLiteral("element '%1': an array cannot be an array item").arg(at.name));
    }

    SoapArray items(const Node& at, const TypeInfo& array) const
    {
        const Node& n = target(at);
        SoapArray out;
        if (n.children.empty())
            return out;
        const TypeInfo& it = itemType(array);
        out.reserve(n.children.size());
        for (const Node* c : n.children)
            out.push_back(item(*c, it));
        return out;
    }

    void members(const Node& n, RemotableValue& v) const
    {
        const TypeInfo& type = v.typeInfo();
        int hint = 0;
        for (const Node* c : n.children) {
            const int i = type.memberIndex(c->name, hint);
            if (i < 0)
                continue;
            hint = i;
            const ElementInfo& e = *type.members()[size_t(i)].element;
            const TypeInfo* t = types.memberType(type, i);
            if (!t)
                fail(QStringLiteral("type '%1' of element '%2' is not registered").arg(e.type, e.name));
            Slot& s = v.slot(i);
            // A nil element reads as no value: it leaves the element as it was.
            if (isNil(target(*c)))
                continue;
            if (t->kind() != TypeKind::Array) {
                s.value = item(*c, *t);
            } else if (e.flags & Unbounded) {
                s.array.push_back(item(*c, itemType(*t)));
            } else {
                s.array = items(*c, *t);
            }
            s.specified = true;
        }
    }

    [[noreturn]] static void fault(const Node& f)
    {
        QString code, string, actor, detail;
        for (const Node* c : f.children) {
            if (c->name == u"faultcode")
                code = deepText(*c);
            else if (c->name == u"faultstring")
                string = deepText(*c);
            else if (c->name == u"faultactor")
                actor = deepText(*c);
            else if (c->name == u"detail")
                detail = deepText(*c);
        }
        throw SoapFault(code, string, actor, detail);
    }
};

} // namespace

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
    w.writeNamespace(envNs(), QStringLiteral("SOAP-ENV"));
    w.writeNamespace(xsdNs(), QStringLiteral("xsd"));
    w.writeNamespace(xsiNs(), QStringLiteral("xsi"));
    w.writeNamespace(encNs(), QStringLiteral("SOAP-ENC"));
    w.writeStartElement(envNs(), QStringLiteral("Envelope"));
    w.writeStartElement(envNs(), QStringLiteral("Body"));
    w.writeAttribute(envNs(), QStringLiteral("encodingStyle"), encNs());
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
        auto wrong = [&](const char* what) {
            misuse(QStringLiteral("parameter '%1' of '%2' takes %3").arg(p.name, op.name, QLatin1String(what)));
        };
        switch (t->kind()) {
        case TypeKind::Class: {
            const auto* obj = std::get_if<const Remotable*>(&a);
            if (!obj && !std::holds_alternative<std::monostate>(a))
                wrong("a value object");
            const auto* v = obj ? dynamic_cast<const RemotableValue*>(*obj) : nullptr;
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
            if (arr && *arr)
                c.array(name, *t, AttributeText::parse(reg.text).value(u"ArrayItemName"), **arr);
            else
                c.nil(name);
            break;
        }
        case TypeKind::Enumeration: {
            const auto* e = std::get_if<EnumValue>(&a);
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
    r.body = encodeXml(text, port.encoding);
    r.soapAction = ports.soapAction(port.name, op.name);
    r.contentType = "text/xml; charset=" + wireEncoding(port.encoding).toLatin1();
    return r;
}

Reply read(TypeRegistry& types, const ReadLimits& limits, const QByteArray& body, const OperationInfo& op)
{
    Reader reader{types, limits, {}, {}};
    const Node& envelope = reader.parse(body);
    if (envelope.name != u"Envelope" || envelope.ns != envNs())
        Reader::fail(QStringLiteral("the document is no SOAP 1.1 envelope"));
    const Node* bodyNode = nullptr;
    for (const Node* c : envelope.children)
        if (c->name == u"Body" && c->ns == envNs())
            bodyNode = c;
    if (!bodyNode)
        Reader::fail(QStringLiteral("the envelope has no Body"));
    Reply reply;
    if (bodyNode->children.empty())
        return reply;
    const Node& wrapper = *bodyNode->children.front();
    if (wrapper.name == u"Fault" && wrapper.ns == envNs())
        Reader::fault(wrapper);

    size_t next = 0;
    if (!op.resultType.isEmpty() && !wrapper.children.empty()) {
        const TypeInfo* type = types.findByName(op.resultType);
        if (!type)
            Reader::fail(QStringLiteral("result type '%1' is not registered").arg(op.resultType));
        const Node& result = *wrapper.children[next++];
        if (type->kind() == TypeKind::Array)
            reply.array = reader.items(result, *type);
        else
            reply.value = reader.item(result, *type);
    }
    for (; next < wrapper.children.size(); ++next) {
        const Node& n = *wrapper.children[next];
        for (const ParamInfo& p : op.params) {
            if (p.direction == ParamDirection::In || p.name != n.name)
                continue;
            const TypeInfo* type = types.findByName(p.type);
            if (!type)
                Reader::fail(QStringLiteral("type '%1' of parameter '%2' is not registered").arg(p.type, p.name));
            if (type->kind() != TypeKind::Array)
                reply.outputs.emplace_back(p.name, reader.item(n, *type));
            break;
        }
    }
    return reply;
}

} // namespace soap::rpc
