#include "core/calc/Interest.hpp"

#include <array>
#include <cstdint>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

constexpr float kDaysPerYear = 365.0f;
constexpr double kDaysPerMonth = 365.0 / 12.0;

// A part of a date: spaces around it allowed, then one to four decimal digits.
int datePart(TextView part) {
    const TextView digits = trimSpaces(part);
    if (digits.empty() || digits.size() > 4) throw Failure::typeMismatch();
    int value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') throw Failure::typeMismatch();
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t dayNumber(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
}

int64_t dateDayNumber(TextView date) {
    const size_t first = date.find(u'-');
    const size_t second = first == TextView::npos ? TextView::npos : date.find(u'-', first + 1);
    if (second == TextView::npos) throw Failure::typeMismatch();
    const int year = datePart(date.substr(0, first));
    const int month = datePart(date.substr(first + 1, second - first - 1));
    const int day = datePart(date.substr(second + 1));
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw Failure::typeMismatch();
    return dayNumber(year, month, day);
}

Text roundedText(double value, int decimals) {
    return numberText(roundDecimals(value, decimals));
}

}  // namespace

Text dateText(TextView year, TextView month, TextView day) {
    Text text(year);
    text += u'-';
    text += month;
    text += u'-';
    text += day;
    return text;
}

float dayCount(TextView borrowDate, TextView repayDate) {
    return static_cast<float>(dateDayNumber(repayDate) - dateDayNumber(borrowDate));
}

double yearRate(TextView rateText) {
    return leadingNumber(rateText) / 100;
}

float interestAmount(double rate, TextView principalText, float days) {
    const float years = days / kDaysPerYear;
    return toSingle(rate * (strictNumber(principalText) * static_cast<double>(years)));
}

float totalAmount(float interest, TextView principalText) {
    return toSingle(strictNumber(singleText(interest)) + leadingNumber(principalText));
}

Text monthRateText(TextView rateText) {
    return roundedText(leadingNumber(rateText) / 12, 2);
}

Text dayRateText(TextView rateText) {
    return roundedText(leadingNumber(rateText) / 365, 2);
}

Text periodText(float days) {
    const float years = days / kDaysPerYear;
    Text text = u"累计时间：";
    text += singleText(days);
    text += u"天  =  ";
    text += singleText(toSingle(roundDecimals(static_cast<double>(years), 1)));
    text += u"年  =  ";
    text += roundedText(static_cast<double>(days) / kDaysPerMonth, 1);
    text += u"月";
    return text;
}

Text amountText(float amount) {
    return singleText(toSingle(roundDecimals(static_cast<double>(amount), 2)));
}

InterestSheet computeInterest(const InterestInput& input) {
    InterestSheet sheet;
    float days = 0;
    double rate = 0;
    float interest = 0;
    float total = 0;
    const Text borrowDate = dateText(input.borrowYear, input.borrowMonth, input.borrowDay);
    const Text repayDate = dateText(input.repayYear, input.repayMonth, input.repayDay);
    attempt([&] { days = dayCount(borrowDate, repayDate); });
    attempt([&] { rate = yearRate(input.yearRate); });
    attempt([&] { interest = interestAmount(rate, input.principal, days); });
    attempt([&] { total = totalAmount(interest, input.principal); });
    attempt([&] { sheet.showMonth = monthRateText(input.yearRate); });
    sheet.showYear = input.yearRate;
    attempt([&] { sheet.showDay = dayRateText(input.yearRate); });
    attempt([&] { sheet.period = periodText(days); });
    attempt([&] { sheet.interest = amountText(interest); });
    attempt([&] { sheet.total = amountText(total); });
    return sheet;
}

}  // namespace xf
