/*
 * Converts between the day-count date-time, calendar parts and Qt's types, and writes such values
 * as text by a format. DecodeDate, DecodeTime, DayOfWeek and DateTimeToQt take day and
 * milliseconds from split(), so they agree on the rounding and on the range they refuse.
 * FormatDateTime walks its format from left to right and calls itself for the formats kept in the
 * settings. DateToStr, TimeToStr and DateTimeToStr only choose the format it gets.
 */
#include "frame/DateTime.h"
#include "platform/locale/Calendar.h"
#include <cmath>

namespace tarok::frame {

namespace {

constexpr qint64 kMSecsPerDay = 86400000;

qint64 epochJulianDay()
{
    // The Julian day of day zero: a day count added to it gives a QDate, and a QDate's Julian day
    // less this one gives the count.
    static const qint64 day = QDate(1899, 12, 30).toJulianDay();
    return day;
}

// The day count and the milliseconds of the day; a time that rounds up to midnight
// belongs to the next day. A value outside the calendar (or not a number) is refused
// before it is converted: past the range of qint64 the conversion is undefined.
void split(TDateTime value, qint64& day, qint64& msecs)
{
    if (!regional::IsCalendarDayCount(value))
        throw EConvertError(QStringLiteral("%1 is not a valid date: day counts lie within the years 1 to 9999")
                                .arg(QString::number(value, 'g', 17)));
    // trunc cuts towards zero and the fraction is taken without its sign, so the time runs forward
    // on negative days too: -1.25 is day -1 at 06:00, not day -2 at 18:00.
    day = qint64(std::trunc(value));
    msecs = qint64(std::llround(std::fabs(value - std::trunc(value)) * double(kMSecsPerDay)));
    if (msecs >= kMSecsPerDay) {
        msecs -= kMSecsPerDay;
        day += value < 0 ? -1 : 1;
    }
}

QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // Refuses a day the month lacks, such as 30 February, before the count is taken; 1 January
    // 1900 gives 2.
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return double(date.toJulianDay() - epochJulianDay());
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // The sum is whole milliseconds, at most 86399999, so an int holds it; 06:00 is 21600000 of
    // 86400000, or 0.25.
    return double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(kMSecsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    qint64 days, msecs;
    split(value, days, msecs);
    // The milliseconds go unused here, but split must round them first, as that can move the day.
    QDate::fromJulianDay(epochJulianDay() + days).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    qint64 days, msecs;
    split(value, days, msecs);
    hour = int(msecs / 3600000);
    minute = int(msecs / 60000 % 60);
    second = int(msecs / 1000 % 60);
    msec = int(msecs % 1000);
}

int DayOfWeek(TDateTime value)
{
    qint64 days, msecs;
    split(value, days, msecs);
    // Qt's Sunday is 7, and 7 % 7 + 1 gives 1; Monday's 1 gives 2 and Saturday's 6 gives 7.
    return QDate::fromJulianDay(epochJulianDay() + days).dayOfWeek() % 7 + 1;
}

TDateTime DateTimeFromQt(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const double day = double(date.toJulianDay() - epochJulianDay());
    const double fraction = double(time.msecsSinceStartOfDay()) / double(kMSecsPerDay);
    // The reverse of split: before day zero the time is subtracted, so 29 December 1899 at 06:00
    // becomes -1 - 0.25 = -1.25.
    return day >= 0 ? day + fraction : day - fraction;
}

QDateTime DateTimeToQt(TDateTime value)
{
    qint64 days, msecs;
    split(value, days, msecs);
    return QDateTime(QDate::fromJulianDay(epochJulianDay() + days), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

TDateTime Now()
{
    return DateTimeFromQt(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::trunc(Now());
}

// Each branch must move `i` past what it has read, or the loop would not end. Letters count in
// either case. The formats in the settings must not lead back to themselves, as "ddddd" inside
// ShortDateFormat would, since nothing else stops the recursion.
QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& s)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    // Counted from 0 for Sunday, the order in which FormatSettings::fromLocale fills the day
    // names.
    const int weekDay = DayOfWeek(value) - 1;
    auto nameAt = [](const QStringList& names, int index) {
        return index >= 0 && index < names.size() ? names.at(index) : QString();
    };

    QString out;
    const int n = int(format.size());
    // Tells minutes from months for "m" and "mm". Separators and literals leave it set, so in
    // "dd/mm hh:mm" the first "mm" is the month and the second the minutes; three or more letters
    // are a month name even after an hour.
    bool afterHour = false;
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        auto runOf = [&](QChar ch) {
            int j = i;
            while (j < n && format.at(j).toLower() == ch)
                ++j;
            return j - i;
        };
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = int(format.indexOf(c, i + 1));
            // Without a closing quote the rest of the format is literal text.
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
        } else if (lower == u'd') {
            const int run = runOf(u'd');
            switch (run) {
            case 1: out += QString::number(day); break;
            case 2: out += pad(day, 2); break;
            case 3: out += nameAt(s.ShortDayNames, weekDay); break;
            case 4: out += nameAt(s.LongDayNames, weekDay); break;
            case 5: out += FormatDateTime(s.ShortDateFormat, value, s); break;
            default: out += FormatDateTime(s.LongDateFormat, value, s); break;
            }
            i += run;
            afterHour = false;
        } else if (lower == u'm') {
            const int run = runOf(u'm');
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(minute) : pad(minute, 2);
            } else {
                switch (run) {
                case 1: out += QString::number(month); break;
                case 2: out += pad(month, 2); break;
                case 3: out += nameAt(s.ShortMonthNames, month - 1); break;
                default: out += nameAt(s.LongMonthNames, month - 1); break;
                }
            }
            i += run;
            afterHour = false;
        } else if (lower == u'y') {
            const int run = runOf(u'y');
            out += run <= 2 ? pad(year % 100, 2) : pad(year, 4);
            i += run;
            afterHour = false;
        } else if (lower == u'h') {
            const int run = runOf(u'h');
            // Only a marker later in the format turns this hour to the twelve-hour clock. Hour 0
            // then shows as 12 and 13 as 1, while 12 stays 12.
            const bool twelve = format.mid(i + run).contains(QStringLiteral("am/pm"), Qt::CaseInsensitive)
                || format.mid(i + run).contains(QStringLiteral("a/p"), Qt::CaseInsensitive)
                || format.mid(i + run).contains(QStringLiteral("ampm"), Qt::CaseInsensitive);
            int h = hour;
            if (twelve) {
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : pad(h, 2);
            i += run;
            afterHour = true;
        } else if (lower == u'n') {
            const int run = runOf(u'n');
            out += run == 1 ? QString::number(minute) : pad(minute, 2);
            i += run;
            afterHour = false;
        } else if (lower == u's') {
            const int run = runOf(u's');
            out += run == 1 ? QString::number(second) : pad(second, 2);
            i += run;
            afterHour = false;
        } else if (lower == u'z') {
            const int run = runOf(u'z');
            out += run >= 3 ? pad(msec, 3) : QString::number(msec);
            i += run;
        } else if (lower == u't') {
            const int run = runOf(u't');
            out += FormatDateTime(run == 1 ? s.ShortTimeFormat : s.LongTimeFormat, value, s);
            i += run;
        } else if (lower == u'c') {
            out += FormatDateTime(s.ShortDateFormat, value, s);
            // At midnight exactly, "c" writes the date alone.
            if (hour || minute || second || msec)
                out += u' ' + FormatDateTime(s.LongTimeFormat, value, s);
            ++i;
        } else if (lower == u'a' && format.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            // The letters come from the format itself, so their case is kept: at 15:00 "AM/PM"
            // gives "PM" and "am/pm" gives "pm". "ampm" below takes the settings' texts instead.
            out += hour < 12 ? format.mid(i, 2) : format.mid(i + 3, 2);
            i += 5;
        } else if (lower == u'a' && format.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
            out += hour < 12 ? format.mid(i, 1) : format.mid(i + 2, 1);
            i += 3;
        } else if (lower == u'a' && format.mid(i, 4).compare(QStringLiteral("ampm"), Qt::CaseInsensitive) == 0) {
            out += hour < 12 ? s.TimeAMString : s.TimePMString;
            i += 4;
        } else if (c == u'/') {
            out += s.DateSeparator;
            ++i;
        } else if (c == u':') {
            out += s.TimeSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString DateToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

QString DateToStr(const QDate& date)
{
    return DateToStr(DateTimeFromQt(QDateTime(date, QTime(0, 0))));
}

QString DateTimeToStr(const QDateTime& value)
{
    return DateTimeToStr(DateTimeFromQt(value));
}

} // namespace tarok::frame
