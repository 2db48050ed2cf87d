#pragma once
#include <QDate>
#include <QDateTime>

namespace tarok::boleto {

// A date-time as a day count from 1899-12-30 with the time of day as fraction; 0 is unset.
using TDateTime = double;

inline constexpr qint64 kDiaZeroJuliano = 2415019; // QDate::toJulianDay() of 1899-12-30

inline TDateTime DataDe(const QDate& d)
{
    return d.isValid() ? TDateTime(d.toJulianDay() - kDiaZeroJuliano) : 0.0;
}

inline TDateTime DataDe(int ano, int mes, int dia) { return DataDe(QDate(ano, mes, dia)); }

// The calendar day of a date-time (the time of day dropped); an invalid QDate for unset.
QDate QDateDe(TDateTime data);

inline bool DataDefinida(TDateTime data) { return data != 0.0; }

} // namespace tarok::boleto
