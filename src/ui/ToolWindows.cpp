/*
 * Fills the window registry by passing its single instance to each area's registration function in
 * turn.
 */
#include "ui/ToolWindows.hpp"

#include "ui/calc/CalcWindows.hpp"
#include "ui/calendar/CalendarWindows.hpp"
#include "ui/chinese/ChineseWindows.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/crypto/CryptoWindows.hpp"
#include "ui/detect/DetectWindows.hpp"
#include "ui/recipes/RecipeWindows.hpp"
#include "ui/shell/ShellWindows.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/MoneyWindows.hpp"

namespace xf::ui {

void registerToolWindows() {
    // Every area adds its windows to this one shared registry.
    auto& registry = WindowRegistry::instance();
    registerEncodingWindows(registry);
    registerChineseWindows(registry);
    registerCalendarWindows(registry);
    registerCalcWindows(registry);
    registerCryptoWindows(registry);
    registerMoneyWindows(registry);
    registerShellWindows(registry);
    registerRecipeWindows(registry);
    registerDetectWindows(registry);
}

}  // namespace xf::ui
