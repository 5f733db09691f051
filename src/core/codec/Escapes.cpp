#include "core/codec/Escapes.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

struct NamedReference {
    TextView name;  // as written after "&", with its ";" where the name takes one
    TextView characters;
};

// Every HTML5 named reference, sorted by name.
constexpr NamedReference kNamedReferences[] = {
#include "HtmlEntities.inc"
};

constexpr size_t kLongestName = [] {
    size_t longest = 0;
    for (const auto& reference : kNamedReferences) longest = std::max(longest, reference.name.size());
    return longest;
}();

const NamedReference* findReference(TextView name) {
    const auto* end = std::end(kNamedReferences);
    const auto* found = std::lower_bound(std::begin(kNamedReferences), end, name,
                                         [](const NamedReference& r, TextView n) { return r.name < n; });
    return found != end && found->name == name ? found : nullptr;
}

bool isAsciiAlphanumeric(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void appendCodePoint(Text& out, char32_t c) {
    if (c > 0xFFFF) {
        out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// What &#x80; … &#x9F; stand for: HTML5 reads them through windows-1252, as pages written in it
// meant them (&#x80; is "€"); the five values that table leaves empty stand for themselves.
constexpr char16_t kC1Replacements[] = {
#include "HtmlC1Replacements.inc"
};
static_assert(std::size(kC1Replacements) == 0xA0 - 0x80);

// The character a numeric reference stands for, as HTML5 reads it: U+0000, a surrogate and
// anything beyond U+10FFFF (however many digits it takes) become U+FFFD; noncharacters and the
// other controls are read as they are.
char32_t numericReferenceCharacter(char32_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return 0xFFFD;
    if (value >= 0x80 && value < 0xA0) return kC1Replacements[value - 0x80];
    return value;
}

// The digits of a number in the base from `start`: its value (capped above U+10FFFF) and
// where the digits end.
std::pair<char32_t, size_t> readNumber(TextView text, size_t start, int base, size_t maxDigits = TextView::npos) {
    char32_t value = 0;
    size_t i = start;
    for (; i < text.size() && i - start < maxDigits; ++i) {
        const int digit = hex::digitValue(text[i]);
        if (digit < 0 || digit >= base) break;
        value = std::min<char32_t>(value * base + static_cast<char32_t>(digit), 0x110000);
    }
    return {value, i};
}

constexpr size_t kUndecided = TextView::npos;

// The reference after the "&" at `amp`: appends what it stands for and returns where it ends, or
// returns `amp` when there is none. Unless `last`, returns kUndecided, appending nothing, when
// the answer may change with the text after `text`.
size_t decodeReference(TextView text, size_t amp, bool last, Text& out) {
    const size_t start = amp + 1;
    const auto reachesEnd = [&](size_t at) { return at >= text.size() && !last; };
    if (reachesEnd(start)) return kUndecided;
    if (start < text.size() && text[start] == u'#') {
        if (reachesEnd(start + 1)) return kUndecided;
        const bool hexadecimal = start + 1 < text.size() && (text[start + 1] == u'x' || text[start + 1] == u'X');
        const size_t digits = start + 1 + (hexadecimal ? 1 : 0);
        const auto [value, end] = readNumber(text, digits, hexadecimal ? 16 : 10);
        if (reachesEnd(end)) return kUndecided;
        if (end == digits) return amp;  // "&#" without digits stands for itself
        appendCodePoint(out, numericReferenceCharacter(value));
        return end < text.size() && text[end] == u';' ? end + 1 : end;
    }
    size_t end = start;
    while (end < text.size() && end - start < kLongestName && isAsciiAlphanumeric(text[end])) ++end;
    if (reachesEnd(end)) return kUndecided;
    if (end < text.size() && text[end] == u';') {
        if (const auto* reference = findReference(text.substr(start, end + 1 - start))) {
            out.append(reference->characters);
            return end + 1;
        }
    }
    // Without ";" the longest legacy name that begins the run counts.
    for (size_t length = end - start; length >= 2; --length) {
        if (const auto* reference = findReference(text.substr(start, length))) {
            out.append(reference->characters);
            return start + length;
        }
    }
    return amp;
}

// `before` counts the units before `text` in the whole text.
[[noreturn]] void rejectEscape(TextView text, size_t before, size_t position, size_t length) {
    const TextView escape = text.substr(position, std::max<size_t>(length, 1));
    throw Failure(Failure::kInvalidArgument, "第 " + std::to_string(before + position + 1) + " 个字符起的转义“" +
                                                 toUtf8(escape) + "”不完整或无效");
}

// The character of a one-letter escape, or the letter itself.
char16_t oneLetter(char16_t c) {
    switch (c) {
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        case u'b': return u'\b';
        case u'f': return u'\f';
        case u'v': return u'\v';
        case u'0': return u'\0';
        default: return c;
    }
}

}  // namespace

Text HtmlDecode(TextView text) {
    Text out;
    out.reserve(text.size());
    HtmlDecodePart(text, true, out);
    return out;
}

std::size_t HtmlDecodePart(TextView text, bool last, Text& out) {
    for (size_t i = 0; i < text.size();) {
        const size_t amp = std::min(text.find(u'&', i), text.size());
        out.append(text.substr(i, amp - i));
        i = amp;
        if (i == text.size()) break;
        const size_t next = decodeReference(text, i, last, out);
        if (next == kUndecided) return i;
        if (next == i) out.push_back(text[i++]);
        else i = next;
    }
    return text.size();
}

Text JsEscape(TextView text) {
    Text out;
    out.reserve(text.size() + text.size() / 4);
    for (const char16_t c : text) {
        switch (c) {
            case u'"': out.append(u"\\\""); continue;
            case u'\\': out.append(u"\\\\"); continue;
            case u'\n': out.append(u"\\n"); continue;
            case u'\r': out.append(u"\\r"); continue;
            case u'\t': out.append(u"\\t"); continue;
            default: break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(c);
            continue;
        }
        out.append(u"\\u");
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex::kLowerDigits[(c >> shift) & 0xF]);
    }
    return out;
}

Text JsUnescape(TextView text) {
    Text out;
    out.reserve(text.size());
    JsUnescapeStream().add(text, true, out);
    return out;
}

void JsUnescapeStream::add(TextView piece, bool last, Text& out) {
    held_.add(piece, last, out, [this](TextView text, bool end, Text& result) { return part(text, end, result); });
}

size_t JsUnescapeStream::part(TextView text, bool last, Text& out) const {
    const size_t before = held_.before();
    // Unless `last`, an escape that reaches the end of `text` waits for the next piece.
    const auto reachesEnd = [&](size_t at) { return at >= text.size() && !last; };
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t backslash = std::min(text.find(u'\\', i), text.size());
        out.append(text.substr(i, backslash - i));
        i = backslash;
        if (i == text.size()) break;
        if (reachesEnd(i + 1)) return i;
        if (i + 1 == text.size()) rejectEscape(text, before, i, 1);
        const char16_t kind = text[i + 1];
        if (kind == u'u' && reachesEnd(i + 2)) return i;
        if (kind == u'u' && i + 2 < text.size() && text[i + 2] == u'{') {
            const auto [value, end] = readNumber(text, i + 3, 16);
            if (reachesEnd(end)) return i;
            if (end == i + 3 || end >= text.size() || text[end] != u'}' || value > 0x10FFFF)
                rejectEscape(text, before, i, std::min(end + 1, text.size()) - i);
            appendCodePoint(out, value);
            i = end;
        } else if (kind == u'u' || kind == u'x') {
            const size_t digits = kind == u'u' ? 4 : 2;
            const auto [value, end] = readNumber(text, i + 2, 16, digits);
            if (end - (i + 2) != digits && reachesEnd(end)) return i;
            if (end - (i + 2) != digits) rejectEscape(text, before, i, end - i + (end < text.size() ? 1 : 0));
            out.push_back(static_cast<char16_t>(value));
            i = end - 1;
        } else {
            out.push_back(oneLetter(kind));
            ++i;
        }
    }
    return text.size();
}

}  // namespace xf
