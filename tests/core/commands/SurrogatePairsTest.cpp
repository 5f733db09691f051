#include <gtest/gtest.h>

#include "core/commands/TextRules.hpp"

namespace xf {
namespace {

// U+1F600 and U+20000 are each one character of two UTF-16 units.
constexpr char16_t kSmile[] = u"\U0001F600";
constexpr char16_t kRare[] = u"\U00020000";

TEST(SurrogatePairs, ReverseMovesPairsWhole) {
    EXPECT_EQ(ReverseText(Text(u"a") + kSmile + u"b" + kRare), Text(kRare) + u"b" + kSmile + u"a");
    EXPECT_EQ(ReverseText(kSmile), Text(kSmile));
    // An unpaired surrogate is one character of its own.
    const Text lone = Text(1, char16_t(0xDC00)) + u"x" + Text(1, char16_t(0xD800));
    EXPECT_EQ(ReverseText(lone), Text(1, char16_t(0xD800)) + u"x" + Text(1, char16_t(0xDC00)));
}

TEST(SurrogatePairs, ReplaceNeverCutsAPair) {
    const Text text = Text(u"a") + kSmile + u"b";
    const Text lead(1, kSmile[0]), trail(1, kSmile[1]);
    EXPECT_EQ(ReplaceText(text, lead, u"X"), text);
    EXPECT_EQ(ReplaceText(text, trail + u"b", u"X"), text);
    EXPECT_EQ(ReplaceText(text, kSmile, u"X"), u"aXb");
    // A lone surrogate in the text is replaced like any other character.
    EXPECT_EQ(ReplaceText(lead + u"b" + lead, lead, u"X"), u"XbX");
}

TEST(SurrogatePairs, RepeatKeepsPairs) {
    EXPECT_EQ(RepeatText(kSmile, kRare, u"2"), Text(kRare) + kSmile + kRare + kSmile);
}

}  // namespace
}  // namespace xf
