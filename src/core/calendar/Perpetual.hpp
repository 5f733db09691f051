#pragma once

#include <optional>
#include <vector>

#include "core/base/Text.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Sexagenary.hpp"

namespace xf {

// The perpetual calendar: lunar dates, solar terms, festivals and the 干支 pillars of the
// Gregorian dates 1700-01-01 … 2300-12-31. Inside 1901 … 2095 the corrected tables decide, outside
// them the astronomical computation (LunarYears.hpp); each year is worked out once and kept, so
// every operation after the first of a year is O(1) or close to it.

// The first and last dates the calendar covers.
inline constexpr GregorianDate kFirstLunarDate{1700, 1, 1};
inline constexpr GregorianDate kLastLunarDate{2300, 12, 31};

struct LunarDate {
    int year = 0;   // the lunar year, e.g. 2024 for 2024-02-10 … 2025-01-28
    int month = 0;  // 1 … 12; a leap month carries the number of the month it follows
    bool leap = false;
    int day = 0;     // 1 … 30
    Text monthText;  // "正月" … "十二月", a leap month "闰二月"
    Text cellText;   // the day's name ("初二"); on a month's first day the month text, "闰月"
                     // for a leap month
};

// The lunar date of a Gregorian date. Throws Failure 9 outside 1700-01-01 … 2300-12-31 and
// Failure 13 for a day that does not exist (2023-02-29).
LunarDate LunarDateOf(int year, int month, int day);

// The sexagenary name and animal of a lunar year (1900 is 庚子, 鼠; 2024 is 甲辰, 龙).
SexagenaryName LunarYearName(int lunarYear);

// The days of the month of the month's two solar terms, first × 100 + second (January 1901
// gives 621: 小寒 on the 6th, 大寒 on the 21st). The terms of month M are SolarTermNames
// [2M − 2] and [2M − 1]. Throws Failure 9 outside 1700 … 2300 or for a month outside 1 … 12.
int SolarTermDays(int year, int month);

// The index (0 = 小寒 … 23 = 冬至) of the solar term that falls on a date, if one does.
// Dates outside 1700 … 2300 have none.
std::optional<int> SolarTermOn(int year, int month, int day);

// The lunar date as the main window's clock writes it: "农历", the year's stem and branch,
// "年(", animal, ")", "闰" for a leap month, the month (正 … 十一, 腊), "月" and the day name,
// e.g. 2026-12-01 → "农历丙午年(马)十月廿三". Throws Failure 9 outside 1700-01-01 … 2300-12-31.
Text LunarDateText(int year, int month, int day);

// Lunar → solar: the Gregorian date of a lunar date (the lunar year 1699 … 2300, month 1 … 12,
// whether the leap month of that number, day 1 … 30). Nothing when the year has no such month
// or the month no such day, or the date lies outside 1700-01-01 … 2300-12-31.
std::optional<GregorianDate> SolarDateOf(int lunarYear, int month, bool leap, int day);

// Why a lunar date has no solar date, in words naming it: "农历2024年没有闰二月",
// "农历2024年二月没有三十", "超出日历的范围：1700-01-01 … 2300-12-31"; nothing for a date that exists.
std::optional<Text> LunarDateProblem(int lunarYear, int month, bool leap, int day);

// The traditional festivals: 春节, 元宵, 龙抬头, 端午, 七夕, 中元, 中秋, 重阳, 腊八, 小年 (腊月廿三)
// and 除夕 (the last day of the year, 腊月廿九 or 三十) by the lunar date, 清明 by its solar term.
struct Festival {
    TextView name;
    GregorianDate date;
};

// The festival on a date, if any.
std::optional<TextView> FestivalOn(int year, int month, int day);

// The festivals of a year in date order: those of the lunar year `year` (春节 … 除夕, the last in
// January or February of the next year) and 清明 of the Gregorian year. Failure 9 outside
// 1700 … 2300 (腊八, 小年 and 除夕 of 2300 fall in 2301 and are left out).
std::vector<Festival> FestivalsOf(int year);

// The festivals of the lunar year `year` that FestivalsOf leaves out because they fall beyond the
// calendar's last day, in date order (腊八, 小年, 除夕 for 2300; none for the other years).
// Failure 9 outside 1700 … 2300.
std::vector<TextView> FestivalsBeyondCalendar(int year);

// The year, month and day pillars (干支) of a date: the pillar year changes at 立春, the month at
// each 节 (立春, 惊蛰, … 小寒), the day every day (2000-01-07 was 甲子). Positions in the sixty-cycle.
struct Pillars {
    int year = 0;
    int month = 0;
    int day = 0;
};
Pillars PillarsOf(int year, int month, int day);

// "甲辰年 丙寅月 甲子日".
Text PillarsText(const Pillars& pillars);

}  // namespace xf
