/*
 * Registers factories that create FrmMoney for WindowId::Money and IdCardWindow for
 * WindowId::IdCard, each with the parent the registry passes.
 */
#include "ui/tools/MoneyWindows.hpp"

#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/FrmMoney.hpp"
#include "ui/tools/IdCardWindow.hpp"

namespace xf::ui {

void registerMoneyWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Money, [](QWidget* parent) { return new FrmMoney(parent); });
    registry.setFactory(WindowId::IdCard, [](QWidget* parent) { return new IdCardWindow(parent); });
}

}  // namespace xf::ui
