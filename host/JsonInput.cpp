#include "host/JsonInput.h"
#include "host/InputFile.h"
#include "boleto/TituloJson.h"
#include <QJsonDocument>
#include <QJsonParseError>
#include <stdexcept>

namespace tarokhost {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// "FILE, line L, column C" of a byte offset, columns counted in characters from 1.
QString position(const QString& fileName, const QByteArray& bytes, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, bytes.size());
    // lastIndexOf counts a negative start from the end.
    const qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = bytes.left(lineStart).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1;
    return QStringLiteral("%1, line %2, column %3").arg(fileName).arg(line).arg(column);
}

QString kindOf(char first)
{
    switch (first) {
    case '{': return QStringLiteral("an object");
    case '[': return QStringLiteral("an array");
    case '"': return QStringLiteral("a text");
    case 't':
    case 'f': return QStringLiteral("true or false");
    case 'n': return QStringLiteral("null");
    default:
        return first == '-' || (first >= '0' && first <= '9') ? QStringLiteral("a number") : QString();
    }
}

// The file's bytes once they hold JSON with the value `top` at the top; the document in `doc`.
QByteArray readJson(const QString& fileName, char top, const QString& expected, QJsonDocument& doc)
{
    QByteArray bytes = readInputFile(fileName);
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n' || bytes[start] == '\r'))
        ++start;
    if (start == bytes.size())
        refuse(QStringLiteral("%1 is empty; %2").arg(fileName, expected));
    // Looked at before the parse: a value of another kind at the top would be reported as an
    // "illegal value" one character past it.
    if (bytes[start] != '{' && bytes[start] != '[' && !kindOf(bytes[start]).isEmpty())
        refuse(QStringLiteral("%1: found %2; %3").arg(position(fileName, bytes, start), kindOf(bytes[start]), expected));
    QJsonParseError error;
    doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("%1: not valid JSON (%2); %3")
                   .arg(position(fileName, bytes, error.offset), error.errorString(), expected));
    if (bytes[start] != top)
        refuse(QStringLiteral("%1: found %2; %3").arg(position(fileName, bytes, start), kindOf(bytes[start]), expected));
    return bytes;
}

QJsonDocument readJson(const QString& fileName, char top, const QString& expected)
{
    QJsonDocument doc;
    readJson(fileName, top, expected, doc);
    return doc;
}

} // namespace

QJsonObject readJsonObject(const QString& fileName, const QString& expected)
{
    return readJson(fileName, '{', expected).object();
}

QJsonArray readJsonArray(const QString& fileName, const QString& expected)
{
    return readJson(fileName, '[', expected).array();
}

QJsonArray readSlipFile(const QString& fileName)
{
    // Checked as every input is, then read by the slip reader, which keeps the digits of a
    // number as written.
    QJsonDocument doc;
    return tarok::boleto::LerArrayJson(
        readJson(fileName, '[', QStringLiteral("a slip file is a JSON array of slips, each an object"), doc));
}

} // namespace tarokhost
