/*
 * Tests the pinyin converter. FullPinyinWithSpaces reads a text word by word and writes each
 * syllable with a space after it, in the style set by PinyinStyle's tone style, umlaut style,
 * tone-sandhi flag and surname flag. FullPinyin writes the same readings as ruby markup, slugs or
 * initials, and FullPinyinStream must give the same result when fed in pieces. Characters with no
 * reading are copied unchanged.
 */
#include <gtest/gtest.h>

#include "CarefulReadings.hpp"
#include "core/chinese/FullPinyin.hpp"

namespace xf {
namespace {

struct Case {
    const char16_t* input;
    const char16_t* expected;
};

template <size_t N>
void expectAll(const Case (&cases)[N], PinyinStyle style) {
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(FullPinyinWithSpaces(c.input, style), c.expected);
    }
}

TEST(FullPinyin, ReadsPolyphonesByWord) {
    const Case cases[] = {
        {u"重庆", u"chóng qìng "},
        {u"银行", u"yín háng "},
        {u"长大", u"zhǎng dà "},
        {u"音乐", u"yīn yuè "},
        {u"还款", u"huán kuǎn "},
        {u"还是", u"hái shì "},
        {u"长城", u"cháng chéng "},
        {u"重要", u"zhòng yào "},
        {u"快乐", u"kuài lè "},
        {u"处理", u"chǔ lǐ "},
        {u"爱好", u"ài hào "},  // the tone of a word's syllable
        // A word at the start wins over a later one: 行长 (háng zhǎng) after 银.
        {u"银行长", u"yín háng zhǎng "},
    };
    // The default style writes tone marks with sandhi on and surname readings off, as the careful
    // readings and 曾经 below confirm.
    expectAll(cases, {});
}

// Every reading a careful reader gives and a plain dictionary walk got wrong, by kind.
TEST(FullPinyin, ReadsAsACarefulReader) {
    for (const auto& c : careful::Readings) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(FullPinyinWithSpaces(c.text, {}), c.pinyin);
    }
}

TEST(FullPinyin, SandhiOffKeepsCitationTones) {
    const Case cases[] = {
        {u"一直", u"yī zhí "},
        {u"一段", u"yī duàn "},
        {u"不对", u"bù duì "},
        {u"不再", u"bù zài "},
    };
    // The third field turns sandhi off.
    expectAll(cases, {ToneStyle::Marks, UmlautStyle::Umlaut, false});
    // When only the tone style is set, sandhi stays on, here with tone numbers.
    EXPECT_EQ(FullPinyinWithSpaces(u"一直不对", {ToneStyle::Numbers}), u"yi4 zhi2 bu2 dui4 ");
}

TEST(FullPinyin, ReadsALeadingSurname) {
    const Case cases[] = {
        {u"单田芳", u"shàn tián fāng "},
        {u"曾国藩", u"zēng guó fān "},
        {u"解缙", u"xiè jìn "},
        {u"仇英", u"qiú yīng "},
        {u"区先生", u"ōu xiān sheng "},
        {u"尉迟恭", u"yù chí gōng "},
        // only at the start of a line
        {u"单田芳\n曾经", u"shàn tián fāng \nzēng jīng "},
        {u"简单", u"jiǎn dān "},
    };
    // The fourth field reads a leading surname at the start of the text and again after each line
    // break.
    expectAll(cases, {ToneStyle::Marks, UmlautStyle::Umlaut, true, true});
    EXPECT_EQ(FullPinyinWithSpaces(u"曾经", {}), u"céng jīng ");
}

TEST(FullPinyin, WritesRubyForTheWeb) {
    EXPECT_EQ(FullPinyin(u"中国", PinyinOutput::Ruby, {}),
              u"<ruby>中<rt>zhōng</rt></ruby><ruby>国<rt>guó</rt></ruby>");
    // Text outside the ruby elements is escaped, and sandhi still applies across the markup.
    EXPECT_EQ(FullPinyin(u"<b>一直</b> & A", PinyinOutput::Ruby, {}),
              u"&lt;b&gt;<ruby>一<rt>yì</rt></ruby><ruby>直<rt>zhí</rt></ruby>&lt;/b&gt; &amp; A");
}

TEST(FullPinyin, WritesSlugs) {
    // Slugs are lowercase and toneless with v for ü; hyphens join syllables and words, punctuation
    // and characters with no reading are dropped, and line breaks are kept.
    const Case cases[] = {
        {u"中国银行", u"zhong-guo-yin-hang"},
        {u"iPhone 15 手机！", u"iphone-15-shou-ji"},
        {u"——绿色，女孩——", u"lv-se-nv-hai"},
        {u"第0行", u"di-0-hang"},
        {u"A.B  c", u"a-b-c"},
        {u"上海\r\n北京", u"shang-hai\r\nbei-jing"},
        {u"é中", u"zhong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(FullPinyin(c.input, PinyinOutput::Slug, {}), c.expected);
    }
}

TEST(FullPinyin, WritesZhuyin) {
    // Tone 1 has no mark and the neutral tone's dot comes first; ㄧˋ shows the sandhi of the
    // default style.
    const Case cases[] = {
        {u"中国", u"ㄓㄨㄥ ㄍㄨㄛˊ "},
        {u"绿女学", u"ㄌㄩˋ ㄋㄩˇ ㄒㄩㄝˊ "},
        {u"朋友", u"ㄆㄥˊ ˙ㄧㄡ "},
        {u"是日", u"ㄕˋ ㄖˋ "},
        {u"元月", u"ㄩㄢˊ ㄩㄝˋ "},
        {u"云", u"ㄩㄣˊ "},
        {u"对鬼", u"ㄉㄨㄟˋ ㄍㄨㄟˇ "},
        {u"春", u"ㄔㄨㄣ "},
        {u"一直", u"ㄧˋ ㄓˊ "},
        {u"熊", u"ㄒㄩㄥˊ "},
        {u"我", u"ㄨㄛˇ "},
        {u"儿", u"ㄦˊ "},
    };
    expectAll(cases, {ToneStyle::Zhuyin});
}

TEST(FullPinyin, ReadsCharactersBeyondGb2312) {
    const Case cases[] = {
        {u"鑫琦昊淼赟", u"xīn qí hào miǎo yūn "},
        {u"㐀", u"qiū "},                // Extension A
        {u"\U00020000", u"hē "},         // Extension B, a surrogate pair
        {u"\U0001F600", u"\U0001F600"},  // an emoji has no reading and is copied
    };
    expectAll(cases, {});
}

TEST(FullPinyin, CopiesWhatHasNoReading) {
    const Case cases[] = {
        {u"", u""},
        {u"ABC 123\r\n", u"ABC 123\r\n"},
        {u"我爱Qt 6，真的！", u"wǒ ài Qt 6，zhēn de ！"},
        {u"한글", u"한글"},
    };
    expectAll(cases, {});
    // A lone surrogate is copied too.
    EXPECT_EQ(FullPinyinWithSpaces(Text(1, char16_t(0xD800)) + u"中", {}),
              Text(1, char16_t(0xD800)) + u"zhōng ");
}

TEST(FullPinyin, WritesEachToneAndUmlautStyle) {
    // With tone marks the umlaut style leaves ǜ and ǚ as they are; it changes only syllables
    // without marks, and the neutral tone is 5.
    const struct {
        PinyinStyle style;
        const char16_t* expected;
    } cases[] = {
        {{ToneStyle::Marks, UmlautStyle::Umlaut}, u"zhōng wén lǜ sè nǚ de "},
        {{ToneStyle::Marks, UmlautStyle::V}, u"zhōng wén lǜ sè nǚ de "},
        {{ToneStyle::Numbers, UmlautStyle::Umlaut}, u"zhong1 wen2 lü4 se4 nü3 de5 "},
        {{ToneStyle::Numbers, UmlautStyle::V}, u"zhong1 wen2 lv4 se4 nv3 de5 "},
        {{ToneStyle::Numbers, UmlautStyle::UColon}, u"zhong1 wen2 lu:4 se4 nu:3 de5 "},
        {{ToneStyle::None, UmlautStyle::Umlaut}, u"zhong wen lü se nü de "},
        {{ToneStyle::None, UmlautStyle::V}, u"zhong wen lv se nv de "},
        {{ToneStyle::None, UmlautStyle::UColon}, u"zhong wen lu: se nu: de "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.expected));
        EXPECT_EQ(FullPinyinWithSpaces(u"中文绿色女的", c.style), c.expected);
    }
}

TEST(FullPinyin, InitialsComeFromTheSameReadings) {
    EXPECT_EQ(FullInitials(u"鑫琦昊淼赟㐀"), u"XQHMYQ");
    EXPECT_EQ(FullInitials(u"重庆银行"), u"CQYH");
    // Letters are uppercased, and each of the other three characters, the space, the digit and the
    // full-width comma, becomes five spaces.
    EXPECT_EQ(FullInitials(u"Ab 1，"), Text(u"AB") + u"     " + u"     " + u"     ");
}

// Fed in pieces of every size, the stream gives the whole text's result, even where a word
// or a surrogate pair is split between pieces.
TEST(FullPinyin, StreamGivesTheWholeResult) {
    const Text text = u"他从重庆的银行还款，长大后还是爱音乐。\U00020000鑫\r\n单行长说：一直不对第0行还款！";
    // Every output form runs with sandhi and surnames on, so a split surname, word or surrogate
    // pair must not change the result.
    for (const auto output :
         {PinyinOutput::Spaces, PinyinOutput::Initials, PinyinOutput::Ruby, PinyinOutput::Slug}) {
        const PinyinStyle style{ToneStyle::Numbers, UmlautStyle::V, true, true};
        const Text whole = FullPinyin(text, output, style);
        for (size_t size = 1; size <= 7; ++size) {
            SCOPED_TRACE(size);
            FullPinyinStream stream(output, style);
            Text joined;
            // A piece may end inside a word or a surrogate pair; finish returns whatever the
            // stream still holds.
            for (size_t at = 0; at < text.size(); at += size)
                joined += stream.feed(TextView(text).substr(at, size));
            joined += stream.finish();
            EXPECT_EQ(joined, whole);
        }
    }
}

}  // namespace
}  // namespace xf
