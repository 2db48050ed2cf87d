#pragma once
// A person's CPF or CNPJ as its check digits prove it.
#include "boleto/Cobranca.h"
#include <QString>
#include <optional>

namespace tarok::boleto {

// The digits of a CPF (tiPessoaFisica) or a CNPJ (tiPessoaJuridica) without their dots,
// hyphen and slash, zero-filled on the left to 11 or 14, when both check digits are right;
// nothing when the number holds another character, more digits, or a wrong check digit.
// tiOutro has no rule: its number comes back as it is.
std::optional<QString> InscricaoConferida(TTipoInscricao tipo, QStringView numero);

} // namespace tarok::boleto
