/*
 * Checks the conversions between values and text: doubles to text, ISO dates from text, and
 * date-times to text and to day counts and back. The tests share no data, but the first changes
 * the process-wide default locale while it runs.
 */
#include "platform/db/TextFormat.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace tarok::db;

TEST(TextFormat, FloatsUseThePointAndTheShortestRoundTrip)
{
    // German writes a comma for the decimal point, so text made with the default locale would read
    // "1,5" and fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.5, "1.5"}, {0.1, "0.1"}, {100.0, "100"}, {-0.25, "-0.25"}, {1.0 / 3.0, "0.3333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(floatText(c.value), c.text) << c.text;
    // The default locale would otherwise stay German for the tests that run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST(TextFormat, ReadsTheStandInsIsoDates)
{
    const struct {
        const char* text;
        QDateTime expected; // invalid: refused
    } cases[] = {
        {"2026-12-15 13:45:10", QDateTime(QDate(2026, 12, 15), QTime(13, 45, 10))},
        {"2026-12-15", QDateTime(QDate(2026, 12, 15), QTime(0, 0))},
        {"2026-12-15T07:05", QDateTime(QDate(2026, 12, 15), QTime(7, 5))},
        {"2026-12-15 13:45:10.5", QDateTime(QDate(2026, 12, 15), QTime(13, 45, 10, 500))},
        {"2026-02-30", QDateTime()},
        {"15/12/2026", QDateTime()},
        {"2026-12-15 25:00:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const QDateTime got = parseIsoDateTime(QString::fromLatin1(c.text), &ok);
        // An invalid expected date means the text must be refused; what comes back with the
        // refusal is not compared.
        EXPECT_EQ(ok, c.expected.isValid()) << c.text;
        if (c.expected.isValid())
            EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(TextFormat, DatesAsTextAndDayCounts)
{
    const QDateTime noon(QDate(2000, 1, 1), QTime(12, 0));
    EXPECT_EQ(dateTimeText(noon), "01/01/2000 12:00:00");
    // At midnight the time part is left out altogether.
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), "01/01/2000");
    EXPECT_EQ(isoDateTimeText(noon), "2000-01-01 12:00:00");
    // 01/01/2000 is day 36526 counted from 30/12/1899.
    EXPECT_DOUBLE_EQ(dayCount(noon), 36526.5);
    // The fraction is the part of the day gone by: .5 of 24 hours gives 12:00.
    EXPECT_EQ(fromDayCount(36526.5), noon);
    EXPECT_EQ(fromDayCount(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}
