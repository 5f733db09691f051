// identify, repair and reread on the command line: what goes to standard output, what to
// standard error, and the bounds on what they read.

#include <gtest/gtest.h>

#include "RunCli.hpp"

namespace xf::clitest {
namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The input is UTF-8 bytes read as GBK. repair writes the restored text on standard output, and on
// standard error it names the kind of garbling and gives the reread chain that undoes it.
TEST(RepairCommand, WritesTheTextAndTellsTheChainApart) {
    const CliRun run = runCli({"repair"}, "鍏ㄥ浗\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "全国\n");
    EXPECT_TRUE(has(run.err, "UTF-8 字节被当作 GBK 读出")) << run.err;
    EXPECT_TRUE(has(run.err, "reread --from gbk --to utf-8")) << run.err;
}

// Text with no garbling, including Latin accents and mixed Chinese, must come out byte for byte,
// with a note on standard error.
TEST(RepairCommand, LeavesCleanTextAsItIs) {
    for (const std::string text : {"Café résumé naïve\n", "繁體中文與简体中文\n", "Hello, world\n"}) {
        const CliRun run = runCli({"repair"}, text);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, text);
        EXPECT_TRUE(has(run.err, "未发现乱码")) << run.err;
    }
}

// With --explain, the two characters that cannot be restored are written as two U+FFFD in UTF-8.
// Standard error gives how many were lost, the layer and that signature.
TEST(RepairCommand, ExplainsLossesAndTheReplacementSignature) {
    const CliRun run = runCli({"repair", "--explain"}, "鍏ㄥ浗锟斤拷");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "全国\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(has(run.err, "2 个字符无法恢复")) << run.err;
    EXPECT_TRUE(has(run.err, "第 1 层")) << run.err;
    EXPECT_TRUE(has(run.err, "U+FFFD U+FFFD 以 UTF-8 写出")) << run.err;
}

TEST(RepairCommand, RepairsTwoLayers) {
    // 中文 written in GBK, read as Latin-1 (ÖÐÎÄ), that written in UTF-8 and read as cp1252 (Ã–Ã\u0090ÃŽÃ„).
    const CliRun run =
        runCli({"repair"}, "\xC3\x83\xE2\x80\x93\xC3\x83\xC2\x90\xC3\x83\xC5\xBD\xC3\x83\xE2\x80\x9E");
    // Both layers are undone in one run, and standard error says there were two.
    EXPECT_EQ(run.out, "中文");
    EXPECT_TRUE(has(run.err, "两层")) << run.err;
}

TEST(IdentifyCommand, ListsTheRecipesBestFirst) {
    const CliRun run = runCli({"identify"}, "JUQ2JUQw\n");
    EXPECT_EQ(run.status, 0);
    // The input ends with a line break, which the recipe takes out before reading the Base64.
    EXPECT_EQ(run.out.rfind("1. strip | base64-decode | url-gb-decode\n", 0), 0u) << run.out;
    EXPECT_TRUE(has(run.out, "→ 中\n")) << run.out;
    EXPECT_TRUE(has(run.out, "2. strip | base64-decode\n")) << run.out;
}

TEST(IdentifyCommand, SaysWhenItFindsNothing) {
    const CliRun run = runCli({"identify"}, "Hello world\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(has(run.err, "未发现编码形式或乱码")) << run.err;
}

TEST(IdentifyCommand, TakesALimitOfReadings) {
    EXPECT_EQ(runCli({"identify", "--limit", "1"}, "JUQ2JUQw").out.find("2. "), std::string::npos);
    // A limit of 0, or one that is not a number, is a usage error with status 2.
    EXPECT_EQ(runCli({"identify", "--limit", "0"}, "JUQ2JUQw").status, 2);
    EXPECT_EQ(runCli({"identify", "--limit", "x"}, "JUQ2JUQw").status, 2);
}

TEST(IdentifyCommand, RefusesATextPastItsBound) {
    // One character past the bound of 2^20 is refused with status 1 and no output.
    const CliRun run = runCli({"identify"}, std::string((std::size_t{1} << 20) + 1, 'a'));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(has(run.err, "输入超过 1 Mi 个字符")) << run.err;
}

TEST(RereadCommand, UndoesTheLayerItNames) {
    EXPECT_EQ(runCli({"reread", "--from", "latin1", "--to", "gbk"}, "ÖÐÎÄ").out, "中文");
    EXPECT_EQ(runCli({"reread"}, "鍏ㄥ浗").out, "全国");
    // An unknown encoding name is a usage error; text that does not show the named garbling is a
    // failure with status 1.
    EXPECT_EQ(runCli({"reread", "--from", "ebcdic"}, "x").status, 2);
    const CliRun refused = runCli({"reread", "--from", "gbk", "--to", "utf-8"}, "中文");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(has(refused.err, "不是“UTF-8 字节被当作 GBK 读出”的乱码")) << refused.err;
}

}  // namespace
}  // namespace xf::clitest
