#pragma once

#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// Simple interest on a principal between a borrowing date and a repayment date at a yearly
// rate, on a 365-day year. The figures are held in single precision where the interest window
// holds them so (the day count, the interest and the total).

// What the interest window reads: the two boxes and the three lists of each date, as typed.
struct InterestInput {
    Text principal;  // 本金(元)
    Text yearRate;   // 年利率(%)
    Text borrowYear, borrowMonth, borrowDay;
    Text repayYear, repayMonth, repayDay;
};

// What it shows. Every figure is a step of its own: a step that fails (a text that is not a
// number, a date that does not exist) leaves its box as it was and is empty here; a figure that
// could not be computed counts as 0 in the later steps.
struct InterestSheet {
    std::optional<Text> showYear;   // the yearly rate as typed
    std::optional<Text> showMonth;  // rate per month in percent, 2 decimals
    std::optional<Text> showDay;    // rate per day in percent, 2 decimals
    std::optional<Text> period;     // 累计时间：…天  =  …年  =  …月
    std::optional<Text> interest;   // 2 decimals
    std::optional<Text> total;      // principal plus interest, 2 decimals
    // A date that cannot be used, named ("借款日期不存在：2011-2-30"); the period, the interest
    // and the total are then left empty.
    std::optional<Text> problem;
};

InterestSheet computeInterest(const InterestInput& input);

// The steps.

// year-month-day, as the three lists give them.
Text dateText(TextView year, TextView month, TextView day);

// Why a date cannot be used, naming it with its role ("借款日期"): "借款日期不存在：2011-2-30"
// for a day that does not exist, "借款日期不是日期：x-1-1" for text of another shape; nothing for a
// date that can be used.
std::optional<Text> dateProblem(TextView role, TextView date);

// Days from the borrowing date to the repayment date (negative when the repayment is earlier).
// A text that is not a date of the years 100 to 9999 (digits "-" digits "-" digits, spaces
// around each part allowed) fails with Failure 13.
float dayCount(TextView borrowDate, TextView repayDate);

// The yearly rate as a fraction: the numeric prefix of the rate text ÷ 100.
double yearRate(TextView rateText);

// rate × (principal × (days ÷ 365)); the principal must be a number (Failure 13 otherwise).
float interestAmount(double rate, TextView principalText, float days);

// The interest as its 7-digit text read back, plus the numeric prefix of the principal.
float totalAmount(float interest, TextView principalText);

// The rate in percent per month (÷ 12) and per day (÷ 365), rounded to 2 decimals.
Text monthRateText(TextView rateText);
Text dayRateText(TextView rateText);

// 累计时间：d天  =  y年  =  m月, years and months with one decimal; a month is 365 ÷ 12 days.
Text periodText(float days);

// An amount rounded to 2 decimals, without trailing zeros.
Text amountText(float amount);

}  // namespace xf
