#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the money window (WindowId::Money, FrmMoney) and the
// identity-card window (WindowId::IdCard, IdCardWindow).
void registerMoneyWindows(WindowRegistry& registry);

}  // namespace xf::ui
