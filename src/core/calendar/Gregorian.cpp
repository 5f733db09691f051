#include "core/calendar/Gregorian.hpp"

#include <array>
#include <cstddef>

namespace xf {

namespace {

constexpr std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Division rounding towards minus infinity, for dates before year 0 of the eras below.
constexpr long floorDiv(long a, long b) {
    return (a >= 0 ? a : a - b + 1) / b;
}

}  // namespace

bool isGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int gregorianMonthLength(int year, int month) {
    if (month == 2 && isGregorianLeapYear(year)) return 29;
    return DaysInMonth[static_cast<std::size_t>(month - 1)];
}

bool isValidGregorianDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= gregorianMonthLength(year, month);
}

// Counted in 400-year eras that start on 1 March, so that the leap day ends each era's year.
long gregorianDayNumber(int year, int month, int day) {
    const long y = month <= 2 ? year - 1L : year;
    const long era = floorDiv(y, 400);
    const long yearOfEra = y - era * 400;
    const long monthFromMarch = month > 2 ? month - 3 : month + 9;
    const long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

GregorianDate gregorianDateOf(long dayNumber) {
    const long z = dayNumber + 719468;
    const long era = floorDiv(z, 146097);
    const long dayOfEra = z - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int gregorianWeekday(int year, int month, int day) {
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const long fromThursday = gregorianDayNumber(year, month, day) + 4;
    return static_cast<int>(fromThursday - floorDiv(fromThursday, 7) * 7) + 1;
}

}  // namespace xf
