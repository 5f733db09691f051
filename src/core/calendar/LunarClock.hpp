#pragma once

#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// Gregorian date → Chinese lunar date text, e.g. "农历甲申年(猴)正月初一", for the lunar years
// 1921 … 2020 of the calendar (LunarYears.hpp). Covers 1921-02-08 … 2021-02-11 (and 1921-02-07,
// whose day reads "*").
// Any other date throws Failure 9 (subscript out of range); the caller decides what to show.
Text DateToNongLi(int year, int month, int day);

// The same for a date written as text ("2004-03-21", "2004/3/21"); text that is not a valid date
// throws Failure 13 (type mismatch).
Text DateToNongLi(TextView dateText);

// The lunar date of the main window's clock: the table above where it covers the date, else the
// perpetual calendar in the same form; nothing where neither does.
std::optional<Text> lunarClockText(int year, int month, int day);

// The clock's hover text: the lunar date, one space and the constellation; the constellation
// alone for a date no lunar calendar covers. Throws Failure 13 for a day that does not exist.
Text clockHoverText(int year, int month, int day);

// The Western zodiac sign of a month and day ("白羊" … "双鱼", without 座). An impossible pair
// (such as 2-30) throws Failure 5.
Text ConstellationOf(int month, int day);

}  // namespace xf
