/*
 * Tests the month pages of the calendar window. monthSheetOf lays a month into day cells from the
 * column of its first weekday and captions each day with its number and a festival, a solar term
 * or the lunar day; it throws outside 1700 to 2300. The navigation helpers step between pages with
 * wraparound and clamp the selected day, and the label helpers write today's lines.
 */
#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/calendar/MonthSheet.hpp"

namespace xf {
namespace {

std::string u8(TextView text) {
    return toUtf8(text);
}

TEST(MonthSheet, February2024ShowsFestivalsTermsAndLunarDays) {
    // firstColumn runs from 1 for Sunday to 7 for Saturday, and cellOfDay(d) is firstColumn + d −
    // 2: here day 1 is cell 4 and day 29 is cell 32, so cells 3 and 33 are blank and dayOfCell
    // finds no day there.
    const MonthSheet sheet = monthSheetOf(2024, 2);
    EXPECT_EQ(sheet.firstColumn, 5);  // Thursday
    EXPECT_EQ(sheet.length, 29);
    // Captions begin with a space and the day number; day 9 is 除夕 because that year's 腊月 ends on
    // 廿九, not 三十.
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(4))]), " 4立春");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(19))]), " 19雨水");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(9))]), " 9除夕");  // 腊月廿九, the last day
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(10))]), " 10春节");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(11))]), " 11初二");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(24))]), " 24元宵");
    EXPECT_EQ(u8(sheet.captions[4]), " 1廿二");
    EXPECT_EQ(u8(sheet.captions[3]), "");
    EXPECT_EQ(u8(sheet.captions[32]), " 29二十");
    EXPECT_EQ(u8(sheet.captions[33]), "");
    EXPECT_EQ(sheet.dayOfCell(4), 1);
    EXPECT_EQ(sheet.dayOfCell(3), std::nullopt);
    EXPECT_EQ(sheet.dayOfCell(33), std::nullopt);
}

TEST(MonthSheet, PagesOutsideTheTablesAreComputed) {
    // 1900 lies outside the tables, yet 除夕 and 春节 must come from the computed lunar calendar.
    const MonthSheet sheet = monthSheetOf(1900, 1);  // 庚子 1900 began on 1-31
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(31))]), " 31春节");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(30))]), " 30除夕");
    // December 2300 is the last page and must still get captions.
    const MonthSheet last = monthSheetOf(2300, 12);
    EXPECT_EQ(last.length, 31);
    EXPECT_FALSE(last.captions[static_cast<size_t>(last.cellOfDay(31))].empty());
}

TEST(MonthSheet, FillsFromTheFirstDaysColumn) {
    const MonthSheet sunday = monthSheetOf(2023, 1);  // begins on a Sunday
    EXPECT_EQ(sunday.firstColumn, 1);
    EXPECT_EQ(u8(sunday.captions[0]), " 1初十");
    // A 31-day month from column 7 ends at cell 7 + 31 − 2 = 36, the first cell of the sixth row;
    // cells 0 to 5 before it and all cells after it stay empty.
    const MonthSheet saturday = monthSheetOf(2022, 1);  // 31 days from a Saturday
    EXPECT_EQ(saturday.firstColumn, 7);
    EXPECT_EQ(saturday.cellOfDay(31), 36);
    EXPECT_FALSE(saturday.captions[36].empty());
    for (int cell = 37; cell < kDayCells; ++cell)
        EXPECT_TRUE(saturday.captions[static_cast<size_t>(cell)].empty());
    for (int cell = 0; cell < 6; ++cell) EXPECT_TRUE(saturday.captions[static_cast<size_t>(cell)].empty());
    // One month past either end throws instead of wrapping; only the navigation wraps.
    EXPECT_THROW(monthSheetOf(2301, 1), Failure);
    EXPECT_THROW(monthSheetOf(1699, 12), Failure);
}

TEST(MonthSheet, WeekendColumns) {
    for (int cell = 0; cell < kDayCells; ++cell) {
        SCOPED_TRACE(cell);
        // Cells run seven to a row from Sunday, so columns 0 and 6 are the weekend.
        EXPECT_EQ(isWeekendCell(cell), cell % 7 == 0 || cell % 7 == 6);
    }
    EXPECT_TRUE(isWeekendCell(35));
    EXPECT_TRUE(isWeekendCell(41));
    EXPECT_FALSE(isWeekendCell(36));
}

TEST(CalendarNavigation, StepsWrapRoundAndClampTheSelection) {
    using S = CalendarStep;
    // Month and year steps past 1700-01 or 2300-12 wrap to the other end. A month step clamps the
    // selected day to the new month's length, while a year step keeps it even when that day does
    // not exist, as 2025-02-29 shows.
    const struct {
        CalendarPage from;
        CalendarStep step;
        CalendarPage to;
    } cases[] = {
        {{1700, 1, 15}, S::PreviousMonth, {2300, 12, 15}},
        {{2300, 12, 15}, S::NextMonth, {1700, 1, 15}},
        {{1700, 6, 15}, S::PreviousYear, {2300, 6, 15}},
        {{2300, 6, 15}, S::NextYear, {1700, 6, 15}},
        {{2024, 1, 31}, S::NextMonth, {2024, 2, 29}},
        {{2023, 1, 31}, S::NextMonth, {2023, 2, 28}},
        {{2024, 3, 31}, S::PreviousMonth, {2024, 2, 29}},
        {{2024, 2, 29}, S::NextYear, {2025, 2, 29}},  // no clamp on a change of year
        {{2025, 2, 29}, S::NextMonth, {2025, 3, 29}},
        {{2024, 12, 31}, S::NextMonth, {2025, 1, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.selectedDay
                                        << " step " << static_cast<int>(c.step));
        EXPECT_EQ(steppedPage(c.from, c.step), c.to);
    }
    // pageOf clamps an out-of-range year to the nearer end, whereas wrapCalendarYear wraps 1699 to
    // 2300 and 2301 to 1700.
    EXPECT_EQ(pageOf(2400, 3, 5), (CalendarPage{2300, 3, 5}));
    EXPECT_EQ(pageOf(1690, 3, 5), (CalendarPage{1700, 3, 5}));
    EXPECT_EQ(wrapCalendarYear(1699), 2300);
    EXPECT_EQ(wrapCalendarYear(2301), 1700);
    EXPECT_EQ(wrapCalendarYear(2000), 2000);
}

TEST(CalendarLabels, WriteTodayAndTheSelectedYear) {
    EXPECT_EQ(u8(lunarYearLabel(2024, 2, 10)), "甲辰·龙");
    // The lunar year label changes on the lunar new year, 2024-02-10, not on January 1.
    EXPECT_EQ(u8(lunarYearLabel(2024, 2, 9)), "癸卯·兔");
    EXPECT_EQ(u8(todayLunarLabel(2024, 2, 11)), "农历甲辰·龙年\r\n\r\n正月·初二");
    // On a month's first day the day part repeats the month's name, and on the first day of a leap
    // month it reads 闰月.
    EXPECT_EQ(u8(todayLunarLabel(2024, 2, 10)), "农历甲辰·龙年\r\n\r\n正月·正月");
    EXPECT_EQ(u8(todayLunarLabel(2023, 3, 22)), "农历癸卯·兔年\r\n\r\n闰二月·闰月");
    EXPECT_EQ(u8(todayGregorianLabel(2024, 2, 10)), "   公历2024年       02月10日    星期六");
    // On a solar term day the label adds a blank line and 今日 with the term's name.
    EXPECT_EQ(u8(todayGregorianLabel(2024, 2, 4)), "   公历2024年       02月04日    星期日\r\n\r\n今日立春");
    EXPECT_EQ(u8(todayGregorianLabel(2026, 12, 7)), "   公历2026年       12月07日    星期一\r\n\r\n今日大雪");
    EXPECT_EQ(u8(weekdayName(gregorianWeekday(1901, 1, 1))), "星期二");
}

}  // namespace
}  // namespace xf
