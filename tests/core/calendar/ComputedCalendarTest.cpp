#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/ComputedCalendar.hpp"
#include "core/calendar/LunarYears.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {
namespace {

long day(int year, int month, int dayOfMonth) {
    return gregorianDayNumber(year, month, dayOfMonth);
}

// The first days of the months of a run of lunar years.
std::vector<long> monthStarts(int firstYear, int lastYear, bool computed) {
    std::vector<long> starts;
    for (int year = firstYear; year <= lastYear; ++year) {
        const LunarYearInfo info = computed ? computedLunarYear(year) : lunarYearInfo(year);
        long start = info.firstDay;
        for (int m = 0; m < info.monthCount; ++m) {
            starts.push_back(start);
            start += info.months[static_cast<size_t>(m)].length;
        }
        if (year == lastYear) starts.push_back(start);
    }
    return starts;
}

// Every day of 1901 … 2095 is given the same lunar date by the tables and by the computation,
// except on the days listed: each is a new moon or a term within a quarter of an hour of
// midnight, where the tables decide. Before 1929 the computation keeps Beijing local mean time
// (UTC+7:45:40) as China's civil time was, while the tables count in UTC+8 throughout.
TEST(ComputedCalendar, AgreesWithTheTablesOnEveryDay) {
    const std::vector<long> table = monthStarts(kFirstTableYear, kLastTableYear, false);
    const std::vector<long> computed = monthStarts(kFirstTableYear, kLastTableYear, true);
    ASSERT_EQ(table.size(), computed.size());
    std::vector<std::pair<long, long>> differing;  // (table, computed)
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] != computed[i]) differing.emplace_back(table[i], computed[i]);
    const std::vector<std::pair<long, long>> expectedMonths = {
        {day(1906, 4, 24), day(1906, 4, 23)},  // new moon 00:06 UTC+8, 23:52 local mean time
        {day(2057, 9, 29), day(2057, 9, 28)},  // new moon computed 23:59:57 UTC+8
    };
    EXPECT_EQ(differing, expectedMonths);
    // The lunar years also agree in their leap months.
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        const LunarYearInfo t = lunarYearInfo(year);
        const LunarYearInfo c = computedLunarYear(year);
        ASSERT_EQ(t.monthCount, c.monthCount) << year;
        for (int m = 0; m < t.monthCount; ++m) {
            ASSERT_EQ(t.months[static_cast<size_t>(m)].number, c.months[static_cast<size_t>(m)].number) << year;
            ASSERT_EQ(t.months[static_cast<size_t>(m)].leap, c.months[static_cast<size_t>(m)].leap) << year;
        }
    }

    differing.clear();
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        const auto& t = solarTermDayNumbers(year);
        const auto c = computedSolarTermDays(year);
        for (size_t term = 0; term < 24; ++term)
            if (t[term] != c[term]) differing.emplace_back(t[term], c[term]);
    }
    const std::vector<std::pair<long, long>> expectedTerms = {
        {day(1909, 1, 21), day(1909, 1, 20)},    // 大寒 00:11 UTC+8
        {day(1911, 5, 7), day(1911, 5, 6)},      // 立夏 00:00:17 UTC+8
        {day(1912, 1, 7), day(1912, 1, 6)},      // 小寒 00:07 UTC+8
        {day(1912, 10, 9), day(1912, 10, 8)},    // 寒露 00:07 UTC+8
        {day(1912, 11, 23), day(1912, 11, 22)},  // 小雪 computed 23:48 UTC+8
        {day(1913, 9, 24), day(1913, 9, 23)},    // 秋分 computed 23:53 UTC+8
        {day(1979, 1, 21), day(1979, 1, 20)},    // 大寒 computed 23:59:55
    };
    EXPECT_EQ(differing, expectedTerms);
}

// The years outside the tables are compiled in from a build-time run of the computation; they
// must be the computation's own, for every year from both ends of the range to the tables' edges.
TEST(ComputedCalendar, CompiledInYearsAreTheComputation) {
    for (int year = kFirstLunarYear; year <= kLastCalendarYear; ++year) {
        if (year == kFirstTableYear) year = kLastTableYear + 1;
        SCOPED_TRACE(year);
        const LunarYearInfo computed = computedLunarYear(year);
        const LunarYearInfo& compiled = lunarYearInfo(year);
        EXPECT_EQ(compiled.firstDay, computed.firstDay);
        EXPECT_TRUE(compiled == computed);
        if (year >= kFirstCalendarYear) {
            EXPECT_EQ(solarTermDayNumbers(year), computedSolarTermDays(year));
        }
    }
}

struct AnchorCase {
    int year, month, dayOfMonth;
    int lunarYear, lunarMonth;
    bool leap;
    int lunarDay;
};

// Dates outside the tables as the almanac of their time gave them. Sources: the Qing court's
// dated records as reproduced in standard histories — 乾隆's birth 康熙五十年八月十三日 =
// 1711-09-25, 康熙's death 康熙六十一年十一月十三日 = 1722-12-20, 雍正's death 雍正十三年八月二十三日
// = 1735-10-08, 虎门销烟 道光十九年四月二十二日 = 1839-06-03, the Treaty of Nanking 道光二十二年七月
// 二十四日 = 1842-08-29, 道光's death 道光三十年正月十四日 = 1850-02-25, 咸丰's death 咸丰十一年七月
// 十七日 = 1861-08-22, the Treaty of Shimonoseki 光绪二十一年三月二十三日 = 1895-04-17; Chinese New
// Year 1899-02-10 and 1900-01-31 and the 闰八月 of 庚子 1900 from the published conversion tables
// of the Hong Kong Observatory, which also give 2100-02-09 for 春节 2100.
TEST(ComputedCalendar, MatchesPublishedDatesOutsideTheTables) {
    const AnchorCase cases[] = {
        {1711, 9, 25, 1711, 8, false, 13},  {1722, 12, 20, 1722, 11, false, 13},
        {1735, 10, 8, 1735, 8, false, 23},  {1839, 6, 3, 1839, 4, false, 22},
        {1842, 8, 29, 1842, 7, false, 24},  {1850, 2, 25, 1850, 1, false, 14},
        {1861, 8, 22, 1861, 7, false, 17},  {1895, 4, 17, 1895, 3, false, 23},
        {1899, 2, 10, 1899, 1, false, 1},   {1900, 1, 31, 1900, 1, false, 1},
        {1900, 9, 24, 1900, 8, true, 1},    {2100, 2, 9, 2100, 1, false, 1},
        {1870, 11, 23, 1870, 10, true, 1},  // 闰十月 (hermetic.ch, Chinese calendrics: leap months)
        {2166, 11, 23, 2166, 10, true, 1},  // 闰十月 (hermetic.ch, Chinese calendrics: leap months)
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.dayOfMonth);
        const LunarDate date = LunarDateOf(c.year, c.month, c.dayOfMonth);
        EXPECT_EQ(date.year, c.lunarYear);
        EXPECT_EQ(date.month, c.lunarMonth);
        EXPECT_EQ(date.leap, c.leap);
        EXPECT_EQ(date.day, c.lunarDay);
    }
}

// The leap month of a lunar year, 0 for none.
int leapMonthOf(int lunarYear) {
    const LunarYearInfo& info = lunarYearInfo(lunarYear);
    for (int m = 0; m < info.monthCount; ++m)
        if (info.months[static_cast<size_t>(m)].leap) return info.months[static_cast<size_t>(m)].number;
    return 0;
}

// The rare leap months as published: "the last 10* occurred at 1870-11-23 and the next one will
// be at 2166-11-23; the last 11* occurred at 1642-12-22 and the next will be at 2033-12-22"
// (hermetic.ch, Chinese calendrics: leap months); "there will be a leap month after the 1st month
// in 2262" (H. Aslaksen, The Mathematics of the Chinese Calendar), the first since 1640: "从18世纪
// ~22世纪没有出现过任何闰正月 … 上一个闰正月出现在1640年, 下一个闰正月将出现在2262年"
// (wentianwen.com, 2262年农历阳历表). The first page passes over the 闰十月 of 1984 (from
// 1984-11-23), which the corrected tables hold.
TEST(ComputedCalendar, PlacesTheRareLeapMonthsAsPublished) {
    std::vector<int> tenth, eleventh, first;
    for (int year = kFirstLunarYear; year <= kLastCalendarYear; ++year) {
        const int leap = leapMonthOf(year);
        if (leap == 10 && year >= 1870 && year <= 2166) tenth.push_back(year);
        if (leap == 11 && year <= 2033) eleventh.push_back(year);
        if (leap == 1) first.push_back(year);
    }
    EXPECT_EQ(tenth, (std::vector<int>{1870, 1984, 2166}));
    EXPECT_EQ(eleventh, (std::vector<int>{2033}));
    EXPECT_EQ(first, (std::vector<int>{2262}));
}

TEST(ComputedCalendar, CoversSeventeenHundredToTwentyThreeHundred) {
    EXPECT_EQ(LunarDateOf(1700, 1, 1).year, 1699);
    EXPECT_EQ(LunarDateOf(2300, 12, 31).year, 2300);
    EXPECT_THROW(LunarDateOf(1699, 12, 31), Failure);
    EXPECT_THROW(LunarDateOf(2301, 1, 1), Failure);
    EXPECT_THROW(SolarTermDays(1699, 12), Failure);
    EXPECT_NO_THROW(SolarTermDays(2300, 12));
    // The terms keep to their months and their order far from the tables.
    for (const int year : {1700, 1800, 2200, 2300}) {
        const auto& terms = solarTermDayNumbers(year);
        for (int term = 0; term < 24; ++term) {
            SCOPED_TRACE(testing::Message() << year << " " << term);
            EXPECT_EQ(gregorianDateOf(terms[static_cast<size_t>(term)]).month, term / 2 + 1);
            if (term > 0) {
                EXPECT_GT(terms[static_cast<size_t>(term)], terms[static_cast<size_t>(term - 1)]);
            }
        }
    }
}

TEST(SolarDateOf, RoundTripsRandomDaysOfTheWholeRange) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<long> pick(day(1700, 1, 1), day(2300, 12, 31));
    for (int i = 0; i < 3000; ++i) {
        const GregorianDate date = gregorianDateOf(pick(random));
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day);
        const LunarDate lunar = LunarDateOf(date.year, date.month, date.day);
        EXPECT_EQ(SolarDateOf(lunar.year, lunar.month, lunar.leap, lunar.day), date);
        EXPECT_EQ(LunarDateProblem(lunar.year, lunar.month, lunar.leap, lunar.day), std::nullopt);
    }
    EXPECT_EQ(SolarDateOf(2031, 8, false, 15), (GregorianDate{2031, 10, 1}));  // 中秋 2031
    EXPECT_EQ(SolarDateOf(2023, 2, true, 1), (GregorianDate{2023, 3, 22}));
}

TEST(SolarDateOf, RefusesDatesThatDoNotExist) {
    const struct {
        int year, month;
        bool leap;
        int day;
        const char16_t* problem;
    } cases[] = {
        {2024, 2, true, 1, u"农历2024年没有闰二月"},    {2024, 12, false, 30, u"农历2024年十二月没有三十"},
        {2023, 2, true, 30, u"农历2023年闰二月没有三十"}, {2024, 13, false, 1, u"农历2024年没有13月"},
        {2024, 1, false, 31, u"农历2024年正月没有31日"},   {1698, 1, false, 1, u"超出日历的范围：1700-01-01 … 2300-12-31"},
        {1699, 1, false, 1, u"超出日历的范围：1700-01-01 … 2300-12-31"},  // 1699-02-… lies before 1700
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.problem));
        EXPECT_EQ(SolarDateOf(c.year, c.month, c.leap, c.day), std::nullopt);
        EXPECT_EQ(LunarDateProblem(c.year, c.month, c.leap, c.day), Text(c.problem));
    }
}

std::string listed(int year) {
    std::string out;
    for (const Festival& f : FestivalsOf(year)) {
        out += toUtf8(f.name) + " " + std::to_string(f.date.month) + "-" + std::to_string(f.date.day) + ";";
    }
    return out;
}

TEST(Festivals, ListTheYearIncludingAShortTwelfthMonth) {
    // 甲辰 2024: 腊月 has 29 days, so 除夕 is 廿九 (2025-01-28).
    EXPECT_EQ(listed(2024),
              "春节 2-10;元宵 2-24;龙抬头 3-11;清明 4-4;端午 6-10;七夕 8-10;中元 8-18;中秋 9-17;重阳 10-11;"
              "腊八 1-7;小年 1-22;除夕 1-28;");
    // 癸卯 2023: 腊月 has 30 days (除夕 2024-02-09), and the leap second month holds no festival.
    EXPECT_EQ(listed(2023),
              "春节 1-22;元宵 2-5;龙抬头 2-21;清明 4-5;端午 6-22;七夕 8-22;中元 8-30;中秋 9-29;重阳 10-23;"
              "腊八 1-18;小年 2-2;除夕 2-9;");
    EXPECT_EQ(FestivalOn(2025, 1, 28), TextView(u"除夕"));
    EXPECT_EQ(FestivalOn(2024, 4, 4), TextView(u"清明"));
    EXPECT_EQ(FestivalOn(2024, 4, 5), std::nullopt);
    EXPECT_EQ(FestivalOn(1900, 1, 31), TextView(u"春节"));  // computed, outside the tables
    EXPECT_THROW(FestivalsOf(2301), Failure);
}

TEST(Festivals, AtTheCalendarsEndTheOnesBeyondItAreNamed) {
    // The last three of 2300 fall in January 2301.
    EXPECT_EQ(listed(2300),
              "春节 1-22;元宵 2-5;龙抬头 2-21;清明 4-5;端午 6-22;七夕 8-22;中元 8-30;中秋 9-28;重阳 10-22;");
    EXPECT_EQ(FestivalsBeyondCalendar(2300), (std::vector<TextView>{u"腊八", u"小年", u"除夕"}));
    for (const int year : {1700, 2024, 2299}) EXPECT_TRUE(FestivalsBeyondCalendar(year).empty()) << year;
    EXPECT_THROW(FestivalsBeyondCalendar(2301), Failure);
}

TEST(Pillars, CountTheCycleAndTurnAtTheTerms) {
    EXPECT_EQ(PillarsText(PillarsOf(2000, 1, 7)), u"己卯年 丁丑月 甲子日");
    EXPECT_EQ(PillarsText(PillarsOf(1949, 10, 1)), u"己丑年 癸酉月 甲子日");
    // 立春 2024 on 2-4: the year and the month turn; 惊蛰 on 3-5 turns the month.
    EXPECT_EQ(PillarsText(PillarsOf(2024, 2, 3)), u"癸卯年 乙丑月 丁酉日");
    EXPECT_EQ(PillarsText(PillarsOf(2024, 2, 4)), u"甲辰年 丙寅月 戊戌日");
    EXPECT_EQ(PillarsText(PillarsOf(2024, 3, 4)), u"甲辰年 丙寅月 丁卯日");
    EXPECT_EQ(PillarsText(PillarsOf(2024, 3, 5)), u"甲辰年 丁卯月 戊辰日");
    EXPECT_EQ(PillarsText(PillarsOf(2024, 2, 10)), u"甲辰年 丙寅月 甲辰日");  // 春节 2024
    EXPECT_THROW(PillarsOf(2301, 1, 1), Failure);
}

}  // namespace
}  // namespace xf
