/*
 * Tests the byte encodings GBK, GB18030, UTF-8, Big5 and both UTF-16 byte orders. repertoire
 * builds every character an encoding holds, and all of it must round-trip through raw bytes, hex,
 * Base64 and percent-encoding. Also checked: fixed byte sequences, the wording of failures for
 * unmappable characters and invalid bytes, name lookup, and the hex of large texts made a slice at
 * a time.
 */
#include <gtest/gtest.h>

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <set>

#include "ConversionCases.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Big5.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/HtmlEncode.hpp"

namespace xf {
namespace {

using codectest::failureOf;

// Above FFFF the high surrogate is 0xD7C0 + (c>>10), which folds in the subtraction of 0x10000,
// and the low surrogate takes the bottom ten bits. U+1F600 gives 0xD7C0+0x7D = D83D and DC00|0x200
// = DE00.
void appendCodePoint(Text& text, char32_t c) {
    if (c > 0xFFFF) {
        text.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(c));
    }
}

// Every character the encoding holds, one after another: for GBK every code unit with a GBK
// form, for Big5 ASCII and every character its index gives from pointer 0xA140 on (the ones
// written), for the others the round-trip set ICU's converter declares.
Text repertoire(Encoding encoding) {
    Text text;
    if (encoding == Encoding::Gbk) {
        for (uint32_t u = 0; u < 0x10000; ++u) {
            if (gbk::hasGbkForm(static_cast<char16_t>(u))) text.push_back(static_cast<char16_t>(u));
        }
        return text;
    }
    if (encoding == Encoding::Big5) {
        std::set<char32_t> written;
        for (char32_t c = 0; c < 0x80; ++c) written.insert(c);
        // The pointer runs from (0xA1-0x81)*157 = 5024 up to, but not including, (0xFF-0x81)*157 =
        // 19782. A zero from indexCodePoint is skipped, and the set drops duplicates and sorts.
        for (size_t pointer = (0xA1 - 0x81) * 157; pointer < (0xFF - 0x81) * 157; ++pointer) {
            if (const char32_t c = big5::indexCodePoint(pointer)) written.insert(c);
        }
        for (const char32_t c : written) appendCodePoint(text, c);
        return text;
    }
    // ICU converter names indexed by the Encoding value; the GBK and Big5 slots are null because
    // those encodings return above.
    const char* names[] = {nullptr, "GB18030", "UTF-8", nullptr, "UTF-16LE", "UTF-16BE"};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(names[static_cast<int>(encoding)], &status),
                                                                 ucnv_close);
    std::unique_ptr<USet, void (*)(USet*)> set(uset_openEmpty(), uset_close);
    // Asks ICU for the characters that encode and decode back to themselves.
    ucnv_getUnicodeSet(converter.get(), set.get(), UCNV_ROUNDTRIP_SET, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    for (int32_t r = 0; r < uset_getRangeCount(set.get()); ++r) {
        UChar32 start = 0, end = 0;
        uset_getItem(set.get(), r, &start, &end, nullptr, 0, &status);
        for (UChar32 c = start; c <= end; ++c) {
            // Surrogate code points are skipped.
            if (c >= 0xD800 && c < 0xE000) continue;
            appendCodePoint(text, static_cast<char32_t>(c));
        }
    }
    return text;
}

TEST(Encodings, HexAndBase64RoundTripTheWholeRepertoire) {
    // Lower bounds on repertoire size, indexed by Encoding value in the same order as the names in
    // repertoire.
    const size_t smallest[] = {21000, 1000000, 1000000, 13000, 1000000, 1000000};
    for (const auto& info : byteEncodings()) {
        SCOPED_TRACE(info.name);
        const Text all = repertoire(info.encoding);
        EXPECT_GT(all.size(), smallest[static_cast<int>(info.encoding)]);
        EXPECT_EQ(decodeBytes(encodeText(all, info.encoding), info.encoding), all);
        EXPECT_EQ(textOfHex(hexOfText(all, info.encoding), info.encoding), all);
        EXPECT_EQ(base64::decodeText(base64::encodeText(all, info.encoding), info.encoding), all);
        // URL decoding turns "+" into a space, so a "+" in the repertoire comes back as " ".
        EXPECT_EQ(urlDecodeBytes(urlEncodeBytes(all, info.encoding), info.encoding), replaceAll(all, u"+", u" "));
    }
}

// Each text must give exactly these hex bytes and decode back from them; GB18030 uses four-byte
// sequences for the emoji and the Korean syllable.
TEST(Encodings, KnownBytes) {
    struct Case {
        Encoding encoding;
        Text text;
        const char16_t* hex;
    };
    // clang-format off
    const Case cases[] = {
        {Encoding::Gbk,     u"中a€",          u"D6D06180"},
        {Encoding::Gb18030, u"中\U0001F600한", u"D6D09439FC3683368433"},  // four-byte sequences
        {Encoding::Utf8,    u"中\U0001F600",   u"E4B8ADF09F9880"},
        {Encoding::Big5,    u"中文",           u"A4A4A4E5"},
        {Encoding::Utf16Le, u"中\U0001F600",   u"2D4E3DD800DE"},
        {Encoding::Utf16Be, u"中\U0001F600",   u"4E2DD83DDE00"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(encodingInfo(c.encoding).name);
        EXPECT_EQ(hexOfText(c.text, c.encoding), c.hex);
        EXPECT_EQ(textOfHex(c.hex, c.encoding), c.text);
    }
    EXPECT_EQ(base64::decodeText(u"5Lit5paH", Encoding::Utf8), u"中文");
    EXPECT_EQ(base64::encodeText(u"中文", Encoding::Utf8), u"5Lit5paH");
    EXPECT_EQ(urlEncodeBytes(u"中 a", Encoding::Utf8), u"%E4%B8%AD a");
    EXPECT_EQ(urlDecodeBytes(u"%E4%B8%AD+a%41", Encoding::Utf8), u"中 aA");
}

// Each message gives the 1-based position of the character or byte, with the character and its
// code point, and names the encoding.
TEST(Encodings, UnmappableCharactersAndInvalidBytesAreNamed) {
    // clang-format off
    EXPECT_EQ(failureOf([] { encodeText(u"ab한", Encoding::Gbk); }),       "第 3 个字符“한”（U+D55C）不能用 GBK 编码表示");
    EXPECT_EQ(failureOf([] { encodeText(u"中\U0001F600", Encoding::Big5); }), "第 2 个字符“😀”（U+1F600）不能用 Big5 编码表示");
    EXPECT_EQ(failureOf([] { encodeText(u"a\xD800z", Encoding::Utf8); }),   "第 2 个字符（U+D800，不成对的代理项）不能用 UTF-8 编码表示");
    EXPECT_EQ(failureOf([] { hexOfText(u"ß", Encoding::Big5); }),      "第 1 个字符“ß”（U+00DF）不能用 Big5 编码表示");
    EXPECT_EQ(failureOf([] { textOfHex(u"41E4B8", Encoding::Utf8); }), "第 2 个字节起的 E4 B8 不是有效的 UTF-8 编码");
    // textOfHex with GBK yields "?" for the invalid byte, while decodeBytes refuses the same byte
    // on raw input.
    EXPECT_EQ(failureOf([] { textOfHex(u"41FF42", Encoding::Gbk); }) , "(no failure)");  // GBK reads it as "?"
    EXPECT_EQ(failureOf([] { decodeBytes("\x41\xFF", Encoding::Gbk); }),   "第 2 个字节起的 FF 不是有效的 GBK 编码");
    EXPECT_EQ(failureOf([] { decodeBytes("\xD6", Encoding::Gbk); }),       "第 1 个字节起的 D6 不是有效的 GBK 编码");
    // "1tA=" decodes to the bytes D6 D0, which are not valid UTF-8.
    EXPECT_EQ(failureOf([] { base64::decodeText(u"1tA=", Encoding::Utf8); }), "第 1 个字节起的 D6 不是有效的 UTF-8 编码");
    EXPECT_EQ(failureOf([] { urlEncodeBytes(u"ab한", Encoding::Big5); }),      "第 3 个字符“한”（U+D55C）不能用 Big5 编码表示");
    EXPECT_EQ(failureOf([] { urlDecodeBytes(u"ab%E4%B8", Encoding::Utf8); }),
              "从第 3 个字符起的 %XX 序列中，第 1 个字节起的 E4 B8 不是有效的 UTF-8 编码");
    // clang-format on
    EXPECT_EQ(textOfHex(u"41FF42", Encoding::Gbk), u"A?B");
}

TEST(Encodings, NamesInEitherSpelling) {
    EXPECT_EQ(encodingNamed("UTF8"), Encoding::Utf8);
    EXPECT_EQ(encodingNamed("utf-16le"), Encoding::Utf16Le);
    EXPECT_EQ(encodingNamed("GB18030"), Encoding::Gb18030);
    EXPECT_EQ(encodingNamed("latin1"), std::nullopt);
    EXPECT_EQ(byteEncodings().front().encoding, Encoding::Gbk);
}

// The hexadecimal of a big text is made a slice at a time: a pair across a slice's end stays
// whole, and a failure far into the text names its place in the whole.
TEST(Encodings, HexOfABigTextIsTheHexOfItsWholeBytes) {
    // These values of before put the emoji's surrogate pair across 65536, starting at 65536, and
    // across 131072, and 70000 more letters carry the text past that point.
    for (const size_t before : {size_t{65535}, size_t{65536}, size_t{131071}}) {
        const Text text = Text(before, u'a') + u"\U0001F600中" + Text(70000, u'b');
        for (const Encoding encoding : {Encoding::Gbk, Encoding::Utf8, Encoding::Gb18030}) {
            // commandBytes of the whole text is the reference the sliced hex must match.
            EXPECT_EQ(hexOfText(text, encoding), hex::ofBytes(commandBytes(text, encoding))) << before;
        }
        // Big5 cannot hold the emoji, and the position must count from the start of the whole
        // text, before+1, not from the start of a slice.
        EXPECT_EQ(failureOf([&] { hexOfText(text, Encoding::Big5); }),
                  "第 " + std::to_string(before + 1) + " 个字符“😀”（U+1F600）不能用 Big5 编码表示");
    }
}

}  // namespace
}  // namespace xf
