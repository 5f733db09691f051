// The byte commands in each encoding, and the digests of texts and files.

#include <gtest/gtest.h>

#include "RunCli.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/HtmlEncode.hpp"

namespace xf::clitest {
namespace {

struct ByteCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
};

TEST(ByteEncodings, EveryByteCommandTakesAnEncoding) {
    // clang-format off
    const ByteCase cases[] = {
        {{"hex"},                              "中a",        "D6D061"},
        {{"hex", "--encoding", "utf-8"},       "中a",        "E4B8AD61"},
        {{"hex", "--encoding", "GB18030"},     "😀",         "9439FC36"},
        {{"hex", "--encoding", "utf-16be"},    "中😀",       "4E2DD83DDE00"},
        {{"from-hex", "--encoding", "big5"},   "A4A4A4E5",   "中文"},
        {{"from-hex", "--encoding", "utf-16le"}, "2D4E",     "中"},
        {{"base64", "--encoding", "utf-8"},    "中文",       "5Lit5paH"},
        {{"base64-decode", "--encoding", "utf-8"}, "5Lit5paH", "中文"},
        {{"base64-decode"},                    "1tDOxA==",   "中文"},
        {{"md5", "--encoding", "utf-8"},       "中文",       "A7BAC2239FCDCB3A067903D8077C4A07\n"},
        {{"md5"},                              "中文",       "BCCE109775E8E1972E9F5FCDA3E12895\n"},
        {{"url-gb", "--encoding", "utf-8"},    "中 a",       "%E4%B8%AD a"},
        {{"url-gb-decode", "--encoding", "utf-8"}, "%E4%B8%AD+a", "中 a"},
        {{"hash", "--algorithm", "sha256", "--encoding", "utf-8"}, "abc",
                                               "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n"},
        {{"hash", "--algorithm", "sm3", "--lower"}, "abc",
                                               "66c7f0f462eeedd9d1f2d46bdc10e4e24167c4875cf2f7a2297da02b8f4ba8e0\n"},
        {{"hash", "--algorithm", "crc32"},     "123456789",  "CBF43926\n"},
        {{"hash"},                             "abc",        "900150983CD24FB0D6963F7D28E17F72\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 2 ? c.arguments[2] : ""));
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST(ByteEncodings, WhatTheEncodingCannotHoldIsAnError) {
    const CliRun unmappable = runCli({"hex", "--encoding", "big5"}, "a한");
    EXPECT_EQ(unmappable.status, 1);
    EXPECT_EQ(unmappable.out, "");
    EXPECT_NE(unmappable.err.find("第 2 个字符“한”（U+D55C）不能用 Big5 编码表示"), std::string::npos) << unmappable.err;

    const CliRun mojibake = runCli({"base64-decode", "--encoding", "utf-8"}, "1tA=");
    EXPECT_EQ(mojibake.status, 1);
    EXPECT_NE(mojibake.err.find("第 1 个字节起的 D6 不是有效的 UTF-8 编码"), std::string::npos) << mojibake.err;

    // The default stays the classic GBK: "?" for a character without a GBK form.
    EXPECT_EQ(runCli({"hex"}, "한").out, "3F");

    const CliRun unknown = runCli({"hex", "--encoding", "latin1"}, "a");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("latin1"), std::string::npos);
    EXPECT_EQ(runCli({"hash", "--algorithm", "sha3"}, "a").status, 2);
}

// GBK named by --encoding refuses a character it cannot hold, naming it by its place in the whole
// input, whichever way the command reads its input; GBK by default writes "?" for it.
TEST(ByteEncodings, NamedGbkRefusesWhatItCannotHold) {
    for (const char* command : {"hex", "url-gb", "base64", "md5", "md5-16", "hash", "hex-list"}) {
        SCOPED_TRACE(command);
        const CliRun named = runCli({command, "--encoding", "GBK"}, "中a한");
        EXPECT_EQ(named.status, 1);
        EXPECT_EQ(named.out, "");
        EXPECT_NE(named.err.find("第 3 个字符“한”（U+D55C）不能用 GBK 编码表示"), std::string::npos)
            << named.err;
        const CliRun byDefault = runCli({command}, "中a한");
        EXPECT_EQ(byDefault.status, 0) << byDefault.err;
        EXPECT_EQ(runCli({command, "--encoding", "gbk"}, "中a").out, runCli({command}, "中a").out);
    }
    EXPECT_EQ(runCli({"hex"}, "中a한").out, "D6D0613F");
    EXPECT_EQ(runCli({"md5"}, "中a한").out, runCli({"md5"}, "中a?").out);

    const CliRun late = runCli({"md5", "--encoding", "gbk"}, std::string(300'000, 'a') + "한");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("第 300001 个字符“한”（U+D55C）"), std::string::npos) << late.err;
}

TEST(ByteEncodings, HashOfAFileIsOfItsOwnBytes) {
    TempFolder folder;
    const std::string path = folder.path("raw.bin");
    writeFile(path, std::string("\xD6\xD0\xFF\x00\r\n", 6));
    // The bytes as they are: no decoding, no line-break conversion.
    EXPECT_EQ(runCli({"hash", "--algorithm", "sha1", "--file", path}).out,
              "55E0F9F74C386C9ABC66ECBAF19D28868D056706\n");
    const CliRun missing = runCli({"hash", "--file", folder.path("none")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("无法打开"), std::string::npos) << missing.err;
}

// An input of a few mebibytes whose characters straddle the mebibytes (each ends a read): a Chinese
// character, a character outside GBK and one beyond U+FFFF cut by the boundaries, and bare LFs.
std::string straddlingInput() {
    const std::size_t mib = 1 << 20;
    std::string input(mib - 1, 'a');
    input += "中\n한";
    input.resize(2 * mib - 2, 'b');
    input += "😀\n\r\n" + mixedText(mib) + "\n";
    return input;
}

TEST(ByteEncodings, GbkByteCommandsGoStraightFromTheInputsBytes) {
    const std::string input = straddlingInput();
    const Text text = boxText(input);
    // The input's own GBK bytes, read with --gbk (LF alone: the program adds the CR).
    const std::string gbkInput = gbk::toBytes(fromUtf8(input));
    const struct {
        std::string command;
        std::string out;
    } cases[] = {
        {"hex", toUtf8(TextToHexBytes(text))},
        {"base64", toUtf8(base64().Base64Encode(text))},
        {"md5", toUtf8(hashText(text, DigestAlgorithm::Md5)) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun fromUtf8Bytes = runCli({c.command}, input);
        EXPECT_EQ(fromUtf8Bytes.status, 0) << fromUtf8Bytes.err;
        EXPECT_TRUE(fromUtf8Bytes.out == c.out);
        const CliRun fromGbkBytes = runCli({c.command, "--gbk"}, gbkInput);
        EXPECT_EQ(fromGbkBytes.status, 0) << fromGbkBytes.err;
        EXPECT_TRUE(fromGbkBytes.out == c.out);
    }
}

TEST(ByteEncodings, IllFormedUtf8AfterTheFirstReadIsNamedOrReplaced) {
    std::string input = straddlingInput();
    const std::size_t at = (1 << 20) + 100;  // among the "b"s
    input[at] = '\xFF';
    for (const char* command : {"hex", "base64", "md5", "url-gb", "url-utf8"}) {
        SCOPED_TRACE(command);
        const CliRun strict = runCli({command}, input);
        EXPECT_EQ(strict.status, 1);
        EXPECT_NE(strict.err.find("invalid UTF-8 at byte " + std::to_string(at)), std::string::npos) << strict.err;
    }
    const CliRun lossy = runCli({"hex", "--lossy"}, input);
    EXPECT_EQ(lossy.status, 0) << lossy.err;
    EXPECT_TRUE(lossy.out == toUtf8(TextToHexBytes(boxText(input))));  // the byte read as U+FFFD: "?" in GBK
    const CliRun url = runCli({"url-utf8", "--lossy"}, input);
    EXPECT_EQ(url.status, 0) << url.err;
    EXPECT_TRUE(url.out == written(UrlEncodeUtf8(boxText(input))));
}

}  // namespace
}  // namespace xf::clitest
