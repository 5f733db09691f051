/*
 * Text routines for the encoding commands: listings of each character's codes, a code turned back
 * into its Unicode and ANSI characters, conversion between number bases through a table keyed by
 * the two bases, pinyin one character at a time, and area-code lines. Integers go straight from
 * std::to_chars into the UTF-16 text, so they never pass through double formatting.
 */
#include "core/commands/EncodingRules.hpp"

#include <charconv>
#include <iterator>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/NumberBases.hpp"
#include "core/base/Numbers.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/chinese/PinYin.hpp"

namespace xf {

namespace {

constexpr TextView kAscTransHeader = u"以下依次为AscW、Asc、AscB转码结果：";
constexpr TextView kChrHeader = u"以下依次为CHRW、CHR转码结果：";
constexpr TextView kCodeGap = u"\u3000\u3000\u3000\u3000";

// An integer in decimal, as numberText writes it, without a round trip through double text.
void appendInteger(Text& out, long value) {
    // Twenty-four characters hold any long in decimal, sign included.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    // Each ASCII digit widens into one char16_t as it is appended.
    out.append(digits, end);
}

int32_t strictInteger(TextView text) {
    return toInt32(strictNumber(text));
}

// The base conversions, by base key.
struct BaseRow {
    TextView key;
    Text (*convert)(TextView digits);
};

// The key is the source base's digits followed by the target's, so 16 to 8 is "168". Decimal input
// passes through strictInteger, and decimal output is written by numberText.
constexpr BaseRow BaseTable[] = {
    {u"168", [](TextView s) { return HexToOct(s); }},
    {u"816", [](TextView s) { return OctToHex(s); }},
    {u"82", [](TextView s) { return OctToBin(s); }},
    {u"28", [](TextView s) { return BinToOct(s); }},
    {u"810", [](TextView s) { return numberText(OctToDec(s)); }},
    {u"108", [](TextView s) { return DecToOct(strictInteger(s)); }},
    {u"1016", [](TextView s) { return DecToHex(strictInteger(s)); }},
    {u"1610", [](TextView s) { return numberText(HexToDec(s)); }},
    {u"162", [](TextView s) { return HexToBin(s); }},
    {u"216", [](TextView s) { return BinToHex(s); }},
    {u"210", [](TextView s) { return numberText(BinToDec(s)); }},
    {u"102", [](TextView s) { return DecToBin(strictInteger(s)); }},
};

// Reads the number at the start of a base box after trimming spaces, so a box holding " 16 "
// counts as 16.
double baseOf(TextView box) {
    return leadingNumber(trimSpaces(box));
}

}  // namespace

Text AscTrans(TextView Chinese) {
    Text out(kAscTransHeader);
    out.append(CRLF);
    out.reserve(out.size() + Chinese.size() * 24);
    for (const char16_t c : Chinese) {
        out.push_back(c);
        out.append(u"： ");
        // For 中 (U+4E2D) the first code is 20013, and the masked low byte below gives 0x2D, that
        // is 45.
        appendInteger(out, c);
        out.append(kCodeGap);
        appendInteger(out, gbk::ansiCode(c));
        out.append(kCodeGap);
        appendInteger(out, c & 0xFF);
        out.append(CRLF);
    }
    return out;
}

Text CodeToCharacters(TextView input) {
    const int32_t n = strictInteger(input);
    // The range covers both signed and unsigned 16-bit codes. A negative code wraps by adding
    // 65536, so -1 becomes U+FFFF.
    if (n < -32768 || n > 65535) throw Failure::invalidArgument();
    const auto unicode = static_cast<char16_t>(n < 0 ? n + 65536 : n);
    const auto ansi = gbk::fromAnsiCode(n);
    if (!ansi) throw Failure::invalidArgument();
    Text out(kChrHeader);
    out.append(CRLF);
    out.push_back(unicode);
    out.push_back(u' ');
    out.push_back(*ansi);
    return out;
}

Text BaseKey(TextView fromBox, TextView toBox) {
    // Boxes holding "16" and "8" give the key "168"; a key missing from the table makes
    // ConvertBase return nothing.
    return numberText(baseOf(fromBox)) + numberText(baseOf(toBox));
}

bool SameBase(TextView fromBox, TextView toBox) {
    return baseOf(fromBox) == baseOf(toBox);
}

std::optional<Text> ConvertBase(TextView key, TextView input) {
    for (const auto& row : BaseTable) {
        // Only the input is trimmed; the key must match a row exactly.
        if (row.key == key) return row.convert(trimSpaces(input));
    }
    return std::nullopt;
}

Text PinyinWithSpaces(TextView text) {
    Text out;
    out.reserve(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Only a character with a GBK form is looked up. A reading equal to the character itself
        // counts as no pinyin, so that character is copied without a trailing space.
        const Text pinyin = gbk::hasGbkForm(c) ? TextToPinyin(text.substr(i, 1)) : Text();
        if (!pinyin.empty() && pinyin != text.substr(i, 1)) {
            out.append(pinyin);
            out.push_back(u' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text AreaCodeLines(TextView text) {
    // One listing line per character, with each line ended by CRLF.
    return AreaCodeListing(text, CRLF);
}

}  // namespace xf
