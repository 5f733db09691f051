/*
 * Tests UTF-8 round trips, in which a lone surrogate survives and a byte that is not UTF-8 becomes
 * U+FFFD, and trimming and replacing in text.
 */
#include <gtest/gtest.h>

#include "core/base/Text.hpp"

namespace xf {
namespace {

TEST(Text, Utf8RoundTripKeepsEveryUnit) {
    const Text text = u"中a\U0001F600\r\n";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    Text lone(1, char16_t(0xD800));
    EXPECT_EQ(fromUtf8(toUtf8(lone)), lone);
    EXPECT_EQ(fromUtf8("\xFF"
                       "a"),
              u"\uFFFDa");
}

TEST(Text, TrimAndReplace) {
    // Only spaces are trimmed, so the tab before the final space stays.
    EXPECT_EQ(trimSpaces(u"  a b \t "), u"a b \t");
    EXPECT_EQ(trimSpaces(u"   "), u"");
    EXPECT_EQ(replaceAll(u"aaa", u"aa", u"b"), u"ba");
    EXPECT_EQ(replaceAll(u"abc", u"", u"x"), u"abc");
    EXPECT_EQ(removeAll(u"a b c", u' '), u"abc");
}

}  // namespace
}  // namespace xf
