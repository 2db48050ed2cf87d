#pragma once
// Slips from JSON: keys are the published property names of TTitulo and its members,
// nested as the model nests them ("Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}}}).
// Dates are "yyyy-mm-dd", amounts numbers or decimal texts ("1234.56"), enumerations their
// names ("edDuplicataMercantil") or ordinals, Instrucoes an array of lines.
#include "boleto/Cobranca.h"
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace tarok::boleto {

// Fills the slip from the object; a key the model does not have raises ErroCobranca naming it.
void LerTituloJson(const QJsonObject& objeto, TTitulo& titulo);

// The array of a file (or a text); raises ErroCobranca when it is no JSON array. Its numbers
// keep their text as written (a double would not), for LerTituloJson to read.
QJsonArray LerArrayJson(const QByteArray& texto);

// An amount from a decimal text with up to four decimals ("1234.56", "-0.5"), up to the largest
// amount 922337203685477.5807; raises otherwise.
Currency CurrencyDeTexto(const QString& texto);

// A JSON number as its text: as written, for the values of LerArrayJson; for a value read
// otherwise, only a whole number of up to 15 digits, which a double holds exactly. Nothing for
// any other value.
std::optional<QString> NumeroJson(const QJsonValue& valor);

} // namespace tarok::boleto
