#pragma once

namespace tarok::regional {

// Dates are day counts from 30 December 1899, the time of day as fraction (-1.25 is
// 29 December 1899, 06:00). The calendar holds 1 January 0001 to 31 December 9999.
constexpr double kFirstDayCount = -693593.0; // 1 January 0001
constexpr double kEndDayCount = 2958466.0;   // the day after 31 December 9999

// A day count the calendar holds; not a number is none. Past it, converting the count to a
// whole number of days would be undefined.
constexpr bool IsCalendarDayCount(double days)
{
    return days > kFirstDayCount - 1.0 && days < kEndDayCount;
}

} // namespace tarok::regional
