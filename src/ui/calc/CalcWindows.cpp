/*
 * Registers a factory for each of the six calculator window ids that builds that window under the
 * given parent. The registry is only told how to build the windows; none is created here.
 */
#include "ui/calc/CalcWindows.hpp"

#include "ui/calc/BaseConverterWindow.hpp"
#include "ui/calc/CalculatorWindow.hpp"
#include "ui/calc/EquationsWindow.hpp"
#include "ui/calc/InterestWindow.hpp"
#include "ui/calc/ResistorWindow.hpp"
#include "ui/calc/TriangleWindow.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

// Each call to setFactory pairs one WindowId with a lambda that calls new on the matching window
// class, passing the parent it is given.
void registerCalcWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Calculator, [](QWidget* parent) { return new CalculatorWindow(parent); });
    registry.setFactory(WindowId::BaseConverter,
                        [](QWidget* parent) { return new BaseConverterWindow(parent); });
    registry.setFactory(WindowId::Interest, [](QWidget* parent) { return new InterestWindow(parent); });
    registry.setFactory(WindowId::Equations, [](QWidget* parent) { return new EquationsWindow(parent); });
    registry.setFactory(WindowId::Triangle, [](QWidget* parent) { return new TriangleWindow(parent); });
    registry.setFactory(WindowId::Resistor, [](QWidget* parent) { return new ResistorWindow(parent); });
}

}  // namespace xf::ui
