/*
 * Checks the day-number and calendar helpers against fixed dates and by a round trip. Day numbers
 * count from 1970-01-01, so a difference of two day numbers is the count of days between them.
 * Weekdays run from 1 for Sunday to 7 for Saturday.
 */
#include <gtest/gtest.h>

#include "core/calendar/Gregorian.hpp"

namespace xf {
namespace {

TEST(Gregorian, DayNumbersRoundTripAndCountDays) {
    EXPECT_EQ(gregorianDayNumber(1970, 1, 1), 0);
    // From 1900-12-22 to 1901-02-19 is 9 + 31 + 19 = 59 days; the perpetual calendar test starts
    // its solar-term and lunar checks on these two days.
    EXPECT_EQ(gregorianDayNumber(1901, 2, 19) - gregorianDayNumber(1900, 12, 22), 59);
    EXPECT_EQ(gregorianDayNumber(2001, 1, 1) - gregorianDayNumber(2000, 1, 1), 366);
    EXPECT_EQ(gregorianDayNumber(1901, 1, 1) - gregorianDayNumber(1900, 1, 1), 365);  // 1900 is no leap year
    // The span includes 1900 and 2100, century years without a leap day, so a wrong leap rule
    // would break the round trip.
    for (long day = gregorianDayNumber(1899, 1, 1); day <= gregorianDayNumber(2101, 1, 1); ++day) {
        const GregorianDate date = gregorianDateOf(day);
        ASSERT_TRUE(isValidGregorianDate(date.year, date.month, date.day)) << day;
        ASSERT_EQ(gregorianDayNumber(date.year, date.month, date.day), day);
    }
}

TEST(Gregorian, WeekdaysAndMonthLengths) {
    EXPECT_EQ(gregorianWeekday(2024, 2, 10), 7);  // Saturday
    EXPECT_EQ(gregorianWeekday(2023, 1, 1), 1);   // Sunday
    EXPECT_EQ(gregorianWeekday(1901, 1, 1), 3);   // Tuesday
    EXPECT_EQ(gregorianWeekday(1900, 12, 22), 7);
    EXPECT_EQ(gregorianMonthLength(2024, 2), 29);
    EXPECT_EQ(gregorianMonthLength(2100, 2), 28);
    EXPECT_EQ(gregorianMonthLength(2000, 2), 29);
    EXPECT_EQ(gregorianMonthLength(2023, 4), 30);
    EXPECT_FALSE(isValidGregorianDate(2023, 2, 29));
    EXPECT_FALSE(isValidGregorianDate(2023, 13, 1));
    EXPECT_FALSE(isValidGregorianDate(2023, 1, 0));
}

}  // namespace
}  // namespace xf
