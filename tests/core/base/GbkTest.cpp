#include <gtest/gtest.h>

#include "core/base/Gbk.hpp"

namespace xf {
namespace {

TEST(Gbk, CodesOfCharacters) {
    EXPECT_EQ(gbk::ansiCode(u'中'), -10544);
    EXPECT_EQ(gbk::gbkCode(u'中'), 0xD6D0u);
    EXPECT_EQ(gbk::ansiCode(u'a'), 97);
    EXPECT_EQ(gbk::gbkCode(u'€'), 0x80u);
    EXPECT_EQ(gbk::ansiCode(u'\0'), 0);
    EXPECT_TRUE(gbk::isDoubleByte(u'中'));
    EXPECT_FALSE(gbk::isDoubleByte(u'€'));
    // Characters GBK cannot represent read as "?": a lone surrogate, a Korean syllable.
    for (char16_t c : {char16_t(0xD83D), char16_t(0xAC00)}) {
        EXPECT_EQ(gbk::ansiCode(c), 63);
        EXPECT_FALSE(gbk::hasGbkForm(c));
    }
    EXPECT_TRUE(gbk::hasGbkForm(u'?'));
    for (char16_t c = 0; c < 0x80; ++c) EXPECT_EQ(gbk::gbkCode(c), c);
}

TEST(Gbk, FromAnsiCodeAcceptsSignedAndUnsignedForms) {
    EXPECT_EQ(gbk::fromAnsiCode(-10544), u'中');
    EXPECT_EQ(gbk::fromAnsiCode(0xD6D0), u'中');
    EXPECT_EQ(gbk::fromAnsiCode(65), u'A');
    EXPECT_EQ(gbk::fromAnsiCode(63), u'?');
    EXPECT_FALSE(gbk::fromAnsiCode(0xFFFF).has_value());
    EXPECT_FALSE(gbk::fromAnsiCode(70000).has_value());
}

TEST(Gbk, BytesBothWays) {
    const Text text = u"中A€\U0001F600";
    const std::string bytes = gbk::toBytes(text);
    EXPECT_EQ(bytes, std::string("\xD6\xD0"
                                 "A"
                                 "\x80"
                                 "??"));
    EXPECT_EQ(gbk::byteLength(text), 6u);
    EXPECT_EQ(gbk::toText(bytes), u"中A€??");
    // Broken sequences: a lead byte at the end, a lead byte before an ASCII byte, 0xFF.
    EXPECT_EQ(gbk::toText(std::string("\xD6")), u"?");
    EXPECT_EQ(gbk::toText(std::string("\xD6"
                                      "\x31")),
              u"?1");
    EXPECT_EQ(gbk::toText(std::string("\xFF"
                                      "a")),
              u"?a");
}

TEST(Gbk, EveryDoubleByteCharacterRoundTrips) {
    int doubleByte = 0;
    for (unsigned u = 0x80; u < 0x10000; ++u) {
        const auto c = static_cast<char16_t>(u);
        if (!gbk::hasGbkForm(c)) continue;
        const Text one(1, c);
        ASSERT_EQ(gbk::toText(gbk::toBytes(one)), one) << std::hex << u;
        if (gbk::isDoubleByte(c)) ++doubleByte;
    }
    EXPECT_GT(doubleByte, 21000);
}

}  // namespace
}  // namespace xf
