// The calendar: lunar dates, month pages with lunar cells and solar terms, and the terms of a year.

#include <chrono>
#include <ctime>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Numbers.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/MonthSheet.hpp"
#include "core/calendar/NongLi.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf::cli {

namespace {

// A whole number typed on the command line (a year, a month).
int wholeNumberArgument(const std::string& word, std::string_view what) {
    const std::optional<double> value = tryStrictNumber(fromUtf8(word));
    if (!value) throw UsageError(std::string(what) + "不是数字 is not a number: " + word);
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

// The clock's hover text; a date no lunar calendar covers is refused.
Text lunarText(const GregorianDate& date) {
    if (!lunarClockText(date.year, date.month, date.day)) throw Failure::subscript();
    return clockHoverText(date.year, date.month, date.day);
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

// The calendar's tables end somewhere: a date beyond them is said in words, not as an index.
template <typename Step>
auto withinTables(std::string_view span, Step&& step) {
    try {
        return step();
    } catch (const Failure& failure) {
        if (failure.number != Failure::kSubscript) throw;
        throw StepError(concat("超出万年历的范围 beyond the calendar's tables: ", span));
    }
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
         "农历：日期（默认今天）的农历和星座。",
         "The lunar date and the constellation of DATE (YYYY-MM-DD, default today), 1900-12-22 … 2096-01-24.",
         {},
         [](Invocation& call) {
             const GregorianDate date =
                 call.arguments().empty() ? today() : dateArgument(call.arguments()[0]);
             return writeResultLine(call,
                                    withinTables("1900-12-22 … 2096-01-24", [&] { return lunarText(date); }));
         }},
        {"calendar",
         "<YEAR> <MONTH>",
         2,
         2,
         "万年历：一个月的日历，带农历和节气。",
         "The month page with lunar days and solar terms (1901 … 2095).",
         {},
         [](Invocation& call) {
             const int year = wholeNumberArgument(call.arguments()[0], "年 year ");
             const int month = wholeNumberArgument(call.arguments()[1], "月 month ");
             if (month < 1 || month > 12) throw UsageError("月份应为 1 … 12 month must be 1 … 12");
             return writeText(call, withinTables("1901 … 2095", [&] { return monthPageText(year, month); }));
         }},
        {"terms",
         "<YEAR>",
         1,
         1,
         "二十四节气：一年的节气日期。",
         "The dates of the 24 solar terms of YEAR (1901 … 2095).",
         {},
         [](Invocation& call) {
             const int year = wholeNumberArgument(call.arguments()[0], "年 year ");
             return writeText(call, withinTables("1901 … 2095", [&] { return termsText(year); }));
         }},
    };
}

}  // namespace xf::cli
