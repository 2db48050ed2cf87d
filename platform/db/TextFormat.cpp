/*
 * Converts values between their C++ form, display text, ISO text and day counts. variantText picks
 * the form by the value's type and leaves dates to dateTimeText and floating-point numbers to
 * floatText; parseIsoDateTime reads what isoDateTimeText writes, and fromDayCount turns a result
 * of dayCount back into a date. Invalid dates become empty text or 0, and unreadable input an
 * invalid QDateTime.
 */
#include "platform/db/TextFormat.h"
#include "platform/locale/Calendar.h"
#include <QLocale>
#include <cmath>

namespace tarok::db {

static const QDate kDayZero(1899, 12, 30);

QString floatText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString variantText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(value.toDouble());
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return dateTimeText(value.toDate().startOfDay());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString isoDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads exactly COUNT ASCII digits at FROM; OUT is written only when they all lie within the text
// and are digits.
static bool digits(QStringView text, qsizetype from, qsizetype count, int* out)
{
    if (from + count > text.size())
        return false;
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    *out = v;
    return true;
}

QDateTime parseIsoDateTime(QStringView text, bool* ok)
{
    if (ok)
        *ok = false;
    text = text.trimmed();
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // The length test stands before text[4] and text[7] are read, since indexing past the end is
    // not allowed.
    if (!digits(text, 0, 4, &y) || text.size() < 10 || text[4] != u'-' || !digits(text, 5, 2, &mo)
        || text[7] != u'-' || !digits(text, 8, 2, &d))
        return {};
    if (text.size() > 10) {
        if ((text[10] != u' ' && text[10] != u'T') || !digits(text, 11, 2, &h) || text.size() < 16
            || text[13] != u':' || !digits(text, 14, 2, &mi))
            return {};
        if (text.size() > 16) {
            if (text[16] != u':' || !digits(text, 17, 2, &s))
                return {};
            if (text.size() > 19) {
                if (text[19] != u'.' || text.size() == 20)
                    return {};
                // At most three decimals make the milliseconds; the loop below fills up shorter
                // ones, so .5 reads as 5, then 50, then 500.
                qsizetype n = std::min<qsizetype>(text.size() - 20, 3);
                if (!digits(text, 20, n, &ms))
                    return {};
                for (qsizetype i = n; i < 3; ++i)
                    ms *= 10;
                int rest;
                // Further decimals must be digits but are dropped: .123456 gives 123 ms.
                if (text.size() > 23 && !digits(text, 23, text.size() - 23, &rest))
                    return {};
            }
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    // The digit checks let month 13 or hour 25 through; the Qt types refuse them here.
    if (!date.isValid() || !time.isValid())
        return {};
    if (ok)
        *ok = true;
    return QDateTime(date, time);
}

double dayCount(const QDateTime& value)
{
    // 0 is also the count of 30/12/1899 at midnight, so a caller that must tell the two apart
    // checks isValid first.
    if (!value.isValid())
        return 0;
    const double days = double(kDayZero.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction still counts forwards within the day, as TDateTime does.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayCount(double days)
{
    // Outside the years 1 to 9999 there is no date to give (an invalid one is returned), and
    // converting such a count to an integer would be undefined.
    if (!tarok::regional::IsCalendarDayCount(days))
        return {};
    // Cutting towards zero keeps the sign on the day alone: -1.25 gives day -1, 29/12/1899, and a
    // fraction of 0.25, 06:00.
    const double whole = std::trunc(days);
    const qint64 msecs = qint64(std::llround(std::fabs(days - whole) * 86400000.0));
    QDate date = kDayZero.addDays(qint64(whole));
    // A fraction just under 1 can round up to 86400000 ms, which is no time of day; it is held at
    // 23:59:59.999.
    QTime time = QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(msecs, 86399999)));
    return QDateTime(date, time);
}

} // namespace tarok::db
