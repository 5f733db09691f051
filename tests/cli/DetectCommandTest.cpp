// detect: one line per input with the encoding, the confidence, the script and the reason.

#include <gtest/gtest.h>

#include "RunCli.hpp"
#include "core/codec/Encodings.hpp"
#include "core/detect/EncodingDetector.hpp"

namespace xf::clitest {
namespace {

// Turns the UTF-8 literal into the bytes a file in `encoding` would hold, going through the
// program's text form.
std::string bytesOf(const char* utf8, Encoding encoding) {
    return encodeText(fromUtf8(utf8), encoding);
}

TEST(DetectCommand, TsvGivesFileEncodingConfidenceAndScript) {
    TempFolder folder;
    writeFile(folder.path("gbk.txt"), bytesOf("设计", Encoding::Gbk));
    writeFile(folder.path("big5.txt"), bytesOf("請輸入密碼", Encoding::Big5));
    writeFile(folder.path("utf8.txt"), bytesOf("中", Encoding::Utf8));
    const std::vector<std::string> files = {folder.path("gbk.txt"), folder.path("big5.txt"),
                                            folder.path("utf8.txt")};
    // The files come after the options, and each gets one line in the order given.
    std::vector<std::string> arguments = {"detect", "--format", "tsv"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const CliRun run = runCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // The confidence column is the core's own, whatever the model makes of it.
    const auto line = [&](const std::string& path) {
        // The expected line is built from detectEncoding on the same bytes, so this checks the
        // columns and their order rather than the model's numbers. The confidence is printed as a
        // whole number.
        const EncodingGuess guess = detectEncoding(readFile(path));
        return path + "\t" + std::string(guess.name) + "\t" + std::to_string(guess.confidence) + "\t" +
               toUtf8(scriptName(guess.script)) + "\n";
    };
    EXPECT_EQ(run.out, line(files[0]) + line(files[1]) + line(files[2]));
    EXPECT_NE(run.out.find("\tgbk\t"), std::string::npos);
    EXPECT_NE(run.out.find("\tbig5\t"), std::string::npos);
    // UTF-8 is the one result whose confidence is fixed here, at 100.
    EXPECT_NE(run.out.find("\tutf-8\t100\t"), std::string::npos);
}

TEST(DetectCommand, TextLineGivesTheReasonAndReadsStandardInput) {
    const CliRun run = runCli({"detect"}, bytesOf("用户名或密码错误，请重新输入。", Encoding::Gbk));
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard input is named "-" at the start of its line.
    EXPECT_TRUE(run.out.starts_with("-: gbk ")) << run.out;
    EXPECT_NE(run.out.find("简体"), std::string::npos);
    EXPECT_NE(run.out.find("按 GBK 读出"), std::string::npos) << run.out;
}

TEST(DetectCommand, AnUnreadableFileIsNamedAndTheOthersStillDetected) {
    TempFolder folder;
    writeFile(folder.path("ok.txt"), "hello");
    const CliRun run =
        runCli({"detect", "--format", "tsv", folder.path("missing.txt"), folder.path("ok.txt")});
    // The missing file sets status 1 and shows only on standard error, while ok.txt still gets its
    // line.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.txt"), std::string::npos);
    // Plain ASCII "hello" is reported at 100 with the Latin script name.
    EXPECT_EQ(run.out, folder.path("ok.txt") + "\tascii\t100\t拉丁文字\n");
}

TEST(DetectCommand, AnUnknownFormatIsAUsageError) {
    const CliRun run = runCli({"detect", "--format", "csv"}, "x");
    EXPECT_EQ(run.status, 2);
    // The usage message names the one accepted format.
    EXPECT_NE(run.err.find("tsv"), std::string::npos);
}

}  // namespace
}  // namespace xf::clitest
