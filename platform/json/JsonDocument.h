#pragma once
// One reading of a JSON text. Every value is kept as a node over the bytes it was written in,
// so a number keeps its digits as written (a double would round "14000000000012345") and a
// file is parsed once, by whoever reads it. A fault names the line and the column.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tarok::json {

// Line and column of a byte of a text, both from 1; columns count characters (the bytes that
// start a UTF-8 sequence), and a byte order mark is no column.
struct TextPosition {
    int line;
    int column;
};
TextPosition textPosition(const QByteArray& text, qsizetype offset);

// A text that is no JSON: what is wrong (in the words of Qt's JSON reader where it has them)
// and where, at the faulty character itself; a text that stops short is named at its last
// character that is no blank.
class JsonError : public std::runtime_error {
public:
    JsonError(const QString& reason, qsizetype offset, TextPosition position);
    QString reason() const { return m_reason; }
    qsizetype offset() const { return m_offset; }
    TextPosition position() const { return m_position; }

private:
    QString m_reason;
    qsizetype m_offset;
    TextPosition m_position;
};

// A JSON text whose values need more memory than there is to hold them: no fault of the text.
class JsonTooLarge : public std::runtime_error {
public:
    explicit JsonTooLarge(qsizetype values);
    qsizetype values() const { return m_values; }

private:
    qsizetype m_values;
};

class JsonDocument;

// A value of a document, valid while its document lives. An absent value (a member an object
// does not have) is of no kind at all.
class JsonValue {
public:
    enum class Type : std::uint8_t { Absent, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    Type type() const;
    bool exists() const { return m_doc != nullptr; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool toBool() const;
    // A string's characters, or a number exactly as written ("1.50e2"); empty for the others.
    QString text() const;
    // The bytes the value was written as: a number's characters, a string's without its
    // quotes and with its escapes as written.
    std::string_view written() const;
    // Where the value starts in its document's bytes.
    qsizetype offset() const;

    // The items of an array or the members of an object, in the order written.
    int size() const;
    class Iterator;
    Iterator begin() const;
    Iterator end() const;
    // A member's name (inside an object); the name compared without building a string.
    QString key() const;
    bool keyEquals(std::string_view name) const;
    // The name's bytes as written, escapes and all.
    std::string_view writtenKey() const;
    // The member of that name (the last, where a name repeats), or an absent value.
    JsonValue member(std::string_view name) const;

    // The value as Qt holds JSON: a whole number that a 64-bit integer holds as an integer,
    // any other number as a double (a number beyond a double's range raises JsonError).
    QJsonValue toQJsonValue() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, std::uint32_t node) : m_doc(doc), m_node(node) {}
    const JsonDocument* m_doc = nullptr;
    std::uint32_t m_node = 0;
};

class JsonValue::Iterator {
public:
    JsonValue operator*() const { return JsonValue(m_doc, m_node); }
    Iterator& operator++();
    bool operator!=(const Iterator& o) const { return m_node != o.m_node; }

private:
    friend class JsonValue;
    Iterator(const JsonDocument* doc, std::uint32_t node) : m_doc(doc), m_node(node) {}
    const JsonDocument* m_doc;
    std::uint32_t m_node;
};

class JsonDocument {
public:
    // Reads the whole text at once; raises JsonError when it is no JSON, JsonTooLarge when
    // its values do not fit in memory.
    explicit JsonDocument(QByteArray text);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    JsonValue root() const { return JsonValue(this, 0); }
    const QByteArray& bytes() const { return m_text; }

private:
    friend class JsonValue;
    friend class JsonReader;
    // Nodes in the order written; a container's items follow it, up to `end`.
    struct Node {
        JsonValue::Type type;
        bool escapes = false; // a string or a name with a backslash in it
        bool isTrue = false;
        bool keyEscapes = false;
        std::uint32_t end = 0; // the node after this value and all it holds
        std::uint32_t items = 0;
        std::uint32_t start = 0; // bytes written: a string's without quotes
        std::uint32_t length = 0;
        std::uint32_t key = 0; // a member's name, without quotes
        std::uint32_t keyLength = 0;
    };
    [[noreturn]] void fail(const QString& reason, qsizetype offset) const;
    QString textOf(std::uint32_t start, std::uint32_t length, bool escapes) const;

    QByteArray m_text;
    std::vector<Node> m_nodes;
};

} // namespace tarok::json
