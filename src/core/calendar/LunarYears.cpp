#include "core/calendar/LunarYears.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/ComputedCalendar.hpp"

namespace xf {

namespace {

// The first lunar year needed: its 腊月 covers January 1700.
constexpr int kFirstLunarYear = kFirstCalendarYear - 1;

// Years worked out on first use and kept for the life of the program; the windows and the
// command line may ask from more than one thread.
template <typename Value, typename Compute>
const Value& cachedYear(int year, Compute&& compute) {
    static std::mutex guard;
    static std::map<int, std::unique_ptr<const Value>> years;
    const std::lock_guard lock(guard);
    auto& slot = years[year];
    if (!slot) slot = std::make_unique<const Value>(compute(year));
    return *slot;
}

// The table's lunar years 1901 … 2095, each with its first day.
const std::vector<LunarYearInfo>& tableLunarYears() {
    static const std::vector<LunarYearInfo> years = [] {
        std::vector<LunarYearInfo> result;
        long day = gregorianDayNumber(1901, 2, 19);  // 正月初一 of 1901
        for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
            const std::uint32_t entry = CalendarYearTable[static_cast<size_t>(year - kFirstTableYear)];
            LunarYearInfo info;
            info.firstDay = day;
            info.monthCount = entry > 8191 ? 13 : 12;
            const int leapPosition = entry > 8191 ? static_cast<int>(entry / 8192) : -1;
            int number = 0;
            for (int position = 0; position < info.monthCount; ++position) {
                const bool leap = position == leapPosition;
                if (!leap) ++number;
                const int length = 29 + static_cast<int>((entry >> position) & 1U);
                info.months[static_cast<size_t>(position)] = {number, leap, length};
                day += length;
            }
            result.push_back(info);
        }
        return result;
    }();
    return years;
}

// The table's solar terms: each interval from the term before is 14 days (15 for 春分 … 立冬)
// plus the entry's bit for the term, counted from 冬至 1900 on 1900-12-22.
const std::vector<std::array<long, 24>>& tableSolarTerms() {
    static const std::vector<std::array<long, 24>> years = [] {
        std::vector<std::array<long, 24>> result(kTableYears);
        long day = gregorianDayNumber(1900, 12, 22);
        for (size_t year = 0; year < kTableYears; ++year) {
            for (size_t term = 0; term < 24; ++term) {
                const bool longInterval = term >= 5 && term <= 20;
                day += 14 + static_cast<long>((SolarTermTable[year] >> term) & 1U) + (longInterval ? 1 : 0);
                result[year][term] = day;
            }
        }
        return result;
    }();
    return years;
}

bool inTables(int year) {
    return year >= kFirstTableYear && year <= kLastTableYear;
}

}  // namespace

long LunarYearInfo::endDay() const {
    long day = firstDay;
    for (int position = 0; position < monthCount; ++position) day += months[static_cast<size_t>(position)].length;
    return day;
}

const LunarYearInfo& lunarYearInfo(int year) {
    if (year < kFirstLunarYear || year > kLastCalendarYear) throw Failure::subscript();
    if (inTables(year)) return tableLunarYears()[static_cast<size_t>(year - kFirstTableYear)];
    return cachedYear<LunarYearInfo>(year, computedLunarYear);
}

const std::array<long, 24>& solarTermDayNumbers(int year) {
    if (year < kFirstCalendarYear || year > kLastCalendarYear) throw Failure::subscript();
    if (inTables(year)) return tableSolarTerms()[static_cast<size_t>(year - kFirstTableYear)];
    return cachedYear<std::array<long, 24>>(year, computedSolarTermDays);
}

}  // namespace xf
