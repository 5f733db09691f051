/*
 * Registers a factory that builds a CalendarWindow under the given parent whenever the registry is
 * asked for WindowId::Calendar.
 */
#include "ui/calendar/CalendarWindows.hpp"

#include "ui/calendar/CalendarWindow.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerCalendarWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Calendar, [](QWidget* parent) { return new CalendarWindow(parent); });
}

}  // namespace xf::ui
