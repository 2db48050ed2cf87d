#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace tarokdb {

// How the stand-in stores Oracle values: numbers as SQLite numbers, dates as the text
// "yyyy-MM-dd HH:mm:ss" (sorts and compares like the date), '' never (it is NULL).
inline constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

QString formatDate(const QDateTime& dt);
// A date in the stored form, ISO with 'T' or a date alone, or "dd/MM/yyyy[ HH:mm[:ss]]".
std::optional<QDateTime> parseDate(const QString& text);
// A number written with '.' or ',' as decimal separator (no thousands separators).
std::optional<double> parseNumber(const QString& text);

// TO_CHAR / TO_DATE with Oracle format models; nullopt when the format is not supported.
std::optional<QString> numberToChar(double value, const QString& format);
std::optional<QString> dateToChar(const QDateTime& value, const QString& format);
std::optional<QDateTime> charToDate(const QString& text, const QString& format);
// TO_CHAR without a format: Oracle's shortest text (".5", "-1.25", "10").
QString numberText(double value);

} // namespace tarokdb
