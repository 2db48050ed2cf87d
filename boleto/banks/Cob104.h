#pragma once
#include "boleto/Cobranca.h"

namespace tarok::boleto {

// A typed digit of a bank 104 slip's six-digit beneficiary code must be the one Caixa's rule
// gives the code (modulo 11: its digits weighted 2 to 7 from the right, 10 and 11 giving 0),
// which the bar code carries: a slip or a remittance with another names a beneficiary the
// bank does not have. Raises ErroCobranca naming the slip, the key and the rule's digit. An
// empty digit (the slip then carries the rule's), and a seven-digit code (Cedente7posicoes),
// whose bar code carries no digit, are left as they are.
void ConferirDigitoCodigoCedente104(const TTitulo& t);

} // namespace tarok::boleto
