#include <gtest/gtest.h>

#include "FakeHost.hpp"
#include "core/workbench/Workbench.hpp"

namespace xf {
namespace {

using testing::FakeHost;

struct ByteCommandCase {
    int command;
    Text encoding;  // as the main window's list shows it; empty: the list's first entry, GBK
    Text input;
    Text result;
};

TEST(ByteEncodingCommands, RunInTheEncodingOfTheMainWindowList) {
    // clang-format off
    const ByteCommandCase cases[] = {
        {32, u"",         u"中a",         u"D6D061"},
        {32, u"GBK",      u"中a",         u"D6D061"},
        {32, u"UTF-8",    u"中a",         u"E4B8AD61"},
        {32, u"GB18030",  u"\U0001F600",  u"9439FC36"},
        {31, u"UTF-16BE", u"4E2D",        u"中"},
        {31, u"Big5",     u"A4A4",        u"中"},
        {24, u"UTF-8",    u"中文",        u"A7BAC2239FCDCB3A067903D8077C4A07"},
        {24, u"",         u"中文",        u"BCCE109775E8E1972E9F5FCDA3E12895"},
        {19, u"UTF-8",    u"中 a",        u"%E4%B8%AD a"},
        {20, u"UTF-8",    u"%E4%B8%AD+a", u"中 a"},
        {20, u"",         u"%D6%D0",      u"中"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " " + toUtf8(c.encoding));
        FakeHost host;
        host.boxes[Box::ByteEncoding] = c.encoding;
        host.boxes[Box::TxtA] = c.input;
        runCommand(c.command, host);
        EXPECT_EQ(host.boxes[Box::TxtB], c.result);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(ByteEncodingCommands, WhatTheEncodingCannotTakeIsToldAndTheResultKept) {
    FakeHost host;
    host.boxes[Box::ByteEncoding] = u"Big5";
    host.boxes[Box::TxtA] = u"中ß";
    host.boxes[Box::TxtB] = u"before";
    runCommand(32, host);
    EXPECT_EQ(host.boxes[Box::TxtB], u"before");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].body, u"第 2 个字符“ß”（U+00DF）不能用 Big5 编码表示");
    EXPECT_EQ(host.messages[0].title, kMessageTitle);

    host.boxes[Box::ByteEncoding] = u"UTF-8";
    host.boxes[Box::TxtA] = u"D6D0";
    runCommand(31, host);
    EXPECT_EQ(host.boxes[Box::TxtB], u"before");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].body, u"第 1 个字节起的 D6 不是有效的 UTF-8 编码");
}

}  // namespace
}  // namespace xf
