#include <gtest/gtest.h>

#include <iterator>

#include "core/base/Gbk.hpp"
#include "core/chinese/PinYin.hpp"
#include "core/chinese/Initials.hpp"

namespace xf {
namespace {

struct Case {
    const char16_t* input;
    const char16_t* pinyin;
};

TEST(PinYin, SpellsLevelOneCharactersAndCopiesAscii) {
    const Case cases[] = {
        {u"啊", u"a"},           // B0A1, the first level-1 character
        {u"座", u"zuo"},         // D7F9, the last one
        {u"昨", u"zuo"},         // D7F2, the start of the last run
        {u"中文", u"zhongwen"},  // no separator
        {u"女", u"nv"},
        {u"略", u"lue"},
        {u"A中", u"Azhong"},
        {u"Hello, World! 123\r\n", u"Hello, World! 123\r\n"},
        {u"", u""},
        {u"€", u"€"},  // the single-byte code 128 is copied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(TextToPinyin(c.input), c.pinyin);
    }
}

TEST(PinYin, DropsSymbolsLevelTwoAndNul) {
    // Full-width comma, ideographic full stop, a level-2 character, NUL.
    EXPECT_EQ(TextToPinyin(Text(u"a，b。c亍d") + u'\0' + u"e"), u"abcde");
}

TEST(PinYin, CharacterWithoutGbkFormBecomesQuestionMark) {
    EXPECT_EQ(TextToPinyin(u"x\uAC00y"), u"x?y");  // a Hangul syllable
}

TEST(PinYin, TableRunsAreAscendingAndSyllablesPlainLowerCase) {
    ASSERT_EQ(std::size(PinyinTable), 396u);
    EXPECT_EQ(PinyinTable[0].syllable, "a");
    EXPECT_EQ(PinyinTable[395].syllable, "zuo");
    EXPECT_EQ(PinyinTable[395].start, 0xD7F2u);
    for (const auto& row : PinyinTable) {
        for (const char letter : row.syllable) EXPECT_TRUE(letter >= 'a' && letter <= 'z') << row.syllable;
    }
}

TEST(PinYin, RunStartsBelongToTheirOwnSyllable) {
    // The boundary of each run: its start has the row's syllable, the code before it the
    // previous row's.
    for (size_t i = 0; i < std::size(PinyinTable); ++i) {
        SCOPED_TRACE(PinyinTable[i].syllable);
        EXPECT_EQ(SyllableOfCode(PinyinTable[i].start), PinyinTable[i].syllable);
        if (i > 0) {
            EXPECT_EQ(SyllableOfCode(PinyinTable[i].start - 1), PinyinTable[i - 1].syllable);
        }
    }
    EXPECT_EQ(SyllableOfCode(kLevel1Last), "zuo");
}

// GB2312 files level-1 characters by pinyin, so the two modules must agree on every one of them:
// the initial letter is the upper-cased first letter of the syllable.
TEST(PinYin, EveryLevelOneCharacterAgreesWithItsInitial) {
    int checked = 0;
    for (unsigned code = kLevel1First; code <= kLevel1Last; ++code) {
        const unsigned trail = code & 0xFF;
        if (trail < 0xA1 || trail > 0xFE) continue;
        const auto c = gbk::fromAnsiCode(static_cast<int>(code));
        ASSERT_TRUE(c.has_value()) << std::hex << code;
        const Text pinyin = TextToPinyin(Text(1, *c));
        ASSERT_FALSE(pinyin.empty()) << std::hex << code;
        const char16_t expected = static_cast<char16_t>(pinyin[0] - u'a' + u'A');
        EXPECT_EQ(CharToInitial(*c), Text(1, expected)) << std::hex << code;
        ++checked;
    }
    EXPECT_EQ(checked, 3755);  // every level-1 character of GB2312 was visited
}

}  // namespace
}  // namespace xf
