// The tool windows' own conversions on the command line: each gives what its window shows.

#include <gtest/gtest.h>

#include "RunCli.hpp"
#include "core/codec/ToolText.hpp"

namespace xf::clitest {
namespace {

struct ToolCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
};

TEST(ToolCommands, GiveWhatTheWindowsShow) {
    // clang-format off
    const ToolCase cases[] = {
        // 十六进制转换器: the listing as TxtB shows it, each separator option and encoding.
        {{"hex-list"},                                             "中A",    "中： D6D0\u3000A： 41\u3000"},
        {{"hex-list", "--separator", "line"},                      "中A",    "中： D6D0\nA： 41\n"},
        {{"hex-list", "--separator", "comma"},                     "中A",    "中： D6D0，A： 41，"},
        {{"hex-list", "--encoding", "utf-8"},                      "中a",    "中： E4B8AD\u3000a： 61\u3000"},
        // 区位码查询: the listing with the window's separators; one-byte characters give nothing.
        {{"area-code-list"},                                       "啊A中",  "啊： 1601\u3000中： 5448\u3000"},
        {{"area-code-list", "--separator", "comma"},               "啊中",   "啊： 1601，中： 5448，"},
        // ASCII码转换器: the code list and the way back.
        {{"ansi-codes"},                                           "AB中",   "65/66/-10544/"},
        {{"from-ansi-codes"},                                      "65/66/-10544/", "AB中"},
        {{"from-ansi-codes"},                                      "54992//70000/-32768/66", "中B"},
        {{"from-ansi-codes"},                                      "x/65",   "A"},
        // Md5加密: the 16-digit form, as TxtC shows it.
        {{"md5-16"},                                               "中文",   "75E8E1972E9F5FCD\n"},
        {{"md5-16", "--encoding", "utf-8", "--lower"},             "中文",   "9fcdcb3a067903d8\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.input);
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST(ToolCommands, RefuseWhatTheyCannotDo) {
    const CliRun unmappable = runCli({"hex-list", "--encoding", "big5"}, "aß");
    EXPECT_EQ(unmappable.status, 1);
    EXPECT_EQ(unmappable.out, "");
    EXPECT_NE(unmappable.err.find("第 2 个字符“ß”（U+00DF）不能用 Big5 编码表示"), std::string::npos)
        << unmappable.err;
    // Beyond the first piece the input is read in, the place is still the whole text's.
    const CliRun late = runCli({"hex-list", "--encoding", "big5"}, std::string(300'000, 'a') + "ß");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("第 300001 个字符“ß”（U+00DF）不能用 Big5 编码表示"), std::string::npos) << late.err;

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"hex-list", "--separator", "tab"},
          std::vector<std::string>{"md5-16", "--encoding", "latin9"}}) {
        SCOPED_TRACE(arguments.back());
        const CliRun refused = runCli(arguments, "a");
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(arguments.back()), std::string::npos) << refused.err;
    }
}

// Texts bigger than the pieces the program reads give the whole text's result: the listings and
// the code lists are made a piece at a time.
TEST(ToolCommands, BigTextsGiveTheWholeTextsResult) {
    const std::string input = mixedText(700 * 1024);
    const Text text = boxText(input);

    const CliRun listing = runCli({"hex-list", "--separator", "line"}, input);
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_TRUE(listing.out == written(hexListing(text, kHexLineBreak)));

    const Text codes = ansiCodeList(text);
    const CliRun back = runCli({"from-ansi-codes"}, written(codes));
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(back.out == written(textFromAnsiCodes(codes)));
}

TEST(ToolCommands, HaveHelpInChineseAndEnglish) {
    const CliRun all = runCli({"--help"});
    for (const char* name : {"hex-list", "area-code-list", "ansi-codes", "from-ansi-codes", "md5-16"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(all.out.find(std::string("  ") + name + " "), std::string::npos);
        const CliRun help = runCli({name, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find(std::string("用法 Usage: xingfan-cli ") + name), std::string::npos);
    }
    EXPECT_NE(runCli({"hex-list", "--help"}).out.find("line|comma|space"), std::string::npos);
}

}  // namespace
}  // namespace xf::clitest
