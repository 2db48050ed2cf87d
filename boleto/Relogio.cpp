#include "boleto/Relogio.h"
#include "boleto/DataHora.h"
#include "platform/locale/Calendar.h"
#include <cmath>

namespace tarok::boleto {

namespace {
Relogio& relogioAtual()
{
    static Relogio relogio;
    return relogio;
}
} // namespace

QDate DataAtual()
{
    const Relogio& r = relogioAtual();
    return r ? r() : QDate::currentDate();
}

Relogio DefinirRelogio(Relogio relogio)
{
    Relogio anterior = std::move(relogioAtual());
    relogioAtual() = std::move(relogio);
    return anterior;
}

QDate QDateDe(TDateTime data)
{
    // 0 is no date; outside the years 1 to 9999 (or not a number) there is none either.
    if (data == 0.0 || !regional::IsCalendarDayCount(data))
        return {};
    // Day counts before the epoch carry a positive fraction: -1.25 is 1899-12-29 06:00.
    return QDate::fromJulianDay(kDiaZeroJuliano + qint64(std::trunc(data)));
}

} // namespace tarok::boleto
