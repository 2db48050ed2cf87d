#pragma once
// A person's CPF or CNPJ as the Receita issues it and its check digits prove it.
#include "boleto/Cobranca.h"
#include <QString>
#include <optional>

namespace tarok::boleto {

// Why a number is no CPF or CNPJ.
enum class InscricaoRecusada {
    Forma,           // another character, more characters, or a wrong check digit
    DigitoRepetido,  // one digit repeated: right by the modulo 11, never issued
};

// A CPF (tiPessoaFisica) or a CNPJ (tiPessoaJuridica) as kept: without the blanks around it
// and its dots, hyphen and slash, zero-filled on the left to 11 or 14, its letters capitals.
// A CPF is eleven digits; a CNPJ twelve digits or letters and two numeric check digits, both
// by the modulo 11 over each character's code minus 48 (a digit keeps its value, "A" is 17).
// A number of blanks only is empty. tiOutro has no rule: its number comes back as it is.
struct InscricaoLida {
    std::optional<QString> numero; // nothing when refused
    InscricaoRecusada motivo = InscricaoRecusada::Forma;
};
InscricaoLida ConferirInscricao(TTipoInscricao tipo, QStringView numero);

// Whether ConferirInscricao takes the number, zeros on the left beyond its width aside (a
// return file holds a CPF in fourteen positions or fifteen): an empty one and every tiOutro
// are taken.
bool InscricaoAceita(TTipoInscricao tipo, QStringView numero);

} // namespace tarok::boleto
