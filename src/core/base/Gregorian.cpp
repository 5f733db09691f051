/*
 * Counts days in the proleptic Gregorian calendar through 400-year eras of 146097 days that begin
 * on 1 March, so the leap day falls at the end of each era year. gregorianDateOf is the exact
 * inverse of gregorianDayNumber, and weekdays come from the day number. Dates are read as text in
 * two steps: readDateParts only checks the shape, and readDate adds the calendar check.
 */
#include "core/base/Gregorian.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace xf {

namespace {

// February holds 28 here; gregorianMonthLength puts 29 in its place in leap years.
constexpr std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<TextView, 7> WeekdayNames = {u"星期日", u"星期一", u"星期二", u"星期三",
                                                  u"星期四", u"星期五", u"星期六"};

// Division rounding towards minus infinity, for dates before year 0 of the eras below.
constexpr long floorDiv(long a, long b) {
    // Without this adjustment, -1 / 400 would truncate to 0; with it, floorDiv(-1, 400) = -400 /
    // 400 = -1. The divisor must be positive.
    return (a >= 0 ? a : a - b + 1) / b;
}

bool isDateSeparator(char16_t c) {
    return c == u'-' || c == u'/' || c == u'.';
}

// One part of a written date: blanks around it, then one to four digits.
std::optional<int> datePartValue(TextView part) {
    const TextView digits = trimSpaces(part);
    // At most four digits keeps the value at 9999 or less, so the sum cannot overflow.
    if (digits.empty() || digits.size() > 4) return {};
    int value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return {};
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

bool isGregorianLeapYear(int year) {
    // 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100 only), 2004 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int gregorianMonthLength(int year, int month) {
    if (month == 2 && isGregorianLeapYear(year)) return 29;
    return DaysInMonth[static_cast<std::size_t>(month - 1)];
}

bool isValidGregorianDate(int year, int month, int day) {
    // The month is tested first, so gregorianMonthLength never indexes DaysInMonth outside 0 … 11.
    return month >= 1 && month <= 12 && day >= 1 && day <= gregorianMonthLength(year, month);
}

// Counted in 400-year eras that start on 1 March, so that the leap day ends each era's year.
long gregorianDayNumber(int year, int month, int day) {
    // January and February count as months 10 and 11 of the year before.
    const long y = month <= 2 ? year - 1L : year;
    const long era = floorDiv(y, 400);
    const long yearOfEra = y - era * 400;
    const long monthFromMarch = month > 2 ? month - 3 : month + 9;
    const long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Trace 1970-01-01: y = 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 ×
    // 146097 + 135080 = 719468, so the offset makes that day 0.
    return era * 146097 + dayOfEra - 719468;
}

long gregorianDayNumber(const GregorianDate& date) {
    return gregorianDayNumber(date.year, date.month, date.day);
}

GregorianDate gregorianDateOf(long dayNumber) {
    const long z = dayNumber + 719468;
    const long era = floorDiv(z, 146097);
    const long dayOfEra = z - era * 146097;
    // The subtracted and added quotients remove the era's leap days before dividing by 365. For
    // day 0: (135080 − 92 + 3) / 365 gives 369, so the year is 1600 + 369 + 1 = 1970.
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
    // floorDiv keeps earlier dates in range: day −5 gives −1 − (−7) + 1 = 7, Saturday 1969-12-27.
    return static_cast<int>(fromThursday - floorDiv(fromThursday, 7) * 7) + 1;
}

TextView weekdayName(int weekday) {
    return WeekdayNames[static_cast<std::size_t>(weekday - 1)];
}

std::optional<GregorianDate> readDateParts(TextView text) {
    std::array<int, 3> numbers{};
    std::size_t count = 0;
    std::size_t start = 0;
    // The loop runs to one past the end, so the last part is closed by the end of the text.
    // "1-2-3-4" fails at its fourth part, and an empty part such as in "2004--3" fails in
    // datePartValue.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isDateSeparator(text[i])) continue;
        if (count == numbers.size()) return {};
        const std::optional<int> value = datePartValue(text.substr(start, i - start));
        if (!value) return {};
        numbers[count++] = *value;
        start = i + 1;
    }
    if (count != numbers.size()) return {};
    return GregorianDate{numbers[0], numbers[1], numbers[2]};
}

std::optional<GregorianDate> readDate(TextView text) {
    const std::optional<GregorianDate> date = readDateParts(text);
    if (!date || !isValidGregorianDate(date->year, date->month, date->day)) return {};
    return date;
}

Text dateNumbersText(const GregorianDate& date) {
    return asciiText(std::to_string(date.year) + '-' + std::to_string(date.month) + '-' +
                     std::to_string(date.day));
}

}  // namespace xf
