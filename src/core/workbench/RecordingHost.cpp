/*
 * Snapshots the window into maps, then answers reads from them and turns every write into a
 * closure in effects_. snapshotOf copies every box, the two text boxes' selections, the clipboard
 * and the Chinese options. Writes that later reads depend on also update the local copy. replay
 * runs the closures on the real window in recorded order and empties the list, so a recording is
 * built, run and replayed in that sequence.
 */
#include "core/workbench/RecordingHost.hpp"

namespace xf {

namespace {

// The boxes the snapshot copies; a box not listed here reads back empty from sharedText.
constexpr Box AllBoxes[] = {Box::TxtA, Box::TxtB, Box::TxtC,   Box::TxtD,   Box::TxtE,  Box::TxtF,
                            Box::TxtG, Box::TxTH, Box::Combo1, Box::Combo2, Box::Combo3,
                            Box::ByteEncoding};

}  // namespace

RecordingHost RecordingHost::snapshotOf(Host& window) {
    RecordingHost host;
    // Takes the window's shared pointer rather than copying the text.
    for (Box box : AllBoxes) host.boxes_[box] = window.sharedText(box);
    for (Box box : {Box::TxtA, Box::TxtB}) host.selections_[box] = window.selectedText(box);
    host.clipboard_ = window.clipboard();
    host.chinese_ = window.chineseOptions();
    return host;
}

Text RecordingHost::text(Box box) {
    return *sharedText(box);
}

std::shared_ptr<const Text> RecordingHost::sharedText(Box box) {
    const auto it = boxes_.find(box);
    // A box that was never stored answers with a fresh empty text.
    return it == boxes_.end() ? std::make_shared<const Text>() : it->second;
}

void RecordingHost::setText(Box box, Text value) {
    // The box and its effect share the one text: a result may be tens of megabytes.
    auto shared = std::make_shared<Text>(std::move(value));
    boxes_[box] = shared;
    // Drops the box's recorded selection, so a later selectedText on it returns empty.
    selections_.erase(box);
    // The closure moves the text out of the same object boxes_ points to, so after replay this
    // box's snapshot entry is empty.
    effects_.push_back([box, shared](Host& window) { window.setText(box, std::move(*shared)); });
}

Text RecordingHost::selectedText(Box box) {
    const auto it = selections_.find(box);
    return it == selections_.end() ? Text() : it->second;
}

void RecordingHost::replaceSelection(Box box, Text value) {
    selections_.erase(box);
    effects_.push_back(
        [box, value = std::move(value)](Host& window) mutable { window.replaceSelection(box, std::move(value)); });
}

void RecordingHost::message(Text body, Text title) {
    effects_.push_back(
        [body = std::move(body), title = std::move(title)](Host& window) mutable {
            window.message(std::move(body), std::move(title));
        });
}

void RecordingHost::setClipboard(Text value) {
    // Kept locally so a later clipboard() in the same command sees it; the copy has to come before
    // the move into the closure.
    clipboard_ = value;
    effects_.push_back([value = std::move(value)](Host& window) mutable { window.setClipboard(std::move(value)); });
}

Text RecordingHost::clipboard() {
    return clipboard_;
}

void RecordingHost::openWindow(WindowId id) {
    effects_.push_back([id](Host& window) { window.openWindow(id); });
}

void RecordingHost::openUrl(LinkId id) {
    effects_.push_back([id](Host& window) { window.openUrl(id); });
}

void RecordingHost::closeProgram() {
    effects_.push_back([](Host& window) { window.closeProgram(); });
}

void RecordingHost::replay(Host& window) {
    for (auto& effect : effects_) effect(window);
    // Clearing makes a second replay apply nothing.
    effects_.clear();
}

}  // namespace xf
