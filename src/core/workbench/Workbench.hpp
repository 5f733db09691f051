#pragma once

#include "core/base/Text.hpp"
#include "core/workbench/Host.hpp"

namespace xf {

inline constexpr int kCommandCount = 38;

// The caption of each command button, by Index 0 … 37.
TextView CommandCaption(int index);

// The dispatcher of the command buttons: runs command `index` over the host. An index outside
// 0 … 37 does nothing.
void runCommand(int index, Host& host);

// The weekday name of a date, Monday "星期一" … Sunday "星期日".
Text QueryWeek(int year, int month, int day);

}  // namespace xf
