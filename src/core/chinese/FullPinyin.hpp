#pragma once

#include <string_view>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

// Full pinyin: every character the Unihan readings know (the CJK blocks, Extension A and
// beyond), with tones, and polyphonic characters read by word (银行 yín háng, 长城 cháng chéng).
// A run of Chinese characters is cut into the words that make it most likely (each word and
// character weighed by how often it is used), so a word never takes a character from the next
// one (项目的 xiàng mù de, not 目的 mù dì). 一 and 不 change their tones as spoken (一直 yì zhí,
// 不对 bú duì) unless asked not to.

enum class ToneStyle { Marks, Numbers, None, Zhuyin };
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
    {ToneStyle::Zhuyin,  u"注音符号（ㄓㄨㄥ）", "zhuyin"},
};
inline constexpr UmlautStyleInfo UmlautStyles[] = {
    {UmlautStyle::Umlaut, u"ü", "ü"}, {UmlautStyle::V, u"v", "v"}, {UmlautStyle::UColon, u"u:", "u:"},
};
// clang-format on

// How syllables are written. With tone marks ü is always written ü (it may carry the mark:
// lǜ); the ü choice applies to numbered and toneless syllables (lv4, lu:4, lü). sandhi gives
// 一 and 不 their spoken tones; surname reads a name's surname at the start of each line as a
// surname (单 shàn, 曾 zēng).
struct PinyinStyle {
    ToneStyle tones = ToneStyle::Marks;
    UmlautStyle umlaut = UmlautStyle::Umlaut;
    bool sandhi = true;
    bool surname = false;
};

// What the conversion writes:
// - Spaces: every character with a reading becomes its syllable and a space;
// - Initials: the upper-case first letter of every reading; characters without a reading give
//   what the initial-letter rule gives a single-byte character (its Latin letter or the filler);
// - Ruby: HTML ruby, <ruby>中<rt>zhōng</rt></ruby> for each character with a reading, the rest
//   HTML-escaped;
// - Slug: a web address part, zhong-guo-yin-hang: lower-case ASCII syllables without tones, Latin
//   letters and digits kept in lower case, anything else one hyphen between them (each line its
//   own slug).
// Every other character is copied unchanged (Spaces) or as said.
enum class PinyinOutput { Spaces, Initials, Ruby, Slug };

// The forms the pinyin command writes (initials are a command of their own).
struct PinyinFormatInfo {
    PinyinOutput output;
    TextView label;         // as the main window lists it
    std::string_view name;  // as the command line takes it
};
// clang-format off
inline constexpr PinyinFormatInfo PinyinFormats[] = {
    {PinyinOutput::Spaces, u"拼音加空格", "spaces"},
    {PinyinOutput::Ruby,   u"网页注音（ruby）", "ruby"},
    {PinyinOutput::Slug,   u"网址（zhong-guo）", "slug"},
};
// clang-format on

Text FullPinyin(TextView text, PinyinOutput output, PinyinStyle style);

// The two classic forms.
Text FullPinyinWithSpaces(TextView text, PinyinStyle style);
Text FullInitials(TextView text);

// A syllable written in zhuyin (zhong1 → ㄓㄨㄥ, de5 → ˙ㄉㄜ); empty when it has no zhuyin form.
Text ZhuyinOf(std::string_view numbered);

// The same conversions over a text that arrives in pieces: each piece's result is given as
// soon as the run of Chinese characters it ends can no longer grow, so the pieces' results
// joined are the whole text's.
class FullPinyinStream {
public:
    using Output = PinyinOutput;
    FullPinyinStream(Output output, PinyinStyle style);

    Text feed(TextView piece);
    Text finish();

    struct Writer;

private:
    Text convert(bool atEnd);

    Output output_;
    PinyinStyle style_;
    std::vector<Text> written_;  // what each syllable gives
    Text pending_;
    bool lineStart_ = true;     // the next character starts a line (where a surname may stand)
    bool slugGap_ = false;      // a slug owes a hyphen before its next letter
    bool slugWritten_ = false;  // the slug's line has a letter already
    bool slugAfterSyllable_ = false;
};

}  // namespace xf
