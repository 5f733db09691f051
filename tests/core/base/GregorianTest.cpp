/*
 * Tests the Gregorian calendar helpers. Day numbers count from 1970-01-01 as day 0 and convert
 * back to dates. Weekdays run from 1 for Sunday to 7 for Saturday, and month lengths follow the
 * century leap rule. Dates can be read from text with or without a range check, and weekdays have
 * names.
 */
#include <gtest/gtest.h>

#include "core/base/Gregorian.hpp"

namespace xf {
namespace {

TEST(Gregorian, DayNumbersRoundTripAndCountDays) {
    EXPECT_EQ(gregorianDayNumber(1970, 1, 1), 0);
    // From 1900-12-22 to 1901-02-19 there are 9 days left in December, 31 in January and 19 in
    // February, 59 in all; the span crosses a year end and a February of a non-leap year.
    EXPECT_EQ(gregorianDayNumber(1901, 2, 19) - gregorianDayNumber(1900, 12, 22), 59);
    EXPECT_EQ(gregorianDayNumber(2001, 1, 1) - gregorianDayNumber(2000, 1, 1), 366);
    EXPECT_EQ(gregorianDayNumber(1901, 1, 1) - gregorianDayNumber(1900, 1, 1), 365);  // 1900 is no leap year
    // Every day from 1899 to the start of 2101 must map to a valid date and back to the same
    // number; the range takes in the non-leap 1900 and 2100 and the leap 2000.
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
    // 2100 is divisible by 100 but not by 400, so its February has 28 days, while 2000, divisible
    // by 400, keeps 29.
    EXPECT_EQ(gregorianMonthLength(2100, 2), 28);
    EXPECT_EQ(gregorianMonthLength(2000, 2), 29);
    EXPECT_EQ(gregorianMonthLength(2023, 4), 30);
    EXPECT_FALSE(isValidGregorianDate(2023, 2, 29));
    EXPECT_FALSE(isValidGregorianDate(2023, 13, 1));
    EXPECT_FALSE(isValidGregorianDate(2023, 1, 0));
}

TEST(Gregorian, ReadsDatesWrittenAsText) {
    // The second field holds year, month and day as read, with no range check, or nothing when the
    // text is not three numbers. The third says whether that date exists. Separators may be -, /
    // or . with spaces around; a five-digit year or a full-width digit is refused.
    const struct {
        const char16_t* text;
        std::optional<GregorianDate> parts;
        bool exists;
    } cases[] = {
        {u"2004-03-21", GregorianDate{2004, 3, 21}, true},  {u"2004/3/21", GregorianDate{2004, 3, 21}, true},
        {u" 2011 - 01 - 1", GregorianDate{2011, 1, 1}, true}, {u"2004.3.21", GregorianDate{2004, 3, 21}, true},
        {u"2011-2-30", GregorianDate{2011, 2, 30}, false},   {u"2011-13-1", GregorianDate{2011, 13, 1}, false},
        {u"2004-3", std::nullopt, false},                    {u"2004-3-1-1", std::nullopt, false},
        {u"12345-1-1", std::nullopt, false},                 {u"2004--1", std::nullopt, false},
        {u"2011-1-1.5", std::nullopt, false},                {u"x-1-1", std::nullopt, false},
        {u"", std::nullopt, false},                          {u"2004-3-2１", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(readDateParts(c.text), c.parts);
        EXPECT_EQ(readDate(c.text).has_value(), c.exists);
    }
    // Writing the numbers back pads nothing and checks nothing, even for a date that does not
    // exist.
    EXPECT_EQ(dateNumbersText({2011, 2, 30}), u"2011-2-30");
}

TEST(Gregorian, NamesWeekdaysSundayFirst) {
    // Weekday 1 is named as Sunday, so names follow the numbering gregorianWeekday returns.
    EXPECT_EQ(weekdayName(1), u"星期日");
    EXPECT_EQ(weekdayName(gregorianWeekday(2024, 2, 10)), u"星期六");
    EXPECT_EQ(weekdayName(gregorianWeekday(2026, 12, 14)), u"星期一");
}

}  // namespace
}  // namespace xf
