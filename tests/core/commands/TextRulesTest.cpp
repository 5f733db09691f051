/*
 * Runs the text commands through commandtest::runNamed and calls the rule functions from
 * TextRules.hpp directly, comparing results as UTF-8 so that a mismatch prints readably. One table
 * covers remove-breaks, strip, the two space commands, replace, reverse and case. Separate tests
 * fix where group-mail puts its breaks, count's message that comes with no result, how repeat
 * reads its count, and the GBK byte count.
 */
#include <gtest/gtest.h>

#include "CommandRun.hpp"
#include "core/commands/TextRules.hpp"

namespace xf {
namespace {

using commandtest::OptionValue;
using commandtest::resultText;
using commandtest::runNamed;

struct TextCase {
    std::string_view command;
    OptionValue option;  // an empty name: the defaults
    const char16_t* input;
    const char16_t* expected;
};

TEST(TextCommands, TransformTheInputIntoTheResult) {
    // The remove-breaks rows show that the with value is trimmed and matched as vbcrlf in lower
    // case only, so "VBCRLF" goes in literally. A lone CR is replaced, and in a CR LF only the CR
    // goes while the LF stays. pair-spaces takes out each pair in a run: runs of 2, 3, 4 and 5
    // spaces become 0, 1, 0 and 1. strip and remove-spaces keep the tab and U+3000. reverse turns
    // CR LF into LF CR. upper leaves ß as it is.
    const TextCase cases[] = {
        {"remove-breaks", {"with", ";"}, u"a\r\nb", u"a;\nb"},
        {"remove-breaks", {"with", "vbcrlf"}, u"a\r\nb", u"a\r\n\r\n\nb"},
        {"remove-breaks", {"with", "  vbcrlf "}, u"a\r\nb", u"a\r\n\r\n\nb"},
        {"remove-breaks", {"with", "VBCRLF"}, u"a\r\nb", u"aVBCRLF\nb"},
        {"remove-breaks", {"with", " , "}, u"a\rb", u"a , b"},
        {"strip", {}, u"a b\r\nc\t\u3000", u"abc\t\u3000"},
        {"pair-spaces", {}, u"a  b   c    d     e", u"ab cd e"},
        {"remove-spaces", {}, u" a b\u3000c ", u"ab\u3000c"},
        {"replace", {"find", ","}, u"1,2", u"1\r\n2"},
        {"replace", {"find", "  "}, u"1,2", u"1,2"},  // trimmed to nothing: nothing to find
        {"reverse", {}, u"abc\r\n", u"\n\rcba"},
        {"lower", {}, u"ABC Äb 中", u"abc äb 中"},
        {"upper", {}, u"abc äb ß", u"ABC ÄB ß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " input " + toUtf8(c.input));
        const Outcome outcome =
            c.option.first.empty() ? runNamed(c.command, c.input) : runNamed(c.command, c.input, {c.option});
        EXPECT_EQ(resultText(outcome), toUtf8(c.expected));
        // Each of these commands changes the text and sets no message, unlike count.
        EXPECT_FALSE(outcome.message);
    }
}

TEST(TextCommands, ReplaceTrimsBothOptions) {
    EXPECT_EQ(resultText(runNamed("replace", u"a-b-c", {{"find", " - "}, {"with", "  +  "}})), "a+b+c");
}

struct GroupCase {
    const char* list;
    const char* separator;
    const char* groupSize;
    const char16_t* expected;
};

TEST(GroupMail, BreaksAfterEveryMultipleOfTheGroupSize) {
    // Tracing row two: the parts a, b, c, d are numbered from 0. Parts 0 and 2 are multiples of 2
    // and get three CR LF after them, and the others keep their separator, giving "a", breaks,
    // "b;c", breaks, "d;". The -2 row acts like 2. An empty, zero or oversized size breaks after
    // every part. The separator is trimmed, so " ; " finds ";". With no separator, the whole list
    // comes out followed by the breaks.
    const GroupCase cases[] = {
        {"a;b;c", ";", "2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\n"},
        {"a;b;c;d", ";", "2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\nd;"},
        {"a;b;c", ";", "-2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\n"},
        {"a;b", ";", "", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {"a;b", ";", "0", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {"a;b", ";", "9999999999", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {"a;;b;", " ; ", "10", u"a\r\n\r\n\r\n;b;;"},
        {"a;b", "", "2", u"a;b\r\n\r\n\r\n"},
        {"", ";", "2", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.groupSize);
        const Outcome outcome =
            runNamed("group-mail", fromUtf8(c.list), {{"separator", c.separator}, {"size", c.groupSize}});
        EXPECT_EQ(resultText(outcome), toUtf8(c.expected));
    }
}

TEST(GroupMail, FortyFiveAddressesWithTheDefaults) {
    Text list;
    // Builds m0;m1;…;m44 with no separator after the last address.
    for (int i = 0; i < 45; ++i) list += (i ? u";" : u"") + asciiText("m" + std::to_string(i));
    const Outcome outcome = runNamed("group-mail", list);
    ASSERT_TRUE(outcome.result);
    const Text& out = *outcome.result;
    // The break after m20 and the tail "m41;m42;m43;m44;" fit breaks after every twentieth part
    // with the defaults.
    EXPECT_EQ(out.substr(0, 5), u"m0\r\n\r");
    EXPECT_NE(out.find(u"\r\n\r\n\r\nm1;m2;"), Text::npos);
    EXPECT_NE(out.find(u"m20\r\n\r\n\r\nm21;"), Text::npos);
    EXPECT_EQ(out.substr(out.size() - 16), u"m41;m42;m43;m44;");
}

TEST(GroupMail, HandlesMoreThanSixteenBitsOfParts) {
    Text list;
    for (int i = 0; i < 40000; ++i) list += u"x;";
    // 40000 copies of "x;" make 40001 parts, which is more than a signed 16-bit count holds; the
    // last part is empty. With a size of 1000000, only part 0 is a multiple and gets breaks.
    const Text out = GroupMail(list, u";", u"1000000");
    // "x" and three breaks, then 39,999 × "x;", then the empty last part and its ";".
    EXPECT_EQ(out.size(), 7u + 2 * 39999 + 1);
    EXPECT_EQ(out.substr(0, 9), u"x\r\n\r\n\r\nx;");
}

TEST(Count, TellsBytesAndCharactersOfTheTextOrItsSelection) {
    // 中 counts 2 bytes and a counts 1, giving 3 bytes and 2 characters.
    const Outcome whole = runNamed("count", u"中a");
    EXPECT_FALSE(whole.result);  // a count changes no text
    EXPECT_EQ(whole.message,
              Text(u"下边文本框字符串的字节数量为(汉字为2个字节)：3 ！ 若汉字算一个字节，则字数为：2 ！"));
    // The fourth argument is a selection; the message switches to the selection wording and counts
    // only 中: 2 bytes, 1 character.
    const Outcome selected = runNamed("count", u"中a", {}, u"中");
    EXPECT_FALSE(selected.result);
    EXPECT_EQ(
        selected.message,
        Text(
            u"下边文本框【选中的字符串的字节数量】为(汉字为2个字节)：2 ！ 若汉字算一个字节，则字数为：1 ！"));
}

struct RepeatCase {
    const char* separator;
    const char* count;
    const char16_t* expected;
};

TEST(Repeat, StartsWithTheSeparatorAndReadsASixteenBitCount) {
    // Each copy is the separator followed by the input. "VbCrLf" in any case gives CR LF, but with
    // a leading space it is taken literally. 2.5 gives 2 and 3.5 gives 4, so halves go to the even
    // count. Text, zero, negative counts and 40000, which is above 32767, give nothing.
    const RepeatCase cases[] = {
        {";", "3", u";x;x;x"},
        {"VbCrLf", "2", u"\r\nx\r\nx"},
        {" vbcrlf", "2", u" vbcrlfx vbcrlfx"},
        {";", "2.5", u";x;x"},
        {";", "3.5", u";x;x;x;x"},
        {";", "abc", u""},
        {";", "0", u""},
        {";", "-4", u""},
        {";", "40000", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " × " + c.count);
        EXPECT_EQ(resultText(runNamed("repeat", u"x", {{"separator", c.separator}, {"count", c.count}})),
                  toUtf8(c.expected));
    }
}

TEST(Repeat, BuildsTheMaximumCountInLinearTime) {
    // Only the size is checked: 32767 copies, the top of a signed 16-bit count, of ";" then "ab",
    // three units each.
    EXPECT_EQ(RepeatText(u"ab", u";", u"32767").size(), 3u * 32767);
}

TEST(RealLen, CountsGbkBytes) {
    EXPECT_EQ(RealLen(u"中a€\U0001F600"), 2u + 1 + 1 + 2);
    EXPECT_EQ(RealLen(u""), 0u);
}

}  // namespace
}  // namespace xf
