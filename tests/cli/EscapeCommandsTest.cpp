// The escape commands give the core rules' results, and a malformed escape is an error.

#include <gtest/gtest.h>

#include "RunCli.hpp"

namespace xf::clitest {
namespace {

TEST(EscapeCommands, DecodeAndEscape) {
    struct Case {
        std::string command;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {"html-decode", "&lt;b&gt;&#20013;&#x6587;&nbsp;&copy&unknown;", "<b>中文\u00A0©&unknown;"},
        {"js-escape", "中\"😀\"\n", "\\u4e2d\\\"\\ud83d\\ude00\\\"\\r\\n"},  // the input box holds CR LF
        {"js-unescape", "\\u4E2D\\u{1F600}\\x41\\t", "中😀A\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun run = runCli({c.command}, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    const CliRun bad = runCli({"js-unescape"}, "ok\\u12");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("第 3 个字符起的转义“\\u12”不完整或无效"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace xf::clitest
