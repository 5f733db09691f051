#include "ui/ToolWindows.hpp"

#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerToolWindows() {
    [[maybe_unused]] auto& registry = WindowRegistry::instance();
}

}  // namespace xf::ui
