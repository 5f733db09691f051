/*
 * Gathers the six command families into a single list, built once on first use. It finds commands
 * by name in that list and makes a command's input with every option at its default.
 */
#include "core/commands/Registry.hpp"

#include "core/commands/Families.hpp"

namespace xf {

const std::vector<Command>& commandRegistry() {
    // The families' order here sets the registry's order. Because the list is a function-local
    // static, it is built only once, even when the first calls come at the same time.
    static const std::vector<Command> registry = [] {
        std::vector<Command> all;
        for (auto family : {textCommands, byteCommands, chineseCommands, valueCommands, toolCommands,
                             detectCommands}) {
            for (auto& command : family()) all.push_back(std::move(command));
        }
        return all;
    }();
    return registry;
}

const Command* findCommand(std::string_view name) {
    for (const Command& command : commandRegistry()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

CommandInput commandInput(const Command& command, Text text) {
    return {std::make_shared<const Text>(std::move(text)), {}, Options(command)};
}

}  // namespace xf
