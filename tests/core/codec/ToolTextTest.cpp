/*
 * Tests the tool-text helpers: GBK hex listings, signed ANSI code lists and reading them back, the
 * MD5 window's short form, letter case and hand-back text, and the WAP rewrite between GB2312 text
 * and UTF-8 character references, whole and piece by piece through a stream. Most tests run a
 * table of cases, tracing each by its input in UTF-8 so a failing case can be read in the output.
 */
#include <gtest/gtest.h>

#include "core/base/Gbk.hpp"
#include "core/codec/ToolText.hpp"

namespace xf {
namespace {

TEST(HexListing, ListsEveryCharacterWithTheChosenSeparator) {
    struct Case {
        TextView text;
        TextView separator;
        TextView listing;
    };
    // An empty separator runs the entries together. An emoji's two surrogates are listed one by
    // one, each as 3F.
    const Case cases[] = {
        {u"中A", kHexLineBreak, u"中： D6D0\r\nA： 41\r\n"},
        {u"中A", kHexComma, u"中： D6D0，A： 41，"},
        {u"中A", kHexSpace, u"中： D6D0\u3000A： 41\u3000"},
        {u"中A", u"", u"中： D6D0A： 41"},
        {u"", kHexSpace, u""},
        // A character without a GBK form lists as "?" (3F) and the next ones stay aligned.
        {u"\U0001F600中€", kHexComma, u"\xD83D： 3F，\xDE00： 3F，中： D6D0，€： 80，"},
        {u"\r\n", kHexComma, u"\r： 0D，\n： 0A，"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(hexListing(c.text, c.separator), c.listing);
    }
}

TEST(AnsiCodes, ListEveryCharacterWithASlash) {
    // 中 is D6D0 = 54992 in GBK; read as a signed 16-bit number that is 54992 − 65536 = −10544. €
    // is the single byte 80 (128), and each surrogate of the emoji lists as 63, the code of "?".
    EXPECT_EQ(ansiCodeList(u"AB中"), u"65/66/-10544/");
    EXPECT_EQ(ansiCodeList(u""), u"");
    EXPECT_EQ(ansiCodeList(u"€\U0001F600"), u"128/63/63/");
}

TEST(AnsiCodes, ReadBackPieceByPiece) {
    struct Case {
        TextView codes;
        TextView text;
    };
    // Entries that are not numbers, or name no character, are dropped, not turned into "?". 54992
    // and −10544 give the same 中. 65.5 rounds to 66 and 66.5 also to 66, so both give B.
    const Case cases[] = {
        {u"65/66/-10544/", u"AB中"},
        {u"x/65", u"A"},
        {u"", u""},
        {u"/", u""},
        {u"65//66", u"AB"},
        {u" 65 /54992", u"A中"},           // surrounding spaces; the unsigned form of 中
        {u"65.5/66.5", u"BB"},             // rounded half to even
        {u"&H41/65x/-", u"A"},             // hexadecimal form; not numbers
        {u"70000/-40000/65535/65", u"A"},  // no character of code page 936
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.codes));
        EXPECT_EQ(textFromAnsiCodes(c.codes), c.text);
    }
}

TEST(AnsiCodes, EveryGbkCharacterSurvivesTheRoundTrip) {
    Text all;
    // The loop starts at 1, so NUL is not in the text.
    for (unsigned c = 1; c <= 0xFFFF; ++c)
        if (gbk::hasGbkForm(static_cast<char16_t>(c))) all.push_back(static_cast<char16_t>(c));
    // Guards against an empty table, which would make the round trip below pass trivially.
    ASSERT_GT(all.size(), 20000u);
    EXPECT_EQ(textFromAnsiCodes(ansiCodeList(all)), all);
}

// The expected values match taking at most 16 characters from the ninth on: 32 give characters
// 9–24, 12 give the last four, 8 or fewer give nothing.
TEST(Md5Window, ShortFormIsTheMiddleHalf) {
    EXPECT_EQ(md5ShortForm(u"D41D8CD98F00B204E9800998ECF8427E"), u"8F00B204E9800998");
    EXPECT_EQ(md5ShortForm(u"D41D8CD98F00"), u"8F00");
    EXPECT_EQ(md5ShortForm(u"D41D8CD9"), u"");
    EXPECT_EQ(md5ShortForm(u""), u"");
}

TEST(Md5Window, DigestCaseChangesLettersOnly) {
    EXPECT_EQ(digestInCase(u"900150983CD24FB0", false), u"900150983cd24fb0");
    EXPECT_EQ(digestInCase(u"900150983cd24fb0", true), u"900150983CD24FB0");
    EXPECT_EQ(digestInCase(u"", true), u"");
}

TEST(Md5Window, HandBackLabelsBothDigests) {
    EXPECT_EQ(md5HandBack(u"abc", u"900150983CD24FB0D6963F7D28E17F72", u"D6963F7D28E17F72"),
              u"abc\r\n32位加密：900150983CD24FB0D6963F7D28E17F72\r\n16位加密：D6963F7D28E17F72");
}

TEST(Wap, ToUtf8EncodesAndRewritesTheDeclaration) {
    struct Case {
        TextView source;
        TextView converted;
    };
    // Tabs become spaces, "&" is escaped, and only a lower-case, double-quoted gb2312 declaration
    // is rewritten.
    const Case cases[] = {
        {u"中", u"&#x4E2D;"},
        {u"a\tb\r\nc", u"a b\r\nc"},
        {u"<?xml version=\"1.0\" encoding=\"gb2312\"?>", u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
        {u"encoding=\"GB2312\" encoding='gb2312'", u"encoding=\"GB2312\" encoding='gb2312'"},
        {u"A&B", u"A&amp;B"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.source));
        EXPECT_EQ(wapToUtf8(c.source), c.converted);
    }
}

TEST(Wap, ToUtf8InPiecesGivesTheWholeResultWhereverThePiecesEnd) {
    // References kept and not kept, line breaks and tabs, declarations, an "&#" with many decimal
    // digits, an "&" far from any ";" and one never followed by a ";".
    Text source = u"<?xml encoding=\"gb2312\"?>\r\n中&#x4E2D;&#X4e2d;&#x123456789;&#12345;&amp&nbsp;&lt;&bogus;"
                  u"\t&#xD;&#xA;a&#x9;b😀&#";
    // Forty 7s after "&#" make a decimal reference longer than most chunk sizes, and the "&" that
    // follows is far from any ";".
    source += Text(40, u'7') + u";& and a long way to go";
    // The text ends inside unfinished references, so the stream must hand them back when the last
    // piece comes.
    source += u";\r\nencoding=\"gb2312\"&#1&#x&& &";
    const Text whole = wapToUtf8(source);
    // Sizes from 1 to 64 cut the source inside references, the declaration, the CR LF pairs and
    // the emoji's surrogate pair.
    for (const std::size_t size : {1, 2, 3, 5, 7, 11, 12, 13, 64}) {
        SCOPED_TRACE(size);
        WapToUtf8Stream stream;
        Text out;
        for (std::size_t at = 0; at < source.size(); at += size)
            stream.add(TextView(source).substr(at, size), false, out);
        // An empty last piece flags the end, so the stream can give out whatever it still holds.
        stream.add(u"", true, out);
        EXPECT_EQ(out, whole);
    }
    // The last piece may itself carry text.
    WapToUtf8Stream stream;
    Text out;
    stream.add(TextView(source).substr(0, 30), false, out);
    stream.add(TextView(source).substr(30), true, out);
    EXPECT_EQ(out, whole);
}

TEST(Wap, ToGb2312DecodesAndRewritesTheDeclaration) {
    struct Case {
        TextView source;
        TextView converted;
    };
    const Case cases[] = {
        {u"&#x4E2D;", u"中"},
        {u"<?xml version=\"1.0\" encoding=\"utf-8\"?>&#x6587;",
         u"<?xml version=\"1.0\" encoding=\"gb2312\"?>文"},
        {u"encoding=\"UTF-8\"", u"encoding=\"UTF-8\""},
        {u"&#20013;&amp;", u"&#20013;&amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.source));
        EXPECT_EQ(wapToGb2312(c.source), c.converted);
    }
}

TEST(Wap, SamplePagesShowBothForms) {
    const Text sample = wapSamplePages();
    // The WML page is GB2312 text, the XHTML page carries its Chinese as references.
    EXPECT_NE(sample.find(u"encoding=\"gb2312\"?>\r\n<wml>"), Text::npos);
    EXPECT_NE(sample.find(u"<p>欢迎光临中国星帆在线！</p>"), Text::npos);
    EXPECT_NE(sample.find(u"<title>&#x4E2D;&#x56FD;&#x661F;&#x5E06;&#x5728;&#x7EBF;</title>"), Text::npos);
    // Turned back, the XHTML page reads as Chinese and is declared as GB2312.
    const Text back = wapToGb2312(sample);
    EXPECT_NE(back.find(u"<title>中国星帆在线</title>"), Text::npos);
    EXPECT_EQ(back.find(kDeclarationUtf8), Text::npos);
    // Only CR LF line breaks, nothing GBK cannot hold, links relative to the page.
    for (size_t i = 0; i < sample.size(); ++i) {
        if (sample[i] == LF) {
            ASSERT_TRUE(i > 0 && sample[i - 1] == CR) << i;
        }
        if (sample[i] == CR) {
            ASSERT_TRUE(i + 1 < sample.size() && sample[i + 1] == LF) << i;
        }
        ASSERT_TRUE(gbk::hasGbkForm(sample[i])) << i;
    }
    // No link starts with http, so links do not name a site.
    EXPECT_EQ(sample.find(u"href=\"http"), Text::npos);
}

}  // namespace
}  // namespace xf
