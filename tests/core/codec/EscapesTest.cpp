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
        {u"&#0; &#xD800; &#x110000; &#; &#x;", u"&#0; &#xD800; &#x110000; &#; &#x;"},  // no character: kept
        {u"&zwj;&Afr;&bne;", u"\u200D\U0001D504=\u20E5"},
    });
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
