#pragma once

#include <optional>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf {

// The math functions of the drop-down list Combo3: 27 functions of one real argument, the
// derived ones computed from sine, cosine, tangent, arctangent, e^x, ln and the square root with
// fixed formulas (which define the results outside the textbook domain too).

enum class MathReading {
    Strict,   // the whole input box must be a number
    Lenient,  // the number at the start of the input box; text without one reads as 0
};

struct MathEntry {
    std::u16string_view name;
    MathReading reading;
    // Throws Failure for an argument outside the formula's domain (a logarithm of zero or a
    // negative number, a square root of a negative number, a division by zero, an overflow).
    double (*value)(double);
};

// The list, in display order.
extern const MathEntry MathList[27];

// The entry of that exact name (case-sensitive), or nothing.
const MathEntry* FindMathEntry(TextView name);

// The text the result box shows for the entry applied to the input box. Throws Failure when a
// strict reading fails, the function is undefined there or the result is not a finite number.
Text EvaluateMathEntry(const MathEntry& entry, TextView input);

// The list's choice: the entry of that name applied to the input, or nothing for a name that
// matches no entry. Throws Failure as EvaluateMathEntry does.
std::optional<Text> MathListResult(TextView name, TextView input);

}  // namespace xf
