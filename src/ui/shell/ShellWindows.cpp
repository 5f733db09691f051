/*
 * Registers the about box's factory, which creates an AboutWindow as a child of the parent it is
 * given.
 */
#include "ui/shell/ShellWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/shell/AboutWindow.hpp"

namespace xf::ui {

void registerShellWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::About, [](QWidget* parent) { return new AboutWindow(parent); });
}

}  // namespace xf::ui
