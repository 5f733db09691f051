#pragma once

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf {

// The refusal of amounts of one hundred million hundred millions (10^16) and above: the integer
// part of a cheque amount has at most 16 digits.
inline constexpr TextView kAmountTooLargeMessage = u"数目太大，无法换算！请输入一亿亿以下的数字";
inline constexpr TextView kAmountTooLargeTitle = u"错误提示";

// The refusal as a failure: overflow (6) with kAmountTooLargeMessage as its description.
struct AmountTooLarge final : Failure {
    AmountTooLarge();
};

// The capital-numeral form of an amount written in digits, as cheques and invoices show it:
// 1234.5 → 壹仟贰佰叁拾肆圆伍角整. The amount is read exactly (readAmount: thousands separators and
// full-width digits accepted) and rounded half up to the fen. A negative amount is "负" followed by
// the form of its absolute value.
// Throws NotAnAmount when `money` is not an amount, and AmountTooLarge when the integer part is
// typed with 17 or more digits or the amount is 10^16 or more.
Text DaXie(TextView money);

}  // namespace xf
