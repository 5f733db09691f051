#include "ui/calendar/CalendarWindows.hpp"

#include "ui/calendar/FrmCalendar.hpp"
#include "ui/common/WindowRegistry.hpp"

namespace xf::ui {

void registerCalendarWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Calendar, [](QWidget* parent) { return new FrmCalendar(parent); });
}

}  // namespace xf::ui
