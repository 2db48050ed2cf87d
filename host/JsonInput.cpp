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

// "FILE, line L, column C" of a byte offset, columns counted in characters from 1 (the
// bytes that start a UTF-8 sequence; a byte order mark is no column).
QString position(const QString& fileName, const QByteArray& bytes, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, bytes.size());
    // lastIndexOf counts a negative start from the end.
    qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = bytes.left(lineStart).count('\n') + 1;
    if (lineStart == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        lineStart = qMin<qsizetype>(3, offset);
    qsizetype column = 1;
    for (qsizetype i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            ++column;
    return QStringLiteral("%1, line %2, column %3").arg(fileName).arg(line).arg(column);
}

// Where the parser found the fault: the character it names. Qt's offset lies past the
// character it took when it saw the fault, except for the faults it sees before taking one
// (a bad number, bad text within a string, something after the document). A document that
// stops short is named at its last character.
qsizetype faultyCharacter(const QJsonParseError& error, const QByteArray& bytes)
{
    const bool seenBeforeTaking = error.error == QJsonParseError::IllegalNumber
        || error.error == QJsonParseError::IllegalEscapeSequence || error.error == QJsonParseError::IllegalUTF8String
        || error.error == QJsonParseError::GarbageAtEnd;
    qsizetype at = seenBeforeTaking ? error.offset : error.offset - 1;
    if (error.offset >= bytes.size()) {
        at = bytes.size() - 1;
        while (at > 0 && QChar::isSpace(static_cast<unsigned char>(bytes[at])))
            --at;
    }
    return qMax<qsizetype>(at, 0);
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
                   .arg(position(fileName, bytes, faultyCharacter(error, bytes)), error.errorString(), expected));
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
