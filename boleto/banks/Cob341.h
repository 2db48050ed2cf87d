#pragma once
#include "boleto/Cobranca.h"

namespace tarok::boleto {

// A typed account digit of a bank 341 slip must be the one the bank's rule gives its agency
// and account (modulo 10), which the bar code carries: a remittance that carried another would
// tell the bank of an account it does not have. Raises ErroCobranca naming the slip, the key
// and the rule's digit. An empty digit is left to the caller: the bar code computes it, and
// the remittance requires one.
void ConferirDigitoConta341(const TTitulo& t);

} // namespace tarok::boleto
