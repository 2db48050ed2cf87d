#pragma once
// Slips from JSON: keys are the published property names of TTitulo and its members,
// nested as the model nests them ("Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}}}).
// Dates are "yyyy-mm-dd", amounts numbers or decimal texts ("1234.56"), enumerations their
// names ("edDuplicataMercantil") or ordinals, Instrucoes an array of lines. A number given
// for a text is the text it was written as.
#include "boleto/Cobranca.h"
#include "platform/json/JsonDocument.h"

namespace tarok::boleto {

using json::JsonDocument;
using json::JsonValue;

// Fills the slip from the object; a key the model does not have raises ErroCobranca naming it.
void LerTituloJson(const JsonValue& objeto, TTitulo& titulo);

// The document of a file (or a text) whose top is an array of slips; raises json::JsonError when
// it is no JSON, ErroCobranca when it holds no array.
JsonDocument LerArrayJson(QByteArray texto);

// An amount from a decimal text with up to four decimals ("1234.56", "-0.5"), up to the largest
// amount 922337203685477.5807; raises otherwise.
Currency CurrencyDeTexto(const QString& texto);

} // namespace tarok::boleto
