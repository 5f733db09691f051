#pragma once

#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf::cli {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a step failed; one line on standard error says why
inline constexpr int kExitUsage = 2;    // the command line is wrong

// The parts joined into one string (messages of the program).
template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

// A wrong command line: the program prints the message and a pointer to --help, and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A failing step that is not a core Failure (a file that cannot be read, a message of the cipher):
// the program prints the message and exits with 1.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option of a command: what the matching option box of the window carries, with the box's
// default. A flag takes no value.
struct OptionInfo {
    std::string_view name;  // without the leading "--"
    std::string_view valueName;
    std::string_view defaultValue;
    std::string_view helpZh;
    std::string_view helpEn;
    bool flag = false;
};

class Invocation;

// One command of the program: its name, what it takes after the options, its help in Chinese and
// English, its options and what it runs. `run` returns the exit status.
struct CommandInfo {
    std::string_view name;
    std::string arguments;  // as the usage line shows them, e.g. "[FILE]", "<YEAR> <MONTH>"
    std::size_t minArguments = 0;
    std::size_t maxArguments = 1;
    std::string_view helpZh;
    std::string_view helpEn;
    std::vector<OptionInfo> options;
    std::function<int(Invocation&)> run;
};

// How input is read and output written, shared by every command.
struct IoSettings {
    bool gbk = false;        // read and write GBK bytes instead of UTF-8
    bool crlf = false;       // write CR LF line breaks as they are instead of LF
    bool lossy = false;      // read ill-formed UTF-8 as U+FFFD instead of failing
    std::string outputPath;  // empty: standard output
};

// The parsed command line of one command.
class Invocation {
public:
    Invocation(const CommandInfo& spec, std::vector<std::string> arguments,
               std::map<std::string, std::string, std::less<>> options, IoSettings io)
        : spec_(spec), arguments_(std::move(arguments)), options_(std::move(options)), io_(std::move(io)) {}

    const CommandInfo& spec() const { return spec_; }
    const std::vector<std::string>& arguments() const { return arguments_; }
    const IoSettings& io() const { return io_; }

    // The value of an option as typed, or its default.
    std::string option(std::string_view name) const;
    Text optionText(std::string_view name) const { return fromUtf8(option(name)); }
    // Whether the option was given (a flag: whether it is set).
    bool given(std::string_view name) const { return options_.contains(name); }
    // Every option given, as typed.
    const std::map<std::string, std::string, std::less<>>& givenOptions() const { return options_; }

    // The input file named by the first argument, or empty for standard input ("-" too).
    std::string inputPath(std::size_t argumentIndex = 0) const;

private:
    const CommandInfo& spec_;
    std::vector<std::string> arguments_;
    std::map<std::string, std::string, std::less<>> options_;
    IoSettings io_;
};

// --- The commands, one family per source file ---------------------------------------------------

// The text operations of the workbench, made from the command registry (core/commands).
std::vector<CommandInfo> registryCommands();
// Chains of those commands: a chain typed on the command line, a recipe file, a folder of files.
std::vector<CommandInfo> recipeCommands();
// The tools with a model of their own (calculators, calendar, AES files).
std::vector<CommandInfo> calculatorCommands();
std::vector<CommandInfo> calendarCommands();
std::vector<CommandInfo> aesCommands();
// Encoding detection of files.
std::vector<CommandInfo> detectCommands();
// Encoded forms and garbled text: identify and repair.
std::vector<CommandInfo> repairCommands();

// Every command, in the order the help lists them.
const std::vector<CommandInfo>& commandTable();
const CommandInfo* findCommand(std::string_view name);

// A core failure as the program reports it: its Chinese description, then its English.
std::string failureMessage(const Failure& failure);

// Runs the program on its arguments (without the program name); returns the exit status.
int runProgram(std::span<const std::string> arguments);

}  // namespace xf::cli
