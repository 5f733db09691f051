// The command line and the windows run the same registry: for every command, the program's output
// for an input is, byte for byte, the command's outcome on that input as a window's box holds it.
// The command line takes faster routes for some commands (straight from bytes to bytes, a piece
// at a time); this is where they are held to the rule.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RunCli.hpp"
#include "core/base/Gbk.hpp"
#include "core/commands/Registry.hpp"

namespace xf::clitest {
namespace {

// Chinese, ASCII, LF and CR LF line breaks, a lone CR, a surrogate pair, runs of spaces and tabs,
// URL and character references, an escape, markup, digits and the separators the text commands
// look for.
const std::string kMixedInput =
    "中文 abc\n繁體;头发\r\n\xF0\x9F\x98\x80  %D6%D0&#x4E2D;\\u4E2D 123;a  b\rc\n头发\t<i>&amp;</i> 100%\n";

using OptionSet = std::vector<std::pair<std::string, std::string>>;

// Option sets beyond the generic ones (see optionSetsOf) where a value changes what a command does.
const std::map<std::string_view, std::vector<OptionSet>> kMoreOptions = {
    {"remove-breaks", {{{"with", "vbcrlf"}}}},
    {"group-mail", {{{"separator", ";"}, {"size", "2"}}}},
    {"replace", {{{"find", "头发"}, {"with", "vbcrlf"}}, {{"find", "a"}, {"with", ""}}}},
    {"repeat", {{{"separator", "vbcrlf"}, {"count", "3"}}}},
    {"hash", {{{"algorithm", "sha256"}, {"lower", ""}}, {{"algorithm", "crc32"}, {"encoding", "utf-8"}}}},
    {"pinyin", {{{"full", ""}, {"tones", "numbers"}, {"umlaut", "v"}}}},
    {"cipher", {{{"key", "44444"}}}},
    {"decipher", {{{"key", "44444"}}}},
};

// A Value command reads one value, which the mixed input is not: these are valid values for it,
// under the options given, one a line of the input.
struct ValueRun {
    std::string_view command;
    OptionSet options;
    std::vector<std::string> values;
};

const ValueRun kValueRuns[] = {
    {"from-ascii", {}, {"65", "-10544", "54992"}},
    {"base", {}, {"255", "0"}},
    {"base", {{"from", "16"}, {"to", "2"}}, {"ff", "1A"}},
    {"from-area-code", {}, {"1601", "5448"}},
    {"money", {}, {"1234.5", "0.07", "100000000"}},
    {"money", {{"reverse", ""}}, {"壹仟贰佰叁拾肆圆伍角整"}},
    {"id-card", {}, {"110105491231002"}},
};

struct IoMode {
    bool gbk = false;
    bool crlf = false;
};

// The option sets a command is run with: its defaults, and each of these where it has the
// option: UTF-8 bytes, full pinyin, Taiwan phrasing; then those of kMoreOptions.
std::vector<OptionSet> optionSetsOf(const Command& command) {
    std::vector<OptionSet> sets = {{}};
    if (command.option("encoding")) sets.push_back({{"encoding", "utf-8"}});
    if (command.option("full")) sets.push_back({{"full", ""}});
    if (command.option("variant")) sets.push_back({{"variant", "twp"}});
    if (const auto more = kMoreOptions.find(command.name); more != kMoreOptions.end()) {
        sets.insert(sets.end(), more->second.begin(), more->second.end());
    }
    return sets;
}

// The program's arguments for the command with the options and the input/output mode.
std::vector<std::string> commandLine(const Command& command, const OptionSet& set, IoMode io) {
    std::vector<std::string> words = {std::string(command.name)};
    for (const auto& [name, value] : set) {
        words.push_back("--" + name);
        if (!command.option(name)->flag) words.push_back(value);
    }
    if (io.gbk) words.push_back("--gbk");
    if (io.crlf) words.push_back("--crlf");
    return words;
}

std::string traceOf(const std::vector<std::string>& words) {
    std::string line = "xingfan-cli";
    for (const auto& word : words) line += " " + word;
    return line;
}

// The command's options as the set gives them; each must be taken.
Options optionsOf(const Command& command, const OptionSet& set) {
    Options options(command);
    for (const auto& [name, value] : set) {
        if (const auto refused = options.set(name, value)) ADD_FAILURE() << refused->description;
    }
    if (command.refuse) {
        if (const auto refused = command.refuse(options)) ADD_FAILURE() << refused->description;
    }
    return options;
}

std::string inputBytes(const std::string& utf8, IoMode io) {
    return io.gbk ? gbk::toBytes(fromUtf8(utf8)) : utf8;
}

// The text a window's input box holds for the bytes the program reads.
Text boxOf(const std::string& bytes, IoMode io) {
    return boxText(io.gbk ? toUtf8(gbk::toText(bytes)) : bytes);
}

std::string outputBytes(TextView text, IoMode io) {
    if (!io.gbk) return written(text, io.crlf);
    return gbk::toBytes(io.crlf ? Text(text) : replaceAll(text, CRLF, u"\n"));
}

// The text the program writes for an outcome: a message or a result that ends a line is
// followed by a line break.
Text shownText(const Command& command, const Outcome& outcome) {
    Text text = outcome.message ? *outcome.message : outcome.result.value_or(Text());
    if (outcome.message || command.endsLine) text += CRLF;
    return text;
}

// The text the program writes for one value: its result (or message) on a line of its own.
Text valueLine(const Outcome& outcome) {
    return (outcome.message ? *outcome.message : outcome.result.value_or(Text())) + Text(CRLF);
}

// A failing run: status 1, no output, and the failure's description on standard error.
void expectFailure(const CliRun& run, const std::string& description) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(description), std::string::npos) << run.err;
}

void expectTextAgreement(const Command& command, const OptionSet& set, IoMode io,
                         const std::string& input = kMixedInput) {
    const std::vector<std::string> words = commandLine(command, set, io);
    SCOPED_TRACE(traceOf(words) + (input.empty() ? " < /dev/null" : ""));
    const std::string bytes = inputBytes(input, io);
    const Outcome outcome =
        runCommand(command, {std::make_shared<const Text>(boxOf(bytes, io)), {}, optionsOf(command, set)});
    const CliRun run = runCli(words, bytes);
    if (outcome.failed()) {
        expectFailure(run, outcome.failure->description);
        return;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, outputBytes(shownText(command, outcome), io));
}

// The lines of a box: split at CR LF; a final line break ends the last line.
std::vector<Text> linesOf(TextView box) {
    std::vector<Text> lines;
    for (std::size_t from = 0; from < box.size();) {
        const std::size_t at = std::min(box.find(CRLF, from), box.size());
        lines.emplace_back(box.substr(from, at - from));
        from = at + CRLF.size();
    }
    return lines;
}

// A Value command given its values on standard input runs on each line; given one as an
// argument, on that one.
void expectValueAgreement(const Command& command, const ValueRun& values, IoMode io) {
    std::vector<std::string> words = commandLine(command, values.options, io);
    SCOPED_TRACE(traceOf(words));
    const Options options = optionsOf(command, values.options);
    std::string input;
    for (const auto& value : values.values) input += value + "\n";
    const std::string bytes = inputBytes(input, io);
    const std::vector<Text> lines = linesOf(boxOf(bytes, io));
    ASSERT_EQ(lines.size(), values.values.size());
    Text expected;
    std::optional<std::string> failure;
    for (std::size_t i = 0; i < lines.size() && !failure; ++i) {
        const Outcome outcome = runCommand(command, {std::make_shared<const Text>(lines[i]), {}, options});
        if (outcome.failed()) failure = "第 " + std::to_string(i + 1) + " 行";
        expected += valueLine(outcome);
    }
    const CliRun run = runCli(words, bytes);
    if (failure) {
        expectFailure(run, *failure);
    } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, outputBytes(expected, io));
    }

    words.push_back(values.values.front());
    SCOPED_TRACE("the first value as an argument");
    const Outcome one =
        runCommand(command, {std::make_shared<const Text>(fromUtf8(values.values.front())), {}, options});
    const CliRun argumentRun = runCli(words);
    if (one.failed()) {
        expectFailure(argumentRun, one.failure->description);
        return;
    }
    EXPECT_EQ(argumentRun.status, 0) << argumentRun.err;
    EXPECT_EQ(argumentRun.out, outputBytes(valueLine(one), io));
}

TEST(RegistryAgreement, TheCommandLineWritesTheRegistrysOutcome) {
    for (const Command& command : commandRegistry()) {
        if (command.input == InputKind::Value) {
            bool listed = false;
            for (const ValueRun& values : kValueRuns) {
                if (values.command != command.name) continue;
                listed = true;
                for (const IoMode io : {IoMode{}, IoMode{.gbk = true, .crlf = true}}) {
                    expectValueAgreement(command, values, io);
                }
            }
            if (!listed)
                ADD_FAILURE() << "the Value command " << command.name << " has no values in kValueRuns";
            continue;
        }
        for (const OptionSet& set : optionSetsOf(command)) {
            expectTextAgreement(command, set, {});
            expectTextAgreement(command, set, {.gbk = true});
            if (set.empty()) {
                expectTextAgreement(command, set, {.crlf = true});
                expectTextAgreement(command, set, {}, "");
            }
        }
    }
}

}  // namespace
}  // namespace xf::clitest
