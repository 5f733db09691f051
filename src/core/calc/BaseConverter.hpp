#pragma once

#include <array>
#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// The four ways the base converter writes one number.
enum class NumberBase { Decimal, Binary, Octal, Hexadecimal };

// One box the converter fills: its base and its new text, or nothing when that conversion
// failed (the box then keeps what it showed).
struct BaseTarget {
    NumberBase base;
    std::optional<Text> text;
};

// The other three boxes for a text typed into the box of `source`, in the order they are set:
//   decimal     → binary, octal, hexadecimal  (the text read as a 32-bit integer, halves to even)
//   binary      → decimal, octal, hexadecimal
//   octal       → decimal, binary, hexadecimal
//   hexadecimal → decimal, binary, octal
// The text is trimmed of spaces first. Each target is a step of its own: a decimal text that is
// not a number or lies beyond 32 bits, or a value that overflows 32 bits on its way to decimal,
// fails that target alone. Zero and negative decimal values give empty digit strings.
std::array<BaseTarget, 3> convertNumberBase(NumberBase source, TextView text);

}  // namespace xf
