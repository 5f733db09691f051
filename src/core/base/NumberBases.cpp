#include "core/base/NumberBases.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include "core/base/Failure.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

// Digit groups, shared by both directions of the group conversions.

constexpr std::array<TextView, 16> kHexBits = {
    u"0000", u"0001", u"0010", u"0011", u"0100", u"0101", u"0110", u"0111",
    u"1000", u"1001", u"1010", u"1011", u"1100", u"1101", u"1110", u"1111",
};

constexpr std::array<TextView, 8> kOctBits = {
    u"000", u"001", u"010", u"011", u"100", u"101", u"110", u"111",
};

// The value of a digit of the base (hexadecimal in either case), or -1 for any other character.
int digitValue(char16_t c, int base) {
    const int value = hex::digitValue(c);
    return value < base ? value : -1;
}

Text fromDecimal(int32_t value, int base) {
    if (value <= 0) return {};
    Text digits;
    while (value > 0) {
        digits.push_back(hex::kUpperDigits[static_cast<size_t>(value % base)]);
        value /= base;
    }
    return Text(digits.rbegin(), digits.rend());
}

// Sum of digit × base^(position − 1) over the valid digits, positions counted from the right.
// Exact integer arithmetic: a zero or invalid digit adds nothing however far left it stands.
int32_t toDecimal(TextView digits, int base) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t sum = 0;
    int64_t power = 1;  // base^(position − 1) while it is within range, else kMax + 1
    for (size_t i = digits.size(); i-- > 0;) {
        const int digit = digitValue(digits[i], base);
        if (digit > 0) {
            if (power > kMax) throw Failure::overflow();
            sum += digit * power;
            if (sum > kMax) throw Failure::overflow();
        }
        power = power > kMax ? power : power * base;
    }
    return static_cast<int32_t>(sum);
}

template <size_t N>
Text expandGroups(TextView digits, const std::array<TextView, N>& groups, int base) {
    Text bits;
    bits.reserve(digits.size() * (base == 16 ? 4 : 3));
    for (char16_t c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0) continue;
        if (bits.empty()) {
            const TextView group = groups[static_cast<size_t>(digit)];
            const size_t firstOne = group.find(u'1');
            if (firstOne != TextView::npos) bits.append(group.substr(firstOne));
        } else {
            bits.append(groups[static_cast<size_t>(digit)]);
        }
    }
    return bits;
}

// Each group's digit is the value its bits spell, which is the table's digit for that group.
template <size_t groupSize>
Text compressGroups(TextView bits) {
    const size_t padding = (groupSize - bits.size() % groupSize) % groupSize;
    Text digits;
    digits.reserve(bits.size() / groupSize + 1);
    char16_t group[groupSize];
    size_t filled = 0;
    auto flush = [&] {
        filled = 0;
        unsigned value = 0;
        for (char16_t bit : group) {
            if (bit != u'0' && bit != u'1') return;
            value = value * 2 + (bit - u'0');
        }
        if (value != 0 || !digits.empty()) digits.push_back(hex::kUpperDigits[value]);
    };
    for (size_t i = 0; i < padding; ++i) group[filled++] = u'0';
    for (char16_t c : bits) {
        group[filled++] = c;
        if (filled == groupSize) flush();
    }
    return digits;
}

}  // namespace

Text DecToBin(int32_t value) {
    return fromDecimal(value, 2);
}
Text DecToOct(int32_t value) {
    return fromDecimal(value, 8);
}
Text DecToHex(int32_t value) {
    return fromDecimal(value, 16);
}

int32_t BinToDec(TextView digits) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (char16_t c : digits) {
        if (value >= (int64_t{1} << 30)) throw Failure::overflow();
        value *= 2;
        if (c >= u'0' && c <= u'9') value += c - u'0';
        if (value > kMax) throw Failure::overflow();
    }
    return static_cast<int32_t>(value);
}

int32_t OctToDec(TextView digits) {
    return toDecimal(digits, 8);
}
int32_t HexToDec(TextView digits) {
    return toDecimal(digits, 16);
}

Text HexToBin(TextView digits) {
    return expandGroups(digits, kHexBits, 16);
}
Text OctToBin(TextView digits) {
    return expandGroups(digits, kOctBits, 8);
}
Text BinToHex(TextView bits) {
    return compressGroups<4>(bits);
}
Text BinToOct(TextView bits) {
    return compressGroups<3>(bits);
}
size_t firstForeignDigit(TextView digits, int base) {
    for (size_t i = 0; i < digits.size(); ++i)
        if (digitValue(digits[i], base) < 0) return i;
    return TextView::npos;
}

Text OctToHex(TextView digits) {
    return BinToHex(OctToBin(digits));
}
Text HexToOct(TextView digits) {
    return BinToOct(HexToBin(digits));
}

}  // namespace xf
