#pragma once

#include "core/base/Text.hpp"

namespace xf {

// Area-position codes (区位码): GB2312 arranges its characters in 94 areas of 94 positions;
// area = lead byte − 160, position = trail byte − 160, each written with two decimal digits.

// The code of a character whose GBK form is two bytes: area then position as decimal text,
// each with a "0" in front when below 10 (啊 → "1601"). GBK extension characters give a
// zero or negative part written the same way (a part of −31 is "0-31", 0 is "00").
Text CharToAreaCode(char16_t c);

// The area-code listing of a text: for each character whose GBK form is two bytes, the
// character, "： ", its code and the separator (which closes the last entry too); characters of
// one byte give nothing. 中文 with an ideographic space → "中： 5448　文： 4636　".
Text AreaCodeListing(TextView text, TextView separator);

// The character with the area written by the first two characters of the text (all of it when
// shorter) and the position written by the last two; each part is read strictly as a decimal
// number. Throws Failure when a part is not a number, when the code leaves 0 … 65535, or when
// it names no character of code page 936. "1601" → 啊, "16 01" → 啊, "160" → area 16, position 60.
char16_t AreaCodeToChar(TextView code);

// The reference text of the area-code window: what an area-position code is, the codes 9900 …
// 9961 of the digits and Latin letters, and every GB2312 character with its code (level 1
// grouped by pinyin syllable, then level 2).
Text AreaCodeReferenceText();

}  // namespace xf
