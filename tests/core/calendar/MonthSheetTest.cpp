#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/calendar/MonthSheet.hpp"

namespace xf {
namespace {

std::string u8(TextView text) {
    return toUtf8(text);
}

TEST(MonthSheet, February2024ShowsTermsAndLunarDays) {
    const MonthSheet sheet = monthSheetOf(2024, 2);
    EXPECT_EQ(sheet.firstColumn, 5);  // Thursday
    EXPECT_EQ(sheet.length, 29);
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(4))]), " 4立春");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(19))]), " 19雨水");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(10))]), " 10正月");
    EXPECT_EQ(u8(sheet.captions[static_cast<size_t>(sheet.cellOfDay(11))]), " 11初二");
    EXPECT_EQ(u8(sheet.captions[4]), " 1廿二");
    EXPECT_EQ(u8(sheet.captions[3]), "");
    EXPECT_EQ(u8(sheet.captions[32]), " 29二十");
    EXPECT_EQ(u8(sheet.captions[33]), "");
    EXPECT_EQ(sheet.dayOfCell(4), 1);
    EXPECT_EQ(sheet.dayOfCell(3), std::nullopt);
    EXPECT_EQ(sheet.dayOfCell(33), std::nullopt);
}

TEST(MonthSheet, FillsFromTheFirstDaysColumn) {
    const MonthSheet sunday = monthSheetOf(2023, 1);  // begins on a Sunday
    EXPECT_EQ(sunday.firstColumn, 1);
    EXPECT_EQ(u8(sunday.captions[0]), " 1初十");
    const MonthSheet saturday = monthSheetOf(2022, 1);  // 31 days from a Saturday
    EXPECT_EQ(saturday.firstColumn, 7);
    EXPECT_EQ(saturday.cellOfDay(31), 36);
    EXPECT_FALSE(saturday.captions[36].empty());
    for (int cell = 37; cell < kDayCells; ++cell)
        EXPECT_TRUE(saturday.captions[static_cast<size_t>(cell)].empty());
    for (int cell = 0; cell < 6; ++cell) EXPECT_TRUE(saturday.captions[static_cast<size_t>(cell)].empty());
    EXPECT_THROW(monthSheetOf(2096, 1), Failure);
    EXPECT_THROW(monthSheetOf(1900, 12), Failure);
}

TEST(MonthSheet, WeekendColumns) {
    for (int cell = 0; cell < kDayCells; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(isWeekendCell(cell), cell % 7 == 0 || cell % 7 == 6);
    }
    EXPECT_TRUE(isWeekendCell(35));
    EXPECT_TRUE(isWeekendCell(41));
    EXPECT_FALSE(isWeekendCell(36));
}

TEST(CalendarNavigation, StepsWrapRoundAndClampTheSelection) {
    using S = CalendarStep;
    const struct {
        CalendarPage from;
        CalendarStep step;
        CalendarPage to;
    } cases[] = {
        {{1901, 1, 15}, S::PreviousMonth, {2095, 12, 15}},
        {{2095, 12, 15}, S::NextMonth, {1901, 1, 15}},
        {{1901, 6, 15}, S::PreviousYear, {2095, 6, 15}},
        {{2095, 6, 15}, S::NextYear, {1901, 6, 15}},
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
    EXPECT_EQ(pageOf(2100, 3, 5), (CalendarPage{2095, 3, 5}));
    EXPECT_EQ(pageOf(1890, 3, 5), (CalendarPage{1901, 3, 5}));
    EXPECT_EQ(wrapCalendarYear(1900), 2095);
    EXPECT_EQ(wrapCalendarYear(2096), 1901);
    EXPECT_EQ(wrapCalendarYear(2000), 2000);
}

TEST(CalendarLabels, WriteTodayAndTheSelectedYear) {
    EXPECT_EQ(u8(lunarYearLabel(2024, 2, 10)), "甲辰·龙");
    EXPECT_EQ(u8(lunarYearLabel(2024, 2, 9)), "癸卯·兔");
    EXPECT_EQ(u8(todayLunarLabel(2024, 2, 11)), "农历甲辰·龙年\r\n\r\n正月·初二");
    EXPECT_EQ(u8(todayLunarLabel(2024, 2, 10)), "农历甲辰·龙年\r\n\r\n正月·正月");
    EXPECT_EQ(u8(todayLunarLabel(2023, 3, 22)), "农历癸卯·兔年\r\n\r\n闰二月·闰月");
    EXPECT_EQ(u8(todayGregorianLabel(2024, 2, 10)), "   公历2024年       02月10日    星期六");
    EXPECT_EQ(u8(todayGregorianLabel(2024, 2, 4)), "   公历2024年       02月04日    星期日\r\n\r\n今日立春");
    EXPECT_EQ(u8(todayGregorianLabel(2026, 12, 7)), "   公历2026年       12月07日    星期一\r\n\r\n今日大雪");
    EXPECT_EQ(u8(weekdayName(gregorianWeekday(1901, 1, 1))), "星期二");
}

}  // namespace
}  // namespace xf
