#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/commands/Registry.hpp"

namespace xf::commandtest {

// An option as the command line or a window's box gives it: name and UTF-8 value ("" for a flag).
using OptionValue = std::pair<std::string_view, std::string>;

// The registry command of that name on the text, with the options set (each must be taken) and
// the selection, as a window or the command line runs it.
inline Outcome runNamed(std::string_view name, TextView text, std::initializer_list<OptionValue> options = {},
                        TextView selection = {}) {
    const Command* command = findCommand(name);
    if (!command) {
        ADD_FAILURE() << "no command " << name;
        return {};
    }
    CommandInput input = commandInput(*command, Text(text));
    input.selection = Text(selection);
    for (const auto& [option, value] : options) {
        if (const auto refused = input.options.set(option, value)) ADD_FAILURE() << refused->description;
    }
    if (command->refuse) {
        if (const auto refused = command->refuse(input.options)) ADD_FAILURE() << refused->description;
    }
    return runCommand(*command, input);
}

// The result of an outcome that must have one, as UTF-8 (readable in a failing test's output);
// a failure or a message instead shows as what it is.
inline std::string resultText(const Outcome& outcome) {
    if (outcome.failure) return "failure: " + outcome.failure->description;
    if (outcome.message) return "message: " + toUtf8(*outcome.message);
    if (!outcome.result) return "no result";
    return toUtf8(*outcome.result);
}

}  // namespace xf::commandtest
