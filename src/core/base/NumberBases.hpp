#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/Text.hpp"

namespace xf {

// Number-base conversion between decimal values and binary, octal and hexadecimal digit
// strings. Every operation is a pure function of its arguments.

// The binary / octal / upper-case hexadecimal digits of a positive value, without leading
// zeros. A value of 0 or below yields empty text (no "0" and no sign): DecToBin(10) is "1010",
// DecToHex(255) is "FF", DecToOct(8) is "10". Never fails.
Text DecToBin(int32_t value);
Text DecToOct(int32_t value);
Text DecToHex(int32_t value);

// Reads a binary digit string from left to right, doubling the running value and adding each
// character's decimal-digit value (a character that is not a decimal digit adds 0, so "12" is
// 4 and "2" is 2). Throws Failure::overflow() when the running value would leave the signed
// 32-bit range (a string of 32 significant binary digits).
int32_t BinToDec(TextView digits);

// Reads an octal / hexadecimal (either case) digit string by position from the right: each valid
// digit adds digit × base^(position − 1); an invalid character adds nothing but keeps its place
// ("1G" in hexadecimal is 16). Empty text is 0. Throws Failure::overflow() when the sum leaves
// the signed 32-bit range (HexToDec("7FFFFFFF") is 2147483647, "80000000" overflows).
int32_t OctToDec(TextView digits);
int32_t HexToDec(TextView digits);

// Group expansion: each hexadecimal (either case) / octal digit becomes its 4 / 3 bits, other
// characters are skipped, and leading zeros are removed, so an all-zero result is empty text
// (HexToBin("0f") is "1111", HexToBin("00") is ""). Never fails; no length limit.
Text HexToBin(TextView digits);
Text OctToBin(TextView digits);

// Group compression: the bit string is padded on the left with "0" to a whole number of 4- / 3-bit
// groups; each group becomes its digit (a group holding anything but "0" and "1" gives nothing)
// and leading zeros are removed (BinToHex("00010000") is "10", BinToOct("1000") is "10").
// Never fails; no length limit.
Text BinToHex(TextView bits);
Text BinToOct(TextView bits);

// Where the first character that is no digit of `base` (2, 8 or 16; hexadecimal digits in either
// case) stands in `digits`, or TextView::npos when every character is one. The readers above skip
// or misread such characters, so a caller that must not guess a value asks here first:
// firstForeignDigit(u"1012", 2) is 3, firstForeignDigit(u"ff", 16) is npos.
size_t firstForeignDigit(TextView digits, int base);

// Cross conversions through the bit string, never through a 32-bit value, so they have no
// overflow limit: OctToHex("777") is "1FF", HexToOct("ff") is "377".
Text OctToHex(TextView digits);
Text HexToOct(TextView digits);

}  // namespace xf
