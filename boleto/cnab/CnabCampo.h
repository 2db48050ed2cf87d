#pragma once
// The field kinds of the CNAB records: how one value is written into its positions and
// how one field of a return line is read back.
#include "boleto/Currency.h"
#include "boleto/DataHora.h"
#include <QChar>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace tarok::boleto::cnab {

// Why a value does not fit its field; Cabe when it does.
enum class Encaixe { Cabe, Longo, Negativo, Grande };

// X(n) (alinharEsquerda, fill blank) and 9(n) (right-aligned, fill "0"), and the two address
// forms, all through the normalisation of FormatarTexto. With estrito, a value longer than
// the field is refused instead of cut, unless what would be cut is only fill (the leading
// zeros of a number, the trailing blanks of a text).
Encaixe EscreverTexto(QChar* destino, int largura, QStringView valor, bool alinharEsquerda,
                      QChar preenchimento, bool estrito);
// A decimal integer as 9(n); negative or wider than the field is refused.
Encaixe EscreverInteiro(QChar* destino, int largura, std::int64_t valor);
// V(n): whole cents (a half cent to the even cent) in n digits.
Encaixe EscreverValor(QChar* destino, int largura, Currency valor);
// D6 "ddmmyy" and D8 "ddmmyyyy"; an unset date (0) is written as zeros. D6 refuses a year
// that the reading pivot would not give back (outside 1970 to 2069).
Encaixe EscreverData6(QChar* destino, TDateTime data);
Encaixe EscreverData8(QChar* destino, TDateTime data);
// The time of day as "hhmmss".
void EscreverHora6(QChar* destino, TDateTime data);
void Preencher(QChar* destino, int largura, QChar c);

// Reading. A money or number field holds digits, with blanks around them at most (a sign, a
// blank between digits or any other character is no number); a blank one is zero. A date of
// blanks or zeros is unset (0). nullopt for a field that is not empty and does not convert.
std::optional<Currency> LerValor(QStringView campo);
std::optional<std::int64_t> LerInteiro(QStringView campo);
// ddmmyy with the year pivot: yy above 69 is 19yy, else 20yy.
std::optional<TDateTime> LerData6(QStringView campo);
std::optional<TDateTime> LerData8(QStringView campo);
// The same for the reading engine, into the value: false where the above give nullopt.
bool LerValor(QStringView campo, Currency& valor);
bool LerInteiro(QStringView campo, std::int64_t& valor);
bool LerData6(QStringView campo, TDateTime& valor);
bool LerData8(QStringView campo, TDateTime& valor);
// The same test for a number read as its text (a nosso número), of any width.
bool SoDigitosEntreBrancos(QStringView campo);

} // namespace tarok::boleto::cnab
