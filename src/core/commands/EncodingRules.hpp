#pragma once

#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// The rules of the character-code, base, pinyin and area-code commands, as text → text rules.

// ASCII查询: the header "以下依次为AscW、Asc、AscB转码结果：", CR LF, then one line per character: the
// character, "： ", its Unicode code, four ideographic spaces, its ANSI code (signed), four
// ideographic spaces, the low byte of its Unicode code, CR LF.
Text AscTrans(TextView Chinese);

// 反转ASCII: the header "以下依次为CHRW、CHR转码结果：", CR LF, the character whose Unicode code is the
// number (−32768 … −1 standing for +65536), a space, the character whose ANSI code it is. Throws
// Failure when the text is not a number or the number names no character in either sense.
Text CodeToCharacters(TextView input);

// 进制转换: the base key, the two bases' leading numbers written one after the other ("16", "8" → "168").
Text BaseKey(TextView fromBox, TextView toBox);
// Whether the two base boxes name the same base (the command then warns with kSameBaseMessage).
bool SameBase(TextView fromBox, TextView toBox);
inline constexpr TextView kSameBaseMessage = u"转换前和转换后的进制不要相同！";
// The conversion a base key selects, applied to the input trimmed of spaces; empty for a key the
// table does not know. Throws Failure where the conversion fails (a decimal source that is not a
// number, an overflow reading binary, octal or hexadecimal digits).
std::optional<Text> ConvertBase(TextView key, TextView input);

// 汉字转拼音: every character with a syllable becomes the syllable and a space; every other character
// (ASCII, symbols, level-2 characters, characters without a GBK form) is copied unchanged.
Text PinyinWithSpaces(TextView text);

// 区位码查询: one line "c： code" CR LF per character whose GBK form is two bytes.
Text AreaCodeLines(TextView text);

}  // namespace xf
