#include "core/calendar/MonthSheet.hpp"

#include <algorithm>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Numbers.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/LunarYears.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {

namespace {

// A day or month number with at least two digits ("02"), a year with four.
Text paddedNumber(int value, size_t digits) {
    Text text = numberText(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), u'0');
    return text;
}

Text yearNameWithDot(int lunarYear) {
    const SexagenaryName name = LunarYearName(lunarYear);
    Text text(name.stem);
    text.append(name.branch).append(u"·").append(name.animal);
    return text;
}

}  // namespace

std::optional<int> MonthSheet::dayOfCell(int cell) const {
    const int day = cell + 2 - firstColumn;
    if (day < 1 || day > length) return {};
    return day;
}

MonthSheet monthSheetOf(int year, int month) {
    if (year < kFirstCalendarYear || year > kLastCalendarYear || month < 1 || month > 12)
        throw Failure::subscript();
    MonthSheet sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.firstColumn = gregorianWeekday(year, month, 1);
    sheet.length = gregorianMonthLength(year, month);
    const int termDays = SolarTermDays(year, month);
    for (int day = 1; day <= sheet.length; ++day) {
        Text caption = u" " + numberText(day);
        if (const auto festival = FestivalOn(year, month, day))
            caption += *festival;
        else if (day == termDays / 100)
            caption += SolarTermNames[static_cast<size_t>(2 * month - 2)];
        else if (day == termDays % 100)
            caption += SolarTermNames[static_cast<size_t>(2 * month - 1)];
        else
            caption += LunarDateOf(year, month, day).cellText;
        sheet.captions[static_cast<size_t>(sheet.cellOfDay(day))] = std::move(caption);
    }
    return sheet;
}

bool isWeekendCell(int cell) {
    return cell % 7 == 0 || cell % 7 == 6;
}

CalendarPage pageOf(int year, int month, int day) {
    return {std::clamp(year, kFirstCalendarYear, kLastCalendarYear), month, day};
}

int wrapCalendarYear(int year) {
    if (year < kFirstCalendarYear) return kLastCalendarYear;
    if (year > kLastCalendarYear) return kFirstCalendarYear;
    return year;
}

CalendarPage steppedPage(CalendarPage page, CalendarStep step) {
    switch (step) {
        case CalendarStep::PreviousYear:
            page.year = wrapCalendarYear(page.year - 1);
            return page;
        case CalendarStep::NextYear:
            page.year = wrapCalendarYear(page.year + 1);
            return page;
        case CalendarStep::PreviousMonth:
            if (--page.month < 1) {
                page.month = 12;
                page.year = wrapCalendarYear(page.year - 1);
            }
            break;
        case CalendarStep::NextMonth:
            if (++page.month > 12) {
                page.month = 1;
                page.year = wrapCalendarYear(page.year + 1);
            }
            break;
    }
    page.selectedDay = std::min(page.selectedDay, gregorianMonthLength(page.year, page.month));
    return page;
}

Text lunarYearLabel(int year, int month, int day) {
    return yearNameWithDot(LunarDateOf(year, month, day).year);
}

Text todayLunarLabel(int year, int month, int day) {
    const LunarDate date = LunarDateOf(year, month, day);
    Text text = u"农历" + yearNameWithDot(date.year) + u"年";
    text.append(CRLF).append(CRLF);
    text.append(date.monthText).append(u"·").append(date.cellText);
    return text;
}

Text todayGregorianLabel(int year, int month, int day) {
    Text text = u"   公历" + paddedNumber(year, 4) + u"年       " + paddedNumber(month, 2) + u"月" +
                paddedNumber(day, 2) + u"日    " +
                Text(weekdayName(gregorianWeekday(year, month, day)));
    if (const auto term = SolarTermOn(year, month, day)) {
        text.append(CRLF).append(CRLF).append(u"今日").append(SolarTermNames[static_cast<size_t>(*term)]);
    }
    return text;
}

}  // namespace xf
