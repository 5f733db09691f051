#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the area-code window (WindowId::AreaCode, FrmQWM) and the
// width window (WindowId::Width, FrmQBjiao).
void registerChineseWindows(WindowRegistry& registry);

}  // namespace xf::ui
