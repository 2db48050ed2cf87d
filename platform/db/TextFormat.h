#pragma once
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace tarok::db {

// How the data layer turns values into text and back, independent of the machine locale.
// One place on purpose: the library's own format settings will take over here.

// Shortest text that reads back as the same double, '.' as decimal point.
QString floatText(double value);
// "dd/MM/yyyy", followed by " HH:mm:ss" when the time is not midnight; "" when invalid.
QString dateTimeText(const QDateTime& value);

// The text form of a value as a Variant gives it: null "", numbers and dates as above,
// bytes as UTF-8 text.
QString variantText(const QVariant& value);

// The stand-in database keeps dates as ISO text: "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd").
QString isoDateTimeText(const QDateTime& value);
// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss[.zzz]" ('T' also separates).
QDateTime parseIsoDateTime(QStringView text, bool* ok = nullptr);

// Dates as day counts from 30/12/1899 with the time of day as fraction.
double dayCount(const QDateTime& value);
// Outside the years 1 to 9999 (or not a number) the result is an invalid QDateTime.
QDateTime fromDayCount(double days);

} // namespace tarok::db
