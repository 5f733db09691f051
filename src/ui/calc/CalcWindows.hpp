#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the calculator windows: the calculator, the base converter,
// the interest calculator, the equation systems, the triangle area and the resistor colour code.
void registerCalcWindows(WindowRegistry& registry);

}  // namespace xf::ui
