#include <gtest/gtest.h>

#include "FakeHost.hpp"
#include "core/workbench/EncodingCommands.hpp"
#include "core/workbench/RecordingHost.hpp"
#include "core/workbench/Workbench.hpp"

namespace xf {
namespace {

using testing::FakeHost;

FakeHost windowWith(Text input, Text result) {
    FakeHost host;
    host.boxes[Box::TxtA] = std::move(input);
    host.boxes[Box::TxtB] = std::move(result);
    host.boxes[Box::TxtC] = u";";
    host.boxes[Box::TxtD] = u"2";
    host.boxes[Box::TxtE] = u";";
    host.boxes[Box::TxtF] = u"vbcrlf";
    host.boxes[Box::TxtG] = u"3";
    host.boxes[Box::TxTH] = u"4926";
    host.boxes[Box::Combo1] = u"10";
    host.boxes[Box::Combo2] = u"10";
    return host;
}

// Running a command on a snapshot and replaying it must leave the window exactly as running the
// command on the window does: boxes, messages, clipboard and windows.
TEST(RecordingHost, ReplayEqualsRunningOnTheWindow) {
    for (int index = 0; index < kCommandCount; ++index) {
        SCOPED_TRACE(index);
        FakeHost direct = windowWith(u"中a b\r\n&#x4E2D;255", u"x;y;z");
        direct.selections[Box::TxtB] = u"y";
        FakeHost replayed = direct;
        runCommand(index, direct);

        RecordingHost recording = RecordingHost::snapshotOf(replayed);
        runCommand(index, recording);
        EXPECT_EQ(replayed.boxes, windowWith(u"中a b\r\n&#x4E2D;255", u"x;y;z").boxes)
            << "the snapshot must not touch the window";
        recording.replay(replayed);

        EXPECT_EQ(replayed.boxes, direct.boxes);
        ASSERT_EQ(replayed.messages.size(), direct.messages.size());
        for (size_t m = 0; m < direct.messages.size(); ++m)
            EXPECT_EQ(replayed.messages[m].body, direct.messages[m].body);
        EXPECT_EQ(replayed.clipboardText, direct.clipboardText);
        EXPECT_EQ(replayed.openedWindows, direct.openedWindows);
        EXPECT_EQ(replayed.closeRequests, direct.closeRequests);
    }
}

TEST(RecordingHost, LaterStepsReadWhatEarlierStepsWrote) {
    // The WAP button reads the result box back after writing it.
    FakeHost window = windowWith(u"<?xml encoding=\"gb2312\"?>中", u"old");
    FakeHost direct = window;
    UtfTRansClick(direct);
    RecordingHost recording = RecordingHost::snapshotOf(window);
    UtfTRansClick(recording);
    recording.replay(window);
    EXPECT_EQ(window.boxes[Box::TxtB], direct.boxes[Box::TxtB]);
    EXPECT_EQ(window.boxes[Box::TxtB], u"<?xml encoding=\"utf-8\"?>&#x4E2D;");
}

// A command run away from the window sees the window's Chinese choices.
TEST(RecordingHost, KeepsTheChineseChoices) {
    FakeHost window = windowWith(u"银行", u"old");
    window.chinese.fullPinyin = true;
    RecordingHost recording = RecordingHost::snapshotOf(window);
    runCommand(26, recording);
    recording.replay(window);
    EXPECT_EQ(window.boxes[Box::TxtB], u"yín háng ");
}

}  // namespace
}  // namespace xf
