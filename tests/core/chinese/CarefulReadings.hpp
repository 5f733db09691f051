#pragma once

// The readings a careful reader gives where a plain dictionary walk went wrong, by kind: the
// core, the command line and the main window are each tested on all of them (full pinyin with
// tone marks, separated by spaces).

namespace xf::careful {

struct Reading {
    const char16_t* text;
    const char16_t* pinyin;
};

// clang-format off
inline constexpr Reading Readings[] = {
    // 一 and 不 change tone before the next syllable, also outside stored words
    {u"一直", u"yì zhí "}, {u"一段", u"yí duàn "}, {u"不对", u"bú duì "}, {u"不再", u"bú zài "},
    {u"一个人", u"yí gè rén "}, {u"不好", u"bù hǎo "}, {u"看一看", u"kàn yi kàn "}, {u"好不好", u"hǎo bu hǎo "},
    // 一 as a number, at the end of a word and at the end keeps its tone
    {u"第一", u"dì yī "}, {u"一二三", u"yī èr sān "}, {u"十一", u"shí yī "}, {u"一月", u"yī yuè "},
    {u"统一的", u"tǒng yī de "}, {u"只有一", u"zhǐ yǒu yī "},
    // neutral tones of everyday words
    {u"朋友", u"péng you "}, {u"喜欢", u"xǐ huan "}, {u"时候", u"shí hou "}, {u"休息", u"xiū xi "},
    {u"答应", u"dā ying "}, {u"便宜", u"pián yi "}, {u"暖和", u"nuǎn huo "},
    {u"君子", u"jūn zǐ "}, {u"孔子", u"kǒng zǐ "}, {u"游子", u"yóu zǐ "},
    // a word does not take a character of the next one
    {u"项目的", u"xiàng mù de "}, {u"之中的", u"zhī zhōng de "}, {u"打着想要", u"dǎ zhe xiǎng yào "},
    {u"第0行", u"dì 0háng "},
    // single polyphones
    {u"长亭", u"cháng tíng "}, {u"长歌", u"cháng gē "}, {u"地气", u"dì qì "}, {u"万重山", u"wàn chóng shān "},
    {u"兵车行", u"bīng chē xíng "}, {u"着急", u"zháo jí "}, {u"睡着", u"shuì zháo "}, {u"看看", u"kàn kan "},
    {u"甚至", u"shèn zhì "}, {u"不识", u"bù shí "},
    // kept as they were
    {u"还款", u"huán kuǎn "}, {u"只", u"zhǐ "}, {u"应该", u"yīng gāi "}, {u"大夫", u"dà fū "},
};
// clang-format on

}  // namespace xf::careful
