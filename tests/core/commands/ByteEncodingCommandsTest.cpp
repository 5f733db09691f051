#include <gtest/gtest.h>

#include "CommandRun.hpp"

namespace xf {
namespace {

using commandtest::resultText;
using commandtest::runNamed;

struct ByteCommandCase {
    std::string_view command;
    const char* encoding;  // as typed; nullptr: the default, GBK
    const char16_t* input;
    const char16_t* result;
};

TEST(ByteEncodingCommands, RunInTheEncodingOfTheOption) {
    // clang-format off
    const ByteCommandCase cases[] = {
        {"hex",           nullptr,    u"中a",         u"D6D061"},
        {"hex",           "GBK",      u"中a",         u"D6D061"},
        {"hex",           "utf-8",    u"中a",         u"E4B8AD61"},
        {"hex",           "gb18030",  u"\U0001F600",  u"9439FC36"},
        {"from-hex",      "utf-16be", u"4E2D",        u"中"},
        {"from-hex",      "Big5",     u"A4A4",        u"中"},
        {"md5",           "UTF-8",    u"中文",        u"A7BAC2239FCDCB3A067903D8077C4A07"},
        {"md5",           nullptr,    u"中文",        u"BCCE109775E8E1972E9F5FCDA3E12895"},
        {"url-gb",        "utf-8",    u"中 a",        u"%E4%B8%AD a"},
        {"url-gb-decode", "utf-8",    u"%E4%B8%AD+a", u"中 a"},
        {"url-gb-decode", nullptr,    u"%D6%D0",      u"中"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + (c.encoding ? c.encoding : "default"));
        const Outcome outcome = c.encoding ? runNamed(c.command, c.input, {{"encoding", c.encoding}})
                                           : runNamed(c.command, c.input);
        EXPECT_EQ(resultText(outcome), toUtf8(c.result));
    }
}

// What the encoding cannot take fails the whole command, naming the character or the bytes, and
// the window tells it.
TEST(ByteEncodingCommands, WhatTheEncodingCannotTakeIsNamed) {
    const Outcome big5 = runNamed("hex", u"中ß", {{"encoding", "big5"}});
    ASSERT_TRUE(big5.failed());
    EXPECT_FALSE(big5.result);
    EXPECT_EQ(big5.failure->description, "第 2 个字符“ß”（U+00DF）不能用 Big5 编码表示");
    EXPECT_TRUE(findCommand("hex")->tellsFailure);

    const Outcome utf8 = runNamed("from-hex", u"D6D0", {{"encoding", "utf-8"}});
    ASSERT_TRUE(utf8.failed());
    EXPECT_FALSE(utf8.result);
    EXPECT_EQ(utf8.failure->description, "第 1 个字节起的 D6 不是有效的 UTF-8 编码");
    EXPECT_TRUE(findCommand("from-hex")->tellsFailure);
}

// GBK named by --encoding refuses a character it cannot hold, naming it and its place, in every
// command that writes text as bytes; GBK by default writes "?" for it (url-gb keeps it as it
// is), as it always has.
TEST(ByteEncodingCommands, NamedGbkRefusesWhatItCannotHoldTheDefaultWritesQuestionMarks) {
    struct Case {
        std::string_view command;
        const char16_t* byDefault;
    };
    // clang-format off
    const Case cases[] = {
        {"hex",      u"D6D03F61"},
        {"url-gb",   u"%D6%D0한a"},  // kept as it is, as a character GBK has no bytes for
        {"base64",   u"1tA/YQ=="},
        {"md5",      u"23C5913D0B0744EF7E79408296F2FA83"},
        {"hash",     u"23C5913D0B0744EF7E79408296F2FA83"},
        {"md5-16",   u"0B0744EF7E794082"},
        {"hex-list", u"中： D6D0\u3000한： 3F\u3000a： 61\u3000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(resultText(runNamed(c.command, u"中한a")), toUtf8(c.byDefault));
        EXPECT_EQ(resultText(runNamed(c.command, u"中한a", {{"encoding", "gbk"}})),
                  "failure: 第 2 个字符“한”（U+D55C）不能用 GBK 编码表示");
        EXPECT_EQ(resultText(runNamed(c.command, u"中a", {{"encoding", "GBK"}})),
                  resultText(runNamed(c.command, u"中a")));
    }
}

// A stream checks each piece before the rule sees it: the failure names the place in the whole
// text, and a surrogate pair cut between two pieces is named as the one character it is.
TEST(ByteEncodingCommands, NamedGbkRefusesInAStreamByThePlaceInTheWhole) {
    const Command& listing = *findCommand("hex-list");
    Options options(listing);
    ASSERT_FALSE(options.set("encoding", "gbk"));
    const auto pieces = [&](std::initializer_list<TextView> parts) {
        const std::unique_ptr<TextStream> stream = listing.stream(options);
        Text out;
        try {
            for (const TextView part : parts) stream->add(part, false, out);
            stream->add(u"", true, out);
        } catch (const Failure& failure) {
            return failure.description;
        }
        return std::string("(no failure)");
    };
    EXPECT_EQ(pieces({u"中a", u"b한"}), "第 4 个字符“한”（U+D55C）不能用 GBK 编码表示");
    EXPECT_EQ(pieces({u"中a\xD83D", u"\xDE00"}), "第 3 个字符“😀”（U+1F600）不能用 GBK 编码表示");
    EXPECT_EQ(pieces({u"中a\xD83D", u"", u"b"}), "第 3 个字符（U+D83D，不成对的代理项）不能用 GBK 编码表示");
    EXPECT_EQ(pieces({u"中a", u"b"}), "(no failure)");
}

TEST(ByteEncodingCommands, AnUnknownEncodingIsRefusedNamingTheChoices) {
    const Command& hex = *findCommand("hex");
    Options options(hex);
    ASSERT_FALSE(options.set("encoding", "latin-9"));  // any spelling is taken, then checked
    const auto refused = hex.refuse(options);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->description.find("未知的编码"), std::string::npos);
    EXPECT_NE(refused->english.find("unknown encoding: latin-9"), std::string::npos);
    EXPECT_NE(refused->description.find("utf-16be"), std::string::npos);
}

}  // namespace
}  // namespace xf
