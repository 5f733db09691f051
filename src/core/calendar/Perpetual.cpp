#include "core/calendar/Perpetual.hpp"

#include <string>
#include <utility>

#include "core/base/Failure.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/LunarYears.hpp"

namespace xf {

namespace {

Text monthTextOf(int month, bool leap) {
    Text text = leap ? Text(u"闰") : Text();
    text += CalendarMonthNames[static_cast<size_t>(month - 1)];
    text += u"月";
    return text;
}

bool inCalendarRange(int year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}

bool inCalendarRange(long dayNumber) {
    return dayNumber >= gregorianDayNumber(kFirstLunarDate) && dayNumber <= gregorianDayNumber(kLastLunarDate);
}

// The day number of a lunar date, or nothing when its year holds no such month or day.
std::optional<long> lunarDayNumber(const LunarYearInfo& info, int month, bool leap, int day) {
    long start = info.firstDay;
    for (int position = 0; position < info.monthCount; ++position) {
        const LunarMonthInfo& m = info.months[static_cast<size_t>(position)];
        if (m.number == month && m.leap == leap) {
            if (day < 1 || day > m.length) return {};
            return start + day - 1;
        }
        start += m.length;
    }
    return {};
}

// The festivals of the lunar calendar, by month and day; 除夕 is found from the next 春节.
struct LunarFestival {
    const char16_t* name;
    int month, day;
};
// clang-format off
constexpr LunarFestival LunarFestivals[] = {
    {u"春节", 1, 1},  {u"元宵", 1, 15}, {u"龙抬头", 2, 2}, {u"端午", 5, 5},  {u"七夕", 7, 7},
    {u"中元", 7, 15}, {u"中秋", 8, 15}, {u"重阳", 9, 9},   {u"腊八", 12, 8}, {u"小年", 12, 23},
};
// clang-format on
constexpr TextView kNewYearsEve = u"除夕";
constexpr TextView kQingming = u"清明";
constexpr int kQingmingTerm = 6;

// 2000-01-07 was a 甲子 day.
constexpr long kJiaziDay = 10963;
constexpr int kBeginningOfSpring = 2;  // 立春 among the terms, 小寒 = 0

}  // namespace

LunarDate LunarDateOf(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    if (!inCalendarRange(year)) throw Failure::subscript();
    const long dayNumber = gregorianDayNumber(year, month, day);
    const int lunarYear = dayNumber < lunarYearInfo(year).firstDay ? year - 1 : year;
    const LunarYearInfo& info = lunarYearInfo(lunarYear);

    long monthStart = info.firstDay;
    int position = 0;
    while (dayNumber >= monthStart + info.months[static_cast<size_t>(position)].length) {
        monthStart += info.months[static_cast<size_t>(position)].length;
        ++position;
    }
    const LunarMonthInfo& lunarMonth = info.months[static_cast<size_t>(position)];
    LunarDate date;
    date.year = lunarYear;
    date.month = lunarMonth.number;
    date.leap = lunarMonth.leap;
    date.day = static_cast<int>(dayNumber - monthStart) + 1;
    date.monthText = monthTextOf(date.month, date.leap);
    if (date.day == 1)
        date.cellText = date.leap ? Text(u"闰月") : date.monthText;
    else
        date.cellText = Text(CalendarDayNames[static_cast<size_t>(date.day - 1)]);
    return date;
}

SexagenaryName LunarYearName(int lunarYear) {
    return sexagenaryName(yearCyclePosition(lunarYear));
}

int SolarTermDays(int year, int month) {
    if (!inCalendarRange(year) || month < 1 || month > 12) throw Failure::subscript();
    const auto& terms = solarTermDayNumbers(year);
    const auto first = static_cast<size_t>(2 * month - 2);
    return gregorianDateOf(terms[first]).day * 100 + gregorianDateOf(terms[first + 1]).day;
}

std::optional<int> SolarTermOn(int year, int month, int day) {
    if (!inCalendarRange(year) || !isValidGregorianDate(year, month, day)) return {};
    const int days = SolarTermDays(year, month);
    if (day == days / 100) return 2 * month - 2;
    if (day == days % 100) return 2 * month - 1;
    return {};
}

Text LunarDateText(int year, int month, int day) {
    const LunarDate date = LunarDateOf(year, month, day);
    const SexagenaryName name = LunarYearName(date.year);
    Text text = u"农历";
    text.append(name.stem).append(name.branch).append(u"年(").append(name.animal).append(u")");
    if (date.leap) text += u"闰";
    text.append(ClockMonthNames[static_cast<size_t>(date.month - 1)]).append(u"月");
    text.append(CalendarDayNames[static_cast<size_t>(date.day - 1)]);
    return text;
}

std::optional<GregorianDate> SolarDateOf(int lunarYear, int month, bool leap, int day) {
    if (lunarYear < kFirstCalendarYear - 1 || lunarYear > kLastCalendarYear) return {};
    const std::optional<long> dayNumber = lunarDayNumber(lunarYearInfo(lunarYear), month, leap, day);
    if (!dayNumber || !inCalendarRange(*dayNumber)) return {};
    return gregorianDateOf(*dayNumber);
}

std::optional<Text> LunarDateProblem(int lunarYear, int month, bool leap, int day) {
    if (SolarDateOf(lunarYear, month, leap, day)) return {};
    const Text range = u"超出日历的范围：1700-01-01 … 2300-12-31";
    if (lunarYear < kFirstCalendarYear - 1 || lunarYear > kLastCalendarYear) return range;
    const Text year = u"农历" + asciiText(std::to_string(lunarYear)) + u"年";
    if (month < 1 || month > 12) return year + u"没有" + asciiText(std::to_string(month)) + u"月";
    const Text monthText = monthTextOf(month, leap);
    const LunarYearInfo& info = lunarYearInfo(lunarYear);
    if (!lunarDayNumber(info, month, leap, 1)) return year + u"没有" + monthText;
    if (!lunarDayNumber(info, month, leap, day)) {
        const Text dayText = day >= 1 && day <= 30 ? Text(CalendarDayNames[static_cast<size_t>(day - 1)])
                                                   : asciiText(std::to_string(day)) + u"日";
        return year + monthText + u"没有" + dayText;
    }
    return range;
}

std::optional<TextView> FestivalOn(int year, int month, int day) {
    const LunarDate lunar = LunarDateOf(year, month, day);
    if (!lunar.leap) {
        for (const LunarFestival& festival : LunarFestivals)
            if (festival.month == lunar.month && festival.day == lunar.day) return festival.name;
    }
    const long dayNumber = gregorianDayNumber(year, month, day);
    if (dayNumber + 1 == lunarYearInfo(lunar.year).endDay()) return kNewYearsEve;
    if (SolarTermOn(year, month, day) == kQingmingTerm) return kQingming;
    return {};
}

namespace {

// The festivals of the lunar year in date order, wherever they fall: the last ones of 2300 fall
// in 2301, beyond the calendar.
std::vector<std::pair<TextView, long>> lunarFestivalDays(int year) {
    if (!inCalendarRange(year)) throw Failure::subscript();
    const LunarYearInfo& info = lunarYearInfo(year);
    std::vector<std::pair<TextView, long>> days;
    for (const LunarFestival& festival : LunarFestivals) {
        if (const auto dayNumber = lunarDayNumber(info, festival.month, false, festival.day))
            days.emplace_back(festival.name, *dayNumber);
    }
    days.emplace_back(kNewYearsEve, info.endDay() - 1);
    return days;
}

}  // namespace

std::vector<TextView> FestivalsBeyondCalendar(int year) {
    std::vector<TextView> names;
    for (const auto& [name, dayNumber] : lunarFestivalDays(year))
        if (!inCalendarRange(dayNumber)) names.push_back(name);
    return names;
}

std::vector<Festival> FestivalsOf(int year) {
    std::vector<Festival> festivals;
    for (const auto& [name, dayNumber] : lunarFestivalDays(year))
        if (inCalendarRange(dayNumber)) festivals.push_back({name, gregorianDateOf(dayNumber)});
    const long qingming = solarTermDayNumbers(year)[kQingmingTerm];
    auto at = festivals.begin();
    while (at != festivals.end() && gregorianDayNumber(at->date) < qingming) ++at;
    festivals.insert(at, {kQingming, gregorianDateOf(qingming)});
    return festivals;
}

Pillars PillarsOf(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    if (!inCalendarRange(year)) throw Failure::subscript();
    const long dayNumber = gregorianDayNumber(year, month, day);
    const auto& terms = solarTermDayNumbers(year);
    const int pillarYear = dayNumber >= terms[kBeginningOfSpring] ? year : year - 1;
    // The 节 of a Gregorian month is its first term (小寒 in January … 大雪 in December); the
    // month branch is that of the month whose 节 was the last one reached (January: 丑).
    const bool pastItsJie = dayNumber >= terms[static_cast<size_t>(2 * month - 2)];
    const int branch = (pastItsJie ? month : month - 1) % 12;
    const int monthsFromYin = (branch - 2 + 12) % 12;  // 寅 opens the pillar year
    Pillars pillars;
    pillars.year = yearCyclePosition(pillarYear);
    // The 寅 month of a 甲子 year (1984) was 丙寅; each pillar year adds twelve months.
    pillars.month = cyclePosition((pillarYear - 1984L) * 12 + monthsFromYin + 2);
    pillars.day = cyclePosition(dayNumber - kJiaziDay);
    return pillars;
}

Text PillarsText(const Pillars& pillars) {
    Text text;
    const std::pair<int, TextView> parts[] = {{pillars.year, u"年"}, {pillars.month, u"月"}, {pillars.day, u"日"}};
    for (const auto& [position, unit] : parts) {
        if (!text.empty()) text += u' ';
        const SexagenaryName name = sexagenaryName(position);
        text.append(name.stem).append(name.branch).append(unit);
    }
    return text;
}

}  // namespace xf
