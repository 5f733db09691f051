/*
 * Checks that ToFullWidth and ToHalfWidth undo each other on printable ASCII and on a few pairs
 * beyond it, and that they leave Chinese and line breaks unchanged.
 */
#include <gtest/gtest.h>

#include "core/chinese/Width.hpp"

namespace xf {
namespace {

TEST(Width, PrintableAsciiAndSpaceBothWays) {
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        // Full-width forms lie 0xFEE0 above ASCII, so 'A' (0x41) becomes 0xFF21. Space is the
        // exception and maps to U+3000.
        const char16_t full = c == u' ' ? u'\u3000' : static_cast<char16_t>(c + 0xFEE0);
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(ToFullWidth(Text(1, c)), Text(1, full));
        EXPECT_EQ(ToHalfWidth(Text(1, full)), Text(1, c));
    }
}

TEST(Width, ExamplesKeepChineseAndLineBreaks) {
    EXPECT_EQ(ToFullWidth(u"A1 b!"), u"Ａ１\u3000ｂ！");
    EXPECT_EQ(ToHalfWidth(u"Ａ１\u3000ｂ！"), u"A1 b!");
    EXPECT_EQ(ToFullWidth(u"中文\r\n"), u"中文\r\n");
    EXPECT_EQ(ToHalfWidth(u"中文\r\n"), u"中文\r\n");
    EXPECT_EQ(ToFullWidth(u""), u"");
}

TEST(Width, PairsBeyondAscii) {
    EXPECT_EQ(ToFullWidth(u"¥¢"), u"￥￠");
    EXPECT_EQ(ToHalfWidth(u"￥￠"), u"¥¢");
    EXPECT_EQ(ToFullWidth(u"ｶ"), u"カ");  // half-width katakana
    EXPECT_EQ(ToHalfWidth(u"カ"), u"ｶ");
}

}  // namespace
}  // namespace xf
