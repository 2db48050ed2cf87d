#pragma once
#include "boleto/Cobranca.h"
#include <QString>

namespace tarok::boleto::cnab {

// The collection's LerRetorno, which also says why a file was not read when it answers
// false: the file has fewer than three lines, or its bank reads no return files.
[[nodiscard]] bool LerRetorno(TCobranca& cobranca, QString& motivo);

} // namespace tarok::boleto::cnab
