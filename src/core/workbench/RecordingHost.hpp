#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/workbench/Host.hpp"

namespace xf {

// A host that answers from a snapshot of the main window and records what a command does to it.
// A command on a big text can then run away from the window's thread, and its effects are
// replayed on the window, in order, when it has finished: the result is the same as running the
// command on the window itself.
class RecordingHost final : public Host {
public:
    // Takes every box (shared where the window shares it), the selections of the two text boxes
    // and the clipboard.
    static RecordingHost snapshotOf(Host& window);

    Text text(Box box) override;
    std::shared_ptr<const Text> sharedText(Box box) override;
    void setText(Box box, Text value) override;
    Text selectedText(Box box) override;
    // Recorded only; the snapshot keeps its text (the commands that run away from the window
    // never replace a selection).
    void replaceSelection(Box box, Text value) override;
    void message(Text body, Text title) override;
    void setClipboard(Text value) override;
    Text clipboard() override;
    void openWindow(WindowId id) override;
    void openUrl(LinkId id) override;
    void closeProgram() override;
    ChineseOptions chineseOptions() override { return chinese_; }

    // Applies the recorded effects to the window, in the order the command caused them, handing
    // their texts over rather than copying them: a recording is replayed once, and its boxes are
    // spent by it.
    void replay(Host& window);

private:
    std::map<Box, std::shared_ptr<const Text>> boxes_;
    std::map<Box, Text> selections_;
    Text clipboard_;
    ChineseOptions chinese_;
    std::vector<std::function<void(Host&)>> effects_;
};

}  // namespace xf
