#pragma once

#include <string_view>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

// Full pinyin: every character the Unihan readings know (the CJK blocks, Extension A and
// beyond), with tones, and polyphonic characters read by word (银行 yín háng, 长城 cháng chéng)
// where a word list gives a reading other than the characters' customary ones. Words are found
// by longest match from left to right.

enum class ToneStyle { Marks, Numbers, None };
enum class UmlautStyle { Umlaut, V, UColon };

struct ToneStyleInfo {
    ToneStyle style;
    TextView label;         // as the main window lists it
    std::string_view name;  // as the command line takes it
};
struct UmlautStyleInfo {
    UmlautStyle style;
    TextView letters;       // how ü is written
    std::string_view name;  // the same, as the command line takes it
};

// clang-format off
inline constexpr ToneStyleInfo ToneStyles[] = {
    {ToneStyle::Marks,   u"声调符号（zhōng）", "marks"},
    {ToneStyle::Numbers, u"数字声调（zhong1）", "numbers"},
    {ToneStyle::None,    u"不标声调（zhong）", "none"},
};
inline constexpr UmlautStyleInfo UmlautStyles[] = {
    {UmlautStyle::Umlaut, u"ü", "ü"}, {UmlautStyle::V, u"v", "v"}, {UmlautStyle::UColon, u"u:", "u:"},
};
// clang-format on

// How syllables are written. With tone marks ü is always written ü (it may carry the mark:
// lǜ); the ü choice applies to numbered and toneless syllables (lv4, lu:4, lü).
struct PinyinStyle {
    ToneStyle tones = ToneStyle::Marks;
    UmlautStyle umlaut = UmlautStyle::Umlaut;
};

// Every character with a reading becomes its syllable and a space; every other character is
// copied unchanged.
Text FullPinyinWithSpaces(TextView text, PinyinStyle style);

// The upper-case first letter of every character's reading; characters without a reading give
// what the initial-letter rule gives a single-byte character (its Latin letter or the filler).
Text FullInitials(TextView text);

// The same two conversions over a text that arrives in pieces: each piece's result is given as
// soon as no word can still reach past it, so the pieces' results joined are the whole text's.
class FullPinyinStream {
public:
    enum class Output { Pinyin, Initials };
    FullPinyinStream(Output output, PinyinStyle style);

    Text feed(TextView piece);
    Text finish();

private:
    Output output_;
    std::vector<Text> written_;  // what each syllable gives
    Text pending_;
};

}  // namespace xf
