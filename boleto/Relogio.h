#pragma once
#include <QDate>
#include <functional>

namespace tarok::boleto {

// The clock the bank rules read (bank 237 takes the year from it). Tests replace it.
using Relogio = std::function<QDate()>;

QDate DataAtual();
// Replaces the clock; an empty function restores the system clock. Returns the one replaced.
Relogio DefinirRelogio(Relogio relogio);

} // namespace tarok::boleto
