/*
 * Names the writing a text is in by counting its characters by kind. kindOf sorts each code point
 * by a table of Unicode blocks, Han characters also take simplified-only and traditional-only
 * flags from the detection frequency table, and ScriptCounter accumulates the counts. script()
 * decides in a fixed order: Japanese when kana are more than a stray share beside Han, Korean
 * likewise for Hangul, then the Han script by the balance of simplified and traditional forms, and
 * otherwise the kind of letter counted most. scriptOf runs a whole text through one counter,
 * joining surrogate pairs first.
 */
#include "core/detect/Script.hpp"

#include <algorithm>

#include "core/detect/CharacterFrequency.hpp"

namespace xf {

namespace {

// An inclusive range of code points and the kind it gives.
struct Block {
    char32_t first, last;
    CharKind kind;
};

// clang-format off
constexpr Block kBlocks[] = {
    {0x0041, 0x005A, CharKind::Latin},    {0x0061, 0x007A, CharKind::Latin},
    {0x00C0, 0x024F, CharKind::Latin},    {0x0370, 0x03FF, CharKind::Greek},
    {0x0400, 0x052F, CharKind::Cyrillic}, {0x0530, 0x1FFF, CharKind::Letter},
    {0x1100, 0x11FF, CharKind::Hangul},   {0x1E00, 0x1EFF, CharKind::Latin},
    {0x3040, 0x30FF, CharKind::Kana},     {0x3130, 0x318F, CharKind::Hangul},
    {0x31F0, 0x31FF, CharKind::Kana},     {0x3400, 0x4DBF, CharKind::Han},
    {0x4E00, 0x9FFF, CharKind::Han},      {0xA000, 0xABFF, CharKind::Letter},
    {0xAC00, 0xD7AF, CharKind::Hangul},   {0xF900, 0xFAFF, CharKind::Han},
    {0xFF21, 0xFF3A, CharKind::Latin},    {0xFF41, 0xFF5A, CharKind::Latin},
    {0xFF66, 0xFF9F, CharKind::Kana},     {0xFFA0, 0xFFDC, CharKind::Hangul},
    {0x20000, 0x3FFFF, CharKind::Han},
};
// clang-format on

// Of two counts of characters of rival scripts, whether the smaller is only a stray share: a
// simplified text quoting one traditional name is still simplified.
bool stray(std::uint64_t minority, std::uint64_t majority) {
    // The minority is stray when it is under a fifth of both together: 1 traditional beside 9
    // simplified gives 5 < 10, stray; 2 beside 8 gives 10 < 10, not stray.
    return minority * 5 < minority + majority;
}

std::uint8_t hanFlags(char32_t c) {
    // The binary search relies on the rows being sorted by code point; a character missing from
    // them gets no flags and counts as common to both scripts.
    const auto rows = detect::hanRows();
    const auto row =
        std::lower_bound(rows.begin(), rows.end(), c,
                         [](const detect::HanRow& r, char32_t code) { return r.codePoint < code; });
    return row != rows.end() && row->codePoint == c ? row->flags : 0;
}

}  // namespace

TextView scriptName(Script script) {
    switch (script) {
        case Script::None:
            return u"无汉字";
        case Script::Simplified:
            return u"简体";
        case Script::Traditional:
            return u"繁体";
        case Script::Mixed:
            return u"简繁混合";
        case Script::Common:
            return u"简繁通用";
        case Script::Japanese:
            return u"日文";
        case Script::Korean:
            return u"韩文";
        case Script::Latin:
            return u"拉丁文字";
        case Script::Cyrillic:
            return u"西里尔文字";
        case Script::Greek:
            return u"希腊文字";
        case Script::Other:
            return u"其他文字";
    }
    // Reached only for a value outside the enumeration.
    return u"无汉字";
}

CharKind kindOf(char32_t c) {
    // Later blocks lie inside earlier ranges (Hangul Jamo inside the run of other letters), so
    // the last block that holds the character decides.
    CharKind kind = CharKind::Other;
    // The whole table is scanned; a code point in no block, such as a digit or a sign, stays
    // Other.
    for (const Block& block : kBlocks) {
        if (c >= block.first && c <= block.last) kind = block.kind;
    }
    return kind;
}

// A Han character with neither flag adds only to the Han count.
void ScriptCounter::addHan(std::uint8_t flags) {
    add(CharKind::Han);
    if (flags & detect::kSimplifiedOnly) ++simplifiedOnly_;
    if (flags & detect::kTraditionalOnly) ++traditionalOnly_;
}

void ScriptCounter::addCharacter(char32_t c) {
    const CharKind kind = kindOf(c);
    if (kind == CharKind::Han) {
        addHan(hanFlags(c));
    } else {
        add(kind);
    }
}

Script ScriptCounter::hanScript() const {
    // No flagged character at all, as in 中文: the text reads the same in both scripts.
    if (simplifiedOnly_ == 0 && traditionalOnly_ == 0) return Script::Common;
    // Equal nonzero counts are stray neither way and end as Mixed.
    if (stray(traditionalOnly_, simplifiedOnly_)) return Script::Simplified;
    if (stray(simplifiedOnly_, traditionalOnly_)) return Script::Traditional;
    return Script::Mixed;
}

Script ScriptCounter::script() const {
    const std::uint64_t han = count(CharKind::Han), kana = count(CharKind::Kana);
    // Japanese writes Han characters between its kana, Korean rarely any.
    if (kana > 0 && !stray(kana, han)) return Script::Japanese;
    // Hangul is weighed against Han only after kana, so a text with enough kana is Japanese
    // whatever its Hangul.
    if (count(CharKind::Hangul) > 0 && !stray(count(CharKind::Hangul), han)) return Script::Korean;
    if (han > 0) return hanScript();
    const std::pair<CharKind, Script> letters[] = {{CharKind::Latin, Script::Latin},
                                                   {CharKind::Cyrillic, Script::Cyrillic},
                                                   {CharKind::Greek, Script::Greek},
                                                   {CharKind::Letter, Script::Other}};
    // With no letters the answer stays None; the strict comparison keeps the earlier kind on a
    // tie, Latin before Cyrillic.
    Script best = Script::None;
    std::uint64_t most = 0;
    for (const auto& [kind, script] : letters) {
        if (count(kind) > most) most = count(kind), best = script;
    }
    return best;
}

Script scriptOf(TextView text) {
    ScriptCounter counter;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is joined: D840 DC00 gives 0x10000 + (0x40 << 10)
        // + 0 = U+20000; a lone surrogate goes through as it is and counts as Other.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        counter.addCharacter(c);
    }
    return counter.script();
}

}  // namespace xf
