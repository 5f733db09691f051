#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/chinese/Traditional.hpp"

namespace xf {
namespace {

struct VariantFixture {
    std::string_view toVariant;  // configuration, simplified → variant
    const char16_t* written;     // its result on kVariantSimplifiedSample
    std::string_view back;       // configuration, variant → simplified
    const char16_t* readBack;    // its result on kVariantTraditionalSample
};

#include "chinese/TraditionalVariantFixtures.inc"

const VariantFixture& fixtureOf(const ChineseVariantInfo& info) {
    for (const VariantFixture& fixture : kVariantFixtures) {
        if (fixture.toVariant == info.toTraditional) return fixture;
    }
    throw std::invalid_argument(std::string("no fixture for ") + info.toTraditional);
}

std::string viaUtf8Stream(TextView text, ChineseVariant variant, bool toTraditional) {
    ChineseUtf8Stream stream(variant, toTraditional, false);
    std::string out;
    EXPECT_FALSE(stream.feed(toUtf8(text), out));
    EXPECT_FALSE(stream.finish(out));
    return out;
}

// Modern prose with technical words, names and the regions' own vocabulary gives, in every
// variant and both directions, what the converter library's own command gives with the variant's
// configurations (bench/variants-fixtures.sh), from text and from UTF-8 bytes alike.
TEST(TraditionalVariant, EqualsTheConfigurationsOwnResult) {
    for (const ChineseVariantInfo& info : ChineseVariants) {
        const VariantFixture& fixture = fixtureOf(info);
        SCOPED_TRACE(std::string(info.name));
        ASSERT_EQ(fixture.back, info.toSimplified);
        EXPECT_EQ(ToVariant(kVariantSimplifiedSample, info.variant), fixture.written);
        EXPECT_EQ(FromVariant(kVariantTraditionalSample, info.variant), fixture.readBack);
        EXPECT_EQ(viaUtf8Stream(kVariantSimplifiedSample, info.variant, true), toUtf8(fixture.written));
        EXPECT_EQ(viaUtf8Stream(kVariantTraditionalSample, info.variant, false), toUtf8(fixture.readBack));
    }
}

// A phrase the tables write with another number of characters is written so, and the words
// around it keep their own phrases (the configuration's results).
TEST(TraditionalVariant, PhrasesOfAnotherLengthAsTheConfigurationWritesThem) {
    const struct {
        const char16_t* text;
        ChineseVariant variant;
        bool toTraditional;
        const char16_t* expected;
    } cases[] = {
        {u"软件", ChineseVariant::TaiwanPhrases, true, u"軟體"},
        {u"软件用户", ChineseVariant::TaiwanPhrases, true, u"軟體使用者"},
        {u"用户接口", ChineseVariant::TaiwanPhrases, true, u"使用者介面"},
        {u"这个视频的内存不够", ChineseVariant::TaiwanPhrases, true, u"這個影片的記憶體不夠"},
        {u"字符串软件，头发 计算机的软件", ChineseVariant::TaiwanPhrases, true,
         u"字串軟體，頭髮 計算機的軟體"},
        {u"軟體使用者", ChineseVariant::TaiwanPhrases, false, u"软件用户"},
        {u"使用者介面", ChineseVariant::TaiwanPhrases, false, u"用户接口"},
        {u"軟體使用者", ChineseVariant::Taiwan, false, u"软体使用者"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(c.toTraditional ? ToVariant(c.text, c.variant) : FromVariant(c.text, c.variant),
                  c.expected);
    }
}

// The one rule of our own: the result stays in GBK. Where a table writes a character GBK has
// not (STPhrases 朱鹮 → 朱䴉, TSPhrases 二噁英 → 二𫫇英), the key's character stays in its
// place and the rest of the phrase is still written.
TEST(TraditionalVariant, WritingsOutsideGbkKeepTheKeysCharacter) {
    for (const ChineseVariantInfo& info : ChineseVariants) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(ToVariant(u"朱鹮的头发", info.variant), u"朱鹮的頭髮");
        EXPECT_EQ(FromVariant(u"二噁英的頭髮", info.variant), u"二噁英的头发");
    }
}

}  // namespace
}  // namespace xf
