/*
 * Holds each recipe chain, as pipe and run take it, to what the same commands give when run one at
 * a time with each output fed to the next, and checks how recipe errors are reported. Recipe files
 * are run on standard input and on a list of files, whose results are joined in order. Site builds
 * a throwaway input tree. The folder tests run a recipe over it and check the counts it reports,
 * the files it writes, what a second run or an in-place run leaves, and which combinations of
 * options are refused.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunCli.hpp"

namespace xf::clitest {
namespace {

// Chinese, ASCII, a lone LF and CR LF, a surrogate pair, references and escapes for the decoders.
const std::string kPage = "<p>软件用户 头发</p>\n中文 abc\r\n%D6%D0 &#x4E2D; \\u4E2D 😀 12.5\n";

// A chain's words split at "|", each command's words split at spaces (no quoting in this table).
std::vector<std::vector<std::string>> commandsOf(const std::string& chain) {
    // Starts with one empty command so that words before the first "|" have somewhere to go; "a b
    // | c" gives {{a, b}, {c}}.
    std::vector<std::vector<std::string>> commands(1);
    std::size_t from = 0;
    // The test is <= so the last word, which ends at chain.size() rather than at a space, is still
    // taken; after it, from passes the end and the loop stops.
    while (from <= chain.size()) {
        std::size_t end = chain.find(' ', from);
        if (end == std::string::npos) end = chain.size();
        const std::string word = chain.substr(from, end - from);
        // Doubled spaces give empty words, which are dropped; each "|" opens a new command, so a
        // leading one leaves the first command empty.
        if (word == "|") commands.emplace_back();
        else if (!word.empty()) commands.back().push_back(word);
        from = end + 1;
    }
    return commands;
}

// What running each command on its own, the output of one the input of the next, gives.
CliRun pipedOneByOne(const std::string& chain, const std::string& input) {
    // The starting run's out is the input, so the first command reads it just as each later
    // command reads the output of the one before.
    CliRun run{0, input, ""};
    for (const auto& command : commandsOf(chain)) {
        run = runCli(command, run.out);
        // The first failing command's run is returned as it is, so its status is the one the whole
        // chain is expected to report.
        if (run.status != 0) return run;
    }
    return run;
}

TEST(RecipeCommands, AChainGivesWhatItsCommandsPipedOneIntoTheNextGive) {
    const std::vector<std::string> chains = {
        "traditional --variant tw | url-utf8",
        "url-gb | url-gb-decode",
        "html | upper",
        "simplified | pinyin --full | reverse",
        "md5 | upper",
        "html-decode | js-escape | hex --encoding utf-8",
        "strip | base64 --encoding utf-8 | base64-decode --encoding utf-8",
        "count | from-ascii",
        "url-utf8 | money",
    };
    for (const std::string& chain : chains) {
        SCOPED_TRACE(chain);
        const CliRun piped = pipedOneByOne(chain, kPage);
        const CliRun inOne = runCli({"pipe", chain}, kPage);
        EXPECT_EQ(inOne.status, piped.status) << inOne.err;
        // Output is compared only when the one-by-one run succeeds; on failure only the statuses
        // must agree.
        if (piped.status == 0) EXPECT_EQ(inOne.out, piped.out);
    }
}

TEST(RecipeCommands, ARecipeFileRunsOnStandardInputAndOnFiles) {
    TempFolder folder;
    // The recipe has a comment line, a blank line and a trailing comment after a step; all of them
    // must be ignored for it to match the two-step chain.
    writeFile(folder.path("web.recipe"), "# 发布到台湾站\ntraditional --variant tw\n\nurl-utf8  # 地址栏用\n");
    writeFile(folder.path("a.txt"), "软件\n");
    writeFile(folder.path("b.txt"), "用户\n");
    const CliRun piped = pipedOneByOne("traditional --variant tw | url-utf8", "软件\n");
    EXPECT_EQ(runCli({"run", folder.path("web.recipe")}, "软件\n").out, piped.out);
    const CliRun files = runCli({"run", folder.path("web.recipe"), folder.path("a.txt"), folder.path("b.txt")});
    EXPECT_EQ(files.status, 0) << files.err;
    // With files, the output is each file's result in argument order, with nothing between them.
    EXPECT_EQ(files.out, piped.out + pipedOneByOne("traditional --variant tw | url-utf8", "用户\n").out);
}

TEST(RecipeCommands, AWrongStepIsAUsageErrorNamingItsPlace) {
    TempFolder folder;
    writeFile(folder.path("bad.recipe"), "url-utf8\ntraditional --variant xx\n");
    const CliRun file = runCli({"run", folder.path("bad.recipe")}, "中");
    EXPECT_EQ(file.status, 2);
    EXPECT_NE(file.err.find("配方第 2 行"), std::string::npos) << file.err;
    const CliRun chain = runCli({"pipe", "url-utf8 | nope"}, "中");
    EXPECT_EQ(chain.status, 2);
    EXPECT_NE(chain.err.find("配方第 2 步：没有“nope”这个命令"), std::string::npos) << chain.err;
    // Every step exists here, so the failure comes from running money on url-utf8's output: status
    // 1, with the step, its command and the line of its input named.
    const CliRun failing = runCli({"pipe", "url-utf8 | money"}, "中");
    EXPECT_EQ(failing.status, 1);
    EXPECT_NE(failing.err.find("第 2 步（money）：第 1 行："), std::string::npos) << failing.err;
}

// A small site: two pages, a style sheet the pattern leaves out, a page that is not UTF-8 and a
// binary file named like a page.
struct Site {
    TempFolder folder;
    // old.html holds bytes that are not UTF-8 and logo.html holds NUL bytes, which gives a run one
    // failure and one skip; site.css does not match *.html.
    Site() {
        mkdir(folder.path("in").c_str(), 0755);
        mkdir(folder.path("in/news").c_str(), 0755);
        writeFile(folder.path("in/index.html"), "<p>软件</p>\n");
        writeFile(folder.path("in/news/today.html"), "<p>用户</p>\n");
        writeFile(folder.path("in/site.css"), "p { color: red }\n");
        writeFile(folder.path("in/news/old.html"), "<p>\xD6\xD0</p>\n");
        writeFile(folder.path("in/logo.html"), std::string("GIF89a\0\0", 8));
        writeFile(folder.path("tw.recipe"), "traditional --variant tw\n");
    }
    // Every run uses the tw recipe over in/ with only *.html included; more adds flags such as
    // --dry-run after those.
    CliRun run(const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> words = {"run", folder.path("tw.recipe"), "--in", folder.path("in"),
                                          "--out", out, "--include", "*.html"};
        words.insert(words.end(), more.begin(), more.end());
        return runCli(words);
    }
};

TEST(RecipeCommands, AFolderRunKeepsTheTreeNamesFailuresAndChangesNothingTheSecondTime) {
    Site site;
    const std::string out = site.folder.path("out");
    // On the first pass index.html and today.html change, logo.html is skipped as binary and
    // old.html fails; the one failure alone makes the status 1.
    const CliRun dry = site.run(out, {"--dry-run"});
    EXPECT_EQ(dry.status, 1);
    EXPECT_TRUE(dry.out.starts_with("试运行：将改变 2 个文件，未变 0 个，跳过 1 个，失败 1 个\n")) << dry.out;
    struct stat info {};
    EXPECT_NE(stat(out.c_str(), &info), 0) << "a dry run writes nothing";

    const CliRun first = site.run(out);
    EXPECT_EQ(first.status, 1);
    EXPECT_TRUE(first.out.starts_with("已改变 2 个文件，未变 0 个，跳过 1 个，失败 1 个\n")) << first.out;
    EXPECT_NE(first.out.find("失败 news/old.html："), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("跳过 logo.html：二进制文件"), std::string::npos) << first.out;
    EXPECT_EQ(readFile(out + "/index.html"), "<p>軟件</p>\n");
    EXPECT_EQ(readFile(out + "/news/today.html"), "<p>用戶</p>\n");
    EXPECT_NE(stat((out + "/site.css").c_str(), &info), 0) << "the pattern leaves the style sheet out";
    EXPECT_NE(stat((out + "/news/old.html").c_str(), &info), 0) << "a failing file is not written";

    // The second run writes into the existing out folder, where both results are already present,
    // so none of them counts as changed.
    const CliRun again = site.run(out);
    EXPECT_TRUE(again.out.starts_with("已改变 0 个文件，未变 2 个，跳过 1 个，失败 1 个\n")) << again.out;
}

TEST(RecipeCommands, AFolderRunInPlaceReplacesOnlyWholeResultsAndLeavesFailuresAsTheyWere) {
    Site site;
    const std::string in = site.folder.path("in");
    // The output folder is the input folder: converted files are overwritten, while the failing
    // file and the unmatched file keep their bytes.
    const CliRun run = site.run(in);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile(in + "/index.html"), "<p>軟件</p>\n");
    EXPECT_EQ(readFile(in + "/news/old.html"), "<p>\xD6\xD0</p>\n");
    EXPECT_EQ(readFile(in + "/site.css"), "p { color: red }\n");
    std::vector<std::string> left;
    // The listing holds the news folder itself as well as the files, so any extra entry, such as a
    // leftover temporary file, makes the comparison fail.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(in)) {
        left.push_back(std::filesystem::relative(entry.path(), in).string());
    }
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected = {"index.html", "logo.html", "news", "news/old.html",
                                               "news/today.html", "site.css"};
    EXPECT_EQ(left, expected) << "no temporary file is left beside the results";
}

TEST(RecipeCommands, FolderOptionsGoTogether) {
    Site site;
    // --in without --out and --dry-run without a folder are usage errors (status 2), while an
    // output folder that contains the input folder is refused with status 1.
    EXPECT_EQ(runCli({"run", site.folder.path("tw.recipe"), "--in", site.folder.path("in")}).status, 2);
    EXPECT_EQ(runCli({"run", site.folder.path("tw.recipe"), "--dry-run"}, "中").status, 2);
    const CliRun inside = site.run(site.folder.path("in") + "/..");
    EXPECT_EQ(inside.status, 1);
    EXPECT_NE(inside.err.find("输出文件夹不能包含输入文件夹"), std::string::npos) << inside.err;
}

}  // namespace
}  // namespace xf::clitest
