#pragma once

#include "core/base/Text.hpp"

namespace xf {

// What the calculator window shows in its result box. The engine's failures become texts, so the
// window never ends on a bad expression.
inline constexpr TextView kDivisionByZeroText = u"错误：除数不能为零";
inline constexpr TextView kCannotCalculateText = u"错误：无法计算";

// "=": the engine's text, unchanged; a character the engine cannot read, a malformed number and
// an expression too long give their messages ("错误：无法识别“^”（第 2 个字符）").
Text calculatorResult(TextView expression);

// "%": the engine's text read as a number, times 100, as number text followed by "%" (0.25 shows
// as 25%). A result that is not a number cannot be shown as a percentage.
Text calculatorPercent(TextView expression);

// The texts of the calculator pad's buttons: the digits, the operators and the two constants.
inline constexpr TextView kPiText = u"3.141592653589793";
inline constexpr TextView kEText = u"2.718281828459045";

// "()": the selection wrapped in parentheses ("()" when nothing is selected).
Text parenthesized(TextView selection);

}  // namespace xf
