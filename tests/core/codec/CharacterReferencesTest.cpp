/*
 * Checks the text codecs of CharacterReferences.hpp against tables of inputs and expected outputs.
 * Gb2Utf8 turns characters outside printable Latin-1 into &#x…; references and escapes stray
 * ampersands. Utf82Gb reads lower-case &#x…; references back. TextToHexBytes and HexBytesToText go
 * through GBK bytes. Round trips cover the whole BMP and every code unit with a GBK form, and the
 * streaming HexToTextStream must refuse bad digits with the one-shot call's description wherever
 * its input is cut.
 */
#include <gtest/gtest.h>

#include "ConversionCases.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/CharacterReferences.hpp"

namespace xf {
namespace {

using codectest::Case;
using codectest::expectAll;

// Each UTF-16 code unit is encoded on its own in upper-case hex, so U+1F600 becomes its two
// surrogates D83D and DE00. Tab, CR and LF are encoded too, while é and ÿ stay as they are.
TEST(Gb2Utf8, EncodesCharactersOutsidePrintableLatin1) {
    expectAll(Gb2Utf8, {
                           {u"中文", u"&#x4E2D;&#x6587;"},
                           {u"a\tb\r\nc", u"a&#x9;b&#xD;&#xA;c"},
                           {u"<p class=\"x\">é ÿ</p>", u"<p class=\"x\">é ÿ</p>"},
                           {Text(u"a") + char16_t(0) + u"b", u"ab"},  // NUL is dropped
                           {Text(1, char16_t(0x1F)) + char16_t(0x100), u"&#x1F;&#x100;"},
                           {u"\U0001F600", u"&#xD83D;&#xDE00;"},
                           {u"", u""},
                       });
}

// An ampersand is kept only where it already begins a reference the encoder accepts: &lt;, &nbsp;
// and &amp; in exactly that spelling, hex with at most eight digits, or decimal digits closed by
// ";". Any other ampersand becomes &amp;, as with nine hex digits or "&#2a;".
TEST(Gb2Utf8, MakesStrayAmpersandsSafe) {
    expectAll(Gb2Utf8, {
                           {u"A&B", u"A&amp;B"},
                           {u"&lt;", u"&lt;"},
                           {u"&#x4E2D;", u"&#x4E2D;"},
                           {u"&#X4e2d;", u"&#X4e2d;"},
                           {u"&#x12345678;&#x123456789;", u"&#x12345678;&amp;#x123456789;"},
                           {u"&#20013;&#2a;", u"&#20013;&amp;#2a;"},
                           {u"&nbsp;&NBSP;&copy;", u"&nbsp;&amp;NBSP;&amp;copy;"},
                           {u"&lt", u"&amp;lt"},  // no ";" after it
                           {u"&&lt;", u"&amp;&lt;"},
                           {u"& 中;", u"&amp; &#x4E2D;;"},
                           {u"&amp;", u"&amp;"},
                       });
}

// RestoreLineBreaks turns the &#x9; of a tab into a space and an &#xD;&#xA; pair back into CR LF,
// so "中\t文\r\n" keeps its line break after encoding.
TEST(Gb2Utf8, RestoreLineBreaksAfterEncoding) {
    EXPECT_EQ(RestoreLineBreaks(Gb2Utf8(u"中\t文\r\n下一行")),
              u"&#x4E2D; &#x6587;\r\n&#x4E0B;&#x4E00;&#x884C;");
    EXPECT_EQ(RestoreLineBreaks(u"&#xD;x&#xA;"), u"&#xD;x&#xA;");  // only the pair is a line break
}

// Only the lower-case prefix "&#x" is read, so "&#X4E2D;" and decimal references pass through
// untouched, while "&#x0;" gives a NUL.
TEST(Utf82Gb, DecodesHexadecimalReferences) {
    expectAll(Utf82Gb, {
                           {u"a&#x4E2D;b", u"a中b"},
                           {u"plain text", u"plain text"},
                           {u"", u""},
                           {u"end &#x5173;", u"end 关"},
                           {u"&#x5173;", u"关"},
                           {u"&#x4e2d;&#X4E2D;", u"中&#X4E2D;"},  // only "&#x" starts a reference
                           {u"&#xFFFF;&#x0041;", Text(1, char16_t(0xFFFF)) + u"A"},
                           {u"&#20013;&lt;", u"&#20013;&lt;"},
                           {u"&#x0;", Text(1, char16_t(0))},
                       });
}

// A reference whose digits are missing, not hex, above FFFF or not closed by ";" is copied as
// written. The text after it is still scanned, so a later valid reference in the same text is
// decoded.
TEST(Utf82Gb, KeepsMalformedReferencesWithTheTextAfterThem) {
    expectAll(Utf82Gb, {
                           {u"a&#x10000;bc&#x41;d", u"a&#x10000;bcAd"},
                           {u"a&#xZZ;bc", u"a&#xZZ;bc"},
                           {u"a&#x;b", u"a&#x;b"},
                           {u"a&#x41", u"a&#x41"},         // no ";"
                           {u"&#x41&#x42;c", u"&#x41Bc"},  // the digits run into the next one
                           {u"x&#x4E2D y;z&#x4E2D;", u"x&#x4E2D y;z中"},
                           {u"&#x&#x&#x", u"&#x&#x&#x"},
                       });
}

TEST(Utf82Gb, ReversesGb2Utf8OverTheBmp) {
    Text all;
    // Starting at 1 leaves out NUL, which Gb2Utf8 drops, and the surrogate range is skipped as
    // well.
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000) continue;
        if (u == u'&') continue;  // "&" comes back as "&amp;", checked below
        all.push_back(static_cast<char16_t>(u));
    }
    EXPECT_EQ(Utf82Gb(Gb2Utf8(all)), all);
    // The stray "&" is escaped on the way in but not unescaped on the way out, and the NUL is
    // dropped, so "a&b\0c" comes back as "a&amp;bc".
    EXPECT_EQ(Utf82Gb(Gb2Utf8(Text(u"a&b") + char16_t(0) + u"c")), u"a&amp;bc");
}

// Each character becomes the upper-case hex of its GBK bytes: NUL gives 00, and U+AC00, which has
// no GBK form, gives 3F.
TEST(HexBytes, TextToHexBytes) {
    expectAll(TextToHexBytes, {
                                  {u"中", u"D6D0"},
                                  {u"A", u"41"},
                                  {u"", u""},
                                  {Text(u"\n") + char16_t(0) + u"€\uAC00", u"0A00803F"},
                              });
}

// Hex digits are read in pairs, either case. A pair whose second character is no hex digit, and a
// final lone digit, yield that one digit's value: "4G" gives U+0004, and "414" gives "A" then
// U+0004. A GBK lead byte without its trail byte decodes to "?".
TEST(HexBytes, HexBytesToText) {
    expectAll(HexBytesToText, {
                                  {u"D6D041", u"中A"},
                                  {u"d6d041", u"中A"},
                                  {u"", u""},
                                  {u"4G", u"\x04"},
                                  {u"414", u"A\x04"},  // a final single digit alone
                                  {u"D6", u"?"},       // a lead byte without its trail byte
                                  {u"4 1", u"\x04\x01"},
                              });
}

// A pair that does not begin with a hexadecimal digit spells no byte: it is named, never read as 0.
TEST(HexBytes, APairThatIsNoHexadecimalIsRefused) {
    // Each input is paired with the exact Failure description: the 1-based character position of
    // the offending pair and its characters, with control characters spelled as U+XXXX.
    const struct {
        TextView digits;
        const char* description;
    } cases[] = {
        {u"zz41", "第 1 个字符起的“zz”不是十六进制数字"},
        {u"41G4", "第 3 个字符起的“G4”不是十六进制数字"},
        {u"D6D0\r\nCEC4", "第 5 个字符起的“U+000DU+000A”不是十六进制数字"},
        {u"414z", "第 3 个字符起的“4z”"},  // a pair that begins with a digit is still read: 4
        {u"41z", "第 3 个字符起的“z”不是十六进制数字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.digits));
        // "414z" is not refused, because "4z" starts with a digit and reads as 4, so for this
        // input only the output is checked.
        if (c.digits == u"414z") {
            EXPECT_EQ(HexBytesToText(c.digits), u"A\x04");
            continue;
        }
        try {
            HexBytesToText(c.digits);
            ADD_FAILURE() << "not refused";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.description, c.description);
        }
        // Cut anywhere, the stream names the same place.
        for (std::size_t cut = 0; cut <= c.digits.size(); ++cut) {
            // A fresh GBK stream per cut gets the prefix as a non-final piece and the rest as the
            // final one. For "41G4", a cut at 3 splits the bad pair "G4" across the two calls, yet
            // the description must still name character 3.
            HexToTextStream stream(Encoding::Gbk);
            Text out;
            try {
                stream.add(c.digits.substr(0, cut), false, out);
                stream.add(c.digits.substr(cut), true, out);
                ADD_FAILURE() << "not refused at cut " << cut;
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.description, c.description) << "cut " << cut;
            }
        }
    }
}

// Gathers every BMP code unit with a GBK form, more than 21000 of them. The hex must have two
// digits per GBK byte and decode back to the same text.
TEST(HexBytes, RoundTripOverAllOfGbk) {
    Text all;
    for (unsigned u = 0; u < 0x10000; ++u)
        if (gbk::hasGbkForm(static_cast<char16_t>(u))) all.push_back(static_cast<char16_t>(u));
    ASSERT_GT(all.size(), 21000u);
    const Text digits = TextToHexBytes(all);
    EXPECT_EQ(digits.size(), 2 * gbk::byteLength(all));
    EXPECT_EQ(HexBytesToText(digits), all);
}

}  // namespace
}  // namespace xf
