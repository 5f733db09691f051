#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Text.hpp"

namespace xf {

// The two ways the workbench reads a number from text and the two ways it writes one. Nothing
// else in the program parses or formats numbers.

// Lenient reading: blanks (space, tab, line feed) are ignored wherever they stand, and the longest
// prefix that forms a number is taken: an optional sign, digits with at most one ".", an optional
// exponent introduced by E or D (either case), or an "&H"/"&O" prefixed hexadecimal/octal integer.
// A text without such a prefix reads as 0. A numeral beyond the double range reads as infinity
// (with or without an exponent: 309 nines as 1E309 do), one below the denormals as 0. Never fails.
double leadingNumber(TextView text);

// Strict reading: the whole text, surrounding spaces allowed, must be a number in one of the
// forms above; anything else throws Failure 13 naming the text ("不是数字：abc"), a value beyond
// the double range Failure 6 (overflow) naming it too.
double strictNumber(TextView text);

// Same as strictNumber but empty instead of a failure.
std::optional<double> tryStrictNumber(TextView text);

// Conversions to integers round half to even (2.5 → 2, 3.5 → 4) and throw Failure 6 when the
// rounded value does not fit (or is not a number).
int32_t toInt32(double value);
int16_t toInt16(double value);
uint8_t toByte(double value);

// A typed text as a message names it (UTF-8): at most its first 40 characters, then "…".
std::string shownInMessage(TextView text);

// The ASCII form of a character typed in a number or an expression: a full-width form of printable
// ASCII (U+FF01 … U+FF5E, as １２３ ＋ （ ．) and the ideographic space give their ASCII
// character; every other character is returned as it is.
char16_t asciiFromFullWidth(char16_t c);

// Whether the "," at `i` separates digit groups as in 1,000 or 12,345,678.90: one to three
// digits (not after a ".") or a group of three before it, exactly three digits after it.
bool isThousandsSeparatorAt(TextView text, size_t i);

// Number text: at most 15 significant digits, "." as decimal point, no trailing zeros, no
// thousands separators, "-" when negative, exponent form (1E-05, 1.5E+15) below 0.0001 or from
// 1E15 upward in magnitude. Infinity and NaN have no number text: Failure 6.
std::u16string numberText(double value);
std::string numberTextUtf8(double value);

// The same for a single-precision value, with at most 7 significant digits.
std::u16string singleText(float value);

// Adds one to a string of decimal digits ("199" → "200", "99" → "100"); "" counts as 0. The
// carry of rounding a decimal numeral written out in digits.
void incrementDigits(std::string& digits);

// Fixed-point text with exactly `decimals` digits after the point (none and no point when 0), no
// grouping, "-" when the rounded value is negative: the "0.00" layout of amounts. The value is
// first taken in its 15-significant-digit decimal form (the digits numberText writes), which is
// then rounded half away from zero, so 1.005 gives "1.01" and 0.125 gives "0.13".
// Infinity and NaN: Failure 6.
std::u16string fixedText(double value, int decimals);

}  // namespace xf
