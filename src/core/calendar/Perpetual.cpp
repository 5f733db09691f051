#include "core/calendar/Perpetual.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/calendar/CalendarTables.hpp"

namespace xf {

namespace {

// 正月初一 of lunar 1901; 冬至 1900 (the term the first interval of 1901 starts from).
long firstNewYear() {
    return gregorianDayNumber(1901, 2, 19);
}
long winterSolstice1900() {
    return gregorianDayNumber(1900, 12, 22);
}

struct LunarMonthStart {
    long firstDay;  // day number of the month's first day
    int year;       // lunar year
    int index;      // position in the year, counting a leap month in sequence (0-based)
};

int monthsInYear(std::uint32_t entry) {
    return entry > 8191 ? 13 : 12;
}
int monthLength(std::uint32_t entry, int index) {
    return 29 + static_cast<int>((entry >> index) & 1U);
}

// The first day of every lunar month of 1901 … 2095, then the day after the last one.
const std::vector<LunarMonthStart>& lunarMonthStarts() {
    static const std::vector<LunarMonthStart> starts = [] {
        std::vector<LunarMonthStart> result;
        result.reserve(kTableYears * 13 + 1);
        long day = firstNewYear();
        for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
            const std::uint32_t entry = CalendarYearTable[static_cast<size_t>(year - kFirstTableYear)];
            for (int index = 0; index < monthsInYear(entry); ++index) {
                result.push_back({day, year, index});
                day += monthLength(entry, index);
            }
        }
        result.push_back({day, kLastTableYear + 1, 0});
        return result;
    }();
    return starts;
}

// The day number of every solar term of 1901 … 2095, 24 per year.
const std::array<long, kTableYears * 24>& solarTermDayNumbers() {
    static const std::array<long, kTableYears* 24> terms = [] {
        std::array<long, kTableYears * 24> result{};
        long day = winterSolstice1900();
        for (size_t year = 0; year < kTableYears; ++year) {
            for (size_t term = 0; term < 24; ++term) {
                const bool longInterval = term >= 5 && term <= 20;  // 春分 … 立冬
                day += 14 + static_cast<long>((SolarTermTable[year] >> term) & 1U) + (longInterval ? 1 : 0);
                result[year * 24 + term] = day;
            }
        }
        return result;
    }();
    return terms;
}

Text monthTextOf(int month, bool leap) {
    Text text = leap ? Text(u"闰") : Text();
    text += CalendarMonthNames[static_cast<size_t>(month - 1)];
    text += u"月";
    return text;
}

// The end of lunar 1900: 十一月 from 冬至 1900, 十二月 from 1901-01-20; no month text on a first day.
LunarDate lunar1900(long daysBeforeNewYear) {
    LunarDate date;
    date.year = 1900;
    date.month = daysBeforeNewYear < -30 ? 11 : 12;
    date.day = static_cast<int>(daysBeforeNewYear + (date.month == 11 ? 59 : 30)) + 1;
    date.monthText = monthTextOf(date.month, false);
    date.cellText = Text(CalendarDayNames[static_cast<size_t>(date.day - 1)]);
    return date;
}

}  // namespace

LunarDate LunarDateOf(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    const long dayNumber = gregorianDayNumber(year, month, day);
    const auto& starts = lunarMonthStarts();
    if (dayNumber < winterSolstice1900() || dayNumber >= starts.back().firstDay) throw Failure::subscript();
    if (dayNumber < firstNewYear()) return lunar1900(dayNumber - firstNewYear());

    const auto next =
        std::upper_bound(starts.begin(), starts.end(), dayNumber,
                         [](long d, const LunarMonthStart& start) { return d < start.firstDay; });
    const LunarMonthStart& start = *(next - 1);
    const std::uint32_t entry = CalendarYearTable[static_cast<size_t>(start.year - kFirstTableYear)];
    const int leapAfter = entry / 8192 == 0 ? 13 : static_cast<int>(entry / 8192);

    LunarDate date;
    date.year = start.year;
    date.leap = start.index == leapAfter;
    date.month = start.index < leapAfter ? start.index + 1 : start.index;
    date.day = static_cast<int>(dayNumber - start.firstDay) + 1;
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
    if (year < kFirstTableYear || year > kLastTableYear || month < 1 || month > 12)
        throw Failure::subscript();
    const auto& terms = solarTermDayNumbers();
    const size_t first =
        static_cast<size_t>(year - kFirstTableYear) * 24 + static_cast<size_t>(2 * month - 2);
    return gregorianDateOf(terms[first]).day * 100 + gregorianDateOf(terms[first + 1]).day;
}

std::optional<int> SolarTermOn(int year, int month, int day) {
    if (year < kFirstTableYear || year > kLastTableYear || !isValidGregorianDate(year, month, day)) return {};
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

}  // namespace xf
