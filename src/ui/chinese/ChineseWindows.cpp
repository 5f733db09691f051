#include "ui/chinese/ChineseWindows.hpp"

#include "ui/chinese/FrmQBjiao.hpp"
#include "ui/chinese/FrmQWM.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerChineseWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::AreaCode, [](QWidget* parent) { return new FrmQWM(parent); });
    registry.setFactory(WindowId::Width, [](QWidget* parent) { return new FrmQBjiao(parent); });
}

}  // namespace xf::ui
