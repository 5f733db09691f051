#include <gtest/gtest.h>

#include "core/base/Gbk.hpp"
#include "core/codec/StringCipher.hpp"

namespace xf {
namespace {

TEST(JiaMi, KeyFactor) {
    struct Case {
        double key;
        int factor;
    };
    // "12345": codes 49 … 53 sum to 255, 255 × 0.1 / 6 = 4.25.
    const Case cases[] = {{12345, 4},  {54321, 4}, {0, 0},    {1, 0},
                          {-12345, 5}, {1.5, 2},   {1e20, 4}, {99999999, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JiaMiKeyFactor(c.key), c.factor);
    }
}

TEST(JiaMi, ShiftsByPosition) {
    EXPECT_EQ(EncryptString(u"AAAAAA", 12345), u"ACFDE?");
    EXPECT_EQ(DecryptString(u"ACFDE?", 12345), u"AAAAAA");
    EXPECT_EQ(EncryptString(u"", 12345), u"");
    EXPECT_EQ(DecryptString(u"", 12345), u"");
    // The seventh character takes the first shift again.
    EXPECT_EQ(EncryptString(u"AAAAAAA", 12345), u"ACFDE?A");
}

TEST(JiaMi, KeysWithTheSameDigitSumEncryptAlike) {
    const Text text = u"星帆字符串加密 test 123";
    EXPECT_EQ(EncryptString(text, 12345), EncryptString(text, 54321));
    EXPECT_NE(EncryptString(text, 12345), EncryptString(text, 99999999));
    EXPECT_NE(DecryptString(EncryptString(text, 12345), 99999999), text);
}

TEST(JiaMi, RoundTripsWhereEveryShiftedCodeIsACharacter) {
    // Chinese shifted by a few codes inside a GBK row stays Chinese, so it comes back exactly.
    const Text text = u"中华人民共和国欢迎你发展经济";
    for (double key : {0.0, 12345.0, 99999999.0, -7.25}) {
        SCOPED_TRACE(key);
        const Text secret = EncryptString(text, key);
        EXPECT_NE(secret, text);
        EXPECT_EQ(secret.size(), text.size());
        EXPECT_EQ(DecryptString(secret, key), text);
    }
}

TEST(JiaMi, PartsOfATextGiveTheWholeResult) {
    // Split at every place: the shift cycle is six units long.
    const Text text = u"中华人民AA~共和国 😀 test\r\n123~~欢迎";
    for (const double key : {12345.0, 600.0}) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(cut);
            const TextView head = TextView(text).substr(0, cut), tail = TextView(text).substr(cut);
            EXPECT_EQ(EncryptString(head, key, 0) + EncryptString(tail, key, cut), EncryptString(text, key));
            EXPECT_EQ(DecryptString(head, key, 0) + DecryptString(tail, key, cut), DecryptString(text, key));
        }
    }
}

TEST(JiaMi, CodesWithoutCharacterBecomeQuestionMarks) {
    // "~" (126) + (k + 1) = 131 with k = 4: a lone lead byte, no character.
    EXPECT_EQ(EncryptString(u"AA~", 12345), u"AC?");
    // With k = 0 a NUL is shifted by −4 to FFFC, which is no GBK character either.
    EXPECT_EQ(EncryptString(Text(1, char16_t(0)), 0), u"?");
}

}  // namespace
}  // namespace xf
