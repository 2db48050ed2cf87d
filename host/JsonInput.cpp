#include "host/JsonInput.h"
#include "host/InputFile.h"
#include <new>
#include <stdexcept>

namespace tarokhost {

using tarok::json::JsonDocument;
using tarok::json::JsonError;
using tarok::json::JsonTooLarge;
using tarok::json::JsonValue;
using tarok::json::textPosition;

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// "FILE, line L, column C", columns counted in characters from 1.
QString position(const QString& fileName, tarok::json::TextPosition p)
{
    return QStringLiteral("%1, line %2, column %3").arg(fileName).arg(p.line).arg(p.column);
}

[[noreturn]] void refuseNotJson(const QString& fileName, const JsonError& e, const QString& expected)
{
    refuse(QStringLiteral("%1: not valid JSON (%2); %3").arg(position(fileName, e.position()), e.reason(), expected));
}

QString kindOf(JsonValue::Type type)
{
    switch (type) {
    case JsonValue::Type::Object: return QStringLiteral("an object");
    case JsonValue::Type::Array: return QStringLiteral("an array");
    case JsonValue::Type::String: return QStringLiteral("a text");
    case JsonValue::Type::Bool: return QStringLiteral("true or false");
    case JsonValue::Type::Null: return QStringLiteral("null");
    case JsonValue::Type::Number: return QStringLiteral("a number");
    case JsonValue::Type::Absent: break;
    }
    return {};
}

// The file as one document once it holds JSON with a value of kind `top` at the top. The kind
// is looked at only once the text is known to be JSON: "not json" is no null, "-x" no number.
JsonDocument readJson(const QString& fileName, JsonValue::Type top, const QString& expected)
{
    QByteArray bytes;
    try {
        bytes = readInputFile(fileName);
    } catch (const std::bad_alloc&) {
        refuse(QStringLiteral("cannot read %1: there is not enough memory to hold it").arg(fileName));
    }
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n' || bytes[start] == '\r'))
        ++start;
    if (start == bytes.size())
        refuse(QStringLiteral("%1 is empty; %2").arg(fileName, expected));
    try {
        JsonDocument doc(std::move(bytes));
        const JsonValue root = doc.root();
        if (root.type() != top)
            refuse(QStringLiteral("%1: found %2; %3")
                       .arg(position(fileName, textPosition(doc.bytes(), root.offset())), kindOf(root.type()), expected));
        return doc;
    } catch (const JsonError& e) {
        refuseNotJson(fileName, e, expected);
    } catch (const JsonTooLarge& e) {
        refuse(QStringLiteral("cannot read %1: its %2 JSON values need more memory than there is").arg(fileName).arg(e.values()));
    }
}

// A scenario's numbers as Qt holds them; one beyond a double's range names its place.
QJsonValue asQJson(const QString& fileName, const JsonDocument& doc, const QString& expected)
{
    try {
        return doc.root().toQJsonValue();
    } catch (const JsonError& e) {
        refuseNotJson(fileName, e, expected);
    }
}

} // namespace

QJsonObject readJsonObject(const QString& fileName, const QString& expected)
{
    return asQJson(fileName, readJson(fileName, JsonValue::Type::Object, expected), expected).toObject();
}

QJsonArray readJsonArray(const QString& fileName, const QString& expected)
{
    return asQJson(fileName, readJson(fileName, JsonValue::Type::Array, expected), expected).toArray();
}

JsonDocument readSlipFile(const QString& fileName)
{
    return readJson(fileName, JsonValue::Type::Array, QStringLiteral("a slip file is a JSON array of slips, each an object"));
}

} // namespace tarokhost
