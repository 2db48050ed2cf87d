/*
 * Turns answer documents into items by walking the XML as a stream of tokens, guided by the
 * registered type descriptions. Each document gets an Engine of its own, which is moved to the
 * SOAP Body or the root element and then reads values by recursion: an object reads its members,
 * and a member reads its items. The reader's position is the shared state: a helper that consumes
 * an element starts on its start tag and stops on its end tag, and the callers' loops depend on
 * that. Answers of ports registered without the Document option are passed to rpc::read instead.
 */
#include "platform/soap/MessageReader.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Lexical.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/RpcMessage.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/XmlTokens.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace soap {

// The cursor over one document. It holds references to the registry and the limits, so it must not
// outlive them. `r` refers into `tokens` and has to be declared after it. The reader is advanced
// through next() alone, while `r` serves to look at the current token.
struct MessageReader::Engine {
    TypeRegistry& types;
    const ReadLimits& limits;
    XmlTokens tokens;
    QXmlStreamReader& r = tokens.reader();

    Engine(TypeRegistry& t, const ReadLimits& l, const QByteArray& b) : types(t), limits(l), tokens(b, l) {}

    [[noreturn]] static void fail(const QString& why) { XmlTokens::fail(why); }
    QXmlStreamReader::TokenType next() { return tokens.next(); }
    int depth() const { return tokens.depth(); }

    // Skips the rest of the element whose start was just read.
    void skip()
    {
        // The depth already counts the open element, so the loop ends once its own end tag is
        // read: at level 3, a child goes to 4 and back to 3, and the element's end gives 2.
        const int level = depth();
        while (depth() >= level)
            if (next() == QXmlStreamReader::EndDocument)
                fail(QStringLiteral("truncated"));
    }

    // The text content of the element whose start was just read.
    QString text()
    {
        // Character data may arrive in several pieces, so it is collected until the end tag; an
        // empty element gives an empty string.
        QString out;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::Characters:
                out += r.text();
                break;
            case QXmlStreamReader::EndElement:
                return out;
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("element '%1' found where text was expected").arg(r.name()));
            default:
                fail(QStringLiteral("truncated"));
            }
        }
    }

    // All character data below the current element, for fault details.
    QString deepText()
    {
        // Unlike text(), this accepts child elements and joins their text without separators: a
        // detail with children holding "x" and "y" gives "xy".
        QString out;
        const int level = depth();
        while (depth() >= level) {
            const auto t = next();
            if (t == QXmlStreamReader::Characters)
                out += r.text();
            else if (t == QXmlStreamReader::EndDocument)
                fail(QStringLiteral("truncated"));
        }
        return out.trimmed();
    }

    bool isNil() const
    {
        // Looks at the current start tag, so it must be asked before anything advances the reader.
        const QStringView v = r.attributes().value(QString::fromUtf16(XmlSchemaInstanceNamespace), QLatin1String("nil"));
        return v == u"true" || v == u"1";
    }

    const TypeInfo& memberType(const TypeInfo& owner, int i) const
    {
        const TypeInfo* t = types.memberType(owner, i);
        if (!t)
            fail(QStringLiteral("type '%1' of element '%2' is not registered")
                     .arg(owner.members()[size_t(i)].element->type, owner.members()[size_t(i)].element->name));
        return *t;
    }

    const TypeInfo& itemType(const TypeInfo& array) const
    {
        const TypeInfo* t = types.itemType(array);
        if (!t)
            fail(QStringLiteral("item type '%1' is not registered").arg(array.itemType()));
        return *t;
    }

    // Reads an element whose type is named by the document itself, through xsi:type. The result is
    // a QVariant holding a number or boolean where that type is known and the text fits, and
    // otherwise the raw text.
    Item variant()
    {
        QStringView type = r.attributes().value(QString::fromUtf16(XmlSchemaInstanceNamespace), QLatin1String("type"));
        // The prefix is dropped without resolving it: "xsd:int" becomes "int".
        if (const qsizetype colon = type.indexOf(u':'); colon >= 0)
            type = type.mid(colon + 1);
        // The attribute has to be evaluated before text() moves the reader off the start tag.
        const Builtin b = builtinByName(type);
        const QString raw = text();
        Item parsed;
        QString error;
        if (b == Builtin::None || b == Builtin::String || b == Builtin::AnyType || b == Builtin::Decimal
            || b == Builtin::DateTime || !lexical::parse(raw, b, parsed, error))
            return QVariant(raw);
        // Just a long stays 64 bits wide. The other integer types fit an int, since parse() has
        // checked their range.
        if (const auto* n = std::get_if<qint64>(&parsed))
            return b == Builtin::Long ? QVariant(*n) : QVariant(int(*n));
        if (const auto* v = std::get_if<bool>(&parsed))
            return QVariant(*v);
        // With strings, decimals and dateTimes sent back as text above, a double is the one
        // alternative left.
        return QVariant(std::get<double>(parsed));
    }

    // The element whose start was just read, with everything inside it, as text.
    QString rawXml()
    {
        QString out;
        QXmlStreamWriter w(&out);
        // The start tag is already the current token and is written first; the loop then writes
        // everything up to and including the matching end tag.
        w.writeCurrentToken(r);
        const int level = depth();
        while (depth() >= level) {
            if (next() == QXmlStreamReader::EndDocument)
                fail(QStringLiteral("truncated"));
            w.writeCurrentToken(r);
        }
        return out;
    }

    // One content of type t from the element whose start was just read.
    Item item(const TypeInfo& t, const QString& where)
    {
        // Nil is settled before the type is looked at, and the element is still consumed so that
        // the caller stands on its end tag.
        if (isNil()) {
            skip();
            return std::monostate{};
        }
        switch (t.kind()) {
        case TypeKind::Builtin: {
            // These two kinds are taken out first because lexical::parse has no case for them and
            // would report an error.
            if (t.builtin() == Builtin::AnyType)
                return variant();
            if (t.builtin() == Builtin::XmlDocument)
                return rawXml();
            Item out;
            QString error;
            if (!lexical::parse(text(), t.builtin(), out, error))
                fail(QStringLiteral("element '%1': %2").arg(where, error));
            return out;
        }
        case TypeKind::Enumeration: {
            const QString v = text();
            // The item stores the value's index in the enumeration, so a text the type does not
            // list cannot be represented and fails the read.
            const int index = t.valueIndex(v);
            if (index < 0)
                fail(QStringLiteral("element '%1': '%2' is no value of '%3'").arg(where, v.left(64), t.name()));
            return EnumValue{index};
        }
        case TypeKind::Class: {
            auto v = std::make_unique<RemotableValue>(t);
            members(*v);
            v->squeeze();
            return std::unique_ptr<Remotable>(std::move(v));
        }
        // Arrays are handled by the callers, which have a list to fill; one arriving here would be
        // an array directly inside another.
        case TypeKind::Array:
            break;
        }
        fail(QStringLiteral("element '%1': an array cannot be an array item").arg(where));
    }

    void members(RemotableValue& v)
    {
        // Children are matched by local name and may come in any order. Unknown ones are skipped
        // whole, so a service can add elements without breaking the read. A repeated name reaches
        // member() again each time.
        const TypeInfo& type = v.typeInfo();
        int hint = 0;
        while (nextChild()) {
            const int i = type.memberIndex(r.name(), hint);
            if (i < 0) {
                skip();
                continue;
            }
            hint = i;
            member(v, i);
        }
    }

    void member(RemotableValue& v, int i)
    {
        // An array member has two forms on the wire. Unbounded, each element is one item, so two
        // elements mean two calls here that add one item each. Otherwise a single wrapper element
        // holds all items and is read in one call.
        const ElementInfo& e = *v.typeInfo().members()[size_t(i)].element;
        const TypeInfo& t = memberType(v.typeInfo(), i);
        Slot& s = v.slot(i);
        if (t.kind() != TypeKind::Array) {
            // A nil element reads as no value: it leaves the element as it was.
            if (isNil()) {
                skip();
                return;
            }
            // If a single-valued element occurs twice, the later value replaces the earlier one.
            s.value = item(t, e.name);
            s.specified = true;
            return;
        }
        if (e.flags & Unbounded) {
            // A nil element does count here: item() returns an empty item, which is added and
            // keeps the positions of the others.
            Item one = item(itemType(t), e.name);
            s.array.push_back(std::move(one));
            s.specified = true;
            return;
        }
        if (isNil()) {
            skip();
            return;
        }
        // A fresh list, so a repeated wrapper replaces the earlier items. An empty wrapper marks
        // the member as specified with no items, whereas a nil one leaves it untouched.
        SoapArray items;
        readItems(items, t, e.name);
        s.array = std::move(items);
        s.specified = true;
    }

    // Children of an array wrapper, each one item whatever its name. The item
    // type is looked up at the first item, so an empty array needs none.
    void readItems(SoapArray& items, const TypeInfo& array, const QString& where)
    {
        const TypeInfo* it = nullptr;
        while (nextChild()) {
            if (!it)
                it = &itemType(array);
            items.push_back(item(*it, where));
        }
    }

    // Reads to the document's end so that a malformed or cut tail is noticed.
    void finish()
    {
        while (next() != QXmlStreamReader::EndDocument) {
        }
    }

    // The root element, which must be `root` when that is named.
    void enterRoot(const TypeRegistry::QualifiedName& root)
    {
        // The reader stays on the root's start tag, so the caller can still ask isNil() or pass
        // the root to item().
        if (next() != QXmlStreamReader::StartElement)
            fail(QStringLiteral("no root element"));
        if (!root.name.isEmpty() && (r.name() != root.name || r.namespaceUri() != root.ns))
            fail(QStringLiteral("the answer is '%1' in '%2', not '%3' in '%4'")
                     .arg(r.name().left(64), r.namespaceUri().left(128), root.name, root.ns));
    }

    bool startIs(QStringView name) const
    {
        // Compares the namespace and not the prefix, which each service may choose freely.
        return r.name() == name && r.namespaceUri() == QStringView(SoapEnvelopeNamespace);
    }

    // Into the Body of the Envelope; the Header is skipped.
    void enterBody()
    {
        if (next() != QXmlStreamReader::StartElement || !startIs(u"Envelope"))
            fail(QStringLiteral("the document is no SOAP 1.1 envelope"));
        for (;;) {
            const auto t = next();
            if (t == QXmlStreamReader::StartElement) {
                if (startIs(u"Body"))
                    return;
                // Skipped whole, so an element called Body inside the Header is not taken for the
                // real one.
                skip();
            } else if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument) {
                fail(QStringLiteral("the envelope has no Body"));
            }
        }
    }

    // Moves to the next child element of the current element; false at the element's end.
    bool nextChild()
    {
        // Text between children is passed over. The previous child must have been read to its end
        // tag; otherwise its own children would be reported as siblings and its end tag taken for
        // the parent's.
        for (;;) {
            const auto t = next();
            if (t == QXmlStreamReader::StartElement)
                return true;
            if (t == QXmlStreamReader::EndElement)
                return false;
            if (t == QXmlStreamReader::EndDocument)
                fail(QStringLiteral("truncated"));
        }
    }

    [[noreturn]] void fault()
    {
        // Expects the reader on the Fault's start tag. Parts are recognised by local name in any
        // order, and those the service left out stay empty. It always ends by throwing, so the
        // rest of the document is not read.
        QString code, string, actor, detail;
        while (nextChild()) {
            const QString n = r.name().toString();
            if (n == u"faultcode")
                code = deepText();
            else if (n == u"faultstring")
                string = deepText();
            else if (n == u"faultactor")
                actor = deepText();
            else if (n == u"detail")
                detail = deepText();
            else
                skip();
        }
        throw SoapFault(code, string, actor, detail);
    }
};

MessageReader::MessageReader(TypeRegistry& types, const PortRegistry& ports, ReadLimits limits)
    : m_types(types), m_ports(ports), m_limits(limits)
{
}

Reply MessageReader::reply(const QByteArray& body, QStringView port, QStringView operation) const
{
    const PortInfo* info = m_ports.portInfo(port);
    const OperationInfo* op = info ? info->operation(operation) : nullptr;
    // An unknown port or operation is a mistake of the calling program, not of the service, hence
    // logic_error and not a read error.
    if (!op)
        throw std::logic_error(QStringLiteral("MessageReader::result: no operation '%1' on port '%2'")
                                   .arg(operation, port).toStdString());
    const auto opName = m_ports.operation(port, op->name);
    // Either style wraps the answer in the operation's name plus "Response"; an answer for
    // another operation must not read as this one's, its result missing and so empty.
    const QString wrapperName = opName.externalName + QStringLiteral("Response");
    const std::optional<PortEntry> entry = m_ports.port(port);
    if (entry && !(entry->options & Document))
        return rpc::read(m_types, m_limits, body, *op, wrapperName);
    // An operation without a result only has a fault to tell.
    const TypeInfo* type = nullptr;
    // When the operation has no result, type stays null and every child of the wrapper is skipped
    // below.
    if (!op->resultType.isEmpty()) {
        type = m_types.findByName(op->resultType);
        if (!type)
            throw SoapReadError(QStringLiteral("SOAP response: result type '%1' is not registered").arg(op->resultType));
    }
    // Without a registered return name the result is the wrapper's first element, as the service names it.
    const QString returnName = AttributeText::parse(opName.text).value(u"ReturnName");

    Engine e(m_types, m_limits, body);
    e.enterBody();
    Reply out;
    // Makes the first matching element the result; later matches are skipped.
    bool found = false;
    // An empty Body is accepted and gives an empty Reply.
    if (e.nextChild()) {
        // Comes before the wrapper check, or a fault would be reported as an answer with the wrong
        // name.
        if (e.startIs(u"Fault"))
            e.fault();
        if (e.r.name() != wrapperName)
            e.fail(QStringLiteral("the answer is '%1', not '%2'").arg(e.r.name().left(64), wrapperName));
        // Each child is consumed to its end tag within the loop, so an EndElement seen here is the
        // wrapper's own.
        for (;;) {
            const auto t = e.next();
            if (t == QXmlStreamReader::EndElement)
                break;
            if (t == QXmlStreamReader::EndDocument)
                e.fail(QStringLiteral("truncated"));
            if (t != QXmlStreamReader::StartElement)
                continue;
            // With the return name "Total" and the children Count and Total, Count is skipped and
            // Total is read; without a return name, Count would be the result.
            if (type && !found && (returnName.isEmpty() || e.r.name() == returnName)) {
                found = true;
                if (type->kind() == TypeKind::Array) {
                    // A nil array and an empty one both leave out.array empty.
                    if (e.isNil())
                        e.skip();
                    else
                        e.readItems(out.array, *type, e.r.name().toString());
                } else {
                    out.value = e.item(*type, e.r.name().toString());
                }
            } else {
                e.skip();
            }
        }
    }
    // Done before returning, so a document damaged after the result throws and its value is not
    // handed out.
    e.finish();
    return out;
}

Item MessageReader::result(const QByteArray& body, QStringView port, QStringView operation) const
{
    // Moved out because an Item can own an object. Items of an array result lie in Reply::array
    // and are not passed on.
    return std::move(reply(body, port, operation).value);
}

std::unique_ptr<RemotableValue> MessageReader::response(const QByteArray& body, QStringView port,
                                                        QStringView operation) const
{
    Item out = result(body, port, operation);
    // A nil or absent result is a normal answer and becomes a null pointer; a result of another
    // kind, such as a number, means the caller chose the wrong method.
    if (std::holds_alternative<std::monostate>(out))
        return nullptr;
    auto* p = std::get_if<std::unique_ptr<Remotable>>(&out);
    if (!p || !dynamic_cast<RemotableValue*>(p->get()))
        throw std::logic_error("MessageReader::response: the result of the operation is no value object");
    // The type was tested just above, and release() hands ownership to the caller.
    return std::unique_ptr<RemotableValue>(static_cast<RemotableValue*>(p->release()));
}

std::unique_ptr<RemotableValue> MessageReader::value(const QByteArray& document, const TypeInfo& type,
                                                     const TypeRegistry::QualifiedName& root) const
{
    Engine e(m_types, m_limits, document);
    e.enterRoot(root);
    // The root element is itself read as the value, so `type` has to be a Class type. A nil root
    // gives an empty item and with it a null pointer.
    Item out = e.item(type, e.r.name().toString());
    e.finish();
    auto* p = std::get_if<std::unique_ptr<Remotable>>(&out);
    if (!p || !*p)
        return nullptr;
    return std::unique_ptr<RemotableValue>(static_cast<RemotableValue*>(p->release()));
}

SoapArray MessageReader::array(const QByteArray& document, const TypeInfo& type,
                               const TypeRegistry::QualifiedName& root) const
{
    Engine e(m_types, m_limits, document);
    e.enterRoot(root);
    SoapArray out;
    // `type` is the array type, and the root plays the part of the wrapper: its children are the
    // items. A nil root gives an empty list.
    if (!e.isNil())
        e.readItems(out, type, e.r.name().toString());
    else
        e.skip();
    e.finish();
    return out;
}

void MessageReader::throwIfFault(const QByteArray& body) const
{
    try {
        Engine e(m_types, m_limits, body);
        e.enterBody();
        // Returns quietly when the Body is empty or starts with something else. The tail is not
        // checked, as no value is taken from the document.
        if (e.nextChild() && e.startIs(u"Fault"))
            e.fault();
    } catch (const SoapReadError&) {
        // Not a readable envelope: the caller reports what it has.
    }
}

} // namespace soap
