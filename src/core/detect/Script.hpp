#pragma once

#include <cstdint>

#include "core/base/Text.hpp"

namespace xf {

// The writing a text is in, as detection reports it.
enum class Script {
    None,         // no letters and no Han characters (digits, signs, empty)
    Simplified,   // Han characters, simplified ones among them and no traditional ones
    Traditional,  // Han characters, traditional ones among them and no simplified ones
    Mixed,        // both simplified and traditional characters in a fair share
    Common,       // Han characters written the same in both scripts only (中文)
    Japanese,     // kana, with or without Han characters
    Korean,       // Hangul
    Latin,
    Cyrillic,
    Greek,
    Other,  // letters of another writing system
};

// "简体", "繁体", "混合", "无汉字", "拉丁文字", …
TextView scriptName(Script script);

// What a character counts as for the script of a text.
enum class CharKind : std::uint8_t { Other, Han, Kana, Hangul, Latin, Cyrillic, Greek, Letter };

// The kind of a code point by its Unicode block (Han also takes Han flags from the frequency table
// through ScriptCounter::addHan).
CharKind kindOf(char32_t c);

// Counts a text's characters by kind, piece by piece, and names its script.
class ScriptCounter {
public:
    void add(CharKind kind) { ++counts_[static_cast<int>(kind)]; }
    // A Han character with its flags (detect::kSimplifiedOnly, detect::kTraditionalOnly).
    void addHan(std::uint8_t flags);
    // add() or addHan() as the character calls for.
    void addCharacter(char32_t c);

    Script script() const;
    std::uint64_t count(CharKind kind) const { return counts_[static_cast<int>(kind)]; }

private:
    Script hanScript() const;

    std::uint64_t counts_[8] = {};
    std::uint64_t simplifiedOnly_ = 0;
    std::uint64_t traditionalOnly_ = 0;
};

// The script of a whole text.
Script scriptOf(TextView text);

}  // namespace xf
