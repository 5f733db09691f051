#pragma once

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf {

// The expression engine of the calculator. It evaluates an arithmetic expression typed as text
// (digits, ".", + - * /, parentheses and the function "sum") by rewriting text: parenthesised
// groups are reduced to their value innermost first, and a parenthesis-free text is evaluated by
// three passes (sign folding, multiplication and division, addition and subtraction). Every
// arithmetic result is rounded to 12 decimal places, ties to even, and written back as number
// text (15 significant digits, exponent form below 1E-04 and from 1E15).
//
// A number in exponent form (digits with an optional ".", then "E", an optional sign and digits,
// as 1E-05 or 2.5E+15) is one number wherever it stands: its "E" is no function name and its
// sign no operator.
//
// What the user types is read generously: × and ÷, full-width digits, signs and brackets
// (１＋（２）) read as their ASCII forms, a lower-case exponent "e" like "E", and a "," between
// digit groups (1,000) as a thousands separator. Any other character, and any name but "sum", is
// refused before the passes run: UnknownSymbol names it and its position. Every number typed is read
// whole before the passes run: a malformed one is refused (MalformedNumber), one beyond the
// double range (1E400) is an overflow, so no pass ever reads a prefix of it.
//
// Unbalanced parentheses give whatever the passes make of them. The engine throws Failure 11 on a
// division by zero, Failure 6 when a result overflows or when a text is longer than 32767
// characters, and Failure 5 when a function name would start before the first character.

// The longest expression the engine reads: its positions and lengths are 16-bit counters. No
// expression a person types comes near it; a longer one is refused before anything is built.
inline constexpr size_t kLongestExpression = 32767;

// An expression longer than kLongestExpression: overflow (6), naming both lengths:
// "错误：算式太长（40000 个字符，最多 32767 个）".
struct ExpressionTooLong final : Failure {
    explicit ExpressionTooLong(size_t length);
};

// A character or a name the engine has no rule for: "错误：无法识别“X”（第 N 个字符）", N counting
// the characters as typed from 1.
struct UnknownSymbol final : Failure {
    UnknownSymbol(TextView symbol, size_t position);
};

// A number written wrongly: a second "." (1..2), something after its exponent (1E5E5, 1E5.5, a
// "," as in 1e5,000): "错误：数字“1..2”写法有误（第 3 个字符）", N the position as typed, from 1,
// of the first character that cannot stand where it stands.
struct MalformedNumber final : Failure {
    MalformedNumber(TextView number, size_t position);
};

// The value of the whole expression. Spaces are ignored; the empty expression gives "0"; a lone
// number comes back exactly as typed ("007" gives "007").
Text Calculate(TextView expression);

// "sum" gives Calculate of the argument without its surrounding spaces; any other name gives
// the empty text.
Text CalcFunction(TextView name, TextView argument);

// A text without parentheses: ExpandNames, FoldSigns, MulDiv and AddSub in turn, trimmed.
Text CalcFlat(TextView text);

// The passes of CalcFlat. Each first removes the spaces around its input.

// Function names left in a flat text are replaced by their value ("*" in front after a number).
Text ExpandNames(TextView text);
// Runs of signs are folded, scanning from the right: 3--2 → 3+2, 1+2*-3 → 1-2*3, 2*-3 → -2*3.
Text FoldSigns(TextView text);
// Products and quotients, left to right; terms joined by "+" and "-" stay as text.
Text MulDiv(TextView text);
// Sums and differences, left to right; a text without "+" or "-" is returned unchanged.
Text AddSub(TextView text);

}  // namespace xf
