/*
 * Tests the clock's lunar text. DateToNongLi reads a table that starts at 1921-02-08 and throws
 * Failure::kSubscript outside it, and its text form throws Failure::kTypeMismatch on text that is
 * no valid date. clockHoverText tries that table first, then the perpetual calendar, and appends
 * the zodiac sign from ConstellationOf.
 */
#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/calendar/LunarClock.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {
namespace {

struct LunarCase {
    int year, month, day;
    const char16_t* text;
};

TEST(DateToNongLi, ConvertsAcrossTheTable) {
    // 1921-02-07, the day before the table's first new year, is written with a "*" for the day;
    // the cases also cover leap months and the last table day, 2021-02-11.
    const LunarCase cases[] = {
        {1921, 2, 8, u"农历辛酉年(鸡)正月初一"},    {1921, 2, 7, u"农历辛酉年(鸡)正月*"},
        {2000, 2, 5, u"农历庚辰年(龙)正月初一"},    {1984, 2, 2, u"农历甲子年(鼠)正月初一"},
        {2004, 3, 21, u"农历甲申年(猴)闰二月初一"}, {2009, 6, 23, u"农历己丑年(牛)闰五月初一"},
        {2009, 7, 22, u"农历己丑年(牛)六月初一"},   {2020, 5, 23, u"农历庚子年(鼠)闰四月初一"},
        {2021, 2, 11, u"农历庚子年(鼠)腊月三十"},   {2000, 2, 15, u"农历庚辰年(龙)正月十一"},
        {1922, 3, 1, u"农历壬戌年(狗)二月初三"},    {2000, 3, 1, u"农历庚辰年(龙)正月廿六"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        EXPECT_EQ(DateToNongLi(c.year, c.month, c.day), c.text);
    }
}

TEST(DateToNongLi, FailsOutsideTheTable) {
    // 2021-02-12 is the first day after the table and 1921-02-06 the day before its "*" day, so
    // both bounds are checked exactly.
    for (auto [y, m, d] : {std::tuple{2021, 2, 12}, {1921, 2, 6}, {1900, 1, 1}, {2026, 12, 12}}) {
        SCOPED_TRACE(testing::Message() << y << '-' << m << '-' << d);
        try {
            DateToNongLi(y, m, d);
            ADD_FAILURE() << "expected failure 9";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, Failure::kSubscript);
        }
    }
}

TEST(DateToNongLi, ReadsDateTexts) {
    EXPECT_EQ(DateToNongLi(u"2004-03-21"), u"农历甲申年(猴)闰二月初一");
    EXPECT_EQ(DateToNongLi(u"2004/3/21"), u"农历甲申年(猴)闰二月初一");
    // An empty text, words, a 30th of February, month 13 and a missing day must all be rejected as
    // type mismatches.
    for (const char16_t* bad : {u"", u"昨天", u"2004-02-30", u"2004-13-01", u"2004-3"}) {
        SCOPED_TRACE(toUtf8(bad));
        try {
            DateToNongLi(bad);
            ADD_FAILURE() << "expected failure 13";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, Failure::kTypeMismatch);
        }
    }
}

TEST(ClockHoverText, TableFirstThenThePerpetualCalendarThenTheSign) {
    // 1921-02-07 is the clock table's own "*" day; the perpetual calendar says 腊月廿九 there.
    EXPECT_EQ(clockHoverText(1921, 2, 7), u"农历辛酉年(鸡)正月* 水瓶");
    EXPECT_EQ(clockHoverText(2004, 1, 22), u"农历甲申年(猴)正月初一 水瓶");
    // 2050 lies beyond the clock table, so the text comes from LunarDateText; the sign follows
    // after one space.
    EXPECT_EQ(clockHoverText(2050, 1, 1), LunarDateText(2050, 1, 1) + u" 摩蝎");
    EXPECT_EQ(clockHoverText(1800, 1, 1), LunarDateText(1800, 1, 1) + u" 摩蝎");  // computed
    // 1600 lies outside both calendars: no lunar text, only the sign with no leading space.
    EXPECT_EQ(clockHoverText(1600, 1, 1), u"摩蝎");
    EXPECT_EQ(lunarClockText(1600, 1, 1), std::nullopt);
    EXPECT_THROW(clockHoverText(2023, 2, 29), Failure);
}

// The cases test the edges: 3-20 and 3-21 split 双鱼 from 白羊, 1-19 and 1-20 split 摩蝎 from 水瓶, and 摩蝎
// runs from 12-22 across the new year.
TEST(ConstellationOf, NamesTheSignIncludingTheYearWrap) {
    const struct {
        int month, day;
        const char16_t* sign;
    } cases[] = {
        {3, 21, u"白羊"}, {4, 19, u"白羊"}, {3, 20, u"双鱼"}, {2, 29, u"双鱼"},  {12, 31, u"摩蝎"},
        {1, 1, u"摩蝎"},  {1, 19, u"摩蝎"}, {1, 20, u"水瓶"}, {12, 22, u"摩蝎"}, {10, 24, u"天蝎"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << '-' << c.day);
        EXPECT_EQ(ConstellationOf(c.month, c.day), c.sign);
    }
    // 2-29 names a sign, but 2-30 and month 13 throw.
    EXPECT_THROW(ConstellationOf(2, 30), Failure);
    EXPECT_THROW(ConstellationOf(13, 1), Failure);
}

}  // namespace
}  // namespace xf
