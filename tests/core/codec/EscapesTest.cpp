#include <gtest/gtest.h>

#include "ConversionCases.hpp"
#include "core/base/Failure.hpp"
#include "core/codec/Escapes.hpp"

namespace xf {
namespace {

using codectest::expectAll;

TEST(HtmlDecode, NamedNumericAndUnknownReferences) {
    expectAll(HtmlDecode, {
        {u"&lt;p&gt; &amp;&nbsp;x", u"<p> &\u00A0x"},
        {u"&#20013;&#x6587;&#X4e2D", u"中文中"},        // ";" may be left out
        {u"&#128512;&gt", u"\U0001F600>"},              // beyond U+FFFF; a legacy name without ";"
        {u"&notit; &ampx", u"\u00ACit; &x"},            // the longest legacy name that begins the run
        {u"&NotEqualTilde;&fjlig;&acE;", u"\u2242\u0338fj\u223E\u0333"},  // two characters each
        {u"&unknown; &; a&b &", u"&unknown; &; a&b &"},  // no such name: kept
        {u"&#; &#x; &#xG;", u"&#; &#x; &#xG;"},  // no digits: kept
        {u"&zwj;&Afr;&bne;", u"\u200D\U0001D504=\u20E5"},
    });
}

// Numbers as HTML5 reads them. Python's html.unescape gives the same characters for every row
// but the last group, which it drops and HTML5 keeps (as the code point, with a parse error).
TEST(HtmlDecode, NumericReferencesFollowHtml5) {
    struct Row {
        Text reference;
        Text character;
    };
    const Row rows[] = {
        // No character: the replacement character.
        {u"&#0;", u"\uFFFD"},
        {u"&#x0000;", u"\uFFFD"},
        {u"&#xD800;", u"\uFFFD"},
        {u"&#55296;", u"\uFFFD"},
        {u"&#xDBFF;", u"\uFFFD"},
        {u"&#xDC00;", u"\uFFFD"},
        {u"&#xDFFF", u"\uFFFD"},
        {u"&#x110000;", u"\uFFFD"},
        {u"&#1114112;", u"\uFFFD"},
        {u"&#xFFFFFFFF;", u"\uFFFD"},
        {u"&#x100000000000000000041;", u"\uFFFD"},
        {u"&#99999999999999999999999999;", u"\uFFFD"},
        // The edges around them.
        {u"&#xD7FF;", u"\uD7FF"},
        {u"&#xE000;", u"\uE000"},
        {u"&#x10FFFD;", u"\U0010FFFD"},
        {u"&#x0000000000000000041;", u"A"},
        // &#x80; … &#x9F; through windows-1252.
        {u"&#x80;", u"€"},
        {u"&#128;", u"€"},
        {u"&#x82;", u"\u201A"},
        {u"&#x83;", u"\u0192"},
        {u"&#x85;", u"\u2026"},
        {u"&#x8C;", u"\u0152"},
        {u"&#x8E;", u"\u017D"},
        {u"&#x91;&#x92;&#x93;&#x94;", u"\u2018\u2019\u201C\u201D"},
        {u"&#x96;&#x97;", u"\u2013\u2014"},
        {u"&#x99;", u"\u2122"},
        {u"&#x9F;", u"\u0178"},
        {u"&#x81;", u"\u0081"},  // the five the table leaves empty
        {u"&#x8D;&#x8F;&#x90;&#x9D;", u"\u008D\u008F\u0090\u009D"},
        {u"&#xA0;", u"\u00A0"},
        // Noncharacters and controls: kept as the code point (html.unescape drops them).
        {u"&#xFDD0;", u"\uFDD0"},
        {u"&#xFDEF;", u"\uFDEF"},
        {u"&#xFFFE;&#xFFFF;", u"\uFFFE\uFFFF"},
        {u"&#x1FFFF;", u"\U0001FFFF"},
        {u"&#x10FFFF;", u"\U0010FFFF"},
        {u"&#1;", u"\u0001"},
        {u"&#x7F;", u"\u007F"},
        {u"&#x0D;", u"\r"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toUtf8(row.reference));
        EXPECT_EQ(HtmlDecode(u"(" + row.reference + u")"), u"(" + row.character + u")");
    }
}

TEST(JsEscape, ControlAndNonAsciiAsUnicodeEscapes) {
    expectAll(JsEscape, {
        {u"a\"b\\c\n\r\t", u"a\\\"b\\\\c\\n\\r\\t"},
        {u"中文", u"\\u4e2d\\u6587"},
        {u"\U0001F600", u"\\ud83d\\ude00"},  // a surrogate pair
        {Text(u"\x01\x7F/'", 4), u"\\u0001\\u007f/'"},
        {u"", u""},
    });
}

TEST(JsUnescape, EveryEscapeForm) {
    expectAll(JsUnescape, {
        {u"\\u4E2D\\u6587", u"中文"},
        {u"\\ud83d\\ude00", u"\U0001F600"},  // a pair becomes one character
        {u"\\u{1F600}\\u{41}", u"\U0001F600A"},
        {u"\\x41\\x4a", u"AJ"},
        {u"\\n\\r\\t\\b\\f\\v", u"\n\r\t\b\f\v"},
        {u"\\\"\\'\\\\\\/\\q", u"\"'\\/q"},  // any other character stands for itself
        {Text(u"a\\0b"), Text(u"a\0b", 3)},
        {u"plain 中文", u"plain 中文"},
    });
    // Each escape of JsEscape's output reads back.
    const Text all = u"a\"\\\n\r\t\x01中\U0001F600€ \x7F";
    EXPECT_EQ(JsUnescape(JsEscape(all)), all);
}

TEST(JsUnescape, MalformedEscapesNameTheirPosition) {
    struct Bad {
        Text text;
        std::string message;
    };
    const Bad cases[] = {
        {u"ab\\u12G4", "第 3 个字符起的转义“\\u12G”不完整或无效"},
        {u"\\u12", "第 1 个字符起的转义“\\u12”不完整或无效"},
        {u"x\\xZ1", "第 2 个字符起的转义“\\xZ”不完整或无效"},
        {u"\\u{110000}", "第 1 个字符起的转义“\\u{110000}”不完整或无效"},
        {u"\\u{}", "第 1 个字符起的转义“\\u{}”不完整或无效"},
        {u"\\u{41", "第 1 个字符起的转义“\\u{41”不完整或无效"},
        {u"end\\", "第 4 个字符起的转义“\\”不完整或无效"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(codectest::failureOf([&] { JsUnescape(c.text); }), c.message);
    }
}

}  // namespace
}  // namespace xf
