#pragma once
#include "platform/soap/Chunked.h"
#include "platform/soap/MessageReader.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace soap::rpc {

// The elements of an RPC answer, kept compactly because multi-reference
// values may sit anywhere in the body: nodes in document order (12 bytes
// each), names interned, texts and attribute values in shared chunked
// buffers. Its memory is a small constant times the body's.
class Tree {
public:
    using Index = quint32;
    static constexpr Index None = ~Index(0);

    // Parses the body; SoapReadError for a malformed, oversized or too deep
    // body, a DTD, an entity reference or more distinct names than any answer holds.
    Tree(const QByteArray& body, const ReadLimits& limits);

    size_t size() const { return m_nodes.size(); }
    // One past the last node of n's subtree. Nodes are in document order, so
    // the children of n run `for (c = n + 1; c < end(n); c = end(c))`.
    Index end(Index n) const { return m_nodes[n].end; }
    bool hasChildren(Index n) const { return m_nodes[n].end > n + 1; }
    // Elements in n's subtree, n included.
    quint32 subtreeSize(Index n) const { return m_nodes[n].end - n; }

    const QString& name(Index n) const { return m_names[nameId(n)].name; }
    const QString& ns(Index n) const { return m_names[nameId(n)].ns; }
    bool is(Index n, QStringView ns, QStringView name) const;
    // The text of a leaf; for an element with children, all text inside it in document order.
    QString text(Index n) const;
    // The attribute's value; a null string when n has none of that name.
    QString attribute(Index n, QStringView ns, QStringView name) const;
    // What the tree takes in memory, near enough: its buffers and its names.
    size_t memoryBytes() const;

    // Every attribute of n as (namespace, name, value), in document order.
    std::vector<std::tuple<QString, QString, QString>> attributes(Index n) const;

private:
    struct Node {
        quint32 name;  // interned name id, with flag bits above NameBits
        Index end;     // one past the last node of the subtree
        quint32 text;  // index into m_spans, or None
    };
    struct Span {
        quint32 begin;
        quint32 length;
    };
    struct Attribute {
        Index node;
        quint32 name;
        quint32 begin;
        quint32 length;
    };
    struct Name {
        QString ns;
        QString name;
    };
    static constexpr int NameBits = 24;
    static constexpr quint32 HasAttributes = 1u << NameBits;
    static constexpr int MaxNames = 16384;

    quint32 nameId(Index n) const { return m_nodes[n].name & ((1u << NameBits) - 1); }
    quint32 intern(QStringView ns, QStringView name);
    QString chars(const Chunked<char16_t>& from, quint32 begin, quint32 length) const;
    static void append(Chunked<char16_t>& to, QStringView text);
    std::pair<size_t, size_t> attributeRange(Index n) const;

    Chunked<Node> m_nodes;
    Chunked<Span> m_spans;
    Chunked<Attribute> m_attributes;
    Chunked<char16_t> m_text;
    Chunked<char16_t> m_values;
    std::vector<Name> m_names;
    QHash<QString, quint32> m_nameIds;
};

} // namespace soap::rpc
