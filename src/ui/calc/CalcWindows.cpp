#include "ui/calc/CalcWindows.hpp"

#include "ui/calc/FrmCal.hpp"
#include "ui/calc/FrmFC.hpp"
#include "ui/calc/FrmJinZhi.hpp"
#include "ui/calc/FrmLixi.hpp"
#include "ui/calc/FrmSJX.hpp"
#include "ui/calc/FrmZuZhi.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerCalcWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Calculator, [](QWidget* parent) { return new FrmCal(parent); });
    registry.setFactory(WindowId::BaseConverter, [](QWidget* parent) { return new FrmJinZhi(parent); });
    registry.setFactory(WindowId::Interest, [](QWidget* parent) { return new FrmLixi(parent); });
    registry.setFactory(WindowId::Equations, [](QWidget* parent) { return new FrmFC(parent); });
    registry.setFactory(WindowId::Triangle, [](QWidget* parent) { return new FrmSJX(parent); });
    registry.setFactory(WindowId::Resistor, [](QWidget* parent) { return new FrmZuZhi(parent); });
}

}  // namespace xf::ui
