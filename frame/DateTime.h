#pragma once
#include "frame/FormatSettings.h"
#include <QDateTime>
#include <QString>

namespace tarok::frame {

// A date-time as the system keeps it: days since 30 December 1899, the time of day as fraction.
using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
// The time of day rounded to the millisecond.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(TDateTime value); // 1 Sunday .. 7 Saturday

TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);
TDateTime Now();
TDateTime Date();

// Delphi-style date and time formats: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes
// right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and
// ":" as the settings' separators, quoted text literal.
QString FormatDateTime(const QString& format, TDateTime value,
                       const FormatSettings& settings = LibraryFormatSettings());
QString DateToStr(TDateTime value, const FormatSettings& settings = LibraryFormatSettings());
QString TimeToStr(TDateTime value, const FormatSettings& settings = LibraryFormatSettings());
QString DateTimeToStr(TDateTime value, const FormatSettings& settings = LibraryFormatSettings());


} // namespace tarok::frame
