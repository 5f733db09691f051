#include <gtest/gtest.h>

#include "ConversionCases.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/HtmlEncode.hpp"

namespace xf {
namespace {

using codectest::Case;
using codectest::expectAll;

// A text of GBK Chinese: every double-byte character of GB2312's level-1 area (B0A1 … D7F9).
Text gb2312Chinese() {
    Text text;
    for (unsigned lead = 0xB0; lead <= 0xD7; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
            if (auto c = gbk::fromAnsiCode(static_cast<int>(lead << 8 | trail)); c && *c != u'?')
                text.push_back(*c);
    return text;
}

TEST(UrlEncodeUtf8, EscapesSpecialsAndChinese) {
    expectAll(UrlEncodeUtf8,
              {
                  {u"中 a/b", u"%E4%B8%AD%20a%2Fb"},
                  {u"abc-_.~", u"abc-_%2E~"},
                  {u"!()*", u"!()*"},
                  {u" `=\\@#$%^&+|{}[]:;\"'<>,.?/",
                   u"%20%60%3D%5C%40%23%24%25%5E%26%2B%7C%7B%7D%5B%5D%3A%3B%22%27%3C%3E%2C%2E%3F%2F"},
                  {u"\t\r\n", u"\t\r\n"},
                  {u"§€", u"%C2%A7%E2%82%AC"},  // GBK characters below 2048 and €
                  {u"\uAC00", u"\uAC00"},       // GBK cannot hold it: kept
                  {u"", u""},
              });
}

// Both flavours made straight from UTF-8 bytes give the UTF-8 of the text rule's result; an
// ill-formed sequence reads as U+FFFD when lossy, else stops the encoding at its offset.
TEST(UrlEncodeOfUtf8, GivesTheTextRulesResult) {
    const struct {
        const char* name;
        Text (*text)(TextView);
        std::optional<std::size_t> (*bytes)(std::string_view, bool, std::string&);
    } rules[] = {
        {"utf-8", UrlEncodeUtf8, urlEncodeUtf8OfUtf8},
        {"gb", UrlEncodeGb, urlEncodeGbOfUtf8},
    };
    const Text texts[] = {u"中 a/b.%?\r\n", u"§€ÿ\uAC00\u00E9", u"\U0001F600x\uFFFD", u"\t\x01\x7F",
                          u""};
    for (const auto& rule : rules) {
        for (const Text& text : texts) {
            SCOPED_TRACE(std::string(rule.name) + " of " + toUtf8(text));
            std::string out = "x";  // appended to
            EXPECT_EQ(rule.bytes(toUtf8(text), false, out), std::nullopt);
            EXPECT_EQ(out, "x" + toUtf8(rule.text(text)));
        }
        const std::string illFormed = "a\xE4\xB8" "b\xFF";
        std::string lossy;
        EXPECT_EQ(rule.bytes(illFormed, true, lossy), std::nullopt);
        EXPECT_EQ(lossy, toUtf8(rule.text(u"a\uFFFDb\uFFFD")));
        std::string strict;
        EXPECT_EQ(rule.bytes(illFormed, false, strict), 1u);
        EXPECT_EQ(strict, "a");
    }
}

TEST(UrlDecodeUtf8, DecodesThreeByteGroups) {
    expectAll(UrlDecodeUtf8, {
                                 {u"%E4%B8%AD%E6%96%87", u"中文"},
                                 {u"q=%E4%B8%AD+x", u"q=中+x"},
                                 {u"%e4%b8%ad", u"中"},
                                 {u"%E4%B8", u"%E4%B8"},  // fewer than eight characters after "%"
                                 {u"ab%E4%B8%A", u"ab%E4%B8%A"},
                                 {u"%41%42%43x", u"x"},  // a group starting with ASCII gives nothing
                                 {u"%41%C3%A9", u""},
                                 {u"%E0%A0%80", u"\u0800"},
                                 {u"%F0%9F%98%80", u"%80"},       // announces more bytes than the group holds
                                 {u"%ZZ%B8%ADx", u"%ZZ%B8%ADx"},  // not three escapes: kept as it stands
                                 {u"100%: 中文结果", u"100%: 中文结果"},
                             });
}

TEST(UrlDecodeUtf8, ShorterSequencesFollowTheBitRule) {
    // C3 A9 carries the eleven bits 00011 101001: the digits 1, D, 1 (the last one of three bits)
    // form no UTF-16 code but the ANSI code 0x1D1, which names no character.
    EXPECT_EQ(UrlDecodeUtf8(u"%C3%A9%41"), u"?");
    // A lone continuation byte 9F keeps six bits 011111: digits 7 and 3, the ANSI code 0x73.
    EXPECT_EQ(UrlDecodeUtf8(u"%C3%9F%41"), u"?");
    EXPECT_EQ(UrlDecodeUtf8(u"%9F%41%41"), u"s");
}

TEST(UrlCodingUtf8, RoundTripOverGbkChinese) {
    const Text chinese = gb2312Chinese();
    ASSERT_EQ(chinese.size(), 3755u);
    EXPECT_EQ(UrlDecodeUtf8(UrlEncodeUtf8(chinese)), chinese);
    // Unreserved ASCII between the Chinese is kept by both sides.
    const Text mixed = u"搜索abc" + chinese + u"x-y_z~!(1)*2的结果";
    EXPECT_EQ(UrlDecodeUtf8(UrlEncodeUtf8(mixed)), mixed);
}

TEST(UrlCodingGb, Encode) {
    expectAll(UrlEncodeGb, {
                               {u"中 a", u"%D6%D0 a"},
                               {u"%&+/", u"%&+/"},
                               {u"€\uAC00", u"€\uAC00"},
                               {u"中文", u"%D6%D0%CE%C4"},
                           });
}

TEST(UrlCodingGb, Decode) {
    expectAll(UrlDecodeGb, {
                               {u"%D6%D0+a", u"中 a"},
                               {u"%41", u"A"},
                               {u"%d6%d0", u"中"},
                               {u"%GG%41", u"%GGA"},  // no hexadecimal byte: kept as it stands
                               {u"%4", u"%4"},
                               {u"%", u"%"},
                               // A lead byte without its trail byte is "?" in its place, as in
                               // gbk::toText; every byte and character keeps its order.
                               {u"%D6x%D0", u"?x?"},
                               {u"a%D6b", u"a?b"},
                               {u"x%D6", u"x?"},
                               {u"%D6+%D0", u"? ?"},
                               {u"%D6%GG%D0", u"?%GG?"},
                               {u"%81%20", u"? "},  // 0x20 is no trail byte: it stands alone
                               {u"%81%7F", u"?\x7F"},
                               {u"%FF%D6%D0", u"?中"},
                               {u"%80%D6%D0", u"€中"},  // 0x80 is the euro sign's single byte
                               {u"%AA%A1", u"?"},       // a pair that names no character
                           });
    const Text chinese = gb2312Chinese();
    EXPECT_EQ(UrlDecodeGb(UrlEncodeGb(chinese)), chinese);
}

TEST(HtmlEncodeText, EscapesMarkupAndKeepsLayout) {
    expectAll(HtmlEncodeText, {
                                  {u"a<b", u"a&lt;b"},
                                  {u"<a href=\"x\">&</a>", u"&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
                                  {u"a  b", u"a&nbsp;&nbsp;b"},
                                  {u"a b", u"a b"},
                                  {u" a", u"&nbsp;a"},
                                  {u"a ", u"a&nbsp;"},
                                  {u" ", u"&nbsp;"},
                                  {u"a\t b", u"a    &nbsp;b"},
                                  {u"a\r\nb", u"a\r\n\nb"},
                                  {u"a\rb\nc", u"a\r\nb\nc"},
                                  {u"it's", u"it's"},
                                  {u"", u""},
                              });
}

}  // namespace
}  // namespace xf
