/*
 * Checks that TextToInitials turns each Chinese character into the upper-cased first letter of its
 * pinyin and upper-cases ASCII letters, while every other character becomes a run of spaces. It
 * also ties each InitialBoundaries row to the start of a PinyinTable run. A last test scans all
 * double-byte GBK codes for the letters I, U and V, which no Chinese character is given.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "core/base/Gbk.hpp"
#include "core/chinese/PinYin.hpp"
#include "core/chinese/Initials.hpp"

namespace xf {
namespace {

struct Case {
    const char16_t* input;
    const char16_t* initials;
};

TEST(TouZiMu, InitialsOfWordsAndFillers) {
    // Each non-letter character gives five spaces, so the two characters of "1." give ten. The
    // empty input gives an empty result.
    const Case cases[] = {
        {u"中国", u"ZG"},
        {u"北京", u"BJ"},
        {u"啊", u"A"},
        {u"匝", u"Z"},
        {u"座", u"Z"},
        {u"Ab", u"AB"},
        {u"亍", u"Z"},  // level 2 reads as Z
        {u" ", u"     "},
        {u"1.", u"          "},
        {u"，", u"     "},      // full-width comma
        {u"ａ", u"     "},      // full-width letter, lead byte A3
        {u"\uAC00", u"     "},  // no GBK form
        {u"", u""},
        {u"我爱China", u"WACHINA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(TextToInitials(c.input), c.initials);
    }
}

TEST(TouZiMu, BoundariesAreTheFirstRunOfEachLetter) {
    // Each boundary character opens its letter's span and is the start of the first syllable with
    // that letter in the pinyin table.
    for (const auto& row : InitialBoundaries) {
        SCOPED_TRACE(toUtf8(Text(1, row.letter)));
        EXPECT_EQ(CharToInitial(row.boundary), Text(1, row.letter));
        // The GBK code just below a boundary must not carry that boundary's letter. Row A is
        // skipped, and so is a code with no character.
        const auto before = gbk::fromAnsiCode(static_cast<int>(gbk::gbkCode(row.boundary) - 1));
        if (before && row.letter != u'A') {
            EXPECT_NE(CharToInitial(*before), Text(1, row.letter));
        }
        bool found = false;
        for (const auto& pinyin : PinyinTable) {
            if (pinyin.start == gbk::gbkCode(row.boundary)) {
                found = true;
                // Upper-cases the syllable's first letter, so "zuo" must belong to Z.
                EXPECT_EQ(pinyin.syllable[0] - 'a' + 'A', row.letter);
                break;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(TouZiMu, ChineseNeverGivesIUV) {
    for (unsigned code = 0x8140; code <= 0xFEFE; ++code) {
        const auto c = gbk::fromAnsiCode(static_cast<int>(code));
        // Skips codes with no character and codes that read as a single-byte character.
        if (!c || !gbk::isDoubleByte(*c)) continue;
        const Text initial = CharToInitial(*c);
        // ASSERT stops at the first offending code and prints it in hexadecimal.
        ASSERT_TRUE(initial != u"I" && initial != u"U" && initial != u"V") << std::hex << code;
    }
}

}  // namespace
}  // namespace xf
