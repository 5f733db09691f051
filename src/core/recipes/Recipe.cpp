/*
 * Turns recipe text into a Recipe and writes a Recipe back as text. parseRecipe checks that the
 * bytes are UTF-8, drops a leading byte order mark and splits the text into lines. wordsOf then
 * cuts each line into steps of words. For each step, parseStep looks up the first word in the
 * command registry, and setOptions fills the step's options from the rest. A line that starts with
 * "#~" is tried as switched-off steps and stays a plain comment when it does not parse. stepText
 * and recipeText write steps back, quoting only values that plainWord says would not read back
 * unchanged.
 */
#include "core/recipes/Recipe.hpp"

#include <optional>

#include "core/base/InputText.hpp"
#include "core/commands/Registry.hpp"

namespace xf {

namespace {

// The marker of a switched-off step. recipeText writes it followed by a space, and switchedOffStep
// accepts it after leading blanks.
constexpr std::string_view kSwitchedOff = "#~";

// Where a word or a failure stands: the line in a recipe file, or the step of a one-line chain.
struct Place {
    // line counts lines of the text from 1. step counts steps across the whole text from 1.
    // oneLine decides which of the two a failure names.
    std::size_t line = 0;
    std::size_t step = 0;
    bool oneLine = false;

    std::string zh() const {
        return oneLine ? "第 " + std::to_string(step) + " 步" : "第 " + std::to_string(line) + " 行";
    }
    std::string en() const {
        return oneLine ? "step " + std::to_string(step) : "line " + std::to_string(line);
    }
};

Failure recipeFailure(const Place& place, const std::string& zh, const std::string& en) {
    return Failure(Failure::kInvalidArgument, "配方" + place.zh() + "：" + zh, "recipe " + place.en() + ": " + en);
}

// Wraps a lower-level failure; when it has no English text, its description serves for both
// languages.
Failure recipeFailure(const Place& place, const Failure& cause) {
    const std::string en = cause.english.empty() ? cause.description : cause.english;
    return recipeFailure(place, cause.description, en);
}

// A line cut into the words of its steps, quotes removed; a `|` outside quotes ends a step and a
// `#` that starts a word ends the line.
struct LineWords {
    // Starts with one empty step so words have somewhere to go before any `|`. Each `|` opens a
    // new step, so "a | | b" gives three steps with an empty middle one, which parseRecipe
    // refuses.
    std::vector<std::vector<std::string>> steps{1};
    std::optional<std::string> unclosedQuote;  // the quote that never closed
};

char escapedInDoubleQuotes(char c) {
    switch (c) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return c;  // \\ and \" (and any other character stands for itself)
    }
}

// Walks the line once, byte by byte. inWord separates an empty quoted word (a pair of quotes gives
// an empty string) from no word at all, so endWord keeps the first and drops the second.
LineWords wordsOf(std::string_view line) {
    LineWords words;
    std::string word;
    bool inWord = false;
    const auto endWord = [&] {
        if (inWord) words.steps.back().push_back(std::move(word));
        word.clear();
        inWord = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            endWord();
        } else if (c == '|') {
            endWord();
            words.steps.emplace_back();
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == '\\' && i + 1 < line.size()) {
            word.push_back(line[++i]);
            inWord = true;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = c == '\'' ? line.find('\'', i + 1) : line.find_first_of("\"\\", i + 1);
            inWord = true;
            if (c == '\'') {
                // The comma expression sets unclosedQuote and then returns the words gathered so
                // far; the rest of the line is not read.
                if (close == std::string_view::npos) return words.unclosedQuote = "'", words;
                word.append(line.substr(i + 1, close - i - 1));
                i = close;
                continue;
            }
            // Inside double quotes a backslash passes the next byte through escapedInDoubleQuotes,
            // so a\"b inside quotes gives a"b. Reaching the end of the line first reports an
            // unclosed double quote.
            std::size_t at = i + 1;
            for (;; ++at) {
                if (at >= line.size()) return words.unclosedQuote = "\"", words;
                if (line[at] == '"') break;
                if (line[at] == '\\' && at + 1 < line.size()) {
                    word.push_back(escapedInDoubleQuotes(line[++at]));
                } else {
                    word.push_back(line[at]);
                }
            }
            // The loop's ++i steps past the closing quote and the word goes on, so "a"b reads as
            // ab.
            i = at;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // Ends the last word. A line of only blanks leaves the single empty step, which parseRecipe
    // treats as blank.
    endWord();
    return words;
}

// The option words of a step: "--name value", "--name=value", or "--flag".
void setOptions(RecipeStep& step, const std::vector<std::string>& words, const Place& place) {
    const Command& command = *step.command;
    // Word 0 is the command name. Every later word must begin with "--" and be longer than it,
    // since a step takes no positional argument.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--") || word.size() == 2) {
            throw recipeFailure(place,
                                "“" + word + "”不是选项：配方的每一步都以上一步的结果为输入，不带参数",
                                "\"" + word + "\" is not an option: each step takes the step before as its input");
        }
        std::string name = word.substr(2);
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        const OptionSpec* spec = command.option(name);
        // A name with no spec is passed on to set as it stands. A non-flag with no inline value
        // takes the next word, so "--variant tw" uses up two words.
        if (spec && !spec->flag && !value) {
            if (i + 1 >= words.size()) {
                throw recipeFailure(place, "选项 --" + name + " 缺少值", "option --" + name + " needs a value");
            }
            value = words[++i];
        }
        std::string typed;
        if (value) {
            try {
                // Each value is converted by inputArgumentText and back to UTF-8 before Options
                // sees it; a failure there names this place.
                typed = toUtf8(inputArgumentText(*value, false));
            } catch (const Failure& failure) {
                throw recipeFailure(place, failure);
            }
        }
        // A flag is set with an empty value. Whatever set refuses is reported before the check
        // that a flag carries no value.
        if (auto refused = step.options.set(name, spec && spec->flag ? std::string() : typed)) {
            throw recipeFailure(place, *refused);
        }
        if (spec && spec->flag && value) {
            throw recipeFailure(place, "选项 --" + name + " 不带值", "option --" + name + " takes no value");
        }
    }
    // After all options are set, the command's own refuse check sees them together.
    if (command.refuse) {
        if (auto refused = command.refuse(step.options)) throw recipeFailure(place, *refused);
    }
}

// words must not be empty, because front() is read at once; parseRecipe only calls this for
// non-empty steps.
RecipeStep parseStep(const std::vector<std::string>& words, const Place& place) {
    const Command* command = findCommand(words.front());
    if (!command) {
        throw recipeFailure(place, "没有“" + words.front() + "”这个命令", "unknown command \"" + words.front() + "\"");
    }
    RecipeStep step = recipeStep(*command);
    step.line = place.line;
    setOptions(step, words, place);
    return step;
}

// Splits at LF only; a CR left at a line end is a blank to wordsOf. An empty text gives one empty
// line, and a text ending in LF gives a last empty line, so a chain with a trailing newline counts
// as two lines.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return lines;
}

// A switched-off step is a comment "#~ step"; any other comment is only a comment.
std::optional<std::string_view> switchedOffStep(std::string_view line) {
    // Blanks may come before "#~". What follows the marker, its space included, is parsed as a
    // step line: "  #~ x" gives " x".
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, kSwitchedOff.size()) != kSwitchedOff) {
        return std::nullopt;
    }
    return line.substr(start + kSwitchedOff.size());
}

// Whether a value can be written without quotes and read back the same.
bool plainWord(std::string_view value) {
    // An empty value must be quoted or it would vanish, and a leading # would start a comment. A
    // blank, line break, |, backslash, quote or # anywhere also needs quotes.
    if (value.empty() || value.front() == '#') return false;
    return value.find_first_of(" \t\r\n|\\'\"#") == std::string_view::npos;
}

// A value that needs quotes always gets double quotes, with n, r, t, backslash and double quote
// escaped, which the double-quote branch of wordsOf reads back: a b is written as "a b".
std::string quoted(std::string_view value) {
    if (plainWord(value)) return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            default: out.push_back(c);
        }
    }
    return out + "\"";
}

// An option value as the recipe writes it: the boxes hold CR LF, a typed value holds LF.
std::string typedValue(const std::string& value) {
    // Drops the CR of each CR LF pair and keeps a lone CR, so a CR LF b CR c is written as a LF b
    // CR c.
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out.push_back(value[i]);
    }
    return out;
}

}  // namespace

// The pointers point into steps and hold only while that vector is unchanged.
std::vector<const RecipeStep*> Recipe::runningSteps() const {
    std::vector<const RecipeStep*> running;
    for (const RecipeStep& step : steps) {
        if (step.enabled) running.push_back(&step);
    }
    return running;
}

RecipeStep recipeStep(const Command& command) {
    return RecipeStep{&command, Options(command), true, 0};
}

// The whole text must be well-formed UTF-8 before any line is read; the byte order mark is dropped
// after that check.
Recipe parseRecipe(std::string_view utf8) {
    if (const auto bad = firstIllFormedUtf8(utf8)) {
        throw Failure(Failure::kInvalidArgument,
                      "配方不是有效的 UTF-8 文本（第 " + std::to_string(*bad + 1) + " 个字节）",
                      "the recipe is not well-formed UTF-8 (byte " + std::to_string(*bad) + ")");
    }
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    const std::vector<std::string_view> lines = linesOf(utf8);
    Recipe recipe;
    std::size_t stepNumber = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string_view line = lines[index];
        // For a switched-off line only the text after "#~" is parsed. off records this, so that a
        // failure turns the line into a plain comment instead of an error.
        const auto off = switchedOffStep(line);
        if (off) line = *off;
        const LineWords words = wordsOf(line);
        Place place{index + 1, stepNumber + 1, lines.size() == 1};
        if (words.unclosedQuote) {
            if (off) continue;  // a comment after all
            throw recipeFailure(place, "引号 " + *words.unclosedQuote + " 没有结束",
                                "the quote " + *words.unclosedQuote + " is not closed");
        }
        // A blank or comment-only line leaves one empty step and is skipped without using up a
        // step number.
        const bool blank = words.steps.size() == 1 && words.steps.front().empty();
        if (blank) continue;
        for (const auto& stepWords : words.steps) {
            place.step = ++stepNumber;
            if (stepWords.empty()) {
                // An empty step in a switched-off line ends that line, and steps already taken
                // from it stay.
                if (off) break;
                throw recipeFailure(place, "“|”的两边都要有命令", "a command must stand on each side of \"|\"");
            }
            if (off) {
                // A comment that does not spell steps stays a comment.
                try {
                    RecipeStep step = parseStep(stepWords, place);
                    step.enabled = false;
                    recipe.steps.push_back(std::move(step));
                } catch (const Failure&) {
                    // A switched-off step that does not parse gives back its number, so later
                    // steps are numbered as if it were not there.
                    --stepNumber;
                }
                continue;
            }
            recipe.steps.push_back(parseStep(stepWords, place));
        }
    }
    return recipe;
}

// Writes only the options that were given, in the command's own order; a flag writes its name
// alone, so an all-default step is just the command name.
std::string stepText(const RecipeStep& step) {
    std::string out(step.command->name);
    for (const OptionSpec& spec : step.command->options) {
        if (!step.options.given(spec.name)) continue;
        out += " --";
        out += spec.name;
        if (spec.flag) continue;
        out += ' ';
        out += quoted(typedValue(step.options.value(spec.name)));
    }
    return out;
}

std::string recipeText(const Recipe& recipe) {
    std::string out;
    for (const RecipeStep& step : recipe.steps) {
        // Each step gets its own line, and a switched-off step is prefixed with "#~ ", so steps
        // that were joined by | come back one per line.
        if (!step.enabled) out += std::string(kSwitchedOff) + ' ';
        out += stepText(step);
        out += '\n';
    }
    return out;
}

}  // namespace xf
