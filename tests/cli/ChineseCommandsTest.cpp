// The Chinese commands' choices: traditional standards, full pinyin and full initials.

#include <gtest/gtest.h>

#include "../core/chinese/CarefulReadings.hpp"
#include "RunCli.hpp"
#include "core/base/Gbk.hpp"
#include "core/chinese/FullPinyin.hpp"
#include "core/chinese/Traditional.hpp"

namespace xf::clitest {
namespace {

// The six words with a final line break. Each case below gives their form in one traditional
// standard, and the simplified command must turn that form back into exactly this string.
const std::string kWords = "软件 鼠标 信息 打印机 头发 里面\n";

// Each variant name is tried both ways. Traditional must give the case's text, and simplified with
// the same name must give kWords back, so a standard whose forms do not map back one to one fails
// here.
TEST(ChineseCommands, TraditionalAndSimplifiedTakeAStandard) {
    const struct {
        const char* name;
        ChineseVariant variant;
        const char* written;
    } cases[] = {
        {"t", ChineseVariant::Traditional, "軟件 鼠標 信息 打印機 頭髮 裏面\n"},
        {"tw", ChineseVariant::Taiwan, "軟件 鼠標 信息 打印機 頭髮 裡面\n"},
        {"twp", ChineseVariant::TaiwanPhrases, "軟體 滑鼠 資訊 印表機 頭髮 裡面\n"},
        {"hk", ChineseVariant::HongKong, "軟件 鼠標 信息 打印機 頭髮 裏面\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun there = runCli({"traditional", "--variant", c.name}, kWords);
        EXPECT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.out, c.written);
        const CliRun back = runCli({"simplified", "--variant", c.name}, c.written);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, kWords);
    }
    // Without --variant, traditional writes what the "t" standard writes.
    EXPECT_EQ(runCli({"traditional"}, kWords).out, cases[0].written);
}

TEST(ChineseCommands, FullPinyinInEachStyle) {
    // Every Chinese character's syllable or initial is followed by a space, and other characters
    // pass unchanged. That is why "lǜ " ends in a space although the input's last line has no
    // break.
    const std::string input = "重庆银行，鑫㐀 ok\n绿";
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"pinyin", "--full"}, "chóng qìng yín háng ，xīn qiū  ok\nlǜ "},
        {{"pinyin", "--full", "--tones", "numbers"}, "chong2 qing4 yin2 hang2 ，xin1 qiu1  ok\nlü4 "},
        {{"pinyin", "--full", "--tones", "numbers", "--umlaut", "v"}, "chong2 qing4 yin2 hang2 ，xin1 qiu1  ok\nlv4 "},
        {{"pinyin", "--full", "--tones", "none", "--umlaut", "u:"}, "chong qing yin hang ，xin qiu  ok\nlu: "},
        {{"initials", "--full"}, "CQYH     XQ     OK          L"},  // CR and LF give fillers
    };
    // The trace names only the last argument, so the first pinyin case and the initials case both
    // show as "--full".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CliRun run = runCli(c.arguments, input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
}

// The careful readings, one a line, through the command line as a user runs it.
TEST(ChineseCommands, FullPinyinReadsAsACarefulReader) {
    std::string input;
    std::string expected;
    // One reading per line on both sides, so output line n must be the pinyin of input line n.
    for (const auto& c : careful::Readings) {
        input += toUtf8(c.text) + "\n";
        expected += toUtf8(c.pinyin) + "\n";
    }
    // All readings go through one run and one input, as a user would paste them.
    const CliRun run = runCli({"pinyin", "--full"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

// The cases pin the forms. With sandhi off, 不 keeps its own tone (bù), but by default it reads bu2
// before 对. Ruby escapes "<br>" and adds no spaces. Slug drops punctuation, keeps digits and
// writes ü as v. The surname reading gives 单 as shàn and 曾 as zēng, while plain reading gives dān.
TEST(ChineseCommands, FullPinyinForms) {
    const struct {
        std::vector<std::string> arguments;
        const char* input;
        const char* expected;
    } cases[] = {
        {{"pinyin", "--full", "--sandhi", "off"}, "一直不对\n", "yī zhí bù duì \n"},
        {{"pinyin", "--full", "--tones", "numbers"}, "一直不对\n", "yi4 zhi2 bu2 dui4 \n"},
        {{"pinyin", "--full", "--format", "ruby"}, "中国<br>", "<ruby>中<rt>zhōng</rt></ruby><ruby>国<rt>guó</rt></ruby>&lt;br&gt;"},
        {{"pinyin", "--full", "--format", "slug"}, "中国银行 2026！\n绿色", "zhong-guo-yin-hang-2026\nlv-se"},
        {{"pinyin", "--full", "--tones", "zhuyin"}, "中国的", "ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ "},
        {{"pinyin", "--full", "--surname"}, "单田芳\n曾国藩", "shàn tián fāng \nzēng guó fān "},
        {{"pinyin", "--full"}, "单田芳", "dān tián fāng "},
    };
    // The trace names the input, because several cases share their arguments.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
}

// Big inputs are streamed in pieces; the words and lines cut between pieces must not show.
TEST(ChineseCommands, LargeInputsGiveTheWholeResult) {
    // The sentence is repeated until the input passes two million bytes, so it spans several reads
    // and pieces end inside words and lines.
    std::string input;
    while (input.size() < 2'000'000) input += "他从重庆的银行还款，长大后还是爱音乐。软件和鼠标\n";
    // The expected results come from the core functions run on the whole input at once, held the
    // way boxText holds the program's text.
    const Text box = boxText(input);
    // Numbered tones with v for ü, matching the arguments "--tones numbers --umlaut v".
    const PinyinStyle numbers{ToneStyle::Numbers, UmlautStyle::V};
    // EXPECT_TRUE on == rather than EXPECT_EQ, so a mismatch does not print two strings of
    // megabytes.
    EXPECT_TRUE(runCli({"pinyin", "--full", "--tones", "numbers", "--umlaut", "v"}, input).out ==
                written(FullPinyinWithSpaces(box, numbers)));
    EXPECT_TRUE(runCli({"traditional", "--variant", "twp"}, input).out ==
                written(ToVariant(box, ChineseVariant::TaiwanPhrases)));
}

// The input's line breaks come out as the box's would, also where a CR LF pair or a lone LF
// meets the end of a read, with and without --crlf, and from GBK.
TEST(ChineseCommands, TraditionalWritesTheBoxsLineBreaks) {
    // One byte short of a mebibyte, so the byte right after the filler is the last of the first
    // read. That byte is the CR of a CR LF, a lone LF, or the first of the three bytes of 头, which
    // the boundary then cuts.
    const std::string filler((1 << 20) - 1, 'a');  // a mebibyte ends a read of the input
    // The first input holds CR LF, LF CR, a lone CR, CR CR LF and a final CR, all within one read.
    const std::string inputs[] = {
        "头发\r\n里面\n\r后来\r\r\n干净\r",
        filler + "\r\n头发\r",
        filler + "\n头发\n",
        filler + "头\n\r发",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(input.size() > 20 ? input.size() - 20 : 0));
        const Text result = ToTraditional(boxText(input));
        const CliRun plain = runCli({"traditional"}, input);
        EXPECT_EQ(plain.status, 0) << plain.err;
        // Without --crlf the output is written(result). With --crlf it is the result's UTF-8 as
        // the box holds it, so the box's own breaks appear.
        EXPECT_TRUE(plain.out == written(result));
        const CliRun crlf = runCli({"traditional", "--crlf"}, input);
        EXPECT_TRUE(crlf.out == toUtf8(result));
        // GBK bytes in with --gbk must give the GBK bytes of the same result out.
        const CliRun fromGbk = runCli({"traditional", "--gbk", "--crlf"}, gbk::toBytes(fromUtf8(input)));
        EXPECT_TRUE(fromGbk.out == gbk::toBytes(result));
    }
}

// --lossy reads ill-formed UTF-8 as U+FFFD for the Chinese conversions too; without it the
// offset of the first ill-formed byte is named.
TEST(ChineseCommands, IllFormedInputIsReadAsAsked) {
    // 头发 takes six UTF-8 bytes, so the lone 0xFF sits at offset 6. The input ends with two bytes
    // of a three-byte sequence.
    const std::string input = "头发\xFF里面\n\xE4\xB8";
    const CliRun lossy = runCli({"traditional", "--lossy"}, input);
    EXPECT_EQ(lossy.status, 0) << lossy.err;
    // Each ill-formed piece becomes one U+FFFD: the lone 0xFF, and the cut E4 B8 at the end.
    EXPECT_EQ(lossy.out, "頭髮\uFFFD裏面\n\uFFFD");
    const CliRun strict = runCli({"simplified"}, input);
    EXPECT_EQ(strict.status, 1);
    // Offsets count from zero, with bytes 0 to 5 being 头发.
    EXPECT_NE(strict.err.find("invalid UTF-8 at byte 6"), std::string::npos) << strict.err;
}

// Bad values, a pinyin style given without --full, and an unknown format are all usage errors with
// status 2 and no output.
TEST(ChineseCommands, WrongChoicesExitWithTwo) {
    const std::vector<std::string> cases[] = {
        {"traditional", "--variant", "cn"},
        {"simplified", "--variant", "TW"},
        {"pinyin", "--full", "--tones", "digits"},
        {"pinyin", "--full", "--umlaut", "uu"},
        {"pinyin", "--tones", "numbers"},  // a style without --full
        {"pinyin", "--sandhi", "off"},  // a style without --full
        {"pinyin", "--full", "--format", "html"},
        {"pinyin", "--full", "--sandhi", "maybe"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[1] + " " + arguments.back());
        // A single valid character, so only the arguments can fail.
        const CliRun run = runCli(arguments, "中");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The message must name the option before the last word, such as "--variant" or "--tones".
        EXPECT_NE(run.err.find(arguments[arguments.size() - 2]), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace xf::clitest
