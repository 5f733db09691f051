/*
 * Converts between the UTF-8 the program writes and the UTF-16 Text it holds, and adds small
 * ASCII-only helpers. toUtf8 walks the text with codePointAt and encodes each character with
 * appendUtf8, so a lone surrogate comes out as three bytes ED A0..BF 80..BF. fromUtf8 tests each
 * position with encodedSurrogateAt before handing it to the input reader, so those bytes come back
 * as the same unit.
 */
#include "core/base/Text.hpp"

#include <unicode/utf16.h>

#include "core/base/InputText.hpp"

namespace xf {

namespace {

// The length follows the range: below 0x80 one byte, below 0x800 two, below 0x10000 three,
// otherwise four. A surrogate code takes the three-byte branch, as U+D800 gives ED A0 80.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The three bytes toUtf8 writes for a lone surrogate (ED A0..BF 80..BF), which the input reader
// refuses as ill-formed; 0 when the bytes at `at` are not one.
char16_t encodedSurrogateAt(std::string_view utf8, size_t at) {
    // Zero can mean "no match" because any decoded value is at least 0xD800, as b1 is at least
    // 0xA0.
    if (at + 3 > utf8.size()) return 0;
    const auto b0 = static_cast<unsigned char>(utf8[at]), b1 = static_cast<unsigned char>(utf8[at + 1]),
               b2 = static_cast<unsigned char>(utf8[at + 2]);
    if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
    // ED A0 80 gives 0xD000 | 0x20 << 6 = 0xD800.
    return static_cast<char16_t>(0xD000 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
}

}  // namespace

Text fromUtf8(std::string_view utf8) {
    Text out;
    // Each byte yields at most one unit (a four-byte sequence yields two), so the byte count
    // bounds the result.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // Read as a lossy input, except for a lone surrogate this program wrote.
        const char16_t lone = encodedSurrogateAt(utf8, i);
        const Utf8Character c = lone ? Utf8Character{lone, i + 3} : inputCharacterAt(utf8, i, true);
        if (c.point > 0xFFFF) {
            out.push_back(U16_LEAD(c.point));
            out.push_back(U16_TRAIL(c.point));
        } else {
            out.push_back(static_cast<char16_t>(c.point));
        }
        i = c.end;
    }
    return out;
}

std::string toUtf8(TextView text) {
    std::string out;
    // A single unit needs at most three bytes, and a pair of two units needs four.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size();) {
        const CodePoint point = codePointAt(text, i);
        appendUtf8(out, point.code);
        i += point.units;
    }
    return out;
}

CodePoint codePointAt(TextView text, size_t at) {
    const char16_t c = text[at];
    // Only a high surrogate followed by a low one joins: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. `at` must lie inside the text.
    if (c >= 0xD800 && c < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000)
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
    return {c, 1};
}

Text asciiText(std::string_view ascii) {
    return Text(ascii.begin(), ascii.end());
}

char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

Text asciiLower(TextView text) {
    Text out(text);
    for (auto& c : out) c = asciiLower(c);
    return out;
}

TextView trimSpaces(TextView text) {
    const auto first = text.find_first_not_of(u' ');
    // An empty or all-space text gives an empty view; any result views the argument and must not
    // outlive it.
    if (first == TextView::npos) return {};
    const auto last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

Text replaceAll(TextView text, TextView find, TextView replacement) {
    if (find.empty()) return Text(text);
    Text out;
    out.reserve(text.size());
    size_t from = 0;
    // Searching resumes after the last match in the original text, so "aaa" with "aa" replaced
    // gets one replacement, and inserted text is never searched.
    for (size_t at = text.find(find); at != TextView::npos; at = text.find(find, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

Text removeAll(TextView text, char16_t c) {
    Text out;
    out.reserve(text.size());
    for (char16_t u : text)
        if (u != c) out.push_back(u);
    return out;
}

}  // namespace xf
