#pragma once

#include <array>

#include "core/base/Text.hpp"

namespace xf {

// The four ways the base converter writes one number.
enum class NumberBase { Decimal, Binary, Octal, Hexadecimal };

// One box the converter fills: its base, its new text, and why it is empty when the value has no
// form there (empty when the text is the value's form, or when nothing was typed).
struct BaseTarget {
    NumberBase base;
    Text text;
    Text reason;
};

inline constexpr TextView kNotANumberReason = u"无法换算：十进制框里不是数字";
inline constexpr TextView kOutOfRangeReason = u"无法换算：超出 32 位整数的范围（-2147483648 到 2147483647）";
inline constexpr TextView kNegativeReason = u"负数在这里没有写法";
inline constexpr TextView kZeroReason = u"值为 0：这里不写数字";

// The other three boxes for a text typed into the box of `source`, in the order they are set:
//   decimal     → binary, octal, hexadecimal  (the text read as a 32-bit integer, halves to even)
//   binary      → decimal, octal, hexadecimal
//   octal       → decimal, binary, hexadecimal
//   hexadecimal → decimal, binary, octal
// The text is trimmed of spaces first. The binary, octal and hexadecimal boxes hold only digits of
// their base: any other character (a 2 in the binary box, a space between digits) is refused with
// a Failure whose description names the character and the base, and no box is converted, so the
// window keeps the four boxes it had. A box never keeps a value that disagrees with the source:
// a decimal text that is not a number or lies beyond 32 bits, or a value that overflows 32 bits
// on its way to decimal, empties that box with its reason; zero and negative decimal values give
// empty digit strings, with their reason. An empty decimal box empties the other three.
std::array<BaseTarget, 3> convertNumberBase(NumberBase source, TextView text);

}  // namespace xf
