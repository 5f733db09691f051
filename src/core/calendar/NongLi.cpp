#include "core/calendar/NongLi.hpp"

#include <array>
#include <cstdint>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"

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

constexpr std::array<int, 12> DaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr std::array<const char16_t*, 10> HeavenlyStems = {u"甲", u"乙", u"丙", u"丁", u"戊",
                                                           u"己", u"庚", u"辛", u"壬", u"癸"};
constexpr std::array<const char16_t*, 12> EarthlyBranches = {u"子", u"丑", u"寅", u"卯", u"辰", u"巳",
                                                             u"午", u"未", u"申", u"酉", u"戌", u"亥"};
constexpr std::array<const char16_t*, 12> ZodiacAnimals = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                           u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
constexpr std::array<const char16_t*, 13> MonthNames = {u"*",  u"正", u"二", u"三", u"四",   u"五", u"六",
                                                        u"七", u"八", u"九", u"十", u"十一", u"腊"};
constexpr std::array<const char16_t*, 31> DayNames = {
    u"*",    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十", u"廿一",
    u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十",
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

// Days since 1921-02-07 (1 on 1921-02-08). Only divisibility by 4 makes a leap year here: the
// table's span has no century exception.
long lunarDayOffset(int year, int month, int day) {
    long t = (year - 1921L) * 365 + (year - 1921L) / 4 + day + at(DaysBeforeMonth, month - 1) - 38;
    if (year % 4 == 0 && month > 2) ++t;
    return t;
}

bool isValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A month-day pair as a date of the leap year 2000, for range tests over the year's end.
int dayOfYear2000(int month, int day) {
    return DaysBeforeMonth[static_cast<size_t>(month - 1)] + day + (month > 2);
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
    const long cycle = ((lunarYear - 4) % 60 + 60) % 60;
    Text out = u"农历";
    out += at(HeavenlyStems, cycle % 10);
    out += at(EarthlyBranches, cycle % 12);
    out += u"年(";
    out += at(ZodiacAnimals, cycle % 12);
    out += u")";
    if (leapMonth) out += u"闰";
    out += at(MonthNames, monthNumber);
    out += u"月";
    out += at(DayNames, t);
    return out;
}

Text DateToNongLi(TextView dateText) {
    // Year, month and day separated by "-", "/" or "."; blanks around the text are allowed.
    const TextView s = trimSpaces(dateText);
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t digits = 0;
    for (char16_t c : s) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 4) throw Failure::typeMismatch();
            parts[count] = parts[count] * 10 + (c - u'0');
        } else if ((c == u'-' || c == u'/' || c == u'.') && digits > 0 && count < 2) {
            ++count;
            digits = 0;
        } else {
            throw Failure::typeMismatch();
        }
    }
    if (count != 2 || digits == 0 || !isValidDate(parts[0], parts[1], parts[2]))
        throw Failure::typeMismatch();
    return DateToNongLi(parts[0], parts[1], parts[2]);
}

Text ConstellationOf(int month, int day) {
    if (!isValidDate(2000, month, day)) throw Failure::invalidArgument();
    const int when = dayOfYear2000(month, day);
    for (const auto& sign : ZodiacSigns) {
        const int from = dayOfYear2000(sign.fromMonth, sign.fromDay);
        const int to = dayOfYear2000(sign.toMonth, sign.toDay);
        const bool inside = from <= to ? (when >= from && when <= to) : (when >= from || when <= to);
        if (inside) return sign.name;
    }
    throw Failure::invalidArgument();
}

}  // namespace xf
