#pragma once
#include <QString>

namespace tarok::boleto {

// The two check digits of bank 021's ASBACE key (the free field's first 23 positions).
QString CalcularDigitosChaveASBACE(const QString& texto);

} // namespace tarok::boleto
