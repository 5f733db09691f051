#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"

namespace xf {

// One text operation of the workbench, as every face runs it: the main window's buttons, the
// tool windows, the command line and chains of commands. A command takes its inputs by value and
// returns an outcome before anything is applied, so a face applies all of it or none of it.

// What a command reads.
enum class InputKind {
    Text,   // a text: the input box, or the command line's input
    Value,  // one short value (a number, a code, an amount): the input box, or on the command line
            // an argument, else each line of the input in turn
};

// How a command's result over pieces of a text relates to its result over the whole.
enum class Pieces {
    Whole,       // only the whole text gives the result
    Lines,       // the text cut after any line break gives, joined, the whole text's result
    Characters,  // a cut between any two characters does (never inside a CR LF or surrogate pair)
};

// An option of a command: what the command line offers as --name and a window as a box.
struct OptionSpec {
    std::string_view name;          // without "--"
    std::string_view valueName;     // the placeholder the help shows ("TEXT", "N"); empty for a flag
    std::string defaultValue;       // UTF-8, what an option box holds when a window opens
    std::string_view helpZh;        // UTF-8; the tooltip of the window's box
    std::string_view helpEn;
    std::vector<std::string> choices;  // the values it takes; empty: any text
    bool flag = false;                 // takes no value: given or not
};

struct Command;

// The values of a command's options, each as given or else its default.
class Options {
public:
    explicit Options(const Command& command);

    // Gives an option a value ("" for a flag). Returns why the value is refused (an unknown
    // option, a value outside the choices), or nothing when it is taken.
    std::optional<Failure> set(std::string_view name, std::string value);

    // The value as given, else the default (UTF-8).
    std::string value(std::string_view name) const;
    Text text(std::string_view name) const { return fromUtf8(value(name)); }
    // Whether the option was given (a flag: whether it is set).
    bool given(std::string_view name) const { return given_.contains(name); }

private:
    const Command* command_;
    std::map<std::string, std::string, std::less<>> given_;
};

// What a command runs on.
struct CommandInput {
    std::shared_ptr<const Text> text;  // shared: a box may hold tens of millions of characters
    Text selection;                    // the part of the text the user selected, if any
    Options options;
};

// What a command gives: a result text, a message for the person (a count), or a failure naming
// its cause; a face applies it only when it did not fail.
struct Outcome {
    std::optional<Text> result;
    std::optional<Text> message;
    std::optional<Failure> failure;

    bool failed() const { return failure.has_value(); }
};

struct Command {
    std::string_view name;     // on the command line
    TextView caption;          // in the windows (a button's caption); empty: shown by its help
    std::string_view helpZh;   // one line, UTF-8
    std::string_view helpEn;
    std::vector<OptionSpec> options;
    InputKind input = InputKind::Text;
    std::string_view valueName;  // for InputKind::Value, what the value is ("CODE", "NUMBER")
    Pieces pieces = Pieces::Whole;
    // The window shows a failure in a message box as well as on the status line: the user must
    // change the text or a choice before running the command again.
    bool tellsFailure = false;
    // The result is one value (a digest): the command line ends it with a line break.
    bool endsLine = false;
    // The rule: the result for an input. Throws Failure where the rule fails.
    std::function<Outcome(const CommandInput&)> run;
    // The same rule over a text that comes in pieces, when it can run so: byte-identical results
    // at any cut. It owns what it needs of the options.
    // Nothing when it cannot (then the face runs the whole text).
    std::function<std::unique_ptr<TextStream>(const Options&)> stream;
    // Why a combination of options is refused, or nothing.
    std::function<std::optional<Failure>(const Options&)> refuse;

    const OptionSpec* option(std::string_view optionName) const;
};

// Why options are refused: a failure of the invalid-argument kind.
inline Failure optionRefused(std::string chinese, std::string english) {
    return Failure(Failure::kInvalidArgument, std::move(chinese), std::move(english));
}

// Runs a command: its outcome, or the failure that stopped it (running out of memory included).
// Never throws.
Outcome runCommand(const Command& command, const CommandInput& input);

// The outcome of a rule that gives a text.
inline Outcome resultOf(Text text) {
    Outcome outcome;
    outcome.result = std::move(text);
    return outcome;
}

}  // namespace xf
