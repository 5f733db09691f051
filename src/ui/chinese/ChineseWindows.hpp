#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the area-code window (WindowId::AreaCode, AreaCodeWindow) and the
// width window (WindowId::Width, WidthWindow).
void registerChineseWindows(WindowRegistry& registry);

}  // namespace xf::ui
