/*
 * Reads a JSON text in one recursive pass into a flat list of nodes, then answers from that list
 * and the kept text. A node stands before the nodes of its children and is closed after them, so
 * its end is the index just past its whole subtree; iteration and lookup rest on that order. Nodes
 * hold offsets into the text, and strings and numbers are decoded only when asked for. Syntax
 * errors are thrown while the document is constructed, so the accessors work on bytes already
 * checked. Values and iterators point into the document and must not outlive it.
 */
#include "platform/json/JsonDocument.h"
#include <QJsonArray>
#include <QJsonObject>
#include <cctype>
#include <limits>
#include <new>

namespace tarok::json {

TextPosition textPosition(const QByteArray& text, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, text.size());
    qsizetype lineStart = 0;
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // A byte order mark takes no column: the first character after it is still column 1.
    if (lineStart == 0 && text.startsWith("\xEF\xBB\xBF"))
        lineStart = qMin<qsizetype>(3, offset);
    int column = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character at its
    // lead byte.
    for (qsizetype i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++column;
    return {line, column};
}

JsonError::JsonError(const QString& reason, qsizetype offset, TextPosition position)
    : std::runtime_error(QStringLiteral("not valid JSON (%1) at line %2, column %3")
                             .arg(reason).arg(position.line).arg(position.column).toStdString()),
      m_reason(reason), m_offset(offset), m_position(position)
{
}

JsonTooLarge::JsonTooLarge(qsizetype values)
    : std::runtime_error(QStringLiteral("a JSON text of %1 values needs more memory than there is to read it")
                             .arg(values).toStdString()),
      m_values(values)
{
}

// The reading: one pass over the bytes, a node a value, the nesting bounded as Qt bounds it.
class JsonReader {
public:
    explicit JsonReader(JsonDocument& d) : d(d), p(d.m_text.constData()), n(d.m_text.size()) {}

    void read()
    {
        // Nodes keep offsets and lengths in 32 bits, so a longer text could not be addressed.
        if (d.m_text.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max()))
            d.fail(QStringLiteral("too large document"), 0);
        // The mark is stepped over, not cut off, so that offsets still count from the first byte
        // of the text.
        if (n >= 3 && d.m_text.startsWith("\xEF\xBB\xBF"))
            i = 3;
        const size_t values = valuesAtMost();
        try {
            // Reserving the upper bound up front keeps the list from growing, and moving, during
            // the pass.
            d.m_nodes.reserve(values);
            value(0);
        } catch (const std::bad_alloc&) {
            d.m_nodes = {};
            // The number reported is the bound from valuesAtMost(), which may be above the true
            // count of values.
            throw JsonTooLarge(qsizetype(values));
        }
        skipBlanks();
        if (i < n)
            d.fail(QStringLiteral("garbage at the end of the document"), i);
    }

private:
    using Type = JsonValue::Type;
    static constexpr int kMaxDepth = 1024;

    // Every value is the top one or follows a "[", a ":" or a "," outside the strings: room
    // for them all at once, and none for what a string holds (a string of commas is one value).
    size_t valuesAtMost() const
    {
        // For {"a":[1,2]} this gives 1 + ":" + "[" + "," = 4, the object, the array and two
        // numbers. It may be too high ("[]" gives 2 for one node) but not too low for a valid
        // text.
        size_t values = 1;
        bool inString = false;
        for (qsizetype k = i; k < n; ++k) {
            const char c = p[k];
            if (inString) {
                // The escaped character is skipped too, so that \" does not end the string.
                if (c == '\\')
                    ++k;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else {
                values += c == '[' || c == ':' || c == ',';
            }
        }
        return values;
    }

    [[noreturn]] void fail(const char* reason, qsizetype at) { d.fail(QString::fromLatin1(reason), at); }
    // A text that stops short: named at its last character that is no blank.
    [[noreturn]] void endsShort(const char* reason)
    {
        qsizetype j = n - 1;
        while (j > 0 && isBlank(p[j]))
            --j;
        // An empty text has no last character; its error is put at offset 0.
        fail(reason, std::max<qsizetype>(j, 0));
    }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipBlanks()
    {
        while (i < n && isBlank(p[i]))
            ++i;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Returns an index, which stays good when later values are added to the list, as a reference
    // might not.
    std::uint32_t add(Type type, qsizetype start)
    {
        JsonDocument::Node node;
        node.type = type;
        node.start = std::uint32_t(start);
        d.m_nodes.push_back(node);
        return std::uint32_t(d.m_nodes.size() - 1);
    }
    // Called once the children are in: a value without children gets its own index plus one, a
    // container the index past its last descendant.
    void close(std::uint32_t node) { d.m_nodes[node].end = std::uint32_t(d.m_nodes.size()); }

    // Reads one value from i, blanks before it included, and leaves i just past it. DEPTH is the
    // number of arrays and objects around it. The value's own node is the first one it adds, which
    // object() relies on.
    void value(int depth)
    {
        skipBlanks();
        if (i >= n)
            endsShort("illegal value");
        switch (p[i]) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            // The start is past the opening quote, so start and length cover the contents alone;
            // offset() steps back over the quote.
            const std::uint32_t node = add(Type::String, i + 1);
            bool escapes = false;
            d.m_nodes[node].length = std::uint32_t(string(escapes) - d.m_nodes[node].start);
            d.m_nodes[node].escapes = escapes;
            return close(node);
        }
        case 't': return literal("true", Type::Bool, true);
        case 'f': return literal("false", Type::Bool, false);
        case 'n': return literal("null", Type::Null, false);
        default:
            if (p[i] == '-' || isDigit(p[i]))
                return number();
            fail("illegal value", i);
        }
    }

    void literal(std::string_view word, Type type, bool isTrue)
    {
        // The view is cut at the end of the text, so "tru" compares unequal without reading past
        // it. Letters after the word are left to the caller: in "[nullx]" the array finds no
        // separator at "x".
        if (std::string_view(p + i, size_t(std::min<qsizetype>(n - i, qsizetype(word.size())))) != word)
            fail("illegal value", i);
        const std::uint32_t node = add(type, i);
        d.m_nodes[node].isTrue = isTrue;
        d.m_nodes[node].length = std::uint32_t(word.size());
        i += qsizetype(word.size());
        close(node);
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    void number()
    {
        const qsizetype start = i;
        if (p[i] == '-')
            ++i;
        const auto digits = [&] {
            const qsizetype from = i;
            while (i < n && isDigit(p[i]))
                ++i;
            if (i == from)
                fail("illegal number", start);
        };
        // A leading zero stands alone: of "01" only the "0" is taken, and the caller rejects the
        // "1" as garbage or a missing separator.
        if (i < n && p[i] == '0')
            ++i;
        else
            digits();
        if (i < n && p[i] == '.') {
            ++i;
            digits();
        }
        if (i < n && (p[i] == 'e' || p[i] == 'E')) {
            ++i;
            if (i < n && (p[i] == '+' || p[i] == '-'))
                ++i;
            digits();
        }
        const std::uint32_t node = add(Type::Number, start);
        d.m_nodes[node].length = std::uint32_t(i - start);
        close(node);
    }

    // From the opening quote at i to past the closing one; returns where the closing quote
    // stands. UTF-8 is checked as Qt checks it: no overlong form, no surrogate, nothing past
    // U+10FFFF.
    qsizetype string(bool& escapes)
    {
        const qsizetype opening = i++;
        for (;;) {
            if (i >= n)
                fail("unterminated string", opening);
            // Read as unsigned, since a byte of 0x80 or more may be negative as a plain char and
            // would pass for a control character.
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c == '"')
                break;
            if (c == '\\') {
                escapes = true;
                escape();
            } else if (c < 0x20) {
                fail("control character in a string (write it as an escape)", i);
            } else if (c < 0x80) {
                ++i;
            } else {
                utf8(c);
            }
        }
        return i++;
    }

    void escape()
    {
        const qsizetype from = i++;
        if (i >= n)
            fail("unterminated string", from);
        switch (p[i]) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
            ++i;
            return;
        case 'u':
            // Only the four digits are checked here. Each such escape is one UTF-16 unit, so a
            // character past U+FFFF is written as two escapes, which textOf() appends one after
            // the other.
            for (int k = 1; k <= 4; ++k)
                if (i + k >= n || !std::isxdigit(static_cast<unsigned char>(p[i + k])))
                    fail("invalid escape sequence", from);
            i += 5;
            return;
        default:
            fail("invalid escape sequence", from);
        }
    }

    void utf8(unsigned char c)
    {
        const qsizetype from = i;
        int following;
        std::uint32_t u;
        // The lead byte tells how many bytes follow and gives the top bits. C0 and C1 could only
        // begin overlong forms, and F5 and above would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            following = 1;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            following = 2;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            following = 3;
            u = c & 0x07;
        } else {
            fail("invalid UTF8 string", from);
        }
        for (int k = 1; k <= following; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80)
                fail("invalid UTF8 string", from);
            // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the
            // euro sign.
            u = (u << 6) | (static_cast<unsigned char>(p[i + k]) & 0x3F);
        }
        const std::uint32_t least = following == 1 ? 0x80 : following == 2 ? 0x800 : 0x10000;
        // The lead byte alone does not settle it: E0 80 80 gives 0, under the least 0x800 for
        // three bytes, and ED A0 80 gives the surrogate 0xD800.
        if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            fail("invalid UTF8 string", from);
        i += following + 1;
    }

    // Depth starts at 0, so 1024 containers may stand inside one another and the next is refused.
    // This bounds the recursion of value(), and of toQJsonValue() after it.
    void nest(int depth)
    {
        if (depth >= kMaxDepth)
            fail("too deeply nested document", i);
    }

    void array(int depth)
    {
        nest(depth);
        const std::uint32_t node = add(Type::Array, i);
        ++i;
        skipBlanks();
        if (i < n && p[i] == ']') {
            ++i;
            return close(node);
        }
        for (;;) {
            // After a comma a value must follow, so "[1,]" fails at the "]" as an illegal value.
            value(depth + 1);
            ++d.m_nodes[node].items;
            skipBlanks();
            if (i >= n)
                endsShort("unterminated array");
            if (p[i] == ']')
                break;
            if (p[i] != ',')
                fail("missing value separator", i);
            ++i;
        }
        ++i;
        close(node);
    }

    void object(int depth)
    {
        nest(depth);
        const std::uint32_t node = add(Type::Object, i);
        ++i;
        skipBlanks();
        if (i < n && p[i] == '}') {
            ++i;
            return close(node);
        }
        for (;;) {
            skipBlanks();
            if (i >= n)
                endsShort("unterminated object");
            if (p[i] != '"')
                fail("a member's name, a text, expected", i);
            const qsizetype key = i + 1;
            bool escapes = false;
            const qsizetype keyEnd = string(escapes);
            skipBlanks();
            if (i >= n)
                endsShort("unterminated object");
            if (p[i] != ':')
                fail("missing name separator", i);
            ++i;
            // A name gets no node of its own. The next index is the one the member's value will
            // take, and the name is noted there once value() has returned.
            const std::uint32_t member = std::uint32_t(d.m_nodes.size());
            value(depth + 1);
            // This reference is taken only after value() has added its nodes, so no addition can
            // leave it dangling.
            JsonDocument::Node& m = d.m_nodes[member];
            m.key = std::uint32_t(key);
            m.keyLength = std::uint32_t(keyEnd - key);
            m.keyEscapes = escapes;
            // Each member counts, one that repeats an earlier name too.
            ++d.m_nodes[node].items;
            skipBlanks();
            if (i >= n)
                endsShort("unterminated object");
            if (p[i] == '}')
                break;
            if (p[i] != ',')
                fail("missing value separator", i);
            ++i;
        }
        ++i;
        close(node);
    }

    JsonDocument& d;
    const char* p;
    qsizetype n;
    qsizetype i = 0;
};

// The text is in place before the reader takes its pointer to it. When the reading throws, no
// document comes into being.
JsonDocument::JsonDocument(QByteArray text)
    : m_text(std::move(text))
{
    JsonReader(*this).read();
}

void JsonDocument::fail(const QString& reason, qsizetype offset) const
{
    throw JsonError(reason, offset, textPosition(m_text, offset));
}

namespace {

// Takes hexadecimal digits only, as escape() made sure. Setting bit 0x20 turns capitals into small
// letters: "F" becomes "f", 5 + 10 = 15.
int hex(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

} // namespace

// The bytes were checked by the reading: escapes are whole, UTF-8 is sound.
QString JsonDocument::textOf(std::uint32_t start, std::uint32_t length, bool escapes) const
{
    const char* s = m_text.constData() + start;
    if (!escapes)
        return QString::fromUtf8(s, length);
    QString r;
    // Enough for the whole result: no character or escape gives more UTF-16 units than it takes
    // bytes.
    r.reserve(length);
    std::uint32_t from = 0;
    for (std::uint32_t k = 0; k < length;) {
        if (s[k] != '\\') {
            ++k;
            continue;
        }
        r += QString::fromUtf8(s + from, k - from);
        const char e = s[k + 1];
        k += 2;
        switch (e) {
        case 'b': r += u'\b'; break;
        case 'f': r += u'\f'; break;
        case 'n': r += u'\n'; break;
        case 'r': r += u'\r'; break;
        case 't': r += u'\t'; break;
        case 'u':
            r += QChar(char16_t((hex(s[k]) << 12) | (hex(s[k + 1]) << 8) | (hex(s[k + 2]) << 4) | hex(s[k + 3])));
            k += 4;
            break;
        default: r += QLatin1Char(e); break; // " \ /
        }
        from = k;
    }
    r += QString::fromUtf8(s + from, length - from);
    return r;
}

JsonValue::Type JsonValue::type() const
{
    // A value without a document is the absent one; the other accessors answer it with an empty,
    // false or zero result.
    return m_doc ? m_doc->m_nodes[m_node].type : Type::Absent;
}

bool JsonValue::toBool() const
{
    return m_doc && m_doc->m_nodes[m_node].isTrue;
}

// A string comes decoded, a number with the digits as the text has them, and every other type as
// an empty text.
QString JsonValue::text() const
{
    if (!m_doc)
        return {};
    const JsonDocument::Node& node = m_doc->m_nodes[m_node];
    if (node.type == Type::String)
        return m_doc->textOf(node.start, node.length, node.escapes);
    if (node.type == Type::Number)
        return QString::fromLatin1(m_doc->m_text.constData() + node.start, node.length);
    return {};
}

// The bytes as they stand in the document, without a copy: a string without its quotes and with
// its escapes undecoded. The view lasts only as long as the document's text.
std::string_view JsonValue::written() const
{
    if (!m_doc)
        return {};
    const JsonDocument::Node& node = m_doc->m_nodes[m_node];
    return {m_doc->m_text.constData() + node.start, node.length};
}

qsizetype JsonValue::offset() const
{
    return m_doc ? qsizetype(m_doc->m_nodes[m_node].start) - (isString() ? 1 : 0) : 0;
}

int JsonValue::size() const
{
    return m_doc ? int(m_doc->m_nodes[m_node].items) : 0;
}

JsonValue::Iterator JsonValue::begin() const
{
    const bool holds = isArray() || isObject();
    // The first child, if there is one, directly follows its container. An empty container ends at
    // that same index, and a value that holds nothing starts at its end, so a loop over either
    // runs no turn.
    return Iterator(m_doc, holds ? m_node + 1 : (m_doc ? m_doc->m_nodes[m_node].end : 0));
}

JsonValue::Iterator JsonValue::end() const
{
    return Iterator(m_doc, m_doc ? m_doc->m_nodes[m_node].end : 0);
}

JsonValue::Iterator& JsonValue::Iterator::operator++()
{
    // Steps over the whole subtree to the next sibling. In [1,[2,3],4] the inner array is node 2
    // and ends at 5, the node of the 4.
    m_node = m_doc->m_nodes[m_node].end;
    return *this;
}

QString JsonValue::key() const
{
    if (!m_doc)
        return {};
    const JsonDocument::Node& node = m_doc->m_nodes[m_node];
    return m_doc->textOf(node.key, node.keyLength, node.keyEscapes);
}

std::string_view JsonValue::writtenKey() const
{
    if (!m_doc)
        return {};
    const JsonDocument::Node& node = m_doc->m_nodes[m_node];
    return {m_doc->m_text.constData() + node.key, node.keyLength};
}

bool JsonValue::keyEquals(std::string_view name) const
{
    if (!m_doc)
        return false;
    const JsonDocument::Node& node = m_doc->m_nodes[m_node];
    if (!node.keyEscapes)
        return std::string_view(m_doc->m_text.constData() + node.key, node.keyLength) == name;
    return key() == QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Goes through all the members, so that of several with the same name the last one counts. Without
// a match, or on a value that is no object, the default JsonValue is returned.
JsonValue JsonValue::member(std::string_view name) const
{
    JsonValue found;
    if (isObject())
        for (const JsonValue m : *this)
            if (m.keyEquals(name))
                found = m;
    return found;
}

QJsonValue JsonValue::toQJsonValue() const
{
    switch (type()) {
    case Type::Absent: return QJsonValue(QJsonValue::Undefined);
    case Type::Null: return QJsonValue(QJsonValue::Null);
    case Type::Bool: return toBool();
    case Type::String: return text();
    case Type::Number: {
        const QByteArray n = QByteArray::fromRawData(written().data(), qsizetype(written().size()));
        bool ok = false;
        // Whole numbers are tried first, as a double would round those past 2^53: 9007199254740993
        // stays exact. "1.5" and "1e3" are refused here and go on to the double.
        if (const qlonglong whole = n.toLongLong(&ok); ok)
            return QJsonValue(qint64(whole));
        const double d = n.toDouble(&ok);
        // A number can be well formed and still too large for a double, such as 1e999. It is found
        // only here, so this conversion can throw JsonError on a document that was read without
        // one.
        if (!ok)
            m_doc->fail(QStringLiteral("illegal number"), offset());
        return d;
    }
    case Type::Array: {
        QJsonArray a;
        for (const JsonValue v : *this)
            a.append(v.toQJsonValue());
        return a;
    }
    case Type::Object: {
        QJsonObject o;
        // Inserting under a name already there replaces its value, so the last duplicate wins, as
        // in member().
        for (const JsonValue v : *this)
            o.insert(v.key(), v.toQJsonValue());
        return o;
    }
    }
    return {};
}

} // namespace tarok::json
