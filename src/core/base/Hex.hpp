#pragma once

#include <cstddef>
#include <string_view>

#include "core/base/Text.hpp"

// Hexadecimal digits as the whole core reads and writes them: the one reader of a hex digit.
namespace xf::hex {

inline constexpr char16_t kUpperDigits[] = u"0123456789ABCDEF";
inline constexpr char16_t kLowerDigits[] = u"0123456789abcdef";

// The value of a hexadecimal digit of either case, or -1.
constexpr int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Appends a byte as two upper-case digits to a text or a byte string.
template <typename String>
void appendByte(String& out, unsigned byte) {
    out.push_back(static_cast<typename String::value_type>(kUpperDigits[(byte >> 4) & 0xF]));
    out.push_back(static_cast<typename String::value_type>(kUpperDigits[byte & 0xF]));
}

// Appends the bytes as upper-case hexadecimal pairs without separators to a text or a byte
// string. The room is made at once and each unit written in place: a result may be tens of
// millions of digits.
template <typename String>
void appendBytes(std::string_view bytes, String& out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * bytes.size());
    auto* p = out.data() + start;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *p++ = static_cast<typename String::value_type>(kUpperDigits[b >> 4]);
        *p++ = static_cast<typename String::value_type>(kUpperDigits[b & 0xF]);
    }
}

// Bytes as upper-case hexadecimal pairs without separators.
inline Text ofBytes(std::string_view bytes) {
    Text out;
    appendBytes(bytes, out);
    return out;
}

// Appends "%" and the byte as two upper-case digits.
template <typename String>
void appendEscape(String& out, unsigned byte) {
    out.push_back('%');
    appendByte(out, byte);
}

// Appends a value of up to 16 bits in upper case without leading zeros ("0" for zero).
inline void appendNumber(Text& out, unsigned value) {
    int shift = 12;
    while (shift > 0 && ((value >> shift) & 0xF) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) out.push_back(kUpperDigits[(value >> shift) & 0xF]);
}

}  // namespace xf::hex
