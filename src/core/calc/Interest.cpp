/*
 * Computes what the interest window shows from its boxes as typed. computeInterest builds the two
 * date texts and names the first unusable one, then runs each figure as a step of its own. The
 * steps pass the days, the rate, the interest and the total forward in that order, so a failed
 * step leaves 0 for the later ones. The period and the amounts are withheld whenever a date
 * problem was found.
 */
#include "core/calc/Interest.hpp"

#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

// A float, so days ÷ year stays in single precision as the window holds it.
constexpr float kDaysPerYear = 365.0f;
constexpr double kDaysPerMonth = 365.0 / 12.0;

// The earliest year the interest window reads a date of.
constexpr int kFirstDateYear = 100;

std::optional<GregorianDate> interestDate(TextView date) {
    const std::optional<GregorianDate> read = readDate(date);
    // A date the reader accepts but whose year is under 100 counts as no date.
    if (!read || read->year < kFirstDateYear) return {};
    return read;
}

long dateDayNumber(TextView date) {
    const std::optional<GregorianDate> read = interestDate(date);
    if (!read) throw Failure::typeMismatch();
    return gregorianDayNumber(*read);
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

std::optional<Text> dateProblem(TextView role, TextView date) {
    if (interestDate(date)) return {};
    const std::optional<GregorianDate> parts = readDateParts(date);
    Text text(role);
    // The parts were read but form no real day (2011-2-30), so it is named by its numbers;
    // anything else is quoted as typed.
    if (parts && parts->year >= kFirstDateYear) return text.append(u"不存在：").append(dateNumbersText(*parts));
    return text.append(u"不是日期：").append(date);
}

float dayCount(TextView borrowDate, TextView repayDate) {
    return static_cast<float>(dateDayNumber(repayDate) - dateDayNumber(borrowDate));
}

double yearRate(TextView rateText) {
    return leadingNumber(rateText) / 100;
}

float interestAmount(double rate, TextView principalText, float days) {
    const float years = days / kDaysPerYear;
    // The years are single precision before widening. Principal 10000, rate 3.65 and 365 days give
    // 0.0365 × (10000 × 1) = 365.
    return toSingle(rate * (strictNumber(principalText) * static_cast<double>(years)));
}

float totalAmount(float interest, TextView principalText) {
    // The interest is added as its 7-digit text gives it, not as the float's binary value.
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
    sheet.problem = dateProblem(u"借款日期", borrowDate);
    // Only one problem is named, and the borrowing date is checked before the repayment date.
    if (!sheet.problem) sheet.problem = dateProblem(u"还款日期", repayDate);
    // The steps run even after a date problem, so the rate boxes are still filled.
    attempt([&] { days = dayCount(borrowDate, repayDate); });
    attempt([&] { rate = yearRate(input.yearRate); });
    attempt([&] { interest = interestAmount(rate, input.principal, days); });
    attempt([&] { total = totalAmount(interest, input.principal); });
    attempt([&] { sheet.showMonth = monthRateText(input.yearRate); });
    sheet.showYear = input.yearRate;
    attempt([&] { sheet.showDay = dayRateText(input.yearRate); });
    if (sheet.problem) return sheet;  // no period and no amounts from a day that is not there
    attempt([&] { sheet.period = periodText(days); });
    attempt([&] { sheet.interest = amountText(interest); });
    attempt([&] { sheet.total = amountText(total); });
    return sheet;
}

}  // namespace xf
