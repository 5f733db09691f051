#pragma once

#include <string_view>
#include <vector>

#include "core/commands/Command.hpp"

namespace xf {

// Every text operation of the workbench, in the order the command line's help lists them. This
// is the one list: the windows, the command line (its table, help, manual page and completion)
// and chains of commands all take their commands from it.
const std::vector<Command>& commandRegistry();

// The command of that command-line name, or nullptr.
const Command* findCommand(std::string_view name);

// A command's input: the text, no selection, every option at its default.
CommandInput commandInput(const Command& command, Text text);

}  // namespace xf
