#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/workbench/Host.hpp"

namespace xf::testing {

// The main window as plain data: two boxes, one selection per box, a clipboard, and records of
// the windows and links asked for.
struct FakeHost final : Host {
    std::map<Box, Text> boxes;
    std::map<Box, Text> selections;
    std::optional<Text> clipboardText;
    std::vector<WindowId> openedWindows;

    Text text(Box box) override {
        const auto it = boxes.find(box);
        return it == boxes.end() ? Text() : it->second;
    }
    void setText(Box box, Text value) override {
        boxes[box] = std::move(value);
        selections.erase(box);
    }
    Text selectedText(Box box) override {
        const auto it = selections.find(box);
        return it == selections.end() ? Text() : it->second;
    }
    void replaceSelection(Box box, Text value) override {
        // The fake keeps it simple: the selection is the first occurrence of its text.
        Text& content = boxes[box];
        const Text selected = selections[box];
        const size_t at = selected.empty() ? content.size() : content.find(selected);
        if (at == Text::npos) return;
        content.replace(at, selected.size(), value);
        selections.erase(box);
    }
    void setClipboard(Text value) override { clipboardText = std::move(value); }
    Text clipboard() override { return clipboardText.value_or(Text()); }
    void openWindow(WindowId id) override { openedWindows.push_back(id); }
};

}  // namespace xf::testing
