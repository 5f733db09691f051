#pragma once

#include <optional>

#include "core/base/Text.hpp"
#include "core/workbench/Host.hpp"

namespace xf {

// The encoding and conversion commands of the workbench. Each reads the boxes when it runs and
// replaces the whole result box; a failing step leaves the result box as it was.

// The window methods, as text → text rules.

// 7: the header "以下依次为AscW、Asc、AscB转码结果：", CR LF, then one line per character: the
// character, "： ", its Unicode code, four ideographic spaces, its ANSI code (signed), four
// ideographic spaces, the low byte of its Unicode code, CR LF.
Text AscTrans(TextView Chinese);

// The same operations as TextToHexBytes, HexBytesToText, Gb2Utf8 and RestoreLineBreaks, under the
// names the main window calls them by.
Text StrToHex(TextView text);
Text HexToStr(TextView digits);
Text Ascii(TextView text);
Text ReplaceEnter(TextView seachstring);

// 21: the header "以下依次为CHRW、CHR转码结果：", CR LF, the character whose Unicode code is the
// number (−32768 … −1 standing for +65536), a space, the character whose ANSI code it is. Throws
// Failure when the text is not a number or the number names no character in either sense.
Text CodeToCharacters(TextView input);

// 18: the base key, the two bases' leading numbers written one after the other ("16", "8" → "168").
Text BaseKey(TextView fromBox, TextView toBox);
// Whether the two base boxes name the same base (the command then warns with kSameBaseMessage).
bool SameBase(TextView fromBox, TextView toBox);
inline constexpr TextView kSameBaseMessage = u"转换前和转换后的进制不要相同！";
// The conversion a base key selects, applied to the input trimmed of spaces; empty for a key the
// table does not know. Throws Failure where the conversion fails (a decimal source that is not a
// number, an overflow reading binary, octal or hexadecimal digits).
std::optional<Text> ConvertBase(TextView key, TextView input);

// 26: every character with a syllable becomes the syllable and a space; every other character
// (ASCII, symbols, level-2 characters, characters without a GBK form) is copied unchanged.
Text PinyinWithSpaces(TextView text);

// 28: one line "c： code" CR LF per character whose GBK form is two bytes.
Text AreaCodeLines(TextView text);

// The commands themselves, over the main window. The byte commands (19, 20, 24, 31, 32) work in
// the encoding the list Box::ByteEncoding shows (GBK, with its classic "?", when it shows no
// other); a character or bytes that encoding cannot take are told in a message.
void AsciiQueryCommand(Host& host);       // 7  ASCII查询
void ToSimplifiedCommand(Host& host);     // 16 繁体转简
void ToTraditionalCommand(Host& host);    // 17 简体转繁
void BaseConversionCommand(Host& host);   // 18 进制转换
void UrlEncodeGbCommand(Host& host);      // 19 百度URL编码
void UrlDecodeGbCommand(Host& host);      // 20 百度URL解码
void CodeToCharacterCommand(Host& host);  // 21 反转ASCII
void FullWidthCommand(Host& host);        // 22 半角字符->全
void HalfWidthCommand(Host& host);        // 23 全角字符->半
void Md5Command(Host& host);              // 24 MD5编码
void PinyinCommand(Host& host);           // 26 汉字转拼音
void InitialsCommand(Host& host);         // 27 汉字首字母
void AreaCodeCommand(Host& host);         // 28 区位码查询
void AreaCodeLookupCommand(Host& host);   // 29 区位码反查
void UrlDecodeUtf8Command(Host& host);    // 30 谷歌URL解码
void HexToTextCommand(Host& host);        // 31 十六进制->字
void TextToHexCommand(Host& host);        // 32 字->十六进制
void UrlEncodeUtf8Command(Host& host);    // 33 谷歌URL编码
void HtmlEncodeCommand(Host& host);       // 34 HTML编码
void DecryptCommand(Host& host);          // 35 字符串解密
void EncryptCommand(Host& host);          // 36 字符串加密

// The two WAP document buttons.
void CmdGB2312Click(Host& host);  // GB2312->>: character references back to characters
void UtfTRansClick(Host& host);   // UTF-8->>: characters to character references

}  // namespace xf
