#pragma once
// How slips, layouts and the collection report write dates and amounts: the process's
// separators, the library's short date format "dd/mm/yyyy".
#include "boleto/Currency.h"
#include "boleto/DataHora.h"
#include <QChar>
#include <QString>

namespace tarok::boleto {

QChar SeparadorData();
QChar SeparadorHora();
QChar SeparadorDecimal();
QChar SeparadorMilhar();

// "dd/mm/yyyy" with the process's date separator; empty for an unset date.
QString DataTexto(TDateTime data);
// The date, and the time "hh:nn:ss" after a blank unless it is midnight.
QString DataHoraTexto(TDateTime data);
// "#,##0.00": thousands grouped, two decimals; the cents of Currency::centavos, as the bar
// code and the files round them (a half cent to the even cent).
QString ValorTexto(Currency valor);
// "R$ #,##0.00".
inline QString ValorReais(Currency valor) { return QStringLiteral("R$ ") + ValorTexto(valor); }

} // namespace tarok::boleto
