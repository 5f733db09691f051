#include "core/base/Gbk.hpp"

#include <array>
#include <cstdint>

namespace xf::gbk {

namespace {

constexpr char16_t kUnmapped = u'?';

// kEncode, kDecodeSingle, kDecodePairs: generated from the build machine's CP936 converter.
#include "GbkTables.inc"

constexpr unsigned kFirstLead = 0x81, kFirstTrail = 0x40, kTrails = 0xBF;

// The GBK value each byte and byte pair gets when read and written back, so that GBK bytes go
// to GBK bytes through one look-up.
template <std::size_t N>
constexpr std::array<std::uint16_t, N> recoded(const std::array<std::uint16_t, N>& decoded) {
    std::array<std::uint16_t, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = kEncode[decoded[i]];
    return values;
}
constexpr auto kRecodedSingles = recoded(kDecodeSingle);
constexpr auto kRecodedPairs = recoded(kDecodePairs);

bool isLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// The character of a GBK value; '?' when it names none.
char16_t decodeValue(unsigned value) {
    if (value < kDecodeSingle.size()) return kDecodeSingle[value];
    const unsigned lead = value >> 8, trail = value & 0xFF;
    if (!isLeadByte(static_cast<unsigned char>(lead)) || !isTrailByte(static_cast<unsigned char>(trail)))
        return kUnmapped;
    return kDecodePairs[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
}

// Stores the UTF-8 of a character of the basic plane at `p`; returns the end of what it stored.
char* storeUtf8(char16_t c, char* p) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | c >> 6);
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xE0 | c >> 12);
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

}  // namespace

unsigned gbkCode(char16_t c) {
    return kEncode[c];
}

bool hasGbkForm(char16_t c) {
    return kEncode[c] != kUnmapped || c == kUnmapped;
}

bool isDoubleByte(char16_t c) {
    return kEncode[c] > 0xFF;
}

int ansiCode(char16_t c) {
    const unsigned code = gbkCode(c);
    return code > 0x7FFF ? static_cast<int>(code) - 65536 : static_cast<int>(code);
}

std::optional<char16_t> fromAnsiCode(int code) {
    if (code < -32768 || code > 65535) return std::nullopt;
    const unsigned value = code < 0 ? static_cast<unsigned>(code + 65536) : static_cast<unsigned>(code);
    const char16_t c = decodeValue(value);
    if (c == kUnmapped && value != u'?') return std::nullopt;
    return c;
}

void toBytes(TextView text, std::string& out) {
    out.resize(text.size() * 2);
    char* p = out.data();
    for (char16_t c : text) {
        const std::uint16_t code = kEncode[c];
        if (code > 0xFF) *p++ = static_cast<char>(code >> 8);
        *p++ = static_cast<char>(code & 0xFF);
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string toBytes(TextView text) {
    std::string out;
    toBytes(text, out);
    return out;
}

Text toText(std::string_view bytes) {
    Text out;
    appendText(bytes, true, out);
    return out;
}

std::size_t appendText(std::string_view bytes, bool last, Text& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // Decoded through a small buffer into reserved (untouched) memory: a big text costs one
    // write of its result, not a zero-fill first.
    out.reserve(out.size() + n);
    char16_t buffer[4096];
    size_t used = 0;
    for (size_t i = 0; i < n;) {
        const unsigned char lead = b[i];
        if (lead < 0x81) {
            buffer[used++] = kDecodeSingle[lead];
            ++i;
        } else if (isLeadByte(lead) && i + 1 < n && isTrailByte(b[i + 1])) {
            buffer[used++] = kDecodePairs[(lead - kFirstLead) * kTrails + (b[i + 1] - kFirstTrail)];
            i += 2;
        } else if (i + 1 == n && !last && isLeadByte(lead)) {
            // A final lead byte waits for the byte after it.
            out.append(buffer, used);
            return i;
        } else {
            buffer[used++] = kUnmapped;
            ++i;
        }
        if (used == std::size(buffer)) {
            out.append(buffer, used);
            used = 0;
        }
    }
    out.append(buffer, used);
    return n;
}

std::size_t appendUtf8(std::string_view bytes, bool last, std::string& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // A byte gives at most 3 bytes of UTF-8 (a lone byte's character is below U+0800 or "?", a
    // pair's at most 3 bytes for 2): the room is made once and trimmed at the end.
    const size_t start = out.size();
    out.resize(start + 3 * n);
    char* p = out.data() + start;
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = b[i];
        if (lead < 0x81) {
            p = storeUtf8(kDecodeSingle[lead], p);
            ++i;
        } else if (isLeadByte(lead) && i + 1 < n && isTrailByte(b[i + 1])) {
            p = storeUtf8(kDecodePairs[(lead - kFirstLead) * kTrails + (b[i + 1] - kFirstTrail)], p);
            i += 2;
        } else if (i + 1 == n && !last && isLeadByte(lead)) {
            break;  // a final lead byte waits for the byte after it
        } else {
            *p++ = static_cast<char>(kUnmapped);
            ++i;
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return i;
}

std::span<const std::uint16_t> codeTable() {
    return kEncode;
}

std::span<const std::uint16_t> recodedSingles() {
    return kRecodedSingles;
}

std::span<const std::uint16_t> recodedPairs() {
    return kRecodedPairs;
}

size_t byteLength(TextView text) {
    size_t n = 0;
    for (char16_t c : text) n += kEncode[c] > 0xFF ? 2 : 1;
    return n;
}

}  // namespace xf::gbk
