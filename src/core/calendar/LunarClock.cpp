#include "core/calendar/LunarClock.hpp"

#include <array>
#include <cstdint>

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Sexagenary.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/Perpetual.hpp"

namespace xf {

namespace {

// One entry per lunar year 1921 … 2020. Bits 16 and up: the month followed by a leap month
// (0 = none). Low bits: 1 = long month (30 days), first month in the highest bit; 12 months in
// bits 11 … 0 when the value is below 4095, else 13 months in bits 12 … 0.
constexpr std::array<uint32_t, 100> LunarYearTable = {
    /* 1921 */ 2635,   333387, 1701,   1748,   267701, 694,    2391,   133423, 1175,
    /* 1930 */ 396438, 3402,   3749,   331177, 1453,   694,    201326, 2350,   465197, 3221,
    /* 1940 */ 3402,   400202, 2901,   1386,   267611, 605,    2349,   137515, 2709,   464533,
    /* 1950 */ 1738,   2901,   330421, 1242,   2651,   199255, 1323,   529706, 3733,   1706,
    /* 1960 */ 398762, 2741,   1206,   267438, 2647,   1318,   204070, 3477,   461653, 1386,
    /* 1970 */ 2413,   330077, 1197,   2637,   268877, 3365,   531109, 2900,   2922,   398042,
    /* 1980 */ 2395,   1179,   267415, 2635,   661067, 1701,   1748,   398772, 2742,   2391,
    /* 1990 */ 330031, 1175,   1611,   200010, 3749,   527717, 1452,   2742,   332397, 2350,
    /* 2000 */ 3222,   268949, 3402,   3493,   133973, 1386,   464219, 605,    2349,   334123,
    /* 2010 */ 2709,   2890,   267946, 2773,   592565, 1210,   2651,   395863, 1323,   2707,
    /* 2020 */ 265877,
};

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

template <typename Table>
const auto& at(const Table& table, long index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) throw Failure::subscript();
    return table[static_cast<size_t>(index)];
}

// Days since 1921-02-07 (1 on 1921-02-08).
long lunarDayOffset(int year, int month, int day) {
    if (!isValidGregorianDate(year, month, day)) throw Failure::typeMismatch();
    return gregorianDayNumber(year, month, day) - gregorianDayNumber(1921, 2, 7);
}

// A month-day pair as a day of the leap year 2000, for range tests over the year's end.
long dayOfYear2000(int month, int day) {
    return gregorianDayNumber(2000, month, day);
}

}  // namespace

Text DateToNongLi(int year, int month, int day) {
    long t = lunarDayOffset(year, month, day);
    long yearIndex = 0;
    int monthNumber = 0;
    for (;; ++yearIndex) {
        const uint32_t entry = at(LunarYearTable, yearIndex);
        const int k = entry < 4095 ? 11 : 12;
        for (int n = k; n >= 0; --n) {
            const long length = 29 + ((entry >> n) & 1u);
            if (t <= length) {
                monthNumber = k - n + 1;
                break;
            }
            t -= length;
        }
        if (monthNumber != 0) break;
    }
    const uint32_t entry = LunarYearTable[static_cast<size_t>(yearIndex)];
    bool leapMonth = false;
    if (entry >= 4095) {
        const int leapAfter = static_cast<int>(entry / 65536);
        if (monthNumber == leapAfter + 1) {
            leapMonth = true;
            monthNumber = leapAfter;
        } else if (monthNumber > leapAfter + 1) {
            --monthNumber;
        }
    }
    const long lunarYear = 1921 + yearIndex;
    const SexagenaryName name = sexagenaryName(yearCyclePosition(static_cast<int>(lunarYear)));
    Text out = u"农历";
    out.append(name.stem).append(name.branch).append(u"年(").append(name.animal).append(u")");
    if (leapMonth) out += u"闰";
    // Day 0 is 1921-02-07, the eve of the table's first year, which the table writes as "*".
    out.append(at(ClockMonthNames, monthNumber - 1)).append(u"月");
    out.append(t == 0 ? TextView(u"*") : at(CalendarDayNames, t - 1));
    return out;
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
