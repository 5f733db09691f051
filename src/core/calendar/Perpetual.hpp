#pragma once

#include <optional>

#include "core/base/Text.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Sexagenary.hpp"

namespace xf {

// The perpetual calendar: lunar dates of the Gregorian dates 1900-12-22 … 2096-01-24 (lunar
// years 1900 … 2095) and the solar terms of the Gregorian years 1901 … 2095, from the tables of
// CalendarTables.hpp. Every operation is O(log n) or O(1): the day of every lunar month and of
// every solar term is counted once, on first use.

// The first and last dates LunarDateOf covers: 冬至 1900 (lunar 1900-11-01) and the last day of
// lunar year 2095.
inline constexpr GregorianDate kFirstLunarDate{1900, 12, 22};
inline constexpr GregorianDate kLastLunarDate{2096, 1, 24};

struct LunarDate {
    int year = 0;   // the lunar year, e.g. 2024 for 2024-02-10 … 2025-01-28
    int month = 0;  // 1 … 12; a leap month carries the number of the month it follows
    bool leap = false;
    int day = 0;     // 1 … 30
    Text monthText;  // "正月" … "十二月", a leap month "闰二月"
    Text cellText;   // the day's name ("初二"); on a month's first day the month text, "闰月"
                     // for a leap month; in lunar 1900 always the day's name
};

// The lunar date of a Gregorian date. Throws Failure 9 outside 1900-12-22 … 2096-01-24 and
// Failure 13 for a day that does not exist (2023-02-29).
LunarDate LunarDateOf(int year, int month, int day);

// The sexagenary name and animal of a lunar year (1900 is 庚子, 鼠; 2024 is 甲辰, 龙).
SexagenaryName LunarYearName(int lunarYear);

// The days of the month of the month's two solar terms, first × 100 + second (January 1901
// gives 621: 小寒 on the 6th, 大寒 on the 21st). The terms of month M are SolarTermNames
// [2M − 2] and [2M − 1]. Throws Failure 9 outside 1901 … 2095 or for a month outside 1 … 12.
int SolarTermDays(int year, int month);

// The index (0 = 小寒 … 23 = 冬至) of the solar term that falls on a date, if one does.
// Dates outside 1901 … 2095 have none.
std::optional<int> SolarTermOn(int year, int month, int day);

// The lunar date as the main window's clock writes it: "农历", the year's stem and branch,
// "年(", animal, ")", "闰" for a leap month, the month (正 … 十一, 腊), "月" and the day name,
// e.g. 2026-12-01 → "农历丙午年(马)十月廿三". Throws Failure 9 outside 1900-12-22 … 2096-01-24.
Text LunarDateText(int year, int month, int day);

}  // namespace xf
