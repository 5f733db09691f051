#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the about box (WindowId::About, AboutWindow).
void registerShellWindows(WindowRegistry& registry);

}  // namespace xf::ui
