#include "core/codec/Common.hpp"

#include <opencc/opencc.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"

namespace xf {

namespace {

// ---------------------------------------------------------------------------------------------
// Digit groups, shared by both directions of the group conversions.

constexpr std::array<TextView, 16> kHexBits = {
    u"0000", u"0001", u"0010", u"0011", u"0100", u"0101", u"0110", u"0111",
    u"1000", u"1001", u"1010", u"1011", u"1100", u"1101", u"1110", u"1111",
};

constexpr std::array<TextView, 8> kOctBits = {
    u"000", u"001", u"010", u"011", u"100", u"101", u"110", u"111",
};

constexpr TextView kDigits = u"0123456789ABCDEF";

// The value of a digit of the base (hexadecimal in either case), or -1 for any other character.
int digitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
        value = c - u'A' + 10;
    } else if (c >= u'a' && c <= u'f') {
        value = c - u'a' + 10;
    }
    return value < base ? value : -1;
}

Text fromDecimal(int32_t value, int base) {
    if (value <= 0) return {};
    Text digits;
    while (value > 0) {
        digits.push_back(kDigits[static_cast<size_t>(value % base)]);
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
        if (value != 0 || !digits.empty()) digits.push_back(kDigits[value]);
    };
    for (size_t i = 0; i < padding; ++i) group[filled++] = u'0';
    for (char16_t c : bits) {
        group[filled++] = c;
        if (filled == groupSize) flush();
    }
    return digits;
}

// ---------------------------------------------------------------------------------------------
// Simplified/traditional mapping.

const opencc::SimpleConverter& converter(bool toTraditional) {
    try {
        if (toTraditional) {
            static const opencc::SimpleConverter s2t("s2t.json");
            return s2t;
        }
        static const opencc::SimpleConverter t2s("t2s.json");
        return t2s;
    } catch (const std::exception&) {
        throw Failure(Failure::kInvalidArgument, "简繁转换数据无法加载");
    }
}

// A character the mapping may touch: it has a GBK form and is not NUL (which would end the
// converter's input).
bool isMappable(char16_t c) {
    return c != 0 && gbk::hasGbkForm(c);
}

std::u32string codePoints(const std::string& utf8) {
    const Text units = fromUtf8(utf8);
    std::u32string points;
    points.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(c);
        }
    }
    return points;
}

// The mapped form of one position: the converter's character when it is a GBK character,
// else the original one, so the result stays in the GBK repertoire and keeps its length.
char16_t pick(char16_t original, char32_t mapped) {
    if (mapped < 0x10000 && mapped != 0 && gbk::hasGbkForm(static_cast<char16_t>(mapped)))
        return static_cast<char16_t>(mapped);
    return original;
}

void mapRun(const opencc::SimpleConverter& cc, TextView run, Text& out) {
    const std::u32string mapped = codePoints(cc.Convert(toUtf8(run)));
    if (mapped.size() == run.size()) {
        for (size_t i = 0; i < run.size(); ++i) out.push_back(pick(run[i], mapped[i]));
        return;
    }
    // The phrase mapping changed the length: fall back to one character at a time, so every
    // character keeps its place.
    for (char16_t c : run) {
        const std::u32string one = codePoints(cc.Convert(toUtf8(TextView(&c, 1))));
        out.push_back(one.size() == 1 ? pick(c, one[0]) : c);
    }
}

Text mapChinese(TextView text, bool toTraditional) {
    const opencc::SimpleConverter& cc = converter(toTraditional);
    Text out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && isMappable(text[end])) ++end;
        if (end > i) {
            mapRun(cc, text.substr(i, end - i), out);
            i = end;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::filesystem::path nativePath(TextView path) {
    return std::filesystem::path(toUtf8(path));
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
Text OctToHex(TextView digits) {
    return BinToHex(OctToBin(digits));
}
Text HexToOct(TextView digits) {
    return BinToOct(HexToBin(digits));
}

Text ToTraditional(TextView text) {
    return mapChinese(text, true);
}
Text ToSimplified(TextView text) {
    return mapChinese(text, false);
}

bool FileExists(TextView path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(nativePath(path), error);
}

void KillFile(TextView path) {
    if (!FileExists(path)) return;
    std::error_code error;
    if (!std::filesystem::remove(nativePath(path), error) || error) {
        throw Failure(75, "路径/文件访问错误");
    }
}

}  // namespace xf
