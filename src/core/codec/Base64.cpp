#include "core/codec/Base64.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// Decoding table over the ASCII range: the value of an alphabet character, kSkip for the
// blanks that wrapped Base64 carries, kPadding for "=", kInvalid for the rest.
constexpr int8_t kInvalid = -1;
constexpr int8_t kSkip = -2;
constexpr int8_t kPadding = -3;

constexpr std::array<int8_t, 128> makeDecodeTable() {
    std::array<int8_t, 128> table{};
    table.fill(kInvalid);
    for (int value = 0; value < 64; ++value)
        table[static_cast<size_t>(kAlphabet[value])] = static_cast<int8_t>(value);
    for (char blank : {'\r', '\n', ' ', '\t'}) table[static_cast<size_t>(blank)] = kSkip;
    table[static_cast<size_t>(kPad)] = kPadding;
    return table;
}
constexpr std::array<int8_t, 128> kDecode = makeDecodeTable();

// The two alphabet characters of every 12-bit value, ready to store in one go as two bytes or as
// two UTF-16 units, so a group of three bytes takes two look-ups and one store.
struct PairTable {
    std::array<uint16_t, 4096> narrow{};
    std::array<uint32_t, 4096> wide{};
    constexpr PairTable() {
        for (size_t v = 0; v < 4096; ++v) {
            const auto first = static_cast<unsigned char>(kAlphabet[v >> 6]);
            const auto second = static_cast<unsigned char>(kAlphabet[v & 63]);
            const bool little = std::endian::native == std::endian::little;
            narrow[v] = static_cast<uint16_t>(little ? first | second << 8 : first << 8 | second);
            wide[v] = little ? uint32_t{first} | uint32_t{second} << 16 : uint32_t{first} << 16 | second;
        }
    }
};
constexpr PairTable kPairs;

// The four characters of the 24-bit group, stored at `out`.
inline void storeGroup(uint32_t group, char* out) {
    const uint16_t pairs[2] = {kPairs.narrow[group >> 12], kPairs.narrow[group & 0xFFF]};
    std::memcpy(out, pairs, sizeof pairs);
}
inline void storeGroup(uint32_t group, char16_t* out) {
    const uint32_t pairs[2] = {kPairs.wide[group >> 12], kPairs.wide[group & 0xFFF]};
    std::memcpy(out, pairs, sizeof pairs);
}

// Writes the Base64 of `size` bytes to `out`, which has room for 4 units per started group of 3;
// returns the end of what was written.
template <typename Unit>
Unit* encodeInto(const unsigned char* bytes, size_t size, Unit* out) {
    size_t i = 0;
    for (; i + 3 <= size; i += 3, out += 4) {
        storeGroup(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2], out);
    }
    const size_t rest = size - i;
    if (rest == 0) return out;
    const uint32_t group = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
    out[0] = static_cast<Unit>(kAlphabet[group >> 18]);
    out[1] = static_cast<Unit>(kAlphabet[(group >> 12) & 63]);
    out[2] = static_cast<Unit>(rest == 2 ? kAlphabet[(group >> 6) & 63] : kPad);
    out[3] = static_cast<Unit>(kPad);
    return out + 4;
}

constexpr size_t encodedLength(size_t size) {
    return (size + 2) / 3 * 4;
}

// How a rejected unit is named: a printable character in quotes, anything else by its code
// (U+XXXX for a text's code unit, 0xXX for a raw byte).
template <bool isText>
std::string describeUnit(uint32_t c) {
    const bool printable = (c >= 0x21 && c < 0x7F) || (isText && c >= 0xA1 && (c < 0xD800 || c >= 0xE000));
    if (printable) {
        const char16_t unit = static_cast<char16_t>(c);
        return "“" + toUtf8(TextView(&unit, 1)) + "”";
    }
    Text code = isText ? u"U+" : u"0x";
    if (isText) hex::appendByte(code, (c >> 8) & 0xFF);
    hex::appendByte(code, c & 0xFF);
    return "（" + toUtf8(code) + "）";
}

// The failure that names the offending unit and its position (the first unit is 1).
template <bool isText>
[[noreturn]] void rejectUnit(size_t position, uint32_t c) {
    throw Failure(Failure::kInvalidArgument,
                  "Base64 文本的第 " + std::to_string(position) + " 个字符" + describeUnit<isText>(c) +
                      "不是 Base64 字符",
                  "character " + std::to_string(position) + " " + describeUnit<isText>(c) + " is not Base64");
}

// An alphabet character after the padding: "=" only closes the text.
template <bool isText>
[[noreturn]] void rejectAfterPadding(size_t position, uint32_t c) {
    throw Failure(
        Failure::kInvalidArgument,
        "Base64 文本的第 " + std::to_string(position) + " 个字符" + describeUnit<isText>(c) +
            "：“=” 之后还有文字",
        "character " + std::to_string(position) + " " + describeUnit<isText>(c) + ": text after \"=\"");
}

// Decodes Base64 of either unit type to bytes, carrying on from the group `state` holds: blanks
// are skipped and "=" may only pad the last group. `isText` says the units are a text's (a
// failure names them as characters), not raw bytes.
template <bool isText, typename Unit>
void decodeInto(const Unit* text, size_t size, Base64Bytes::Group& state, std::string& bytes) {
    bytes.reserve(bytes.size() + size / 4 * 3 + 3);
    uint32_t group = state.bits;
    int count = state.count;      // alphabet characters in the current group
    int padding = state.padding;  // "=" seen so far
    for (size_t i = 0; i < size; ++i) {
        const uint32_t c = static_cast<std::make_unsigned_t<Unit>>(text[i]);
        const int value = c < 128 ? kDecode[c] : kInvalid;
        if (value >= 0 && padding == 0) {
            group = group << 6 | static_cast<uint32_t>(value);
            if (++count == 4) {
                bytes.push_back(static_cast<char>(group >> 16));
                bytes.push_back(static_cast<char>(group >> 8));
                bytes.push_back(static_cast<char>(group));
                group = 0;
                count = 0;
            }
        } else if (value == kSkip) {
            continue;
        } else if (value == kPadding && count >= 2 && count + padding < 4) {
            ++padding;
        } else if (value >= 0) {
            rejectAfterPadding<isText>(state.before + i + 1, c);
        } else {
            rejectUnit<isText>(state.before + i + 1, c);
        }
    }
    state = {group, count, padding, state.before + size};
}

// The end of the text: a final incomplete group of two or three characters gives its whole
// bytes and a single character left over is ignored.
void finishGroup(const Base64Bytes::Group& state, std::string& bytes) {
    if (state.count == 2) {
        bytes.push_back(static_cast<char>(state.bits >> 4));
    } else if (state.count == 3) {
        bytes.push_back(static_cast<char>(state.bits >> 10));
        bytes.push_back(static_cast<char>(state.bits >> 2));
    }
}

// Decodes a piece and, after the last, the group left over.
template <bool isText, typename Unit>
void decodePiece(const Unit* text, size_t size, bool last, Base64Bytes::Group& state, std::string& bytes) {
    decodeInto<isText>(text, size, state, bytes);
    if (last) {
        finishGroup(state, bytes);
        state = {};
    }
}

}  // namespace

std::string base64::encodeBytes(std::string_view bytes) {
    std::string out(encodedLength(bytes.size()), '\0');
    encodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
    return out;
}

std::string base64::decodeBytes(std::string_view encoded) {
    Base64Bytes::Group state;
    std::string bytes;
    decodePiece<false>(encoded.data(), encoded.size(), true, state, bytes);
    return bytes;
}

Text base64::Base64Encode(TextView text) const {
    // A slice at a time: its GBK bytes (after the one or two bytes the previous slice left over)
    // are encoded into a small buffer that stays in the cache, then appended.
    constexpr size_t kSliceUnits = 6 * 1024;
    Text out;
    out.reserve(encodedLength(2 * text.size()));  // at most two bytes per unit; untouched room costs nothing
    std::string bytes;
    char16_t buffer[encodedLength(2 * kSliceUnits + 2)];
    for (size_t start = 0; start < text.size(); start += kSliceUnits) {
        bytes += gbk::toBytes(text.substr(start, kSliceUnits));
        const bool last = start + kSliceUnits >= text.size();
        const size_t whole = last ? bytes.size() : bytes.size() / 3 * 3;
        const char16_t* end = encodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), whole, buffer);
        out.append(buffer, static_cast<size_t>(end - buffer));
        bytes.erase(0, whole);
    }
    return out;
}

Text base64::Base64Decode(TextView encoded) const {
    return decodeText(encoded, Encoding::Gbk);
}

Text base64::encodeText(TextView text, Encoding encoding) {
    if (encoding == Encoding::Gbk) return base64().Base64Encode(text);
    const std::string bytes = commandBytes(text, encoding);
    Text out(encodedLength(bytes.size()), u'\0');
    encodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
    return out;
}

Text base64::decodeText(TextView encoded, Encoding encoding) {
    return Base64DecodeStream(encoding).whole(encoded);
}

void Base64Bytes::add(TextView piece, bool last, std::string& bytes) {
    decodePiece<true>(piece.data(), piece.size(), last, group_, bytes);
}

void Base64Bytes::addAscii(std::string_view units, bool last, std::string& bytes) {
    decodePiece<true>(units.data(), units.size(), last, group_, bytes);
}

}  // namespace xf
