#include "core/codec/CharacterReferences.hpp"

#include <unicode/utf16.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

constexpr TextView kReferenceStart = u"&#x";

constexpr TextView kNamedEntities[] = {u"&lt", u"&gt", u"&apos", u"&quot", u"&amp", u"&nbsp"};

bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool allOf(TextView text, bool (*test)(char16_t)) {
    for (char16_t c : text)
        if (!test(c)) return false;
    return true;
}

bool isHexDigit(char16_t c) {
    return hex::digitValue(c) >= 0;
}

// Whether the text from an "&" up to, not including, the next ";" is a reference that Gb2Utf8
// keeps: "&#x" (x in either case) and one to eight hexadecimal digits, "&#" and a decimal
// number, or one of the named entities.
bool isRecognisedReference(TextView candidate) {
    if (candidate.size() >= 3 && candidate[1] == u'#' && asciiLower(candidate[2]) == u'x') {
        const TextView digits = candidate.substr(3);
        if (!digits.empty() && digits.size() <= 8 && allOf(digits, isHexDigit)) return true;
    }
    if (candidate.size() >= 2 && candidate[1] == u'#') {
        const TextView digits = candidate.substr(2);
        if (!digits.empty() && allOf(digits, isDecimalDigit)) return true;
    }
    for (TextView name : kNamedEntities)
        if (candidate == name) return true;
    return false;
}

// Whether a text from an "&", with no ";" in it, may still grow into a recognised reference
// when more text follows. Any text as long as the longest reference of bounded length
// ("&#x" and eight digits) may, as may "&#" and decimal digits of any number.
bool mayBeginReference(TextView start) {
    constexpr size_t kLongestBounded = 11;
    if (start.size() <= kLongestBounded) return true;
    return start[1] == u'#' && allOf(start.substr(2), isDecimalDigit);
}

void appendEncoded(Text& out, char16_t c) {
    if (c == 0) return;
    if (c < 32 || c >= 256) {
        out.append(kReferenceStart);
        hex::appendNumber(out, c);
        out.push_back(u';');
    } else {
        out.push_back(c);
    }
}

// The byte of a pair that is not two hexadecimal digits, read as the number "&H" + pair.
std::optional<unsigned char> numberByte(TextView pair) {
    Text number = u"&H";
    number.append(pair);
    std::optional<unsigned char> byte;
    attempt([&] { byte = toByte(leadingNumber(number)); });
    return byte;
}

// A pair's characters as a message shows them: a control character by its code.
std::string shownPair(TextView pair) {
    std::string shown;
    for (const char16_t c : pair) {
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            shown += code;
        } else {
            shown += toUtf8(TextView(&c, 1));
        }
    }
    return shown;
}

// A pair that does not begin with a hexadecimal digit spells no byte: it is refused, naming its
// place (the first character is 1), rather than read as the number 0.
Failure notAHexPair(TextView pair, std::size_t position) {
    const std::string shown = shownPair(pair);
    return {Failure::kInvalidArgument,
            "第 " + std::to_string(position) + " 个字符起的“" + shown + "”不是十六进制数字",
            "not hexadecimal digits at character " + std::to_string(position) + ": " + shown};
}

// The byte a pair of hexadecimal digits spells, read as the number "&H" + pair (the leading
// hexadecimal digits count: "4G" is 4). A pair whose first character is no hexadecimal digit
// throws Failure naming it and `position`, its place in the whole text.
inline std::optional<unsigned char> pairByte(TextView pair, std::size_t position) {
    const int high = hex::digitValue(pair[0]);
    if (high < 0) throw notAHexPair(pair, position);
    if (pair.size() == 2) {
        const int low = hex::digitValue(pair[1]);
        if (low >= 0) return static_cast<unsigned char>(high * 16 + low);
    }
    return numberByte(pair);
}

// The most units Gb2Utf8 writes for a unit (an "&" counts as "&amp;").
size_t encodedWidth(char16_t c) {
    if (c == 0) return 0;
    if (c == u'&') return 5;
    if (c >= 32 && c < 256) return 1;
    return c < 0x10 ? 5 : c < 0x1000 ? 7 : 8;
}

}  // namespace

Text Gb2Utf8(TextView text) {
    size_t width = 0;
    for (char16_t c : text) width += encodedWidth(c);
    Text out;
    out.reserve(width);
    Gb2Utf8Part(text, true, out);
    return out;
}

std::size_t Gb2Utf8Part(TextView text, bool last, Text& out) {
    size_t semicolon = 0;  // the first ";" at or after the current "&" (only moves forward)
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            appendEncoded(out, text[i]);
            continue;
        }
        if (semicolon < i) semicolon = i;
        while (semicolon < text.size() && text[semicolon] != u';') ++semicolon;
        if (semicolon == text.size() && !last && mayBeginReference(text.substr(i))) return i;
        if (semicolon < text.size() && isRecognisedReference(text.substr(i, semicolon - i))) {
            out.push_back(u'&');
        } else {
            out.append(u"&amp;");
        }
    }
    return text.size();
}

Text Utf82Gb(TextView text) {
    Text out;
    out.reserve(text.size());
    Utf82GbPart(text, true, out);
    return out;
}

std::size_t Utf82GbPart(TextView text, bool last, Text& out) {
    size_t from = 0;  // the start of what is not written yet
    size_t i = 0;     // where the search for the next reference starts
    for (size_t reference = text.find(kReferenceStart); reference != TextView::npos;
         reference = text.find(kReferenceStart, i)) {
        // The digits: decided at the first unit that is no hexadecimal digit, or as soon as the
        // number needs more than 16 bits.
        size_t end = reference + kReferenceStart.size();
        unsigned value = 0;
        bool tooLarge = false;
        for (; end < text.size(); ++end) {
            const int digit = hex::digitValue(text[end]);
            if (digit < 0) break;
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFF) {
                tooLarge = true;
                break;
            }
        }
        if (!tooLarge && end == text.size() && !last) {
            out.append(text.substr(from, reference - from));
            return reference;
        }
        const bool digits = end > reference + kReferenceStart.size();
        if (!tooLarge && digits && end < text.size() && text[end] == u';') {
            out.append(text.substr(from, reference - from));
            out.push_back(static_cast<char16_t>(value));
            from = i = end + 1;
        } else {
            // A malformed reference is kept as it stands, with the text after it.
            i = reference + kReferenceStart.size();
        }
    }
    // A final "&" or "&#" may begin a reference with the next piece.
    size_t keep = 0;
    if (!last && text.size() > i && text.back() == u'&') keep = 1;
    if (!last && text.size() >= i + 2 && text.substr(text.size() - 2) == u"&#") keep = 2;
    out.append(text.substr(from, text.size() - keep - from));
    return text.size() - keep;
}

Text RestoreLineBreaks(TextView text) {
    Text out(text);
    for (const Restored& restored : kRestoredBreaks) out = replaceAll(out, restored.references, restored.text);
    return out;
}

Text TextToHexBytes(TextView text) {
    return hexOfText(text, Encoding::Gbk);
}

Text HexBytesToText(TextView digits) {
    return textOfHex(digits, Encoding::Gbk);
}

Text hexOfText(TextView text, Encoding encoding) {
    // A slice at a time, never between the halves of a pair: the bytes of a big text are never
    // held whole, and the digits of a GBK text (at most four a character) go into room made once.
    constexpr size_t kSlice = 64 * 1024;
    Text out;
    if (encoding == Encoding::Gbk) out.reserve(4 * text.size());
    for (size_t from = 0; from < text.size();) {
        size_t end = std::min(text.size(), from + kSlice);
        if (end < text.size() && U16_IS_LEAD(text[end - 1])) --end;
        hex::appendBytes(commandBytes(text.substr(from, end - from), encoding, from), out);
        from = end;
    }
    return out;
}

void appendHexDigits(std::string_view bytes, std::string& out) {
    hex::appendBytes(bytes, out);
}

Text textOfHex(TextView digits, Encoding encoding) {
    return HexToTextStream(encoding).whole(digits);
}

template <typename Unit>
void HexBytes::read(const Unit* units, std::size_t size, bool last, std::string& bytes) {
    // The digits two at a time from the left, after the one held from the piece before.
    const auto byteOf = [&](char16_t high, char16_t low) {
        const char16_t pair[] = {high, low};
        if (const auto byte = pairByte(TextView(pair, 2), before_ + 1)) bytes.push_back(static_cast<char>(*byte));
        before_ += 2;
    };
    const auto unit = [units](std::size_t i) {
        return static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(units[i]));
    };
    std::size_t i = 0;
    if (held_ && size > 0) {
        byteOf(*std::exchange(held_, std::nullopt), unit(0));
        i = 1;
    }
    bytes.reserve(bytes.size() + (size - i) / 2 + 1);
    for (; i + 2 <= size; i += 2) byteOf(unit(i), unit(i + 1));
    if (i < size) held_ = unit(i);
    if (last && held_) {
        // A final single digit is read alone.
        const char16_t digit = *std::exchange(held_, std::nullopt);
        if (const auto byte = pairByte(TextView(&digit, 1), before_ + 1)) bytes.push_back(static_cast<char>(*byte));
        before_ += 1;
    }
}

void HexBytes::add(TextView piece, bool last, std::string& bytes) {
    read(piece.data(), piece.size(), last, bytes);
}

void HexBytes::addAscii(std::string_view units, bool last, std::string& bytes) {
    read(units.data(), units.size(), last, bytes);
}

}  // namespace xf
