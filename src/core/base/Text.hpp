#pragma once

#include <string>
#include <string_view>

namespace xf {

// Text as the workbench holds it: UTF-16 code units. A "character" is one code unit and
// positions count code units, so a character outside the BMP is two characters here.
using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr char16_t CR = u'\r';
inline constexpr char16_t LF = u'\n';
inline constexpr TextView CRLF = u"\r\n";

// UTF-8 <-> UTF-16 for what the program itself holds and writes: literals, settings, messages,
// tests. Every Text survives the round trip: a lone surrogate is written as its three-byte form
// and read back as itself; any other ill-formed sequence reads as U+FFFD. Text from outside
// (standard input, files, arguments, dropped or pasted text) is read by core/base/InputText,
// which refuses an encoded surrogate (or reads it as U+FFFD when lossy).
Text fromUtf8(std::string_view utf8);
std::string toUtf8(TextView text);

// The character starting at a position: its code point and its length in units (2 for a
// surrogate pair; a lone surrogate is one character of its own).
struct CodePoint {
    char32_t code;
    std::size_t units;
};
CodePoint codePointAt(TextView text, std::size_t at);

// ASCII-only helpers used by several rules of the workbench.
Text asciiText(std::string_view ascii);
char16_t asciiLower(char16_t c);
Text asciiLower(TextView text);

// Trimming removes leading and trailing spaces (code 32) only; tabs stay.
TextView trimSpaces(TextView text);

// Every occurrence of `find`, left to right without overlap, replaced; an empty `find` copies.
Text replaceAll(TextView text, TextView find, TextView replacement);

// Every occurrence of the single unit `c` removed.
Text removeAll(TextView text, char16_t c);

}  // namespace xf
