#pragma once

#include <cstdint>

#include "core/base/Text.hpp"

namespace xf {

// The light string cipher: a position-dependent shift of each character's ANSI (code page 936)
// code by an amount derived from a numeric key. Encryption and decryption are inverses on codes;
// on text the round trip is exact only where each shifted code is again a character of code
// page 936. Neither operation fails on a finite key.

// The key factor k: floor(sum × 0.1 / 6), where sum adds the ANSI codes of the characters of the
// key's number text (at most 15 significant digits, as numberText writes it). A sum of 600
// gives 10, a sum of 59 gives 0. Throws Failure::overflow() for an infinite or NaN key.
int JiaMiKeyFactor(double key);

// Adds (encrypt) / subtracts (decrypt) the shift of position j = 1, 2, 3, 4, 5, 0, 1, … to each
// character's ANSI code: k − 4, 6 − k, k + 1, 7 − k, k, 2 − k. A new code outside −32768 … 65535
// is left out of the result; a code that names no GBK character (128 … 255 except the euro sign
// 0x80, or an invalid double-byte value) becomes "?". With k = 4, "AAAAAA" ↔ "ACFDE?". A key
// without a number text (infinite or not a number) throws Failure::overflow().
Text EncryptString(TextView text, double key);
Text DecryptString(TextView text, double key);

// The same for a part of a longer text that starts `position` code units into it: the results of
// the parts, in order, are the result of the whole, so that a big text can go through piece by
// piece.
Text EncryptString(TextView text, double key, std::uint64_t position);
Text DecryptString(TextView text, double key, std::uint64_t position);

}  // namespace xf
