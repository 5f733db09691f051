/*
 * Registers factories so the registry builds an AreaCodeWindow for WindowId::AreaCode and a
 * WidthWindow for WindowId::Width.
 */
#include "ui/chinese/ChineseWindows.hpp"

#include "ui/chinese/AreaCodeWindow.hpp"
#include "ui/chinese/WidthWindow.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerChineseWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::AreaCode, [](QWidget* parent) { return new AreaCodeWindow(parent); });
    registry.setFactory(WindowId::Width, [](QWidget* parent) { return new WidthWindow(parent); });
}

}  // namespace xf::ui
