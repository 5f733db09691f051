#include "core/calendar/ComputedCalendar.hpp"

#include <vector>

#include "core/calendar/Astronomy.hpp"

namespace xf {

namespace {

constexpr int kWinterSolstice = 23;  // 冬至 among the terms of a year, 小寒 = 0

long termDay(int year, int term) {
    return astronomy::beijingDayNumber(astronomy::solarTermJde(year, term));
}

long newMoonDay(long lunation) {
    return astronomy::beijingDayNumber(astronomy::newMoonJde(lunation));
}

// The number of the new moon that starts the month holding a day.
long lunationHolding(long day, double nearJde) {
    long k = astronomy::newMoonNumberAtOrBefore(nearJde);
    while (newMoonDay(k + 1) <= day) ++k;
    while (newMoonDay(k) > day) --k;
    return k;
}

// The months of the 岁 that ends with 冬至 of `year`: from the month holding the previous 冬至
// (the eleventh) to the month before the one holding this 冬至.
struct Sui {
    std::vector<long> starts;  // first days of the months, then the first day of the next eleventh
    int leapPosition = -1;     // the leap month's position, or −1
    std::vector<LunarMonthInfo> months;
};

Sui suiEndingIn(int year) {
    const double previousSolstice = astronomy::solarTermJde(year - 1, kWinterSolstice);
    const double solstice = astronomy::solarTermJde(year, kWinterSolstice);
    const long first = lunationHolding(astronomy::beijingDayNumber(previousSolstice), previousSolstice);
    const long last = lunationHolding(astronomy::beijingDayNumber(solstice), solstice);

    Sui sui;
    for (long k = first; k <= last; ++k) sui.starts.push_back(newMoonDay(k));
    const int count = static_cast<int>(sui.starts.size()) - 1;
    if (count == 13) {
        // The principal terms: the first 冬至, then 大寒, 雨水, … 小雪 (the odd terms of the year).
        std::vector<long> principal = {astronomy::beijingDayNumber(previousSolstice)};
        for (int term = 1; term < kWinterSolstice; term += 2) principal.push_back(termDay(year, term));
        for (int position = 0; position < count && sui.leapPosition < 0; ++position) {
            bool holdsOne = false;
            for (const long day : principal)
                holdsOne = holdsOne || (day >= sui.starts[position] && day < sui.starts[position + 1]);
            if (!holdsOne) sui.leapPosition = position;
        }
    }
    int number = 10;  // the month before the eleventh
    for (int position = 0; position < count; ++position) {
        const bool leap = position == sui.leapPosition;
        if (!leap) number = number % 12 + 1;
        const int length = static_cast<int>(sui.starts[position + 1] - sui.starts[position]);
        sui.months.push_back({number, leap, length});
    }
    return sui;
}

// The position of 正月 in a 岁.
int firstMonthPosition(const Sui& sui) {
    int position = 0;
    while (sui.months[position].number != 1 || sui.months[position].leap) ++position;
    return position;
}

}  // namespace

LunarYearInfo computedLunarYear(int year) {
    const Sui thisSui = suiEndingIn(year);
    const Sui nextSui = suiEndingIn(year + 1);
    LunarYearInfo info;
    const int start = firstMonthPosition(thisSui);
    info.firstDay = thisSui.starts[start];
    for (int position = start; position < static_cast<int>(thisSui.months.size()); ++position)
        info.months[info.monthCount++] = thisSui.months[position];
    const int end = firstMonthPosition(nextSui);
    for (int position = 0; position < end; ++position) info.months[info.monthCount++] = nextSui.months[position];
    return info;
}

std::array<long, 24> computedSolarTermDays(int year) {
    std::array<long, 24> days{};
    for (int term = 0; term < 24; ++term) days[static_cast<std::size_t>(term)] = termDay(year, term);
    return days;
}

}  // namespace xf
