#pragma once
#include "boleto/DataHora.h"

namespace tarok::boleto {

// The Julian form "DDDA" of a date as an integer (day of the year, last digit of the year).
int DataJuliano(TDateTime data);

} // namespace tarok::boleto
