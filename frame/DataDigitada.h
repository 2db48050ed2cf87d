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
// The same for a date a clerk leaves in a date edit or a filter value: a text that is no
// date is refused with an error box ("Data Inválida!") and the silent abort.
QDate LeDataDigitadaOuRecusa(const QString& texto);

// What a typed text means for a field: numbers as LeNumero reads them, dates through
// LeDataDigitada; a text those do not read goes on unchanged.
QVariant LeTextoDigitado(const QString& texto, db::FieldType tipo);
// The same for the field an edit writes: a number field refuses what LeNumeroDigitado
// refuses, naming the field by `legenda` (the caption the window shows for it; its name
// when empty).
QVariant LeTextoDigitado(const QString& texto, const db::Field& campo, const QString& legenda = QString());

// What an edit shows of a field's value, as LeTextoDigitado reads it back to the same
// value: a number as FloatToStr writes it (the settings' decimal separator, no grouping),
// whole numbers and other values as the field gives them.
QString TextoParaDigitar(const db::Field& campo);

} // namespace tarok::frame
