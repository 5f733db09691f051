// The text operations of the workbench on the command line: every command of the registry, with
// its options, help and rule as the registry gives them.

#include "cli/Cli.hpp"
#include "cli/FastRoutes.hpp"
#include "cli/Io.hpp"
#include "core/commands/Registry.hpp"

namespace xf::cli {

namespace {

std::vector<OptionInfo> optionsOf(const Command& command) {
    std::vector<OptionInfo> options;
    for (const OptionSpec& spec : command.options) {
        options.push_back({spec.name, spec.valueName, spec.defaultValue, spec.helpZh, spec.helpEn, spec.flag});
    }
    return options;
}

// The options as typed, checked against the command's choices and rules.
Options optionsOf(const Command& command, const Invocation& call) {
    Options options(command);
    for (const auto& [name, value] : call.givenOptions()) {
        if (auto refused = options.set(name, value)) throw UsageError(failureMessage(*refused));
    }
    if (command.refuse) {
        if (auto refused = command.refuse(options)) throw UsageError(failureMessage(*refused));
    }
    return options;
}

// The command's result text for one input: its rule run here, a failure thrown as it is.
Text resultOf(const Command& command, TextView text, const Options& options) {
    const Outcome outcome = command.run({std::make_shared<const Text>(text), {}, options});
    if (outcome.message) return *outcome.message;
    return outcome.result.value_or(Text());
}

int runWhole(const Command& command, const Invocation& call, const Options& options) {
    Text result;
    bool line = command.endsLine;
    {
        const Outcome outcome = command.run({std::make_shared<const Text>(readInput(call)), {}, options});
        line = line || outcome.message.has_value();
        result = outcome.message ? *outcome.message : outcome.result.value_or(Text());
    }
    if (line) return writeResultLine(call, result);
    TextSink sink(call.io());
    sink.write(result);
    sink.commit();
    return kExitOk;
}

int runRegistered(const Command& command, const Invocation& call) {
    const Options options = optionsOf(command, call);
    if (const auto status = runFastRoute(command, call, options)) return *status;
    const auto rule = [&](TextView text) { return resultOf(command, text, options); };
    if (command.input == InputKind::Value) return runOnValues(call, 0, rule);
    if (command.stream) {
        if (const auto stream = command.stream(options)) return transformStream(call, *stream);
    }
    if (command.pieces == Pieces::Characters && !command.endsLine) return transformEach(call, rule);
    return runWhole(command, call, options);
}

std::string argumentsOf(const Command& command) {
    if (command.input == InputKind::Value) return "[" + std::string(command.valueName) + "]";
    return "[FILE]";
}

}  // namespace

std::vector<CommandInfo> registryCommands() {
    std::vector<CommandInfo> commands;
    for (const Command& command : commandRegistry()) {
        commands.push_back({command.name, argumentsOf(command), 0, 1, command.helpZh, command.helpEn,
                            optionsOf(command), [&command](Invocation& call) { return runRegistered(command, call); }});
    }
    return commands;
}

}  // namespace xf::cli
