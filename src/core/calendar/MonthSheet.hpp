#pragma once

#include <array>
#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// The rules of the desk calendar window: the month page with its 42 day cells (six weeks,
// Sunday first), navigation by year and month, and the texts of its labels.

inline constexpr int kDayCells = 42;

struct MonthSheet {
    int year = 0;
    int month = 0;
    int firstColumn = 1;  // weekday of the 1st: 1 = Sunday … 7 = Saturday
    int length = 0;       // days in the month
    // " 4立春", " 10正月", " 11初二"; empty for the cells before the 1st and after the last day.
    std::array<Text, kDayCells> captions;

    int cellOfDay(int day) const { return day + firstColumn - 2; }
    // The day shown in a cell, or nothing for an empty cell.
    std::optional<int> dayOfCell(int cell) const;
};

// The page of a month of 1700 … 2300: each day's number followed by its festival, or else its
// solar term, or else its lunar cell text (the lunar month on a month's first day). Throws
// Failure 9 outside that span.
MonthSheet monthSheetOf(int year, int month);

// Sunday and Saturday cells are shown in red, the others in black.
bool isWeekendCell(int cell);

enum class CalendarStep { PreviousYear, NextYear, PreviousMonth, NextMonth };

// What the window shows: the year and month of the page and the selected day (1 … 31; after a
// change of year it may exceed the month's length, and then no cell is selected).
struct CalendarPage {
    int year = 0;
    int month = 0;
    int selectedDay = 1;
    friend bool operator==(const CalendarPage&, const CalendarPage&) = default;
};

// The page that opens on a date: its month, the date selected; a year outside 1700 … 2300 is
// brought to the nearest end of that span.
CalendarPage pageOf(int year, int month, int day);

// Years run round: before 1700 comes 2300, after 2300 comes 1700.
int wrapCalendarYear(int year);

// One step of the navigation buttons. Stepping the month carries into the year (December ↔
// January) and brings a selected day beyond the new month's end back to its last day; stepping
// the year keeps the selected day as it is.
CalendarPage steppedPage(CalendarPage page, CalendarStep step);

// The lunar year of a date as "甲辰·龙" (the label beside the year of the page).
Text lunarYearLabel(int year, int month, int day);

// Today's lunar date as "农历甲辰·龙年", CR LF, CR LF, "正月·初二" (month text · cell text).
Text todayLunarLabel(int year, int month, int day);

// Today's Gregorian date: "   公历2024年       02月10日    星期六", and when a solar term falls
// on it CR LF, CR LF, "今日" and the term's name.
Text todayGregorianLabel(int year, int month, int day);

}  // namespace xf
