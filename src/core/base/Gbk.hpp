#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf::gbk {

// Code page 936 (GBK) in both directions, from tables generated at build time (cmake/MakeGbkTables)
// and compiled in. 0x80 is the euro sign; a character without a GBK form becomes "?".

// The GBK value of a character: 0 … 0x7F and 0x80 (€) for single-byte characters,
// lead × 256 + trail for double-byte ones, 0x3F ("?") for a character GBK cannot represent.
unsigned gbkCode(char16_t c);

// Whether the character has a GBK form of its own (the "?" character itself does).
bool hasGbkForm(char16_t c);

// Whether the character is stored in two bytes.
bool isDoubleByte(char16_t c);

// The ANSI code: the GBK value as a signed 16-bit number (中 → −10544, "a" → 97, ? for the rest).
int ansiCode(char16_t c);

// The character of an ANSI code (signed 16-bit, or its unsigned 16-bit equivalent 0 … 65535);
// empty when the code names no character of code page 936.
std::optional<char16_t> fromAnsiCode(int code);

// The text's GBK bytes (unmappable characters become "?").
std::string toBytes(TextView text);

// The same, written into `out` (replacing its content and reusing its capacity), for callers that
// convert a big text slice by slice.
void toBytes(TextView text, std::string& out);

// Decodes GBK bytes. A byte pair that names no character, a lone or truncated lead byte and the
// byte 0xFF each give "?".
Text toText(std::string_view bytes);

// toText of bytes that come in pieces: appends the text of `bytes` to `out` and returns how many
// bytes it used; a final lead byte waits for the next piece unless `last` says none follows.
std::size_t appendText(std::string_view bytes, bool last, Text& out);

// appendText with the text written as UTF-8 into `out` (appended): the same characters, the same
// "?" for bytes that name none, the same wait for a final lead byte; returns how many bytes it used.
std::size_t appendUtf8(std::string_view bytes, bool last, std::string& out);

// appendUtf8 of bytes that come in pieces: the UTF-8 of the pieces, in order, is the UTF-8 of
// all the bytes (a lead byte cut from its trail byte waits for the next piece).
class Utf8Stream {
public:
    void add(std::string_view bytes, bool last, std::string& out) {
        if (lead_.empty()) {
            lead_.assign(bytes.substr(appendUtf8(bytes, last, out)));
        } else {
            lead_.append(bytes);
            lead_.erase(0, appendUtf8(lead_, last, out));
        }
    }

private:
    std::string lead_;
};

// The tables behind these functions, for loops over big inputs that go from bytes to GBK bytes
// without a text between (the codec's input-bytes readers):
// codeTable()[c] is gbkCode(c) for every UTF-16 unit c;
// recodedSingles()[b] is the GBK value of the character the single byte b (0 … 0x80) reads as;
// recodedPairs()[(lead − 0x81) × 191 + trail − 0x40] is the GBK value of the character a lead
// (0x81 … 0xFE) and trail (0x40 … 0xFE) byte pair reads as ("?" when it names none).
std::span<const std::uint16_t> codeTable();
std::span<const std::uint16_t> recodedSingles();
std::span<const std::uint16_t> recodedPairs();

// The number of GBK bytes of the text (2 per double-byte character, 1 for every other one).
size_t byteLength(TextView text);

}  // namespace xf::gbk
