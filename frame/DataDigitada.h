#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include "platform/db/Field.h"

namespace tarok::frame {

// A date as a Brazilian user types it, under the library's format settings, blanks around
// it ignored: day, month and year apart by the date separator, day and month of one or two
// digits; or digits alone as a masked date edit takes them, "ddmmaaaa" or "ddmmaa". The
// year has four digits or two (the century that puts it within fifty years of today).
// Invalid when it is no such date. Every date edit of the windows reads dates by this rule.
QDate LeDataDigitada(const QString& texto);
// The same for a date a clerk leaves in a date edit or a filter value: a text that is no
// date is refused with the error box "Data Inválida!" (its second line the format) and the
// silent abort.
QDate LeDataDigitadaOuRecusa(const QString& texto);
// The format a date edit shows while it is empty, as a mask would: "dd/mm/aaaa", with the
// settings' date separator.
QString FormatoDataDigitada();

// What a typed text means for a field: numbers as LeNumero reads them, dates through
// LeDataDigitada; a text those do not read goes on unchanged.
QVariant LeTextoDigitado(const QString& texto, db::FieldType tipo);
// The same for the field an edit writes: a number field refuses what LeNumeroDigitado
// refuses, naming the field by `legenda` (the caption the window shows for it; its name
// when empty); a date field refuses what LeDataDigitadaOuRecusa refuses, and takes blanks
// alone as no date.
QVariant LeTextoDigitado(const QString& texto, const db::Field& campo, const QString& legenda = QString());

// What an edit shows of a field's value, as LeTextoDigitado reads it back to the same
// value: a number as FloatToStr writes it (the settings' decimal separator, no grouping),
// a date as DateToStr writes it (as the date edits write theirs), whole numbers and other
// values as the field gives them.
QString TextoParaDigitar(const db::Field& campo);

} // namespace tarok::frame
