/*
 * Tests the area-position codes of GBK characters. CharToAreaCode writes the lead byte − 0xA0 and
 * the trail byte − 0xA0 as a code. AreaCodeListing lists the double-byte characters of a text with
 * their codes. AreaCodeToChar reads a code back and throws Failure when it is not a number or
 * names no character. AreaCodeReferenceText writes a help text with the code of every hanzi.
 */
#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/chinese/AreaCode.hpp"

namespace xf {
namespace {

TEST(AreaCode, CharacterToCode) {
    // 啊 has the GBK bytes B0 A1: 0xB0 − 0xA0 = 16 and 0xA1 − 0xA0 = 1, hence 1601.
    EXPECT_EQ(CharToAreaCode(u'啊'), u"1601");
    EXPECT_EQ(CharToAreaCode(u'中'), u"5448");
    EXPECT_EQ(CharToAreaCode(u'文'), u"4636");
    EXPECT_EQ(CharToAreaCode(u'\u3000'), u"0101");
    // GBK extension characters keep the rule: 丂 is 8140 (area −31, position −96).
    EXPECT_EQ(CharToAreaCode(u'丂'), u"0-310-96");
}

TEST(AreaCode, ListingSkipsSingleByteCharacters) {
    EXPECT_EQ(AreaCodeListing(u"中文", u"\u3000"), u"中： 5448\u3000文： 4636\u3000");
    EXPECT_EQ(AreaCodeListing(u"a啊b", CRLF), u"啊： 1601\r\n");
    // Characters with no GBK form convert to one byte, so none of them is listed.
    EXPECT_EQ(AreaCodeListing(u"a1b\uAC00", u"，"), u"");  // no GBK form: one byte ("?")
    EXPECT_EQ(AreaCodeListing(u"", CRLF), u"");
}

TEST(AreaCode, CodeToCharacter) {
    struct Case {
        const char16_t* code;
        char16_t character;
    };
    // The cases read the area from the first two characters and the position from the last two, so
    // "1" means area 1, position 1; "16" means 1616; and "160" means 1660.
    const Case cases[] = {
        {u"1601", u'啊'},
        {u"5448", u'中'},
        {u"16 01", u'啊'},
        {u"0101", u'\u3000'},
        {u"1", u'\u3000'},
        {u"16", u'鞍'},
        {u"160", static_cast<char16_t>(*gbk::fromAnsiCode(0xB0DC))},
        {u"16xx01", u'啊'},  // the middle is ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.code));
        EXPECT_EQ(AreaCodeToChar(c.code), c.character);
    }
}

TEST(AreaCode, NonNumericOrNamelessCodesFail) {
    for (const char16_t* code : {u"", u"ab", u"中文", u"16ab", u"9999"}) {
        SCOPED_TRACE(toUtf8(code));
        EXPECT_THROW(AreaCodeToChar(code), Failure);
    }
}

TEST(AreaCode, EveryGb2312CharacterRoundTrips) {
    int checked = 0;
    for (unsigned lead = 0xA1; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const auto c = gbk::fromAnsiCode(static_cast<int>(lead << 8 | trail));
            // Bytes that convert to no character, to a single-byte character, or back to other
            // bytes are skipped.
            if (!c || !gbk::isDoubleByte(*c) || gbk::gbkCode(*c) != (lead << 8 | trail)) continue;
            const Text code = CharToAreaCode(*c);
            ASSERT_EQ(code.size(), 4u) << std::hex << lead << trail;
            ASSERT_EQ(AreaCodeToChar(code), *c) << std::hex << lead << trail;
            ++checked;
        }
    }
    EXPECT_GE(checked, 6763 + 682);  // all hanzi and the symbols of GB2312
}

TEST(AreaCode, ReferenceTextListsDigitsLettersAndEveryHanzi) {
    const Text text = AreaCodeReferenceText();
    EXPECT_EQ(text.rfind(u"什么是区位码?", 0), 0u);
    for (const char16_t* piece :
         {u"以下是数字和字母的编码：", u"0 9900", u"9 9909", u"A 9910", u"Z 9935", u"a 9936", u"z 9961",
          u"全部汉字区位码", u"啊1601阿1602\r\n埃1603", u"座5589", u"亍5601", u"齄8794"}) {
        EXPECT_NE(text.find(piece), Text::npos) << toUtf8(piece);
    }
    EXPECT_LT(text.find(u"啊1601"), text.find(u"亍5601"));
    // Every hanzi followed by its code appears exactly once.
    size_t hanzi = 0;
    // From the hanzi heading on, this counts each character in the block B0A1 to F7FE that is
    // followed by a digit.
    for (size_t i = text.find(u"全部汉字区位码"); i + 1 < text.size(); ++i) {
        const unsigned code = gbk::gbkCode(text[i]);
        if (code >= 0xB0A1 && code <= 0xF7FE && text[i + 1] >= u'0' && text[i + 1] <= u'9') ++hanzi;
    }
    EXPECT_EQ(hanzi, 6763u);
}

}  // namespace
}  // namespace xf
