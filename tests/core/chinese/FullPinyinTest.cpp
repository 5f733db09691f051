#include <gtest/gtest.h>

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
        {u"重庆", u"chóng qìng "}, {u"银行", u"yín háng "}, {u"长大", u"zhǎng dà "},
        {u"音乐", u"yīn yuè "},    {u"还款", u"huán kuǎn "}, {u"还是", u"hái shì "},
        {u"长城", u"cháng chéng "}, {u"重要", u"zhòng yào "}, {u"快乐", u"kuài lè "},
        {u"处理", u"chǔ lǐ "},     {u"爱好", u"ài hào "},     // the tone of a word's syllable
        // A word at the start wins over a later one: 行长 (háng zhǎng) after 银.
        {u"银行长", u"yín háng zhǎng "},
    };
    expectAll(cases, {});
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
    EXPECT_EQ(FullPinyinWithSpaces(Text(1, char16_t(0xD800)) + u"中", {}), Text(1, char16_t(0xD800)) + u"zhōng ");
}

TEST(FullPinyin, WritesEachToneAndUmlautStyle) {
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
    EXPECT_EQ(FullInitials(u"Ab 1，"), Text(u"AB") + u"     " + u"     " + u"     ");
}

// Fed in pieces of every size, the stream gives the whole text's result, even where a word
// or a surrogate pair is split between pieces.
TEST(FullPinyin, StreamGivesTheWholeResult) {
    const Text text = u"他从重庆的银行还款，长大后还是爱音乐。\U00020000鑫\r\n行长说：还款！";
    for (const auto output : {FullPinyinStream::Output::Pinyin, FullPinyinStream::Output::Initials}) {
        const PinyinStyle style{ToneStyle::Numbers, UmlautStyle::V};
        const Text whole = output == FullPinyinStream::Output::Pinyin ? FullPinyinWithSpaces(text, style)
                                                                      : FullInitials(text);
        for (size_t size = 1; size <= 7; ++size) {
            SCOPED_TRACE(size);
            FullPinyinStream stream(output, style);
            Text joined;
            for (size_t at = 0; at < text.size(); at += size) joined += stream.feed(TextView(text).substr(at, size));
            joined += stream.finish();
            EXPECT_EQ(joined, whole);
        }
    }
}

}  // namespace
}  // namespace xf
