#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the 识别与修复 window (WindowId::Detect, DetectWindow) over the
// main window it opens from.
void registerDetectWindows(WindowRegistry& registry);

}  // namespace xf::ui
