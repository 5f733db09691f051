#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace xf {

// The character sets garbled Chinese passes through: the Chinese code pages and UTF-8 that text
// is written in, and the Western code pages a program falls back to when it reads bytes it does
// not know. Each reads and writes one character at a time, so that a reader can stop exactly
// where the bytes stop making sense.
enum class Charset { Gbk, Gb18030, Big5, Utf8, Latin1, Cp1252 };

struct CharsetInfo {
    Charset charset;
    std::string_view name;   // as the command line takes it: gbk, gb18030, big5, utf-8, latin1, cp1252
    std::string_view label;  // as messages show it (UTF-8): GBK, Big5, Latin-1 …
};

// Every character set, in the order a search tries them (the common readings first).
std::span<const CharsetInfo> repairCharsets();
const CharsetInfo& charsetInfo(Charset charset);
// The character set of a command-line name, in either case ("UTF8", "utf-8", "ISO-8859-1").
std::optional<Charset> charsetNamed(std::string_view name);

// Whether text written in the character set can hold Chinese at all (Latin-1 and cp1252 cannot:
// they are only ever the wrong reading).
bool holdsChinese(Charset charset);

// One character read from the start of some bytes.
struct ReadChar {
    enum Status { Char, Truncated, Invalid } status;
    char32_t code = 0;       // the code point, for Char
    std::size_t length = 0;  // the bytes it takes: the character's, or those a reader replaces with
                             // one U+FFFD (a lead byte whose trail cannot follow it counts alone)
};

// The character the bytes start with (`bytes` is not empty). Truncated: the bytes end inside a
// character that could still be whole with more bytes.
ReadChar readChar(Charset charset, std::string_view bytes);

// Appends the bytes of the code point; false (and nothing appended) when the set has no form for it.
bool writeChar(Charset charset, char32_t code, std::string& out);

}  // namespace xf
