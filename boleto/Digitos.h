#pragma once
// Check-digit routines and the text helpers every field of a slip or file passes through.
#include "boleto/DataHora.h"
#include <QString>

namespace tarok::boleto {

// Mod 10, weights 2 and 1 from the right, digits of the products summed.
QString Modulo10(const QString& texto);
// Mod 11, weights 2 to base from the right; with resto the remainder itself (0 to 10).
QString Modulo11(const QString& texto, int base = 9, bool resto = false);
QString Modulo11Padrao(const QString& texto);
// Sum of the digits weighted by "019731973197319731973", mod 10 (not complemented).
QString Modulo10Pesos(const QString& texto);
// As Modulo11, except that a remainder of 0 gives 1.
QString Modulo11Base(const QString& texto, int base = 9, bool resto = false);

// Days from 1997-10-07 to the date, negative before it.
int FatorVencimento(TDateTime data);

// Upper case, trimmed, accents folded, other characters outside printable ASCII (and "?")
// blanked, then fitted to the width: right-aligned keeps the right-most characters.
QString FormatarTexto(const QString& texto, int largura, bool alinharEsquerda = false,
                      QChar preenchimento = QLatin1Char('0'));
// Edit-mask formatting, masks such as "#####\-##;0; ".
QString FormatarMascara(const QString& mascara, const QString& valor);
// The text from its first "-" or digit 1 to 9 on; empty when it has none.
QString RemoverZerosEsquerda(const QString& texto);

// Numeric value of one decimal digit; raises ErroConversao otherwise.
int ValorDigito(QChar c);

} // namespace tarok::boleto
