/*
 * Tests the perpetual calendar for 1700 to 2300. SolarTermDays packs a month's two solar-term days
 * as first × 100 + second, SolarTermOn names the term that falls on a day, and LunarDateOf turns a
 * Gregorian date into a lunar year, month and day with the texts for day cells. LunarYearName and
 * LunarDateText write the sexagenary year and the clock's text. Besides fixed dates, one test
 * walks every day from 1901 to 2095 against the calendar's own rules, another compares it with the
 * clock's lunar table, and a last one pins table entries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {
namespace {

std::string u8(TextView text) {
    return toUtf8(text);
}

struct TermCase {
    int year, month, day;
    const char16_t* name;
};

// Every listed term must fall on its day, and that day must name it.
TEST(SolarTerms, FallOnTheirDays) {
    const TermCase cases[] = {
        {1901, 1, 6, u"小寒"},   {1901, 1, 21, u"大寒"},  {1901, 2, 4, u"立春"},   {1901, 3, 21, u"春分"},
        {1901, 6, 22, u"夏至"},  {1901, 12, 22, u"冬至"}, {2000, 3, 5, u"惊蛰"},   {2000, 3, 20, u"春分"},
        {2000, 12, 21, u"冬至"}, {2024, 2, 4, u"立春"},   {2024, 12, 21, u"冬至"}, {2025, 1, 5, u"小寒"},
        {2025, 2, 3, u"立春"},   {2019, 6, 21, u"夏至"},  {2019, 4, 20, u"谷雨"},  {2019, 12, 7, u"大雪"},
        {2022, 9, 7, u"白露"},   {2095, 12, 21, u"冬至"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << u8(c.name));
        const auto term = SolarTermOn(c.year, c.month, c.day);
        ASSERT_TRUE(term.has_value());
        EXPECT_EQ(u8(SolarTermNames[static_cast<size_t>(*term)]), u8(c.name));
        const int days = SolarTermDays(c.year, c.month);
        // The day must be one of the two packed days: for 1901-01, 621 / 100 = 6 (小寒) and 621 %
        // 100 = 21 (大寒).
        EXPECT_TRUE(days / 100 == c.day || days % 100 == c.day) << days;
    }
    EXPECT_EQ(SolarTermDays(1901, 1), 621);
    EXPECT_FALSE(SolarTermOn(2019, 6, 22).has_value());  // one day late before the correction
    // 2022-09-08 is the day after 白露, which must fall on the 7th.
    EXPECT_FALSE(SolarTermOn(2022, 9, 8).has_value());
}

TEST(SolarTerms, OutsideTheCalendarFail) {
    EXPECT_THROW(SolarTermDays(1699, 12), Failure);
    EXPECT_THROW(SolarTermDays(2301, 1), Failure);
    EXPECT_THROW(SolarTermDays(2000, 13), Failure);
    // Out of range, SolarTermOn gives no term instead of throwing as SolarTermDays does.
    EXPECT_FALSE(SolarTermOn(2301, 1, 5).has_value());
    EXPECT_EQ(SolarTermDays(1900, 12), 722);  // computed: 大雪 12-07, 冬至 12-22
}

struct LunarCase {
    int year, month, day;
    int lunarYear;
    const char16_t* monthText;
    const char16_t* cellText;
};

TEST(LunarDateOf, NamesMonthsAndDays) {
    // cellText gives the month's name on the first day of a month, 闰月 on the first day of a leap
    // month and the day's name on other days. year is the lunar year, so 1901-02-18, before that
    // year's lunar new year, still belongs to 1900.
    const LunarCase cases[] = {
        {2024, 2, 10, 2024, u"正月", u"正月"},      {2024, 2, 11, 2024, u"正月", u"初二"},
        {2023, 3, 22, 2023, u"闰二月", u"闰月"},    {2023, 3, 23, 2023, u"闰二月", u"初二"},
        {2023, 4, 20, 2023, u"三月", u"三月"},      {1901, 2, 19, 1901, u"正月", u"正月"},
        {1901, 2, 18, 1900, u"十二月", u"三十"},    {1901, 1, 20, 1900, u"十二月", u"十二月"},
        {1900, 12, 22, 1900, u"十一月", u"十一月"}, {1901, 1, 19, 1900, u"十一月", u"廿九"},
        {2033, 12, 22, 2033, u"闰十一月", u"闰月"}, {2034, 1, 20, 2033, u"十二月", u"十二月"},
        {2064, 2, 16, 2063, u"十二月", u"三十"},    {2064, 2, 17, 2064, u"正月", u"正月"},
        {1950, 3, 18, 1950, u"二月", u"二月"},      {2096, 1, 24, 2095, u"十二月", u"廿九"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const LunarDate date = LunarDateOf(c.year, c.month, c.day);
        EXPECT_EQ(date.year, c.lunarYear);
        EXPECT_EQ(u8(date.monthText), u8(c.monthText));
        EXPECT_EQ(u8(date.cellText), u8(c.cellText));
    }
}

TEST(LunarDateOf, OutsideTheCalendarFails) {
    EXPECT_THROW(LunarDateOf(1699, 12, 31), Failure);
    EXPECT_THROW(LunarDateOf(2301, 1, 1), Failure);
    // An invalid Gregorian date throws as well, not only one out of range.
    EXPECT_THROW(LunarDateOf(2023, 2, 29), Failure);
}

TEST(LunarYearName, CountsTheSixtyYearCycle) {
    const struct {
        int year;
        const char16_t* name;
    } cases[] = {
        {1900, u"庚子鼠"}, {1901, u"辛丑牛"}, {2024, u"甲辰龙"}, {2026, u"丙午马"}, {2095, u"乙卯兔"}};
    // From 1900 (庚子) to 2024 (甲辰) is 124 years, and 124 mod 60 = 4, so both stem and branch move
    // on four places.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const SexagenaryName name = LunarYearName(c.year);
        EXPECT_EQ(u8(Text(name.stem) + Text(name.branch) + Text(name.animal)), u8(c.name));
    }
}

TEST(LunarDateText, WritesTheClockForm) {
    // The clock form calls month 12 腊月 and the first day 初一, where cellText gives 十二月 and the
    // month's name.
    const struct {
        int year, month, day;
        const char16_t* text;
    } cases[] = {
        {2026, 12, 1, u"农历丙午年(马)十月廿三"},      {2026, 12, 12, u"农历丙午年(马)十一月初四"},
        {2021, 2, 12, u"农历辛丑年(牛)正月初一"},      {2023, 3, 22, u"农历癸卯年(兔)闰二月初一"},
        {2024, 1, 11, u"农历癸卯年(兔)腊月初一"},      {2020, 5, 23, u"农历庚子年(鼠)闰四月初一"},
        {2033, 12, 22, u"农历癸丑年(牛)闰十一月初一"}, {1901, 2, 18, u"农历庚子年(鼠)腊月三十"},
        {2000, 2, 5, u"农历庚辰年(龙)正月初一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(u8(LunarDateText(c.year, c.month, c.day)), u8(c.text));
    }
    EXPECT_EQ(u8(LunarDateText(1900, 9, 24)), "农历庚子年(鼠)闰八月初一");  // computed
    EXPECT_THROW(LunarDateText(2301, 2, 1), Failure);
}

// Day by day over the whole span: lunar days advance by one, months have 29 or 30 days, years 12
// or 13 months in order (a leap month follows the month it is named after), and every Gregorian
// month holds exactly its two solar terms, 14 to 16 days apart.
TEST(PerpetualCalendar, IsConsistentOverTheWholeRange) {
    // Lunar checks start after 1901-02-19, a lunar new year, so monthsInYear counts that first
    // month. Solar-term checks start on 1901-01-01, with the previous term set to 1900-12-22, the
    // computed 冬至.
    const long newYear1901 = gregorianDayNumber(1901, 2, 19);
    LunarDate previous = LunarDateOf(1901, 2, 19);
    ASSERT_EQ(previous.day, 1);
    int monthsInYear = 1;
    int termsInMonth = 0;
    long previousTerm = gregorianDayNumber(1900, 12, 22);
    for (long dayNumber = gregorianDayNumber(1901, 1, 1); dayNumber <= gregorianDayNumber(2095, 12, 31);
         ++dayNumber) {
        const GregorianDate g = gregorianDateOf(dayNumber);
        SCOPED_TRACE(testing::Message() << g.year << "-" << g.month << "-" << g.day);
        if (dayNumber > newYear1901) {
            const LunarDate date = LunarDateOf(g.year, g.month, g.day);
            // A break in the day count must be a new month starting at day 1 after a month of 29
            // or 30 days.
            if (date.day != previous.day + 1) {
                ASSERT_EQ(date.day, 1);
                ASSERT_TRUE(previous.day == 29 || previous.day == 30);
                // The year may change only from 十二月 to a non-leap 正月, after a year of 12 or 13
                // months.
                if (date.year != previous.year) {
                    ASSERT_EQ(date.year, previous.year + 1);
                    ASSERT_TRUE(date.month == 1 && !date.leap && previous.month == 12);
                    ASSERT_TRUE(monthsInYear == 12 || monthsInYear == 13) << previous.year;
                    monthsInYear = 0;
                } else if (date.leap) {
                    ASSERT_EQ(date.month, previous.month);
                } else {
                    ASSERT_EQ(date.month, previous.month + 1);
                }
                ++monthsInYear;
            } else {
                ASSERT_EQ(date.month, previous.month);
                ASSERT_EQ(date.leap, previous.leap);
            }
            previous = date;
        }
        // termsInMonth restarts on a month's first day and is checked on its last day, so each
        // Gregorian month must hold exactly two terms, with the first on the smaller packed day.
        if (g.day == 1) termsInMonth = 0;
        if (SolarTermOn(g.year, g.month, g.day)) {
            ++termsInMonth;
            // Consecutive terms lie 14 to 16 days apart, also across month and year ends.
            ASSERT_GE(dayNumber - previousTerm, 14);
            ASSERT_LE(dayNumber - previousTerm, 16);
            previousTerm = dayNumber;
        }
        if (g.day == gregorianMonthLength(g.year, g.month)) {
            ASSERT_EQ(termsInMonth, 2);
            const int days = SolarTermDays(g.year, g.month);
            ASSERT_LT(days / 100, days % 100);
        }
    }
}

// The lunar years 1921 … 2020 as a second, independent table (the clock's own table, leap month
// in bits 16 and up, month lengths from bit 12 or 11 down). The perpetual calendar must start every
// lunar month on the same day over that span.
constexpr std::array<std::uint32_t, 100> ClockYears = {
    2635,   333387, 1701,   1748,   267701, 694,    2391,   133423, 1175,   396438, 3402,   3749,   331177,
    1453,   694,    201326, 2350,   465197, 3221,   3402,   400202, 2901,   1386,   267611, 605,    2349,
    137515, 2709,   464533, 1738,   2901,   330421, 1242,   2651,   199255, 1323,   529706, 3733,   1706,
    398762, 2741,   1206,   267438, 2647,   1318,   204070, 3477,   461653, 1386,   2413,   330077, 1197,
    2637,   268877, 3365,   531109, 2900,   2922,   398042, 2395,   1179,   267415, 2635,   661067, 1701,
    1748,   398772, 2742,   2391,   330031, 1175,   1611,   200010, 3749,   527717, 1452,   2742,   332397,
    2350,   3222,   268949, 3402,   3493,   133973, 1386,   464219, 605,    2349,   334123, 2709,   2890,
    267946, 2773,   592565, 1210,   2651,   395863, 1323,   2707,   265877};

TEST(PerpetualCalendar, AgreesWithTheClockTableFrom1921To2020) {
    long day = gregorianDayNumber(1921, 2, 8);
    // Each entry is one lunar year. The loop steps from month start to month start and checks that
    // LunarDateOf calls each such day the first day of the expected month.
    for (size_t m = 0; m < ClockYears.size(); ++m) {
        const std::uint32_t entry = ClockYears[m];
        const int leapAfter = static_cast<int>(entry >> 16);
        // An entry below 4095 has 12 months, read from bit 11 down to bit 0; any other entry has
        // 13, read from bit 12 down.
        const int last = entry < 4095 ? 11 : 12;
        for (int n = last, number = 1; n >= 0; --n, ++number) {
            const GregorianDate g = gregorianDateOf(day);
            SCOPED_TRACE(testing::Message() << g.year << "-" << g.month << "-" << g.day);
            const LunarDate date = LunarDateOf(g.year, g.month, g.day);
            EXPECT_EQ(date.year, 1921 + static_cast<int>(m));
            EXPECT_EQ(date.day, 1);
            // Months are numbered in order. In a 13-month year the one numbered leapAfter + 1 is
            // the leap month and later ones count one lower: with leapAfter 2, numbers 1, 2, 3, 4
            // are months 1, 2, leap 2 and 3.
            const bool leap = last == 12 && number == leapAfter + 1;
            EXPECT_EQ(date.leap, leap);
            EXPECT_EQ(date.month, last == 12 && number > leapAfter ? number - 1 : number);
            // A set bit gives the month 30 days, a clear bit 29.
            day += 29 + static_cast<long>((entry >> n) & 1U);
        }
    }
    // After all 100 years the walk must land on 2021-02-12, the first day of a lunar year.
    EXPECT_EQ(gregorianDateOf(day), (GregorianDate{2021, 2, 12}));
    EXPECT_EQ(LunarDateOf(2021, 2, 12).day, 1);
}

// The tables are indexed by year − 1901, so index 195 holds the entry for 2096, the year after the
// whole-range walk ends.
TEST(CalendarTables, CarryTheCorrectedEntries) {
    EXPECT_EQ(CalendarYearTable[2033 - 1901], 0x17752U);  // 闰十一月 needs the 17th bit
    EXPECT_EQ(CalendarYearTable[2023 - 1901], 0x55B2U);
    EXPECT_EQ(CalendarYearTable[195], 0U);
    EXPECT_EQ(SolarTermTable[2019 - 1901], 0xC9751EU);
}

}  // namespace
}  // namespace xf
