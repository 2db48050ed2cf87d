/*
 * Parses a message body into flat arrays and answers lookups on them by node index. The
 * constructor makes a single pass over the tokens, appending nodes, attributes and characters to
 * shared buffers, and closes each node when its end tag comes. An element's text is a span of the
 * common text buffer, so a parent's span covers those of its children. Names are interned to small
 * ids. Nothing changes after construction; the lookups copy texts and attribute values out into
 * new strings.
 */
#include "platform/soap/RpcTree.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlTokens.h"
#include <QXmlStreamReader>
#include <algorithm>

namespace soap::rpc {

namespace {

[[noreturn]] void fail(const QString& why) { XmlTokens::fail(why); }

// Empty text counts as blank.
bool isSpace(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

Tree::Tree(const QByteArray& body, const ReadLimits& limits)
{
    XmlTokens tokens(body, limits);
    QXmlStreamReader& r = tokens.reader();

    // An element whose end tag is still to come. textBegin is the size of m_text at its start tag.
    // For <a>x<b>y</b>z</a> the buffer ends as "xyz", with b holding 1 character from 1 and a
    // holding 3 from 0.
    struct Open {
        Index node;
        quint32 textBegin;
        bool hasChild;
    };
    std::vector<Open> open;
    for (;;) {
        const QXmlStreamReader::TokenType t = tokens.next();
        if (t == QXmlStreamReader::EndDocument)
            break;
        switch (t) {
        case QXmlStreamReader::StartElement: {
            // Keeps each index and each end below None, which is reserved for "no node" and "no
            // text".
            if (m_nodes.size() >= size_t(None - 1))
                fail(QStringLiteral("too many elements"));
            if (!open.empty() && !open.back().hasChild) {
                // Blanks before a first child are layout, not content.
                Open& parent = open.back();
                parent.hasChild = true;
                bool blank = true;
                // The buffer is chunked, so the text may arrive in several pieces, and all must be
                // blank. Truncating is possible because no child has started yet: what follows
                // textBegin belongs to the parent alone.
                m_text.forRange(parent.textBegin, m_text.size() - parent.textBegin, [&](const char16_t* p, size_t n) {
                    blank = blank && isSpace(QStringView(p, qsizetype(n)));
                });
                if (blank)
                    m_text.truncate(parent.textBegin);
            }
            const Index index = Index(m_nodes.size());
            quint32 name = intern(r.namespaceUri(), r.name());
            const QXmlStreamAttributes attributes = r.attributes();
            // The flag lies above the id bits; it spares attributeRange a search for elements
            // without attributes.
            if (!attributes.isEmpty())
                name |= HasAttributes;
            for (const QXmlStreamAttribute& a : attributes) {
                const quint32 begin = quint32(m_values.size());
                append(m_values, a.value());
                // Attributes are appended under the index their node is about to get, so
                // m_attributes stays sorted by node, as the binary search in attributeRange
                // requires.
                m_attributes.push_back({index, intern(a.namespaceUri(), a.name()), begin, quint32(a.value().size())});
            }
            // Until the end tag is seen, the node counts as a leaf without text.
            m_nodes.push_back({name, index + 1, None});
            open.push_back({index, quint32(m_text.size()), false});
            break;
        }
        case QXmlStreamReader::EndElement: {
            const Open o = open.back();
            open.pop_back();
            Node& n = m_nodes[o.node];
            // Nodes added since the start tag are all descendants, so the current size is one past
            // the subtree.
            n.end = Index(m_nodes.size());
            // An element without text keeps None and takes no span.
            if (m_text.size() > o.textBegin) {
                n.text = quint32(m_spans.size());
                m_spans.push_back({o.textBegin, quint32(m_text.size() - o.textBegin)});
            }
            break;
        }
        default: // text
            // Blanks between children are layout too; any other text is kept.
            if (!open.empty() && !(open.back().hasChild && isSpace(r.text())))
                append(m_text, r.text());
            break;
        }
    }
    if (m_nodes.empty())
        fail(QStringLiteral("no root element"));
}

// Returns the id of a namespace and name pair, adding it if new. A line feed cannot occur in an
// XML name, so the joined key is unambiguous. The limit applies to new pairs alone and keeps ids
// well within NameBits.
quint32 Tree::intern(QStringView ns, QStringView name)
{
    QString key;
    key.reserve(ns.size() + name.size() + 1);
    key.append(ns).append(u'\n').append(name);
    const auto it = m_nameIds.constFind(key);
    if (it != m_nameIds.cend())
        return *it;
    if (int(m_names.size()) >= MaxNames)
        fail(QStringLiteral("more than %1 distinct element and attribute names").arg(MaxNames));
    const quint32 id = quint32(m_names.size());
    m_names.push_back({ns.toString(), name.toString()});
    m_nameIds.insert(key, id);
    return id;
}

void Tree::append(Chunked<char16_t>& to, QStringView text)
{
    for (const QChar c : text)
        to.push_back(c.unicode());
}

// A range can cross chunk borders, so the string is put together from pieces.
QString Tree::chars(const Chunked<char16_t>& from, quint32 begin, quint32 length) const
{
    QString out;
    out.reserve(qsizetype(length));
    from.forRange(begin, length, [&](const char16_t* p, size_t n) { out.append(QStringView(p, qsizetype(n))); });
    return out;
}

// Counts capacities rather than sizes, since reserved room takes memory too.
size_t Tree::memoryBytes() const
{
    size_t bytes = m_nodes.capacityBytes() + m_spans.capacityBytes() + m_attributes.capacityBytes()
        + m_text.capacityBytes() + m_values.capacityBytes() + m_names.capacity() * sizeof(Name);
    for (const Name& n : m_names)
        bytes += size_t(n.ns.capacity() + n.name.capacity()) * 2 + 2 * 32; // two strings and their headers
    return bytes + size_t(m_nameIds.capacity()) * (sizeof(QString) + sizeof(quint32) + 32) * 2;
}

// Compares the namespace itself, so the prefix used in the message does not matter.
bool Tree::is(Index n, QStringView ns, QStringView name) const
{
    const Name& x = m_names[nameId(n)];
    return x.name == name && x.ns == ns;
}

QString Tree::text(Index n) const
{
    const quint32 s = m_nodes[n].text;
    if (s == None)
        return QString();
    return chars(m_text, m_spans[s].begin, m_spans[s].length);
}

// Returns a half-open range into m_attributes. For attributes of nodes 0, 2, 2, 5 and n = 2, the
// search settles on lo = 1 and the scan ends at 3.
std::pair<size_t, size_t> Tree::attributeRange(Index n) const
{
    if (!(m_nodes[n].name & HasAttributes))
        return {0, 0};
    size_t lo = 0, hi = m_attributes.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (m_attributes[mid].node < n)
            lo = mid + 1;
        else
            hi = mid;
    }
    size_t end = lo;
    while (end < m_attributes.size() && m_attributes[end].node == n)
        ++end;
    return {lo, end};
}

QString Tree::attribute(Index n, QStringView ns, QStringView name) const
{
    const auto [from, to] = attributeRange(n);
    for (size_t i = from; i < to; ++i) {
        const Attribute& a = m_attributes[i];
        const Name& x = m_names[a.name];
        // An attribute that is present but empty gives an empty string that is not null, which
        // keeps it distinct from a missing one.
        if (x.name == name && x.ns == ns)
            return a.length ? chars(m_values, a.begin, a.length) : QStringLiteral("");
    }
    return QString();
}

std::vector<std::tuple<QString, QString, QString>> Tree::attributes(Index n) const
{
    std::vector<std::tuple<QString, QString, QString>> out;
    const auto [from, to] = attributeRange(n);
    for (size_t i = from; i < to; ++i) {
        const Attribute& a = m_attributes[i];
        out.emplace_back(m_names[a.name].ns, m_names[a.name].name, chars(m_values, a.begin, a.length));
    }
    return out;
}

} // namespace soap::rpc
