/*
 * Shifts each UTF-16 unit's code page 936 code by one of six amounts that cycle with the unit's
 * position in the whole text, all derived from one key factor. Encryption and decryption differ
 * only in the sign of the shift. The positioned overloads continue the cycle where earlier pieces
 * stopped, so a text can be converted in parts.
 */
#include "core/codec/StringCipher.hpp"

#include <array>
#include <cmath>

#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

// The shift of position j (1, 2, 3, 4, 5, 0, ...) for the key factor k.
int shift(int j, int k) {
    switch (j) {
        case 1:
            return k - 4;
        case 2:
            return 6 - k;
        case 3:
            return k + 1;
        case 4:
            return 7 - k;
        case 5:
            return k;
        default:
            return 2 - k;
    }
}

Text shiftCodes(TextView text, double key, int direction, std::uint64_t position) {
    const int k = JiaMiKeyFactor(key);
    std::array<int, 6> shifts{};
    for (int j = 0; j < 6; ++j) shifts[static_cast<size_t>(j)] = direction * shift(j, k);
    Text out;
    out.reserve(text.size());
    // The shift cycles with the position of the unit in the whole text.
    auto j = static_cast<int>(position % 6);
    for (char16_t c : text) {
        j = (j + 1) % 6;
        const int code = gbk::ansiCode(c) + shifts[static_cast<size_t>(j)];
        if (code < -32768 || code > 65535) continue;  // names no character at all
        out.push_back(gbk::fromAnsiCode(code).value_or(u'?'));
    }
    return out;
}

}  // namespace

int JiaMiKeyFactor(double key) {
    int sum = 0;
    for (char16_t c : numberText(key)) sum += gbk::ansiCode(c);
    return static_cast<int>(std::floor(sum * 0.1 / 6));
}

Text EncryptString(TextView text, double key) {
    return shiftCodes(text, key, +1, 0);
}
Text DecryptString(TextView text, double key) {
    return shiftCodes(text, key, -1, 0);
}
Text EncryptString(TextView text, double key, std::uint64_t position) {
    return shiftCodes(text, key, +1, position);
}
Text DecryptString(TextView text, double key, std::uint64_t position) {
    return shiftCodes(text, key, -1, position);
}

}  // namespace xf
