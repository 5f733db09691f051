#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CommandRun.hpp"

// What the registry promises of every command, checked over the whole list so that a new
// command is held to it without a test of its own.

namespace xf {
namespace {

using commandtest::runNamed;

// Chinese, ASCII, CR LF, a lone LF, a surrogate pair, runs of spaces, URL and character
// references, an escape, digits and the separators the text commands look for.
const Text kMixed = u"中文 abc\r\n繁體;头发\n\U0001F600  %D6%D0&#x4E2D;\\u4E2D 123;a  b\r\n";

using OptionSet = std::vector<std::pair<std::string, std::string>>;

std::string label(const Command& command, const OptionSet& options) {
    std::string text(command.name);
    for (const auto& [name, value] : options) text += " --" + name + (value.empty() ? "" : "=" + value);
    return text;
}

// The options of the set, as the command takes them; nothing when it refuses them.
std::optional<Options> optionsOf(const Command& command, const OptionSet& set) {
    Options options(command);
    for (const auto& [name, value] : set) {
        if (options.set(name, value)) return std::nullopt;
    }
    if (command.refuse && command.refuse(options)) return std::nullopt;
    return options;
}

// The option sets worth running a command with: its defaults, UTF-8 where it reads an encoding,
// full pinyin where it has it, and each value of each option with choices (with --full where
// that option needs it).
std::vector<OptionSet> optionSets(const Command& command) {
    std::vector<OptionSet> sets = {{}};
    if (command.option("encoding")) sets.push_back({{"encoding", "utf-8"}});
    if (command.option("full")) sets.push_back({{"full", ""}});
    for (const OptionSpec& spec : command.options) {
        for (const std::string& choice : spec.choices) {
            OptionSet set = {{std::string(spec.name), choice}};
            if (!optionsOf(command, set) && command.option("full")) set.push_back({"full", ""});
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

// Where a piece may end: anywhere but inside a surrogate pair or a CR LF.
bool canCut(TextView text, std::size_t at) {
    if (at == 0 || at >= text.size()) return true;
    const char16_t before = text[at - 1], after = text[at];
    const bool insidePair = before >= 0xD800 && before < 0xDC00 && after >= 0xDC00 && after < 0xE000;
    return !insidePair && !(before == CR && after == LF);
}

// Where a piece may end for a command cut at line breaks: after an LF (the end of a CR LF too).
bool endsLine(TextView text, std::size_t at) {
    return at == 0 || at >= text.size() || text[at - 1] == LF;
}

// The text cut at the positions `cuts`, in ascending order.
std::vector<TextView> piecesOf(TextView text, const std::vector<std::size_t>& cuts) {
    std::vector<TextView> pieces;
    std::size_t from = 0;
    for (const std::size_t at : cuts) {
        pieces.push_back(text.substr(from, at - from));
        from = at;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// What a run gave, in a form a failing test shows plainly: the result or the failure's description.
struct Given {
    std::optional<Text> result;
    std::string failure;
    bool operator==(const Given&) const = default;
    friend void PrintTo(const Given& given, std::ostream* os) {
        *os << (given.failure.empty() ? "\"" + toUtf8(given.result.value_or(u"<none>")) + "\""
                                      : "failure " + given.failure);
    }
};

Given givenBy(const Outcome& outcome) {
    return {outcome.result, outcome.failure ? outcome.failure->description : std::string()};
}

// The command's stream given the pieces as the command line gives them: each as it comes, then
// an empty last one.
Given streamed(TextStream& stream, const std::vector<TextView>& pieces) {
    Text out;
    try {
        for (const TextView piece : pieces) stream.add(piece, false, out);
        stream.add(u"", true, out);
    } catch (const Failure& failure) {
        return {std::nullopt, failure.description};
    }
    return {std::move(out), {}};
}

TEST(Registry, NamesHelpAndOptionsAreWellFormed) {
    const auto wellFormed = [](std::string_view name) {
        if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '-') return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            if (!allowed || (c == '-' && name[i - 1] == '-')) return false;
        }
        return true;
    };
    std::set<std::string_view> names;
    for (const Command& command : commandRegistry()) {
        SCOPED_TRACE(std::string(command.name));
        EXPECT_TRUE(wellFormed(command.name));
        EXPECT_TRUE(names.insert(command.name).second) << "a second command of that name";
        EXPECT_EQ(findCommand(command.name), &command);
        EXPECT_FALSE(command.helpZh.empty());
        EXPECT_FALSE(command.helpEn.empty());
        EXPECT_TRUE(command.run);
        if (command.input == InputKind::Value) {
            EXPECT_FALSE(command.valueName.empty());
        }

        std::set<std::string_view> optionNames;
        Options defaults(command);
        for (const OptionSpec& spec : command.options) {
            SCOPED_TRACE("--" + std::string(spec.name));
            EXPECT_TRUE(wellFormed(spec.name));
            EXPECT_TRUE(optionNames.insert(spec.name).second) << "a second option of that name";
            EXPECT_FALSE(spec.helpZh.empty());
            EXPECT_FALSE(spec.helpEn.empty());
            EXPECT_EQ(spec.flag, spec.valueName.empty());
            EXPECT_EQ(defaults.set(spec.name, spec.defaultValue), std::nullopt)
                << "its own default is refused";
        }
        // The defaults together are a combination the command takes.
        if (command.refuse) {
            EXPECT_EQ(command.refuse(Options(command)), std::nullopt);
        }
    }
    EXPECT_EQ(findCommand("no-such-command"), nullptr);
}

// A command that streams gives, wherever its input is cut, exactly what its rule gives for the
// whole input, or the same failure.
TEST(Registry, StreamsGiveTheRulesResultAtEveryCut) {
    std::vector<std::size_t> everyCut;
    for (std::size_t at = 1; at < kMixed.size(); ++at) {
        if (canCut(kMixed, at)) everyCut.push_back(at);
    }
    int streamedSets = 0;
    for (const Command& command : commandRegistry()) {
        if (!command.stream) continue;
        for (const OptionSet& set : optionSets(command)) {
            SCOPED_TRACE(label(command, set));
            const auto options = optionsOf(command, set);
            ASSERT_TRUE(options) << "the option set is refused";
            if (!command.stream(*options)) continue;  // these options run on the whole text
            ++streamedSets;
            const Given whole =
                givenBy(runCommand(command, {std::make_shared<const Text>(kMixed), {}, *options}));
            for (const std::size_t at : everyCut) {
                EXPECT_EQ(streamed(*command.stream(*options), piecesOf(kMixed, {at})), whole)
                    << "cut at " << at;
            }
            EXPECT_EQ(streamed(*command.stream(*options), piecesOf(kMixed, everyCut)), whole)
                << "one character a piece";
            EXPECT_EQ(streamed(*command.stream(*options), {TextView(kMixed)}), whole) << "one piece";
        }
    }
    EXPECT_GT(streamedSets, 0);  // the loop found streams to run
}

// A command that works a character (or a line) at a time gives, run on the pieces of a text and
// the results joined, its result for the whole text.
TEST(Registry, PiecewiseCommandsGiveTheWholeResultJoined) {
    int checked = 0;
    for (const Command& command : commandRegistry()) {
        if (command.pieces == Pieces::Whole) continue;
        SCOPED_TRACE(std::string(command.name));
        ++checked;
        const auto allowed = command.pieces == Pieces::Lines ? endsLine : canCut;
        const Outcome whole = runNamed(command.name, kMixed);
        ASSERT_FALSE(whole.failed()) << whole.failure->description;
        ASSERT_TRUE(whole.result);
        std::vector<std::size_t> everyCut;
        for (std::size_t at = 1; at < kMixed.size(); ++at) {
            if (!allowed(kMixed, at)) continue;
            everyCut.push_back(at);
            const Outcome head = runNamed(command.name, kMixed.substr(0, at));
            const Outcome tail = runNamed(command.name, kMixed.substr(at));
            ASSERT_TRUE(head.result && tail.result) << "cut at " << at;
            EXPECT_EQ(toUtf8(*head.result + *tail.result), toUtf8(*whole.result)) << "cut at " << at;
        }
        Text joined;
        for (const TextView piece : piecesOf(kMixed, everyCut))
            joined += runNamed(command.name, piece).result.value();
        EXPECT_EQ(toUtf8(joined), toUtf8(*whole.result)) << "one piece at every cut";
    }
    EXPECT_GT(checked, 0);
}

// A failing run gives its failure and nothing else: a face has no part of a result to apply.
TEST(Registry, AFailingRunGivesAFailureAndNoResult) {
    const struct {
        std::string_view command;
        std::initializer_list<commandtest::OptionValue> options;
        const char16_t* input;
    } cases[] = {
        {"from-hex", {{"encoding", "utf-8"}}, u"FF"},
        {"base", {{"from", "10"}, {"to", "10"}}, u"255"},
        {"base", {{"from", "16"}, {"to", "10"}}, u"80000000"},
        {"from-ascii", {}, u"x"},
        {"hex", {{"encoding", "big5"}}, u"中ß"},
        {"js-unescape", {}, u"a\\u12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + toUtf8(c.input));
        const Command& command = *findCommand(c.command);
        CommandInput input = commandInput(command, c.input);
        for (const auto& [name, value] : c.options) ASSERT_FALSE(input.options.set(name, value));
        // Run without asking `refuse` first: a run given options a face should have refused
        // still applies nothing.
        const Outcome outcome = runCommand(command, input);
        ASSERT_TRUE(outcome.failed());
        EXPECT_FALSE(outcome.failure->description.empty());
        EXPECT_FALSE(outcome.result);
        EXPECT_FALSE(outcome.message);
    }
}

// A reason for a refusal is given in Chinese and in English (two English words in a row).
// A refusal as the command line prints it: the Chinese, then the English.
std::string bothLanguages(const Failure& refused) {
    return refused.description + " " + refused.english;
}

void expectBothLanguages(const std::string& reason) {
    const Text text = fromUtf8(reason);
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x4E00 && c < 0xA000; }))
        << reason;
    EXPECT_TRUE(std::regex_search(reason, std::regex("[a-z]{2,} [a-z]{2,}"))) << reason;
}

TEST(Options, AnUnknownOptionOrAValueOutsideTheChoicesIsRefused) {
    for (const Command& command : commandRegistry()) {
        SCOPED_TRACE(std::string(command.name));
        Options options(command);
        const auto unknown = options.set("no-such-option", "1");
        ASSERT_TRUE(unknown);
        EXPECT_NE(unknown->description.find("未知选项"), std::string::npos) << unknown->description;
        EXPECT_NE(unknown->english.find("unknown option: --no-such-option"), std::string::npos) << unknown->english;
        for (const OptionSpec& spec : command.options) {
            if (spec.choices.empty()) continue;
            const auto outside = options.set(spec.name, "no-such-value");
            ASSERT_TRUE(outside) << spec.name;
            const std::string reason = bothLanguages(*outside);
            EXPECT_NE(reason.find("--" + std::string(spec.name)), std::string::npos) << reason;
            EXPECT_NE(reason.find("no-such-value"), std::string::npos) << reason;
            expectBothLanguages(reason);
            EXPECT_EQ(options.value(spec.name), spec.defaultValue) << "the refused value was kept";
        }
    }
    Options base(*findCommand("base"));
    const auto refused = base.set("from", "3");
    ASSERT_TRUE(refused);
    EXPECT_EQ(bothLanguages(*refused), "--from 只能是 2、8、10 或 16 must be 2, 8, 10 or 16: 3");
    EXPECT_EQ(base.set("from", "16"), std::nullopt);
    EXPECT_EQ(base.value("from"), "16");
    EXPECT_EQ(base.value("to"), "16");  // not given: the default
    EXPECT_TRUE(base.given("from"));
    EXPECT_FALSE(base.given("to"));
}

TEST(Options, PinyinStylesGoOnlyWithFullPinyin) {
    const Command& pinyin = *findCommand("pinyin");
    for (const char* option : {"tones", "umlaut"}) {
        SCOPED_TRACE(option);
        Options options(pinyin);
        ASSERT_EQ(options.set(option, pinyin.option(option)->choices.back()), std::nullopt);
        const auto refused = pinyin.refuse(options);
        ASSERT_TRUE(refused);
        const std::string reason = bothLanguages(*refused);
        EXPECT_NE(reason.find("--" + std::string(option)), std::string::npos) << reason;
        EXPECT_NE(reason.find("--full"), std::string::npos) << reason;
        expectBothLanguages(reason);
        ASSERT_EQ(options.set("full", ""), std::nullopt);
        EXPECT_EQ(pinyin.refuse(options), std::nullopt);
    }
}

}  // namespace
}  // namespace xf
