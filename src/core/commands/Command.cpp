/*
 * Looks up a command's options by name, keeps the option values a caller gives, and runs a command
 * so that what it throws comes back as an outcome. Options holds a pointer to its Command, so the
 * command must outlive it. set checks each value against that command's specs before storing it,
 * and value falls back to the spec's default for any option not given.
 */
#include "core/commands/Command.hpp"

#include <algorithm>

namespace xf {

// A linear search returning the first spec with that name, or nullptr when the command has none.
const OptionSpec* Command::option(std::string_view optionName) const {
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const OptionSpec& spec) { return spec.name == optionName; });
    return it == options.end() ? nullptr : &*it;
}

Options::Options(const Command& command) : command_(&command) {}

std::optional<Failure> Options::set(std::string_view name, std::string value) {
    const OptionSpec* spec = command_->option(name);
    if (!spec) return optionRefused("未知选项：--" + std::string(name), "unknown option: --" + std::string(name));
    // An empty choices list takes any text; otherwise the message lists every choice.
    if (!spec->choices.empty() &&
        std::find(spec->choices.begin(), spec->choices.end(), value) == spec->choices.end()) {
        // "2、8、10 或 16 must be 2, 8, 10 or 16"
        std::string chinese, english;
        const std::size_t count = spec->choices.size();
        for (std::size_t i = 0; i < count; ++i) {
            // "or" goes only before the last of two or more choices: on, off gives "on or off",
            // three give "a, b or c", and a single choice stands alone.
            const bool lastOne = i + 1 == count && count > 1;
            chinese += (i == 0 ? "" : lastOne ? " 或 " : "、") + spec->choices[i];
            english += (i == 0 ? "" : lastOne ? " or " : ", ") + spec->choices[i];
        }
        return optionRefused("--" + std::string(name) + " 只能是 " + chinese, "must be " + english + ": " + value);
    }
    // Setting the same option again replaces the earlier value.
    given_.insert_or_assign(std::string(name), std::move(value));
    return std::nullopt;
}

std::string Options::value(std::string_view name) const {
    if (const auto it = given_.find(name); it != given_.end()) return it->second;
    const OptionSpec* spec = command_->option(name);
    // A name that is neither given nor declared yields an empty string.
    return spec ? spec->defaultValue : std::string();
}

Outcome runCommand(const Command& command, const CommandInput& input) {
    Outcome failed;
    // Only Failure, bad_alloc and length_error are caught, and length_error is reported as running
    // out of memory.
    try {
        return command.run(input);
    } catch (const Failure& failure) {
        failed.failure = failure;
    } catch (const std::bad_alloc&) {
        failed.failure = Failure(7, FailureWatch::kOutOfMemory, "out of memory");
    } catch (const std::length_error&) {
        failed.failure = Failure(7, FailureWatch::kOutOfMemory, "out of memory");
    }
    return failed;
}

}  // namespace xf
