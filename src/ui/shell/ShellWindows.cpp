#include "ui/shell/ShellWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/shell/FrmAbout.hpp"

namespace xf::ui {

void registerShellWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::About, [](QWidget* parent) { return new FrmAbout(parent); });
}

}  // namespace xf::ui
