// The byte commands in each encoding, and the digests of texts and files.

#include <gtest/gtest.h>

#include "RunCli.hpp"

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

}  // namespace
}  // namespace xf::clitest
