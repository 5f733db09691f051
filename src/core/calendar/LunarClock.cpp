#include "core/calendar/LunarClock.hpp"

#include <array>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Sexagenary.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/LunarYears.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {

namespace {

// The clock names the lunar years 1921 … 2020 (1921-02-08 … 2021-02-11) and the eve of the first,
// which it writes as 正月*; other dates fail, so lunarClockText falls back to the perpetual
// calendar's wording there. The years themselves are the calendar's (LunarYears.hpp).
constexpr int kFirstClockYear = 1921;
constexpr int kLastClockYear = 2020;

struct ZodiacSign {
    const char16_t* name;
    int fromMonth, fromDay, toMonth, toDay;
};

constexpr std::array<ZodiacSign, 12> ZodiacSigns = {{
    {u"白羊", 3, 21, 4, 19},
    {u"金牛", 4, 20, 5, 20},
    {u"双子", 5, 21, 6, 21},
    {u"巨蟹", 6, 22, 7, 22},
    {u"狮子", 7, 23, 8, 22},
    {u"处女", 8, 23, 9, 22},
    {u"天秤", 9, 23, 10, 23},
    {u"天蝎", 10, 24, 11, 21},
    {u"射手", 11, 22, 12, 21},
    {u"摩蝎", 12, 22, 1, 19},
    {u"水瓶", 1, 20, 2, 18},
    {u"双鱼", 2, 19, 3, 20},
}};

// "农历甲申年(猴)闰二月初一": the year's stem, branch and animal, then the month and the day.
Text clockText(int lunarYear, const LunarMonthInfo& month, TextView dayName) {
    const SexagenaryName name = sexagenaryName(yearCyclePosition(lunarYear));
    Text out = u"农历";
    out.append(name.stem).append(name.branch).append(u"年(").append(name.animal).append(u")");
    if (month.leap) out += u"闰";
    out.append(ClockMonthNames[static_cast<size_t>(month.number - 1)]).append(u"月").append(dayName);
    return out;
}

// A month-day pair as a day of the leap year 2000, for range tests over the year's end.
long dayOfYear2000(int month, int day) {
    return gregorianDayNumber(2000, month, day);
}

}  // namespace

Text DateToNongLi(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    const long dayNumber = gregorianDayNumber(year, month, day);
    const LunarYearInfo& first = lunarYearInfo(kFirstClockYear);
    if (dayNumber < first.firstDay - 1 || dayNumber >= lunarYearInfo(kLastClockYear).endDay())
        throw Failure::subscript();
    if (dayNumber < first.firstDay) return clockText(kFirstClockYear, first.months[0], u"*");
    // A Gregorian year's days lie in its own lunar year or, before 正月初一, in the one before.
    const int lunarYear = dayNumber < lunarYearInfo(year).firstDay ? year - 1 : year;
    const LunarYearInfo& info = lunarYearInfo(lunarYear);
    long dayOfMonth = dayNumber - info.firstDay;
    for (int position = 0; position < info.monthCount; ++position) {
        const LunarMonthInfo& lunarMonth = info.months[static_cast<size_t>(position)];
        if (dayOfMonth < lunarMonth.length)
            return clockText(lunarYear, lunarMonth, CalendarDayNames[static_cast<size_t>(dayOfMonth)]);
        dayOfMonth -= lunarMonth.length;
    }
    throw Failure::subscript();  // unreachable: the year's months end at endDay()
}

Text DateToNongLi(TextView dateText) {
    const std::optional<GregorianDate> date = readDate(dateText);
    if (!date) throw Failure::typeMismatch();
    return DateToNongLi(date->year, date->month, date->day);
}

std::optional<Text> lunarClockText(int year, int month, int day) {
    Text lunar;
    if (attempt([&] { lunar = DateToNongLi(year, month, day); })) return lunar;
    if (attempt([&] { lunar = LunarDateText(year, month, day); })) return lunar;
    return {};
}

Text clockHoverText(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    const Text sign = ConstellationOf(month, day);
    const std::optional<Text> lunar = lunarClockText(year, month, day);
    return lunar ? *lunar + u" " + sign : sign;
}

Text ConstellationOf(int month, int day) {
    if (!isValidGregorianDate(2000, month, day)) throw Failure::invalidArgument();
    const long when = dayOfYear2000(month, day);
    for (const auto& sign : ZodiacSigns) {
        const long from = dayOfYear2000(sign.fromMonth, sign.fromDay);
        const long to = dayOfYear2000(sign.toMonth, sign.toDay);
        const bool inside = from <= to ? (when >= from && when <= to) : (when >= from || when <= to);
        if (inside) return sign.name;
    }
    throw Failure::invalidArgument();
}

}  // namespace xf
