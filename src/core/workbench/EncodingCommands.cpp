/*
 * Holds the text operations behind the main window's encoding and Chinese-text buttons, and the
 * commands that run them on the boxes. Each command reads the input box TxtA through Host, runs
 * one operation inside attempt, and writes the answer to the result box TxtB. applyToInput and
 * applyInEncoding capture that pattern; the second passes the encoding named by the ByteEncoding
 * box and shows a failure's description in a message. Some commands first read other boxes: the
 * Chinese options, the two base lists, or the key box TxTH.
 */
#include "core/workbench/EncodingCommands.hpp"

#include <charconv>
#include <iterator>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/chinese/FullPinyin.hpp"
#include "core/chinese/PinYin.hpp"
#include "core/chinese/TouZiMu.hpp"
#include "core/chinese/Width.hpp"
#include "core/base/NumberBases.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/codec/Gb2Utf8.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/JiaMi.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

namespace {

constexpr TextView kAscTransHeader = u"以下依次为AscW、Asc、AscB转码结果：";
constexpr TextView kChrHeader = u"以下依次为CHRW、CHR转码结果：";
constexpr TextView kCodeGap = u"\u3000\u3000\u3000\u3000";
constexpr TextView kUtf8Declaration = u"encoding=\"utf-8\"";
constexpr TextView kGb2312Declaration = u"encoding=\"gb2312\"";

// An integer in decimal, as numberText writes it, without a round trip through double text.
void appendInteger(Text& out, long value) {
    // 24 bytes hold any long in decimal with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// Unlike baseOf, which takes only a leading number, this goes through strictNumber and then
// toInt32.
int32_t strictInteger(TextView text) {
    return toInt32(strictNumber(text));
}

// The base conversions, by base key.
struct BaseRow {
    TextView key;
    Text (*convert)(TextView digits);
};

// Each key is the from-base followed by the to-base, as BaseKey builds it: octal to hex is "816".
// Decimal input is read as an int32, and decimal output goes through numberText.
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

// Takes the number at the start of a base list's text after trimming spaces, so "16 x" counts as
// 16.
double baseOf(TextView box) {
    return leadingNumber(trimSpaces(box));
}

// A byte command: the input box through the operation in the encoding the main window's list
// names. What the encoding cannot hold or read is told in a message; the result box then keeps
// what it showed.
template <Text (*Operation)(TextView, Encoding)>
void applyInEncoding(Host& host) {
    // The encoding is read from the box's label before attempt runs.
    const Encoding encoding = encodingLabelled(host.text(Box::ByteEncoding));
    attempt([&] {
        try {
            host.setText(Box::TxtB, Operation(*host.sharedText(Box::TxtA), encoding));
        } catch (const Failure& failure) {
            // The Chinese description is shown and the failure is rethrown to attempt, so TxtB is
            // not set.
            host.message(fromUtf8(failure.description), Text(kMessageTitle));
            throw;  // the step stays abandoned, and a watching window learns why
        }
    });
}

Text md5InEncoding(TextView text, Encoding encoding) {
    return hashText(text, DigestAlgorithm::Md5, encoding);
}

// A command that hands the input box to one operation and shows its answer.
template <Text (*Operation)(TextView)>
void applyToInput(Host& host) {
    attempt([&] { host.setText(Box::TxtB, Operation(*host.sharedText(Box::TxtA))); });
}

}  // namespace

// Each character gets one line: the character, its UTF-16 code, gbk::ansiCode's code and its low
// byte, all in decimal and separated by kCodeGap. For U+4E2D the first number is 20013 and the
// last is 45.
Text AscTrans(TextView Chinese) {
    Text out(kAscTransHeader);
    out.append(CRLF);
    // 24 units per character is an estimate for one line; a longer line only costs a reallocation.
    out.reserve(out.size() + Chinese.size() * 24);
    for (const char16_t c : Chinese) {
        out.push_back(c);
        out.append(u"： ");
        appendInteger(out, c);
        out.append(kCodeGap);
        appendInteger(out, gbk::ansiCode(c));
        out.append(kCodeGap);
        appendInteger(out, c & 0xFF);
        out.append(CRLF);
    }
    return out;
}

Text StrToHex(TextView text) {
    return TextToHexBytes(text);
}
Text HexToStr(TextView digits) {
    return HexBytesToText(digits);
}
Text Ascii(TextView text) {
    return Gb2Utf8(text);
}
Text ReplaceEnter(TextView seachstring) {
    return RestoreLineBreaks(seachstring);
}

Text CodeToCharacters(TextView input) {
    const int32_t n = strictInteger(input);
    // Accepts -32768 to 65535. A negative code is taken as the same 16-bit unit, so -1 gives
    // U+FFFF, while gbk::fromAnsiCode gets n unchanged and may still refuse it.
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

// Joins the two bases as numberText writes them, so 16 and 2 give "162", the key ConvertBase looks
// up.
Text BaseKey(TextView fromBox, TextView toBox) {
    return numberText(baseOf(fromBox)) + numberText(baseOf(toBox));
}

bool SameBase(TextView fromBox, TextView toBox) {
    return baseOf(fromBox) == baseOf(toBox);
}

// A key with no row, such as two equal bases, gives nothing, and the caller leaves TxtB alone.
std::optional<Text> ConvertBase(TextView key, TextView input) {
    for (const auto& row : BaseTable) {
        if (row.key == key) return row.convert(trimSpaces(input));
    }
    return std::nullopt;
}

Text PinyinWithSpaces(TextView text) {
    Text out;
    out.reserve(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A character with no GBK form is copied unchanged. So is one that TextToPinyin returns as
        // itself, without the trailing space, so only converted characters are followed by a
        // space.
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
    return AreaCodeListing(text, CRLF);
}

void AsciiQueryCommand(Host& host) {
    applyToInput<AscTrans>(host);
}
void ToSimplifiedCommand(Host& host) {
    const ChineseVariant variant = host.chineseOptions().variant;
    attempt([&] { host.setText(Box::TxtB, FromVariant(*host.sharedText(Box::TxtA), variant)); });
}
void ToTraditionalCommand(Host& host) {
    const ChineseVariant variant = host.chineseOptions().variant;
    attempt([&] { host.setText(Box::TxtB, ToVariant(*host.sharedText(Box::TxtA), variant)); });
}
void UrlEncodeGbCommand(Host& host) {
    applyInEncoding<urlEncodeBytes>(host);
}
void UrlDecodeGbCommand(Host& host) {
    applyInEncoding<urlDecodeBytes>(host);
}
void CodeToCharacterCommand(Host& host) {
    applyToInput<CodeToCharacters>(host);
}
void FullWidthCommand(Host& host) {
    applyToInput<ToFullWidth>(host);
}
void HalfWidthCommand(Host& host) {
    applyToInput<ToHalfWidth>(host);
}
void Md5Command(Host& host) {
    applyInEncoding<md5InEncoding>(host);
}
void PinyinCommand(Host& host) {
    const ChineseOptions options = host.chineseOptions();
    // Without full pinyin the GBK-based PinyinWithSpaces runs; otherwise FullPinyinWithSpaces runs
    // with the chosen pinyin options.
    if (!options.fullPinyin) return applyToInput<PinyinWithSpaces>(host);
    attempt([&] { host.setText(Box::TxtB, FullPinyinWithSpaces(*host.sharedText(Box::TxtA), options.pinyin)); });
}
void InitialsCommand(Host& host) {
    if (!host.chineseOptions().fullPinyin) return applyToInput<TextToInitials>(host);
    applyToInput<FullInitials>(host);
}
void AreaCodeCommand(Host& host) {
    applyToInput<AreaCodeLines>(host);
}
void UrlDecodeUtf8Command(Host& host) {
    applyToInput<UrlDecodeUtf8>(host);
}
void HexToTextCommand(Host& host) {
    applyInEncoding<textOfHex>(host);
}
void TextToHexCommand(Host& host) {
    applyInEncoding<hexOfText>(host);
}
void UrlEncodeUtf8Command(Host& host) {
    applyToInput<UrlEncodeUtf8>(host);
}
void HtmlEncodeCommand(Host& host) {
    applyToInput<HtmlEncodeText>(host);
}

void AreaCodeLookupCommand(Host& host) {
    attempt([&] { host.setText(Box::TxtB, Text(1, AreaCodeToChar(*host.sharedText(Box::TxtA)))); });
}

void BaseConversionCommand(Host& host) {
    // Both lists are read once, before attempt. Equal bases are announced but the lookup still
    // runs, and it finds no row, so TxtB keeps its text.
    const Text from = host.text(Box::Combo1);
    const Text to = host.text(Box::Combo2);
    if (SameBase(from, to)) host.message(Text(kSameBaseMessage), Text(kMessageTitle));
    attempt([&] {
        if (auto converted = ConvertBase(BaseKey(from, to), host.text(Box::TxtA))) {
            host.setText(Box::TxtB, std::move(*converted));
        }
    });
}

void DecryptCommand(Host& host) {
    // The key is the number at the start of TxTH, read with leadingNumber, so text after it in the
    // box is ignored.
    const double key = leadingNumber(host.text(Box::TxTH));
    attempt([&] { host.setText(Box::TxtB, DecryptString(*host.sharedText(Box::TxtA), key)); });
}

void EncryptCommand(Host& host) {
    const double key = leadingNumber(host.text(Box::TxTH));
    attempt([&] { host.setText(Box::TxtB, EncryptString(*host.sharedText(Box::TxtA), key)); });
}

void CmdGB2312Click(Host& host) {
    attempt([&] { host.setText(Box::TxtB, Utf82Gb(*host.sharedText(Box::TxtA))); });
    // After the conversion, every encoding="utf-8" in TxtB becomes encoding="gb2312"; the text is
    // read back from the box, not taken from the conversion's result.
    attempt([&] {
        host.setText(Box::TxtB, replaceAll(host.text(Box::TxtB), kUtf8Declaration, kGb2312Declaration));
    });
}

void UtfTRansClick(Host& host) {
    attempt([&] { host.setText(Box::TxtB, ReplaceEnter(Ascii(*host.sharedText(Box::TxtA)))); });
    // The opposite direction: the text goes through Ascii and then ReplaceEnter, and gb2312
    // declarations in TxtB then become utf-8.
    attempt([&] {
        host.setText(Box::TxtB, replaceAll(host.text(Box::TxtB), kGb2312Declaration, kUtf8Declaration));
    });
}

}  // namespace xf
