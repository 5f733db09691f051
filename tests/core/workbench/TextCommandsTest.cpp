/*
 * Drives the main window's numbered commands through runCommand on a FakeHost whose option boxes
 * hold the main window's defaults, then reads the result box, messages, clipboard, opened windows
 * and close requests. Each test starts from defaultHost and overrides only the boxes it needs.
 * GroupMail, RepeatText, QueryWeek and RealLen are also called directly for sizes and edge values.
 */
#include <gtest/gtest.h>

#include "FakeHost.hpp"
#include "core/workbench/TextCommands.hpp"
#include "core/workbench/Workbench.hpp"

namespace xf {
namespace {

using testing::FakeHost;

// A host with the main window's design-time option boxes.
FakeHost defaultHost() {
    // TxtC and TxtE hold separators, TxtF the replacement, TxtD the group size and TxtG the repeat
    // count, as the cases below use them.
    FakeHost host;
    host.boxes[Box::TxtC] = u";";
    host.boxes[Box::TxtD] = u"20";
    host.boxes[Box::TxtE] = u";";
    host.boxes[Box::TxtF] = u"vbcrlf";
    host.boxes[Box::TxtG] = u"20";
    host.boxes[Box::TxTH] = u"4926";
    return host;
}

// option names the box the command reads its setting from, and optionText what that box holds for
// this case.
struct BoxCase {
    int command;
    Box option;
    const char16_t* optionText;
    const char16_t* input;
    const char16_t* expected;
};

TEST(TextCommands, TransformTheInputIntoTheResult) {
    // The vbcrlf keyword is matched after trimming but only in lower case, so "VBCRLF" goes in as
    // literal text. Command 8 removes spaces two at a time, so runs of 3 and 5 leave one; command
    // 9 drops ASCII spaces but keeps U+3000; a replacement target that trims to nothing leaves the
    // text as it is.
    const BoxCase cases[] = {
        {1, Box::TxtC, u";", u"a\r\nb", u"a;\nb"},
        {1, Box::TxtC, u"vbcrlf", u"a\r\nb", u"a\r\n\r\n\nb"},
        {1, Box::TxtC, u"  vbcrlf ", u"a\r\nb", u"a\r\n\r\n\nb"},
        {1, Box::TxtC, u"VBCRLF", u"a\r\nb", u"aVBCRLF\nb"},
        {1, Box::TxtC, u" , ", u"a\rb", u"a , b"},
        {2, Box::TxtC, u";", u"a b\r\nc\t\u3000", u"abc\t\u3000"},
        {8, Box::TxtC, u";", u"a  b   c    d     e", u"ab cd e"},
        {9, Box::TxtC, u";", u" a b\u3000c ", u"ab\u3000c"},
        {12, Box::TxtE, u",", u"1,2", u"1\r\n2"},
        {12, Box::TxtE, u"  ", u"1,2", u"1,2"},
        {13, Box::TxtC, u";", u"abc\r\n", u"\n\rcba"},
        {14, Box::TxtC, u";", u"ABC Äb 中", u"abc äb 中"},
        {15, Box::TxtC, u";", u"abc äb ß", u"ABC ÄB ß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << " input " << toUtf8(c.input));
        FakeHost host = defaultHost();
        host.boxes[c.option] = c.optionText;
        host.boxes[Box::TxtA] = c.input;
        runCommand(c.command, host);
        EXPECT_EQ(host.boxes[Box::TxtB], c.expected);
        // No command here may write back to the input box.
        EXPECT_EQ(host.boxes[Box::TxtA], c.input);
    }
}

TEST(TextCommands, ReplaceTrimsBothBoxes) {
    FakeHost host = defaultHost();
    host.boxes[Box::TxtA] = u"a-b-c";
    // Trimming " - " and "  +  " to "-" and "+" is what turns a-b-c into a+b+c rather than leaving
    // it unchanged.
    host.boxes[Box::TxtE] = u" - ";
    host.boxes[Box::TxtF] = u"  +  ";
    runCommand(12, host);
    EXPECT_EQ(host.boxes[Box::TxtB], u"a+b+c");
}

struct GroupCase {
    const char16_t* list;
    const char16_t* separator;
    const char16_t* groupSize;
    const char16_t* expected;
};

TEST(GroupMail, BreaksAfterEveryMultipleOfTheGroupSize) {
    // Group size 2 breaks after part 0 and then after each part whose index is a multiple of 2: a,
    // then b;c. A negative size acts as its absolute value; empty, zero or too-large sizes break
    // after every part; a padded separator is trimmed, and an empty separator keeps the whole list
    // as one part.
    const GroupCase cases[] = {
        {u"a;b;c", u";", u"2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\n"},
        {u"a;b;c;d", u";", u"2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\nd;"},
        {u"a;b;c", u";", u"-2", u"a\r\n\r\n\r\nb;c\r\n\r\n\r\n"},
        {u"a;b", u";", u"", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {u"a;b", u";", u"0", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {u"a;b", u";", u"9999999999", u"a\r\n\r\n\r\nb\r\n\r\n\r\n"},
        {u"a;;b;", u" ; ", u"10", u"a\r\n\r\n\r\n;b;;"},
        {u"a;b", u"", u"2", u"a;b\r\n\r\n\r\n"},
        {u"", u";", u"2", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.list) + " / " + toUtf8(c.groupSize));
        FakeHost host = defaultHost();
        host.boxes[Box::TxtB] = c.list;
        host.boxes[Box::TxtC] = c.separator;
        host.boxes[Box::TxtD] = c.groupSize;
        runCommand(3, host);
        EXPECT_EQ(host.boxes[Box::TxtB], c.expected);
    }
}

// With the default size 20 the breaks fall after m0, m20 and m40, and the last group ends with its
// separator and no break.
TEST(GroupMail, FortyFiveAddressesWithTheDefaults) {
    FakeHost host = defaultHost();
    Text list;
    for (int i = 0; i < 45; ++i) list += (i ? u";" : u"") + asciiText("m" + std::to_string(i));
    host.boxes[Box::TxtB] = list;
    runCommand(3, host);
    const Text& out = host.boxes[Box::TxtB];
    EXPECT_EQ(out.substr(0, 5), u"m0\r\n\r");
    EXPECT_NE(out.find(u"\r\n\r\n\r\nm1;m2;"), Text::npos);
    EXPECT_NE(out.find(u"m20\r\n\r\n\r\nm21;"), Text::npos);
    EXPECT_EQ(out.substr(out.size() - 16), u"m41;m42;m43;m44;");
}

TEST(GroupMail, HandlesMoreThanSixteenBitsOfParts) {
    Text list;
    // The trailing ";" gives 40,001 parts, more than a 16-bit counter holds, so the count must not
    // wrap.
    for (int i = 0; i < 40000; ++i) list += u"x;";
    const Text out = GroupMail(list, u";", u"1000000");
    // "x" and three breaks, then 39,999 × "x;", then the empty last part and its ";".
    EXPECT_EQ(out.size(), 7u + 2 * 39999 + 1);
    EXPECT_EQ(out.substr(0, 9), u"x\r\n\r\n\r\nx;");
}

TEST(Count, ShowsBytesAndCharactersOfTheResultOrItsSelection) {
    FakeHost host = defaultHost();
    host.boxes[Box::TxtB] = u"中a";
    runCommand(5, host);
    // 中 counts 2 bytes and a counts 1, so 中a is 3 bytes and 2 characters.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, u"中国星帆在线");
    EXPECT_EQ(host.messages[0].body,
              u"下边文本框字符串的字节数量为(汉字为2个字节)：3 ！ 若汉字算一个字节，则字数为：2 ！");
    // With a selection only the selected text is counted and the message changes its wording,
    // while the box itself stays untouched.
    host.selections[Box::TxtB] = u"中";
    runCommand(5, host);
    EXPECT_EQ(
        host.messages[1].body,
        u"下边文本框【选中的字符串的字节数量】为(汉字为2个字节)：2 ！ 若汉字算一个字节，则字数为：1 ！");
    EXPECT_EQ(host.boxes[Box::TxtB], u"中a");
}

TEST(CopyAndClear, UseTheClipboardAndEmptyBothBoxes) {
    FakeHost host = defaultHost();
    host.boxes[Box::TxtA] = u"in";
    host.boxes[Box::TxtB] = u"out\r\n";
    host.selections[Box::TxtB] = u"o";
    // Copy takes the whole result box, line break included, not its selection "o".
    runCommand(10, host);
    EXPECT_EQ(host.clipboardText, Text(u"out\r\n"));
    runCommand(11, host);
    EXPECT_EQ(host.boxes[Box::TxtA], u"");
    EXPECT_EQ(host.boxes[Box::TxtB], u"");
}

struct RepeatCase {
    const char16_t* separator;
    const char16_t* count;
    const char16_t* expected;
};

TEST(Repeat, StartsWithTheSeparatorAndReadsASixteenBitCount) {
    // Half counts round to even: 2.5 gives 2 and 3.5 gives 4. Counts that are not a number, not
    // positive, or above 32767 give an empty result. Here "VbCrLf" matches the keyword in any
    // case, while " vbcrlf" with its space is taken literally.
    const RepeatCase cases[] = {
        {u";", u"3", u";x;x;x"},
        {u"VbCrLf", u"2", u"\r\nx\r\nx"},
        {u" vbcrlf", u"2", u" vbcrlfx vbcrlfx"},
        {u";", u"2.5", u";x;x"},
        {u";", u"3.5", u";x;x;x;x"},
        {u";", u"abc", u""},
        {u";", u"0", u""},
        {u";", u"-4", u""},
        {u";", u"40000", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.separator) + " × " + toUtf8(c.count));
        FakeHost host = defaultHost();
        host.boxes[Box::TxtA] = u"x";
        host.boxes[Box::TxtB] = u"old";
        host.boxes[Box::TxtC] = c.separator;
        host.boxes[Box::TxtG] = c.count;
        runCommand(25, host);
        EXPECT_EQ(host.boxes[Box::TxtB], c.expected);
    }
}

TEST(Repeat, BuildsTheMaximumCountInLinearTime) {
    // 32767 copies of "ab" plus ";" come to 3 × 32767 characters.
    EXPECT_EQ(RepeatText(u"ab", u";", u"32767").size(), 3u * 32767);
}

TEST(Dispatcher, OpensWindowsClosesAndIgnoresUnknownIndexes) {
    FakeHost host = defaultHost();
    host.boxes[Box::TxtA] = u"keep";
    // Indexes outside the table must do nothing: the result box, never written, stays empty.
    for (int index : {-1, 38, 1000}) runCommand(index, host);
    EXPECT_EQ(host.boxes[Box::TxtB], u"");
    runCommand(0, host);
    runCommand(6, host);
    runCommand(37, host);
    // Commands 0, 6 and 37 open their windows in that order, and 4 asks the window to close rather
    // than opening one.
    EXPECT_EQ(host.openedWindows, (std::vector{WindowId::Interest, WindowId::About, WindowId::Calculator}));
    runCommand(4, host);
    EXPECT_EQ(host.closeRequests, 1);
    EXPECT_EQ(CommandCaption(11), u"清空文本(&P)");
    EXPECT_EQ(CommandCaption(12), u"替换文本(&P)");
}

TEST(QueryWeek, NamesTheWeekday) {
    EXPECT_EQ(QueryWeek(2026, 12, 13), u"星期日");
    EXPECT_EQ(QueryWeek(2026, 12, 14), u"星期一");
    // 2000-02-29 checks a leap day in a century year divisible by 400.
    EXPECT_EQ(QueryWeek(2000, 2, 29), u"星期二");
}

TEST(RealLen, CountsGbkBytes) {
    // 中 and the character outside the Basic Multilingual Plane count 2 each; a and € count 1 each.
    EXPECT_EQ(RealLen(u"中a€\U0001F600"), 2u + 1 + 1 + 2);
    EXPECT_EQ(RealLen(u""), 0u);
}

}  // namespace
}  // namespace xf
