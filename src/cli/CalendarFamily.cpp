// The calendar: lunar dates and pillars, lunar → solar, month pages with lunar cells, festivals and
// solar terms, the terms and the festivals of a year.

#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <vector>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Numbers.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/MonthSheet.hpp"
#include "core/calendar/LunarClock.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf::cli {

namespace {

// A whole number typed on the command line (a year, a month).
int wholeNumberArgument(const std::string& word, std::string_view what) {
    const std::optional<double> value = tryStrictNumber(fromUtf8(word));
    if (!value) throw UsageError(std::string(what) + "不是数字 is not a number: " + word);
    // Rounding would quietly answer for another year or month than the one typed.
    if (std::isfinite(*value) && *value != std::trunc(*value))
        throw UsageError(std::string(what) + "应为整数 must be a whole number: " + word);
    try {
        return toInt32(*value);
    } catch (const Failure&) {
        throw UsageError(std::string(what) + "超出范围 out of range: " + word);
    }
}

// A date written year-month-day, with "-", "/" or "." between the parts.
GregorianDate dateArgument(const std::string& word) {
    const std::optional<GregorianDate> date = readDateParts(fromUtf8(word));
    if (!date) throw UsageError("日期应写成 date as YYYY-MM-DD: " + word);
    if (!isValidGregorianDate(date->year, date->month, date->day)) {
        throw UsageError("没有这一天 no such date: " + word);
    }
    return *date;
}

GregorianDate today() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The clock's hover text, and the pillars after it when asked; a date no lunar calendar covers
// is refused.
Text lunarText(const GregorianDate& date, bool pillars) {
    if (!lunarClockText(date.year, date.month, date.day)) throw Failure::subscript();
    Text text = clockHoverText(date.year, date.month, date.day);
    if (pillars) text.append(u" ").append(PillarsText(PillarsOf(date.year, date.month, date.day)));
    return text;
}

// Columns of a terminal: a double-byte (CJK) character takes two.
std::size_t displayWidth(TextView text) {
    std::size_t width = 0;
    for (const char16_t c : text) width += gbk::isDoubleByte(c) ? 2 : 1;
    return width;
}

Text padded(TextView text, std::size_t width) {
    Text out(text);
    for (std::size_t w = displayWidth(text); w < width; ++w) out.push_back(u' ');
    return out;
}

// The month page as text: a title, the weekday header and six weeks of cells.
Text monthPageText(int year, int month) {
    const MonthSheet sheet = monthSheetOf(year, month);
    constexpr std::size_t kCellWidth = 9;
    Text page = fromUtf8(std::to_string(year) + "年" + std::to_string(month) + "月  ") +
                lunarYearLabel(year, month, 1);
    page += CRLF;
    const auto endLine = [&page] {
        while (!page.empty() && page.back() == u' ') page.pop_back();
        page += CRLF;
    };
    for (const TextView day : {u"日", u"一", u"二", u"三", u"四", u"五", u"六"})
        page += padded(day, kCellWidth);
    endLine();
    for (int week = 0; week < kDayCells / 7; ++week) {
        for (int column = 0; column < 7; ++column) {
            page += padded(trimSpaces(sheet.captions[week * 7 + column]), kCellWidth);
        }
        endLine();
    }
    return page;
}

// The 24 solar terms of a year, one per line: name and date.
Text termsText(int year) {
    Text out;
    for (int month = 1; month <= 12; ++month) {
        const int days = SolarTermDays(year, month);
        for (const int term : {0, 1}) {
            const int day = term == 0 ? days / 100 : days % 100;
            char date[48];
            std::snprintf(date, sizeof date, " %04d-%02d-%02d", year, month, day);
            out += SolarTermNames[static_cast<std::size_t>(2 * month - 2 + term)];
            out += fromUtf8(date);
            out += CRLF;
        }
    }
    return out;
}

// The calendar ends somewhere: a date beyond it is said in words, not as an index.
template <typename Step>
auto withinCalendar(Step&& step) {
    try {
        return step();
    } catch (const Failure& failure) {
        if (failure.number != Failure::kSubscript) throw;
        throw StepError("超出日历的范围 beyond the calendar: 1700 … 2300");
    }
}

// The festivals of a year, one per line: name and date.
Text festivalsText(int year) {
    Text out;
    for (const Festival& festival : FestivalsOf(year)) {
        char date[48];
        std::snprintf(date, sizeof date, " %04d-%02d-%02d", festival.date.year, festival.date.month,
                      festival.date.day);
        out.append(festival.name).append(fromUtf8(date)).append(CRLF);
    }
    return out;
}

// The festivals of the year that fall beyond the calendar's last day, said on standard error: the
// output keeps one dated line per festival for the scripts that read it, and the note tells a
// person why the list is short.
void noteFestivalsBeyondCalendar(int year) {
    const std::vector<TextView> names = FestivalsBeyondCalendar(year);
    if (names.empty()) return;
    Text list;
    for (const TextView name : names) list.append(list.empty() ? u"" : u"、").append(name);
    std::cerr << "xingfan-cli festivals: " << toUtf8(list) << "在 " << year + 1
              << " 年，超出日历的范围（1700 … 2300），未列出 / fall in " << year + 1
              << ", beyond the calendar (1700 … 2300), not listed\n";
}

// A lunar date written year-month-day (the month of a leap month with --leap) → its solar date.
Text solarDateText(const GregorianDate& lunar, bool leap) {
    if (const auto problem = LunarDateProblem(lunar.year, lunar.month, leap, lunar.day))
        throw StepError(toUtf8(*problem) + " (no such lunar date)");
    const GregorianDate date = *SolarDateOf(lunar.year, lunar.month, leap, lunar.day);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return fromUtf8(text);
}

int writeText(const Invocation& call, TextView text) {
    TextSink sink(call.io());
    sink.write(text);
    sink.commit();
    return kExitOk;
}

}  // namespace

std::vector<CommandInfo> calendarCommands() {
    return {
        {"lunar",
         "[DATE]",
         0,
         1,
         "农历：日期（默认今天）的农历和星座，1700-01-01 … 2300-12-31。",
         "The lunar date and the constellation of DATE (YYYY-MM-DD, default today), 1700-01-01 … 2300-12-31.",
         {{"pillars", "", "", "同时列出年、月、日的干支（年以立春、月以节为界）",
           "also the year, month and day pillars (干支; the year turns at 立春, the month at each 节)", true}},
         [](Invocation& call) {
             const GregorianDate date =
                 call.arguments().empty() ? today() : dateArgument(call.arguments()[0]);
             return writeResultLine(call, withinCalendar([&] { return lunarText(date, call.given("pillars")); }));
         }},
        {"solar",
         "<LUNAR-DATE>",
         1,
         1,
         "农历转公历：农历日期（年-月-日，闰月加 --leap）对应的公历日期。",
         "The Gregorian date of a lunar date (YYYY-MM-DD; --leap for the leap month), years 1699 … 2300.",
         {{"leap", "", "", "月份是闰月", "the month is the leap month", true}},
         [](Invocation& call) {
             const std::optional<GregorianDate> lunar = readDateParts(fromUtf8(call.arguments()[0]));
             if (!lunar) throw UsageError("农历日期应写成 lunar date as YYYY-MM-DD: " + call.arguments()[0]);
             return writeResultLine(call, solarDateText(*lunar, call.given("leap")));
         }},
        {"calendar",
         "<YEAR> <MONTH>",
         2,
         2,
         "万年历：一个月的日历，带农历、节日和节气（1700 … 2300）。",
         "The month page with lunar days, festivals and solar terms (1700 … 2300).",
         {},
         [](Invocation& call) {
             const int year = wholeNumberArgument(call.arguments()[0], "年 year ");
             const int month = wholeNumberArgument(call.arguments()[1], "月 month ");
             if (month < 1 || month > 12) throw UsageError("月份应为 1 … 12 month must be 1 … 12");
             return writeText(call, withinCalendar([&] { return monthPageText(year, month); }));
         }},
        {"terms",
         "<YEAR>",
         1,
         1,
         "二十四节气：一年的节气日期（1700 … 2300）。",
         "The dates of the 24 solar terms of YEAR (1700 … 2300).",
         {},
         [](Invocation& call) {
             const int year = wholeNumberArgument(call.arguments()[0], "年 year ");
             return writeText(call, withinCalendar([&] { return termsText(year); }));
         }},
        {"festivals",
         "<YEAR>",
         1,
         1,
         "传统节日：农历年的节日（春节 … 除夕）和清明的公历日期（1700 … 2300）。",
         "The traditional festivals of YEAR with their dates: 春节 … 除夕 of the lunar year and 清明.",
         {},
         [](Invocation& call) {
             const int year = wholeNumberArgument(call.arguments()[0], "年 year ");
             const int status = writeText(call, withinCalendar([&] { return festivalsText(year); }));
             noteFestivalsBeyondCalendar(year);
             return status;
         }},
    };
}

}  // namespace xf::cli
