#include "host/JsonInput.h"
#include "host/InputFile.h"
#include <stdexcept>

namespace tarokhost {

using tarok::boleto::DocumentoJson;
using tarok::boleto::ErroJson;
using tarok::boleto::PosicaoNoTexto;
using tarok::boleto::ValorJson;

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// "FILE, line L, column C", columns counted in characters from 1.
QString position(const QString& fileName, tarok::boleto::PosicaoTexto p)
{
    return QStringLiteral("%1, line %2, column %3").arg(fileName).arg(p.linha).arg(p.coluna);
}

[[noreturn]] void refuseNotJson(const QString& fileName, const ErroJson& e, const QString& expected)
{
    refuse(QStringLiteral("%1: not valid JSON (%2); %3").arg(position(fileName, e.posicao()), e.motivo(), expected));
}

QString kindOf(ValorJson::Tipo tipo)
{
    switch (tipo) {
    case ValorJson::Tipo::Objeto: return QStringLiteral("an object");
    case ValorJson::Tipo::Lista: return QStringLiteral("an array");
    case ValorJson::Tipo::Texto: return QStringLiteral("a text");
    case ValorJson::Tipo::Booleano: return QStringLiteral("true or false");
    case ValorJson::Tipo::Nulo: return QStringLiteral("null");
    case ValorJson::Tipo::Numero: return QStringLiteral("a number");
    case ValorJson::Tipo::Ausente: break;
    }
    return {};
}

// The file as one document once it holds JSON with a value of kind `top` at the top. The kind
// is looked at only once the text is known to be JSON: "not json" is no null, "-x" no number.
DocumentoJson readJson(const QString& fileName, ValorJson::Tipo top, const QString& expected)
{
    QByteArray bytes = readInputFile(fileName);
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n' || bytes[start] == '\r'))
        ++start;
    if (start == bytes.size())
        refuse(QStringLiteral("%1 is empty; %2").arg(fileName, expected));
    try {
        DocumentoJson doc(std::move(bytes));
        const ValorJson raiz = doc.raiz();
        if (raiz.tipo() != top)
            refuse(QStringLiteral("%1: found %2; %3")
                       .arg(position(fileName, PosicaoNoTexto(doc.bytes(), raiz.deslocamento())), kindOf(raiz.tipo()), expected));
        return doc;
    } catch (const ErroJson& e) {
        refuseNotJson(fileName, e, expected);
    }
}

// A scenario's numbers as Qt holds them; one beyond a double's range names its place.
QJsonValue asQJson(const QString& fileName, const DocumentoJson& doc, const QString& expected)
{
    try {
        return doc.raiz().paraQJson();
    } catch (const ErroJson& e) {
        refuseNotJson(fileName, e, expected);
    }
}

} // namespace

QJsonObject readJsonObject(const QString& fileName, const QString& expected)
{
    return asQJson(fileName, readJson(fileName, ValorJson::Tipo::Objeto, expected), expected).toObject();
}

QJsonArray readJsonArray(const QString& fileName, const QString& expected)
{
    return asQJson(fileName, readJson(fileName, ValorJson::Tipo::Lista, expected), expected).toArray();
}

DocumentoJson readSlipFile(const QString& fileName)
{
    return readJson(fileName, ValorJson::Tipo::Lista, QStringLiteral("a slip file is a JSON array of slips, each an object"));
}

} // namespace tarokhost
