#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "FakeHost.hpp"
#include "core/workbench/EditActions.hpp"

namespace xf {
namespace {

using testing::FakeHost;

FakeHost twoBoxes() {
    FakeHost host;
    host.boxes[Box::TxtA] = u"input text";
    host.boxes[Box::TxtB] = u"result text";
    host.clipboardText = u"clip";
    return host;
}

TEST(EditActions, CopyTakesTheSelectionOrTheWholeBox) {
    FakeHost host = twoBoxes();
    CopyAction(host, 1);
    EXPECT_EQ(host.clipboard(), u"result text");
    host.selections[Box::TxtB] = u"result";
    CopyAction(host, 1);
    EXPECT_EQ(host.clipboard(), u"result");
    EXPECT_EQ(host.boxes[Box::TxtB], u"result text");
}

TEST(EditActions, CutMovesToTheClipboard) {
    FakeHost host = twoBoxes();
    CutAction(host, 0);
    EXPECT_EQ(host.clipboard(), u"input text");
    EXPECT_EQ(host.boxes[Box::TxtA], u"");
    host.selections[Box::TxtB] = u" text";
    CutAction(host, 1);
    EXPECT_EQ(host.clipboard(), u" text");
    EXPECT_EQ(host.boxes[Box::TxtB], u"result");
}

TEST(EditActions, DeleteLeavesTheClipboard) {
    FakeHost host = twoBoxes();
    host.selections[Box::TxtA] = u"input ";
    DeleteAction(host, 0);
    EXPECT_EQ(host.boxes[Box::TxtA], u"text");
    DeleteAction(host, 1);
    EXPECT_EQ(host.boxes[Box::TxtB], u"");
    EXPECT_EQ(host.clipboard(), u"clip");
}

TEST(EditActions, PasteReplacesOnlyTheSelection) {
    FakeHost host = twoBoxes();
    host.selections[Box::TxtB] = u"result";
    PasteAction(host, 1);
    EXPECT_EQ(host.boxes[Box::TxtB], u"clip text");
    host.clipboardText.reset();  // no text on the clipboard: the selection goes, nothing comes
    host.selections[Box::TxtB] = u"clip ";
    PasteAction(host, 1);
    EXPECT_EQ(host.boxes[Box::TxtB], u"text");
}

TEST(EditActions, OtherIndexesDoNothing) {
    FakeHost host = twoBoxes();
    for (int index : {-1, 2}) {
        CopyAction(host, index);
        CutAction(host, index);
        DeleteAction(host, index);
        PasteAction(host, index);
    }
    EXPECT_EQ(host.boxes[Box::TxtA], u"input text");
    EXPECT_EQ(host.boxes[Box::TxtB], u"result text");
    EXPECT_EQ(host.clipboard(), u"clip");
}

TEST(EditActions, StripSwapsOrOpensTheCalculator) {
    FakeHost host = twoBoxes();
    StripClick(host, 6);
    EXPECT_EQ(host.boxes[Box::TxtA], u"result text");
    EXPECT_EQ(host.boxes[Box::TxtB], u"input text");
    StripClick(host, 6);
    EXPECT_EQ(host.boxes[Box::TxtA], u"input text");
    EXPECT_EQ(host.boxes[Box::TxtB], u"result text");

    StripClick(host, 13);
    EXPECT_EQ(host.openedWindows, std::vector<WindowId>{WindowId::Calculator});
    EXPECT_EQ(StripPictures[6].tooltip, u"上下交换");
    EXPECT_EQ(StripPictures[13].tooltip, u"综合运算计算器");
}

TEST(EditActions, CloseOrderListsEveryWindowOnce) {
    ASSERT_EQ(std::size(CloseOrder), 21u);
    EXPECT_EQ(CloseOrder[0].name, u"FrmAbout");
    EXPECT_EQ(CloseOrder[8].target, CloseTarget::MainWindow);
    EXPECT_EQ(CloseOrder[20].target, CloseTarget::Splash);
    std::vector<WindowId> tools;
    for (const auto& step : CloseOrder) {
        if (step.target == CloseTarget::Tool) tools.push_back(step.tool);
    }
    std::sort(tools.begin(), tools.end());
    EXPECT_EQ(std::adjacent_find(tools.begin(), tools.end()), tools.end());
    EXPECT_EQ(tools.size(), 19u);  // every tool window of the program
}

}  // namespace
}  // namespace xf
