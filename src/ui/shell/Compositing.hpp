#pragma once

namespace xf::ui {

// Whether the window system composes translucent windows over what lies beneath them, so that
// a transparent window shows the desktop through it. True on Wayland; on X11 only while a
// compositing manager runs; false where that cannot be told.
bool transparentWindowsComposed();

}  // namespace xf::ui
