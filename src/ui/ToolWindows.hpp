#pragma once

namespace xf::ui {

// Tells the window registry how to create every window of the program.
void registerToolWindows();

}  // namespace xf::ui
