#include <gtest/gtest.h>

#include "CommandRun.hpp"
#include "core/commands/EncodingRules.hpp"

namespace xf {
namespace {

using commandtest::OptionValue;
using commandtest::resultText;
using commandtest::runNamed;

// The Chinese commands follow their options; the defaults give the classic results.
TEST(EncodingCommands, ChineseCommandsFollowTheOptions) {
    const struct {
        std::string_view command;
        std::vector<OptionValue> options;
        const char16_t* input;
        const char16_t* result;
    } cases[] = {
        {"traditional", {}, u"软件鼠标", u"軟件鼠標"},
        {"traditional", {{"variant", "twp"}}, u"软件鼠标", u"軟體滑鼠"},
        {"simplified", {{"variant", "twp"}}, u"軟體滑鼠", u"软件鼠标"},
        {"simplified", {{"variant", "hk"}}, u"裏面", u"里面"},
        {"pinyin", {}, u"银行鑫", u"yin xing 鑫"},
        {"pinyin", {{"full", ""}}, u"银行鑫", u"yín háng xīn "},
        {"pinyin", {{"full", ""}, {"tones", "numbers"}}, u"银行鑫", u"yin2 hang2 xin1 "},
        {"initials", {}, u"鑫A", u"ZA"},
        {"initials", {{"full", ""}}, u"鑫A", u"XA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + toUtf8(c.result));
        const Command& command = *findCommand(c.command);
        CommandInput input = commandInput(command, c.input);
        for (const auto& [name, value] : c.options) ASSERT_FALSE(input.options.set(name, value));
        EXPECT_EQ(resultText(runCommand(command, input)), toUtf8(c.result));
    }
}

struct CommandCase {
    std::string_view command;
    const char16_t* input;
    const char16_t* result;  // nullptr: the command fails and gives no result
};

TEST(EncodingCommands, EachCommandGivesItsResultOrFails) {
    const CommandCase cases[] = {
        {"ascii", u"中",
         u"以下依次为AscW、Asc、AscB转码结果：\r\n中： 20013\u3000\u3000\u3000\u3000-10544"
         u"\u3000\u3000\u3000\u300045\r\n"},
        {"ascii", u"龙",
         u"以下依次为AscW、Asc、AscB转码结果：\r\n龙： 40857\u3000\u3000\u3000\u3000-15878"
         u"\u3000\u3000\u3000\u3000153\r\n"},
        {"ascii", u"", u"以下依次为AscW、Asc、AscB转码结果：\r\n"},
        {"simplified", u"頭髮", u"头发"},
        {"traditional", u"头发", u"頭髮"},
        {"url-gb", u"中 a", u"%D6%D0 a"},
        {"url-gb-decode", u"%D6%D0+a", u"中 a"},
        {"from-ascii", u"65", u"以下依次为CHRW、CHR转码结果：\r\nA A"},
        {"from-ascii", u"-10544", u"以下依次为CHRW、CHR转码结果：\r\n\uD6D0 中"},
        {"from-ascii", u"54992", u"以下依次为CHRW、CHR转码结果：\r\n\uD6D0 中"},
        {"from-ascii", u"abc", nullptr},
        {"from-ascii", u"65535", nullptr},  // names no GBK character
        {"from-ascii", u"70000", nullptr},
        {"full-width", u"A1 b!", u"Ａ１\u3000ｂ！"},
        {"half-width", u"Ａ１\u3000ｂ！中", u"A1 b!中"},
        {"md5", u"abc", u"900150983CD24FB0D6963F7D28E17F72"},
        {"pinyin", u"中a", u"zhong a"},
        {"pinyin", u"中文", u"zhong wen "},
        {"pinyin", u"，亍\U0001F600", u"，亍\U0001F600"},  // no syllable, emoji kept whole
        {"pinyin", u"", u""},
        {"initials", u"中国 ok", u"ZG     OK"},
        {"area-code", u"a啊b", u"啊： 1601\r\n"},
        {"area-code", u"中", u"中： 5448\r\n"},
        {"area-code", u"", u""},
        {"from-area-code", u"1601", u"啊"},
        {"from-area-code", u"16 01", u"啊"},
        {"from-area-code", u"5448", u"中"},
        {"from-area-code", u"abcd", nullptr},
        {"from-area-code", u"9999", nullptr},
        {"url-utf8-decode", u"%E4%B8%AD", u"中"},
        {"from-hex", u"D6D041", u"中A"},
        {"hex", u"中A", u"D6D041"},
        {"url-utf8", u"中 a/b", u"%E4%B8%AD%20a%2Fb"},
        {"html", u"<a&b>", u"&lt;a&amp;b&gt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + toUtf8(c.input));
        const Outcome outcome = runNamed(c.command, c.input);
        if (c.result) {
            EXPECT_EQ(resultText(outcome), toUtf8(c.result));
        } else {
            EXPECT_TRUE(outcome.failed());
            EXPECT_FALSE(outcome.result);
        }
        EXPECT_FALSE(outcome.message);
    }
}

TEST(EncodingCommands, AreaCodesOfAVeryLongInput) {
    // No 16-bit character counter: every character of a long text is listed.
    const Outcome outcome = runNamed("area-code", Text(40000, u'啊'));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->size(), 40000u * 9);
}

struct BaseCase {
    const char* from;
    const char* to;
    const char16_t* input;
    const char16_t* result;  // nullptr: the conversion fails
};

TEST(EncodingCommands, BaseConversionBetweenTheFourBases) {
    const BaseCase cases[] = {
        {"10", "16", u"255", u"FF"},
        {"16", "10", u"ff", u"255"},
        {"2", "10", u"12", u"4"},
        {"10", "2", u" 10 ", u"1010"},
        {"8", "16", u"777", u"1FF"},
        {"8", "10", u"17", u"15"},
        {"10", "8", u"8", u"10"},
        {"16", "2", u"0f", u"1111"},
        {"2", "16", u"00010000", u"10"},
        {"8", "2", u"7", u"111"},
        {"2", "8", u"1000", u"10"},
        {"10", "16", u"abc", nullptr},       // a decimal source that is not a number
        {"16", "10", u"80000000", nullptr},  // overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "->" + c.to + " " + toUtf8(c.input));
        const Outcome outcome = runNamed("base", c.input, {{"from", c.from}, {"to", c.to}});
        if (c.result) {
            EXPECT_EQ(resultText(outcome), toUtf8(c.result));
        } else {
            EXPECT_TRUE(outcome.failed());
            EXPECT_FALSE(outcome.result);
        }
    }
}

// The base key reads the two bases' leading numbers, so a box that shows "16.0" or " 8" still
// names its base; a pair the table does not know converts nothing.
TEST(EncodingCommands, BaseKeyReadsTheLeadingNumbers) {
    EXPECT_EQ(BaseKey(u"16.0", u"8"), u"168");
    EXPECT_EQ(ConvertBase(BaseKey(u"16.0", u"8"), u"ff"), Text(u"377"));
    EXPECT_EQ(ConvertBase(BaseKey(u" 8", u"16 "), u"777"), Text(u"1FF"));
    EXPECT_EQ(ConvertBase(BaseKey(u"10", u"3"), u"5"), std::nullopt);
    EXPECT_TRUE(SameBase(u"10", u" 10"));
    EXPECT_FALSE(SameBase(u"10", u"16"));
}

// Two bases that are the same are a choice of options the command refuses before it runs; a
// run given them anyway fails and gives nothing.
TEST(EncodingCommands, TheSameBaseTwiceIsRefused) {
    const Command& base = *findCommand("base");
    CommandInput input = commandInput(base, u"255");
    EXPECT_EQ(base.refuse(input.options), std::nullopt);  // 10 → 16
    ASSERT_FALSE(input.options.set("from", "16"));        // 16 → the default 16
    const auto refused = base.refuse(input.options);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->description, "转换前和转换后的进制不要相同！");
    EXPECT_EQ(refused->english, "the two bases must differ");
    const Outcome outcome = runCommand(base, input);
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.failure->description, "转换前和转换后的进制不要相同！");
    EXPECT_FALSE(outcome.result);
}

TEST(EncodingCommands, CipherReadsTheKeyOptionAndRoundTripsAscii) {
    const Outcome encrypted = runNamed("cipher", u"Hello, 123");
    ASSERT_TRUE(encrypted.result);
    EXPECT_NE(*encrypted.result, u"Hello, 123");
    EXPECT_EQ(resultText(runNamed("decipher", *encrypted.result)), "Hello, 123");

    // A key whose digits add up to 260 gives the factor 4.
    EXPECT_EQ(resultText(runNamed("cipher", u"AAAAAA", {{"key", "44444"}})), "ACFDE?");
    EXPECT_EQ(resultText(runNamed("decipher", u"ACFDE?", {{"key", "44444"}})), "AAAAAA");

    // The key is read by the leading-number rule: "4926abc" is the default key 4926.
    EXPECT_EQ(runNamed("cipher", u"Hello, 123", {{"key", "4926abc"}}).result, encrypted.result);
}

TEST(EncodingCommands, WapCommandsRewriteTheDeclaration) {
    const char16_t* document = u"<?xml version=\"1.0\" encoding=\"gb2312\"?>中文";
    const Outcome encoded = runNamed("wap-encode", document);
    EXPECT_EQ(resultText(encoded), toUtf8(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>&#x4E2D;&#x6587;"));
    ASSERT_TRUE(encoded.result);
    EXPECT_EQ(resultText(runNamed("wap-decode", *encoded.result)), toUtf8(document));

    // Line breaks come back as CR LF and tabs as a space; an upper-case declaration stays.
    EXPECT_EQ(resultText(runNamed("wap-encode", u"a\r\nb\tc encoding=\"UTF-8\"")),
              "a\r\nb c encoding=\"UTF-8\"");
    EXPECT_EQ(resultText(runNamed("wap-decode", u"encoding=\"UTF-8\"")), "encoding=\"UTF-8\"");
}

TEST(AscTrans, ListsTheThreeCodesOfEachCharacter) {
    EXPECT_EQ(AscTrans(u"A"),
              u"以下依次为AscW、Asc、AscB转码结果：\r\nA： 65\u3000\u3000\u3000\u300065"
              u"\u3000\u3000\u3000\u300065\r\n");
}

}  // namespace
}  // namespace xf
