// Day counts and the calendar: the years 1 to 9999 convert, anything beyond them is refused
// before it is turned into a whole number of days.
#include "frame/DateTime.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tarok::frame;

TEST(DateTime, TheFirstAndLastDaysOfTheCalendarConvert)
{
    int y, m, d;
    DecodeDate(EncodeDate(1, 1, 1), y, m, d);
    EXPECT_EQ((QList<int>{y, m, d}), (QList<int>{1, 1, 1}));
    // Noon of the last day: the limit lies at the end of that day, so a time of day on it still
    // converts.
    DecodeDate(EncodeDate(9999, 12, 31) + 0.5, y, m, d);
    EXPECT_EQ((QList<int>{y, m, d}), (QList<int>{9999, 12, 31}));
    EXPECT_EQ(DateTimeToQt(EncodeDate(9999, 12, 31)), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
}

TEST(DateTime, DayCountsOutsideTheCalendarAreRefused)
{
    // One day past each end, then sizes no whole-number type holds, infinity and NaN. NaN compares
    // false with everything, so a check that only asks whether v is below the first or above the
    // last day would let it through.
    const double outside[] = {EncodeDate(9999, 12, 31) + 1, EncodeDate(1, 1, 1) - 1, 1e308, -1e308,
                              std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double v : outside) {
        int a, b, c, e;
        EXPECT_THROW(DecodeDate(v, a, b, c), EConvertError) << v;
        // The time needs only the fraction of the day count, yet it is refused for the same range.
        EXPECT_THROW(DecodeTime(v, a, b, c, e), EConvertError) << v;
        EXPECT_THROW(DateTimeToQt(v), EConvertError) << v;
        EXPECT_THROW(FormatDateTime(QStringLiteral("dd/mm/yyyy"), v), EConvertError) << v;
    }
    try {
        DateToStr(1e308);
        ADD_FAILURE() << "1e308 was taken for a date";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "1e+308 is not a valid date: day counts lie within the years 1 to 9999");
    }
}
