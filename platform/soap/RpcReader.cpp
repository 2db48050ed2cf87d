/*
 * Turns the body of an RPC/encoded answer into a Reply. The entry function parses the body into a
 * flat Tree, finds the Body element, throws a SoapFault if its first child is a fault, and
 * otherwise decodes that child's accessors through a Reader. The Reader walks the tree by declared
 * type: members fills a class and calls item or items, which lead back to members for nested
 * classes. Each of these goes through enter, which resolves the reference, counts copies and
 * checks depth. The id index must be built before the first value is read.
 */
#include "platform/soap/Lexical.h"
#include "platform/soap/NamespaceTexts_p.h"
#include "platform/soap/RpcMessage.h"
#include "platform/soap/RpcTree.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/XmlTokens.h"
#include <QXmlStreamWriter>
#include <algorithm>

namespace soap::rpc {

namespace {


using Index = Tree::Index;

// Serves one answer: read marks, copies and depth add up over all its values. After a throw, depth
// is not lowered and seen may hold marks, so a Reader that failed must not be used again.
struct Reader {
    TypeRegistry& types;
    const ReadLimits& limits;
    // Held by reference, so the tree must outlive the Reader; node indexes are positions in read
    // and seen as well.
    const Tree& tree;
    // Which nodes were read into a value already: reading one again through
    // a further reference is a copy, and copies are what the limit counts.
    std::vector<bool> read;
    std::vector<bool> seen; // scratch of projectCopies, clear between calls
    // Elements read again through references so far, whole subtrees counted; it never goes down.
    qint64 copies = 0;
    // Values being decoded right now, one inside the other. enter raises it, item and items lower
    // it.
    int depth = 0;

    Reader(TypeRegistry& t, const ReadLimits& l, const Tree& tr)
        : types(t), limits(l), tree(tr), read(tr.size()), seen(tr.size())
    {
    }

    // Being noreturn, it lets functions with a result, such as target, end in a failure without a
    // return statement.
    [[noreturn]] static void fail(const QString& why) { XmlTokens::fail(why); }

    // The node a reference stands for, or the node itself.
    Index target(Index n) const
    {
        // Follows href from element to element until one has none; an empty href counts as none.
        // The hop limit also ends a circle of references: a chain of 15 references still resolves,
        // one of 16 fails.
        Index at = n;
        for (int hops = 0; hops < 16; ++hops) {
            const QString href = tree.attribute(at, {}, u"href");
            if (href.isEmpty())
                return at;
            if (!href.startsWith(u'#'))
                fail(QStringLiteral("element '%1' refers outside the message").arg(tree.name(n)));
            const Index next = idNode(QStringView(href).mid(1));
            if (next == Tree::None)
                fail(QStringLiteral("element '%1' refers to a missing value '%2'").arg(tree.name(n), href.left(64)));
            at = next;
        }
        fail(QStringLiteral("element '%1': references nested too deep").arg(tree.name(n)));
    }

    // The elements that carry an id, by the id's hash: 16 bytes each, however many there are.
    std::vector<std::pair<size_t, Index>> ids;

    // Must run before target meets an href, since with an empty index each reference would look
    // like one to a missing value.
    void indexIds()
    {
        // Counting first lets reserve ask for the needed room at once, instead of growing the
        // vector step by step.
        size_t count = 0;
        for (Index n = 0; n < tree.size(); ++n)
            count += !tree.attribute(n, {}, u"id").isEmpty();
        ids.reserve(count);
        for (Index n = 0; n < tree.size(); ++n)
            if (const QString id = tree.attribute(n, {}, u"id"); !id.isEmpty())
                ids.emplace_back(qHash(id), n);
        // Pairs sort by hash, then by node, so elements with equal hashes stay in document order.
        // idNode relies on both.
        std::sort(ids.begin(), ids.end());
    }

    // The first element whose id is `id`, or None.
    Index idNode(QStringView id) const
    {
        const size_t h = qHash(id);
        // Node 0 is the smallest partner for h, so the search lands on the first entry with that
        // hash. With entries (5,9), (7,2), (7,8) and h = 7 it starts at (7,2). Different ids may
        // share a hash, hence the comparison of the text itself.
        auto it = std::lower_bound(ids.begin(), ids.end(), std::pair<size_t, Index>(h, 0));
        for (; it != ids.end() && it->first == h; ++it)
            if (tree.attribute(it->second, {}, u"id") == id)
                return it->second;
        return Tree::None;
    }

    // Looks at n alone and follows no reference, so callers pass a node that target has already
    // resolved.
    bool isNil(Index n) const
    {
        const QString v = tree.attribute(n, xsiNs(), u"nil");
        return v == u"true" || v == u"1";
    }

    // Writes n and its subtree as XML. Text is written for leaves alone: text() of an element with
    // children includes the text of its descendants, which would then appear twice.
    void serialize(QXmlStreamWriter& w, Index n) const
    {
        w.writeStartElement(tree.ns(n), tree.name(n));
        for (const auto& [ns, name, value] : tree.attributes(n))
            w.writeAttribute(ns, name, value);
        if (!tree.hasChildren(n))
            w.writeCharacters(tree.text(n));
        for (Index c = n + 1; c < tree.end(n); c = tree.end(c))
            serialize(w, c);
        w.writeEndElement();
    }

    // Picks the value's type from xsi:type, for elements declared as any type. The prefix is cut
    // off, not resolved: "xsd:int" is looked up as "int". Unknown types, decimals, date-times and
    // text that does not parse are all kept as the plain string, so a bad number here is no error.
    Item variant(Index n) const
    {
        const QString typeText = tree.attribute(n, xsiNs(), u"type");
        QStringView type = typeText;
        if (const qsizetype colon = type.indexOf(u':'); colon >= 0)
            type = type.mid(colon + 1);
        const Builtin b = builtinByName(type);
        const QString text = tree.text(n);
        Item parsed;
        QString error;
        if (b == Builtin::None || b == Builtin::String || b == Builtin::AnyType || b == Builtin::Decimal
            || b == Builtin::DateTime || !lexical::parse(text, b, parsed, error))
            return QVariant(text);
        // The parser delivers integers as qint64; a long keeps that width, the other integer types
        // become int.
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

    // The content `at` stands for, counting a second reading of a value as a
    // copy: a body of many references to one value must not become that many
    // values, as an entity must not expand without bound.
    [[noreturn]] void tooManyCopies() const
    {
        fail(QStringLiteral("references copy more than %1 elements").arg(limits.maxReferenceCopies));
    }

    // Starts the reading of a value and returns the node that holds its content. Each successful
    // call must be paired with one --depth. Example: a value of 3 elements referred to 4 times is
    // free the first time and adds 9 to copies for the other three.
    Index enter(Index at)
    {
        const Index n = target(at);
        // Only a reference makes a copy; what lies inside a copied value is counted with it.
        if (n != at && read[n]) {
            copies += tree.subtreeSize(n);
            if (copies > limits.maxReferenceCopies)
                tooManyCopies();
        }
        read[n] = true;
        // Also stops a value that contains a reference to itself, which would otherwise be decoded
        // without end.
        if (++depth > limits.maxDepth)
            fail(QStringLiteral("values nested deeper than %1").arg(limits.maxDepth));
        return n;
    }

    // Reads one value that is not an array; arrays go through items.
    Item item(Index at, const TypeInfo& t)
    {
        const Index n = enter(at);
        Item out = decode(at, n, t);
        --depth;
        return out;
    }

    // Decodes the content of n by the declared type t. `at` is the element that stood in the
    // message, perhaps just a reference, and lends its name to most error texts.
    Item decode(Index at, Index n, const TypeInfo& t)
    {
        // Reached for array items, results and parameters; members skips nil elements before it
        // gets here.
        if (isNil(n))
            return std::monostate{};
        switch (t.kind()) {
        case TypeKind::Builtin: {
            if (t.builtin() == Builtin::AnyType)
                return variant(n);
            // The document includes n itself as its root element, not just what is inside it.
            if (t.builtin() == Builtin::XmlDocument) {
                QString doc;
                QXmlStreamWriter w(&doc);
                serialize(w, n);
                return doc;
            }
            if (tree.hasChildren(n))
                fail(QStringLiteral("element '%1' found where text was expected").arg(tree.name(n + 1)));
            Item out;
            QString error;
            if (!lexical::parse(tree.text(n), t.builtin(), out, error))
                fail(QStringLiteral("element '%1': %2").arg(tree.name(at), error));
            return out;
        }
        case TypeKind::Enumeration: {
            const QString text = tree.text(n);
            const int index = t.valueIndex(text);
            if (index < 0)
                fail(QStringLiteral("element '%1': '%2' is no value of '%3'").arg(tree.name(at), text.left(64), t.name()));
            return EnumValue{index};
        }
        case TypeKind::Class: {
            auto v = std::make_unique<RemotableValue>(t);
            members(n, *v);
            v->squeeze();
            return std::unique_ptr<Remotable>(std::move(v));
        }
        case TypeKind::Array:
            break;
        }
        fail(QStringLiteral("element '%1': an array cannot be an array item").arg(tree.name(at)));
    }

    // Reads an element whose children are the items. Without children the array is empty, and the
    // item type need not be registered.
    SoapArray items(Index at, const TypeInfo& array)
    {
        const Index n = enter(at);
        SoapArray out;
        if (tree.hasChildren(n)) {
            const TypeInfo& it = itemType(array);
            out.reserve(projectCopies(n));
            for (Index c = n + 1; c < tree.end(n); c = tree.end(c))
                out.push_back(item(c, it));
        }
        --depth;
        return out;
    }

    // The number of items of array n. Refuses the array before room is made
    // for its items when its references alone would copy past the limit.
    size_t projectCopies(Index n)
    {
        // A first reference to an unread value is free; each further one adds the value's subtree.
        // With a limit of 1000, no copies yet and 300 references to one value of 5 elements, the
        // 202nd reference brings 1005 and the array is refused.
        size_t count = 0;
        qint64 projected = copies;
        std::vector<Index> marked;
        for (Index c = n + 1; c < tree.end(n); c = tree.end(c), ++count) {
            const Index t = target(c);
            if (t == c)
                continue;
            if (read[t] || seen[t]) {
                projected += tree.subtreeSize(t);
                if (projected > limits.maxReferenceCopies)
                    tooManyCopies();
            } else {
                seen[t] = true;
                marked.push_back(t);
            }
        }
        // Clears just the marks set here, so the cost follows the array's size, not the tree's. It
        // happens before any item is read, so nested arrays find seen clear.
        for (const Index t : marked)
            seen[t] = false;
        return count;
    }

    // Fills v from the children of n, matched by name; elements the type does not know are
    // skipped. If a single-valued member occurs twice, the later one stays.
    void members(Index n, RemotableValue& v)
    {
        const TypeInfo& type = v.typeInfo();
        int hint = 0;
        for (Index c = n + 1; c < tree.end(n); c = tree.end(c)) {
            const int i = type.memberIndex(tree.name(c), hint);
            if (i < 0)
                continue;
            hint = i;
            const ElementInfo& e = *type.members()[size_t(i)].element;
            const TypeInfo* t = types.memberType(type, i);
            if (!t)
                fail(QStringLiteral("type '%1' of element '%2' is not registered").arg(e.type, e.name));
            // A nil element reads as no value: it leaves the element as it was.
            if (isNil(target(c)))
                continue;
            Slot& s = v.slot(i);
            if (t->kind() != TypeKind::Array) {
                // Arrays come in two shapes: an unbounded element is repeated, each occurrence
                // adding one item, while otherwise a single element wraps all the items.
                s.value = item(c, *t);
            } else if (e.flags & Unbounded) {
                s.array.push_back(item(c, itemType(*t)));
            } else {
                s.array = items(c, *t);
            }
            s.specified = true;
        }
    }

    // Matches the parts by local name and follows no references, so it works before indexIds. A
    // detail with child elements is reduced to their joined text.
    [[noreturn]] void fault(Index f) const
    {
        QString code, string, actor, detail;
        for (Index c = f + 1; c < tree.end(f); c = tree.end(c)) {
            const QString& name = tree.name(c);
            if (name == u"faultcode")
                code = tree.text(c).trimmed();
            else if (name == u"faultstring")
                string = tree.text(c).trimmed();
            else if (name == u"faultactor")
                actor = tree.text(c).trimmed();
            else if (name == u"detail")
                detail = tree.text(c).trimmed();
        }
        throw SoapFault(code, string, actor, detail);
    }
};

} // namespace

Reply read(TypeRegistry& types, const ReadLimits& limits, const QByteArray& body, const OperationInfo& op,
           QStringView wrapperName)
{
    const Tree tree(body, limits);
    constexpr Index envelope = 0;
    if (!tree.is(envelope, envNs(), u"Envelope"))
        Reader::fail(QStringLiteral("the document is no SOAP 1.1 envelope"));
    Index bodyNode = Tree::None;
    for (Index c = envelope + 1; c < tree.end(envelope); c = tree.end(c))
        if (tree.is(c, envNs(), u"Body"))
            bodyNode = c;
    if (bodyNode == Tree::None)
        Reader::fail(QStringLiteral("the envelope has no Body"));
    Reply reply;
    // An empty Body is a valid answer with neither result nor outputs.
    if (!tree.hasChildren(bodyNode))
        return reply;
    Reader reader{types, limits, tree};
    // Just the first child of Body is walked; values placed beside it are reached through
    // references.
    const Index wrapper = bodyNode + 1;
    // Tested before the name, or a fault would be reported as the answer of another operation.
    if (tree.is(wrapper, envNs(), u"Fault"))
        reader.fault(wrapper);
    // An answer for another operation must not read as this one's.
    if (tree.name(wrapper) != wrapperName)
        Reader::fail(QStringLiteral("the answer is '%1', not '%2'").arg(tree.name(wrapper).left(64), wrapperName));
    reader.indexIds();

    Index next = wrapper + 1;
    // The result is taken by position, whatever its name. Without a result type the first accessor
    // is matched by name like the rest.
    if (!op.resultType.isEmpty() && tree.hasChildren(wrapper)) {
        const TypeInfo* type = types.findByName(op.resultType);
        if (!type)
            Reader::fail(QStringLiteral("result type '%1' is not registered").arg(op.resultType));
        if (type->kind() == TypeKind::Array)
            reply.array = reader.items(next, *type);
        else
            reply.value = reader.item(next, *type);
        next = tree.end(next);
    }
    // Outputs are added in the order of the answer, not of op.params; accessors that match no out
    // or in-out parameter are passed over.
    for (; next < tree.end(wrapper); next = tree.end(next)) {
        for (const ParamInfo& p : op.params) {
            if (p.direction == ParamDirection::In || p.name != tree.name(next))
                continue;
            const TypeInfo* type = types.findByName(p.type);
            if (!type)
                Reader::fail(QStringLiteral("type '%1' of parameter '%2' is not registered").arg(p.type, p.name));
            if (type->kind() != TypeKind::Array)
                reply.outputs.emplace_back(p.name, reader.item(next, *type));
            break;
        }
    }
    return reply;
}

} // namespace soap::rpc
