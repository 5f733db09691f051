/*
 * Tests garbleText, which makes mojibake by writing text in one charset and reading the bytes in
 * another. They also test repairGarbled, which finds the chain of such layers and undoes it.
 * Parameterised cases check that known garbles and chains of two layers come back exactly, and
 * that clean text in many scripts stays unchanged. Further cases check the lost and replaced
 * counts, the wording and recipe derived from the layers, and chineseScore, which separates common
 * Chinese from garbles.
 */
#include "core/detect/Repair.hpp"

#include <gtest/gtest.h>

namespace xf {
namespace {

// Each layer names the charset the bytes were written in, then the charset they were read as.
constexpr GarbleLayer kUtf8AsGbk{Charset::Utf8, Charset::Gbk};
constexpr GarbleLayer kGbkAsLatin1{Charset::Gbk, Charset::Latin1};
constexpr GarbleLayer kUtf8AsCp1252{Charset::Utf8, Charset::Cp1252};
constexpr GarbleLayer kBig5AsGbk{Charset::Big5, Charset::Gbk};

TEST(GarbleText, MakesTheGarblesPeopleSee) {
    EXPECT_EQ(garbleText(u"全国", kUtf8AsGbk), u"鍏ㄥ浗");
    EXPECT_EQ(garbleText(u"中文", kGbkAsLatin1), u"ÖÐÎÄ");
    EXPECT_EQ(garbleText(u"中文", kUtf8AsCp1252), u"ä¸\u00ADæ–‡");
    // Two U+FFFD written as UTF-8 and read as GBK give the widely known three-character garble.
    EXPECT_EQ(garbleText(u"\uFFFD\uFFFD", kUtf8AsGbk), u"锟斤拷");
}

struct GarbledCase {
    std::u16string garbled;
    std::u16string original;
    std::vector<GarbleLayer> layers;
};

class RepairsGarbles : public testing::TestWithParam<GarbledCase> {};

TEST_P(RepairsGarbles, RestoresTheOriginalAndNamesTheChain) {
    const GarbledCase& c = GetParam();
    // Each case must be undone with nothing lost, and the layers must come back in the order they
    // were applied.
    const Repaired repaired = repairGarbled(c.garbled);
    EXPECT_EQ(toUtf8(repaired.text), toUtf8(c.original));
    EXPECT_EQ(repaired.layers, c.layers);
    EXPECT_EQ(repaired.lost, 0u);
}

// Applies the same layer twice, so the repair has to peel off two identical layers.
Text twice(TextView text, GarbleLayer layer) {
    return garbleText(garbleText(text, layer), layer);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RepairsGarbles,
    testing::Values(
        GarbledCase{u"鍏ㄥ浗", u"全国", {kUtf8AsGbk}}, GarbledCase{u"ÖÐÎÄ", u"中文", {kGbkAsLatin1}},
        GarbledCase{u"ä¸\u00ADæ–‡", u"中文", {kUtf8AsCp1252}},
        GarbledCase{garbleText(u"臺灣的天氣今天很好", kBig5AsGbk), u"臺灣的天氣今天很好", {kBig5AsGbk}},
        GarbledCase{
            garbleText(u"欢迎光临本网站，请先登录", kUtf8AsGbk), u"欢迎光临本网站，请先登录", {kUtf8AsGbk}},
        GarbledCase{
            garbleText(u"下载 2.0 版：点击这里", kGbkAsLatin1), u"下载 2.0 版：点击这里", {kGbkAsLatin1}},
        GarbledCase{twice(u"我们都是中国人民", kUtf8AsGbk), u"我们都是中国人民", {kUtf8AsGbk, kUtf8AsGbk}},
        GarbledCase{twice(u"中文网页", kUtf8AsCp1252), u"中文网页", {kUtf8AsCp1252, kUtf8AsCp1252}},
        GarbledCase{garbleText(garbleText(u"中华人民共和国", kGbkAsLatin1), kUtf8AsCp1252),
                    u"中华人民共和国",
                    {kGbkAsLatin1, kUtf8AsCp1252}},
        GarbledCase{garbleText(garbleText(u"臺灣的天氣很好", kBig5AsGbk), kUtf8AsCp1252),
                    u"臺灣的天氣很好",
                    {kBig5AsGbk, kUtf8AsCp1252}},
        GarbledCase{garbleText(garbleText(u"新闻中心", kUtf8AsGbk), kUtf8AsCp1252),
                    u"新闻中心",
                    {kUtf8AsGbk, kUtf8AsCp1252}}));

class KeepsCleanText : public testing::TestWithParam<std::u16string> {};

TEST_P(KeepsCleanText, Unchanged) {
    const Repaired repaired = repairGarbled(GetParam());
    EXPECT_EQ(toUtf8(repaired.text), toUtf8(GetParam()));
    // Clean text includes a lone character that also appears in garbles, and the empty string.
    // Neither may be reported as changed.
    EXPECT_FALSE(repaired.changed());
}

INSTANTIATE_TEST_SUITE_P(Clean, KeepsCleanText,
                         testing::Values(u"全国人民代表大会", u"中文", u"繁體中文的網頁", u"臺灣",
                                         u"Hello, world!", u"Café résumé naïve",
                                         u"Straße über Ærø — “quoted” …", u"Hello 世界 2024！你好吗?",
                                         u"価格は１０００円です", u"鍏", u"", u"© 2024 星帆 · 版权所有",
                                         u"naïve café", u"Привет, мир", u"Здравствуйте, как дела?",
                                         u"Γειά σου Κόσμε", u"안녕하세요 세계", u"数学公式 α+β=γ，温度 25°C",
                                         u"价格：¥100，约合 €12", u"Le groupe est créé sans aucun membre.",
                                         u"standardmäßige Größe"));

TEST(Repair, MarksWhatTheGarblingLost) {
    // 21 UTF-8 bytes read as GBK: the last one has no partner and is lost.
    const Repaired repaired = repairGarbled(garbleText(u"中华人民共和国", kUtf8AsGbk));
    EXPECT_EQ(repaired.text, u"中华人民共和\uFFFD");
    EXPECT_EQ(repaired.lost, 1u);
    EXPECT_EQ(repaired.replaced, 0u);
    EXPECT_NE(repairSummary(repaired).find(u"1 个字符无法恢复"), Text::npos);
}

// The inserted U+FFFD at index 3 breaks the byte alignment at one point. The repair may lose one
// or two characters there, but the tail must come back whole.
TEST(Repair, ALostByteInTheMiddleCostsOnlyItsCharacter) {
    Text garbled = garbleText(u"我们都是中国人民", kUtf8AsGbk);
    garbled.insert(garbled.begin() + 3, u'\uFFFD');  // as if a reader had dropped bytes there
    const Repaired repaired = repairGarbled(garbled);
    ASSERT_TRUE(repaired.changed());
    EXPECT_GE(repaired.lost, 1u);
    EXPECT_LE(repaired.lost, 2u);
    EXPECT_EQ(repaired.text.substr(repaired.text.size() - 4), u"中国人民");
}

TEST(Repair, FindsWhereDoubleByteCharactersStartAfterALoss) {
    // GBK read as Big5 by a reader that gives up on a lead byte alone (C8 of 去 = C8 A5) and on a
    // lead before a space (F4 of 掉 = B5 F4): 去 and 掉 are lost, the rest reads in step.
    const Repaired repaired = repairGarbled(u"蛌砱睫 褫眕 \uFFFD扔\uFFFD 梓萸趼睫 腔 杻忷砩砱.");
    EXPECT_EQ(repaired.text, u"转义符 可以 \uFFFD\uFFFD 标点字符 的 特殊意义.");
    EXPECT_EQ(repaired.lost, 2u);
}

TEST(Repair, SaysThatReplacementCharactersWereWrittenOutBefore) {
    // The garble of two replacement characters repairs to them, counts them as replaced, and the
    // story quotes the garble.
    const Repaired alone = repairGarbled(u"锟斤拷");
    EXPECT_EQ(alone.text, u"\uFFFD\uFFFD");
    EXPECT_EQ(alone.layers, std::vector<GarbleLayer>{kUtf8AsGbk});
    EXPECT_EQ(alone.replaced, 2u);
    EXPECT_NE(repairStory(alone).find(u"锟斤拷"), Text::npos);

    const Repaired mixed = repairGarbled(garbleText(u"全国\uFFFD\uFFFD人民", kUtf8AsGbk));
    // The original's own replacement characters are counted both as lost and as replaced.
    EXPECT_EQ(mixed.text, u"全国\uFFFD\uFFFD人民");
    EXPECT_EQ(mixed.lost, 2u);
    EXPECT_EQ(mixed.replaced, 2u);
}

TEST(Repair, SaysWhatAQuestionMarkMayStandFor) {
    // ₩ has no GBK form: the writer wrote "?" for it.
    const Repaired repaired = repairGarbled(garbleText(u"这件衣服的价格是₩5000，相当于人民币", kGbkAsLatin1));
    // The writer's "?" stays in the repair, and the story reports how many question marks may
    // stand for unwritable characters.
    EXPECT_EQ(repaired.text, u"这件衣服的价格是?5000，相当于人民币");
    EXPECT_NE(repairStory(repaired).find(u"1 个“?”"), Text::npos);
}

TEST(Repair, TellsTheChainInWordsAndAsARecipe) {
    const Repaired one = repairGarbled(u"鍏ㄥ浗");
    EXPECT_EQ(layerWords(one.layers[0]), u"UTF-8 字节被当作 GBK 读出");
    EXPECT_EQ(repairRecipe(one), "reread --from gbk --to utf-8");
    EXPECT_NE(repairSummary(one).find(u"UTF-8 字节被当作 GBK 读出"), Text::npos);

    const Repaired two = repairGarbled(garbleText(garbleText(u"新闻中心", kUtf8AsGbk), kUtf8AsCp1252));
    // The recipe undoes the outermost layer first, so it lists the layers in reverse order of
    // application.
    EXPECT_EQ(repairRecipe(two), "reread --from cp1252 --to utf-8 | reread --from gbk --to utf-8");
    EXPECT_EQ(repairRecipe(repairGarbled(u"中文")), "");
}

TEST(Repair, ALongTextChoosesOnItsStartAndRepairsTheWhole) {
    Text original;
    while (original.size() < 10000) original += u"这是很长的中文文字，用来检查长文本的还原功能呀\r\n";
    const Text garbled = garbleText(original, kUtf8AsGbk);
    // The garbling of this text loses nothing, which is why the repair must match the original
    // exactly over its full length.
    ASSERT_EQ(garbled.find(u'\uFFFD'), Text::npos);
    const Repaired repaired = repairGarbled(garbled);
    EXPECT_TRUE(repaired.text == original) << toUtf8(repaired.text.substr(0, 60));
}

TEST(ChineseScore, FavoursCommonCharactersOverGarbles) {
    // Common Chinese scores a mean near 1, and garbles score below zero. Latin text with no
    // Chinese contributes nothing, and plain ASCII weighs no characters at all.
    EXPECT_GT(chineseScore(u"全国").mean(), 0.9);
    EXPECT_LT(chineseScore(u"鍏ㄥ浗").mean(), 0.0);
    EXPECT_LT(chineseScore(u"ÖÐÎÄ").total, 0.0);
    EXPECT_EQ(chineseScore(u"Café naïve").total, 0.0);
    EXPECT_EQ(chineseScore(u"plain ASCII").weighed, 0u);
}

}  // namespace
}  // namespace xf
