#pragma once
#include <QString>

namespace tarok::boleto {

// Bank 756's nosso-número digit: 21 digits weighted 3, 1, 9, 7 from the left, mod 11.
QString CalcularDigitoSicoob(const QString& agencia, const QString& cedente, const QString& nossoNumero);

} // namespace tarok::boleto
