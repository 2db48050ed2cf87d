#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include "platform/db/Field.h"

namespace tarok::frame {

// A date as a Brazilian user types it, under the library's format settings: day, month and
// year apart by the date separator, day and month of one or two digits, the year of two
// (the century within fifty years of today) or four. Invalid when it is no such date.
QDate LeDataDigitada(const QString& texto);

// What a typed text means for a field: numbers with the settings' decimal separator, dates
// through LeDataDigitada; a text those do not read goes on unchanged.
QVariant LeTextoDigitado(const QString& texto, db::FieldType tipo);
// The same for the field an edit writes: a number field refuses, with the platform's
// conversion error, a text that is no number as the settings write it.
QVariant LeTextoDigitado(const QString& texto, const db::Field& campo);

// What an edit shows of a field's value, as LeTextoDigitado reads it back to the same
// value: a number as FloatToStr writes it (the settings' decimal separator, no grouping),
// whole numbers and other values as the field gives them.
QString TextoParaDigitar(const db::Field& campo);

// A number typed into a field, as the settings write it (thousands separators allowed);
// anything else is refused with the platform's conversion error naming the field.
double LeNumeroDigitado(const QString& texto, const QString& campo);

} // namespace tarok::frame
