#pragma once

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the calendar window (WindowId::Calendar, CalendarWindow), which
// the main window opens on a click on its clock.
void registerCalendarWindows(WindowRegistry& registry);

}  // namespace xf::ui
