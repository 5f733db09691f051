#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/commands/Registry.hpp"
#include "core/recipes/Chain.hpp"
#include "core/recipes/Recipe.hpp"

namespace xf {
namespace {

std::string failureOf(std::string_view text) {
    try {
        parseRecipe(text);
    } catch (const Failure& failure) {
        return failure.description;
    }
    return "(accepted)";
}

TEST(Recipe, ReadsStepsOptionsQuotesCommentsAndSwitchedOffSteps) {
    const Recipe recipe = parseRecipe(
        "# 网页发布前\n"
        "traditional --variant tw   # 台湾用字\n"
        "\n"
        "replace --find 'a b' --with \"x\\ty\" | url-utf8\n"
        "#~ base64 --encoding=utf-8\n"
        "#~ 这行只是说明\n");
    ASSERT_EQ(recipe.steps.size(), 4u);
    EXPECT_EQ(recipe.steps[0].command->name, "traditional");
    EXPECT_EQ(recipe.steps[0].options.value("variant"), "tw");
    EXPECT_EQ(recipe.steps[0].line, 2u);
    EXPECT_EQ(recipe.steps[1].options.value("find"), "a b");
    EXPECT_EQ(recipe.steps[1].options.value("with"), "x\ty");
    EXPECT_EQ(recipe.steps[2].command->name, "url-utf8");
    EXPECT_EQ(recipe.steps[2].line, 4u);
    EXPECT_FALSE(recipe.steps[3].enabled);
    EXPECT_EQ(recipe.steps[3].options.value("encoding"), "utf-8");
    EXPECT_EQ(recipe.runningSteps().size(), 3u);
}

TEST(Recipe, WrittenFormReadsBackAsTheSameSteps) {
    Recipe recipe = parseRecipe("replace --find \"it's | #1\" --with '\\' | url-gb\nrepeat --count 3\n");
    recipe.steps[1].enabled = false;
    const std::string written = recipeText(recipe);
    const Recipe again = parseRecipe(written);
    ASSERT_EQ(again.steps.size(), recipe.steps.size());
    for (std::size_t i = 0; i < recipe.steps.size(); ++i) {
        EXPECT_EQ(stepText(again.steps[i]), stepText(recipe.steps[i])) << written;
        EXPECT_EQ(again.steps[i].enabled, recipe.steps[i].enabled);
    }
    EXPECT_EQ(again.steps[0].options.value("find"), "it's | #1");
    EXPECT_EQ(again.steps[0].options.value("with"), "\\");
}

TEST(Recipe, RefusesWhatItCannotRunNamingTheLineOrStep) {
    const struct {
        std::string_view text;
        std::string_view says;
    } cases[] = {
        {"url-utf8\n\nno-such-command\n", "配方第 3 行：没有“no-such-command”这个命令"},
        {"url-utf8\ntraditional --colour red\n", "配方第 2 行："},
        {"traditional --variant xx\nurl-utf8\n", "配方第 1 行："},
        {"url-utf8\nmoney 12\n", "配方第 2 行：“12”不是选项"},
        {"url-utf8 | url-gb | traditional --variant", "配方第 3 步：选项 --variant 缺少值"},
        {"url-utf8 || url-gb", "配方第 2 步：“|”的两边都要有命令"},
        {"replace --find 'abc\n", "配方第 1 行：引号 ' 没有结束"},
        {"url-utf8\n\xff\n", "配方不是有效的 UTF-8 文本"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(failureOf(c.text).starts_with(c.says)) << c.text << " → " << failureOf(c.text);
    }
}

TEST(Chain, GivesTheSameTextWhateverTheSlicesItIsGivenIn) {
    const Recipe recipe = parseRecipe("traditional --variant tw | url-utf8 | upper");
    Text text;
    for (int i = 0; i < 300; ++i) text += u"软件用户\r\n头发 abc\U0001F600;";
    const Text whole = runRecipe(recipe, text);
    EXPECT_FALSE(whole.empty());
    for (const std::size_t slice : {1u, 2u, 7u, 4096u}) {
        std::size_t calls = 0;
        const auto sliced = runRecipe(recipe, text, slice, [&](std::size_t) { return ++calls > 0; });
        ASSERT_TRUE(sliced.has_value());
        EXPECT_EQ(*sliced, whole) << slice;
    }
    ChainStream chain(recipe);
    EXPECT_TRUE(chain.streams());
    EXPECT_TRUE(runsLineByLine(recipe));
}

TEST(Chain, HandsEachStepWhatTheCommandLineWould) {
    // md5 ends its line; the next step reads that line break as CR LF. money takes each line of
    // its input as a value.
    EXPECT_EQ(runRecipe(parseRecipe("md5 | upper"), u"abc"), u"900150983CD24FB0D6963F7D28E17F72\r\n");
    EXPECT_EQ(runRecipe(parseRecipe("money"), u"1\r\n2.5\r\n"), u"壹圆整\r\n贰圆伍角整\r\n");
    // An LF alone written by a step is read by the next as CR LF; an unpaired surrogate as U+FFFD.
    EXPECT_EQ(runRecipe(parseRecipe("html-decode | hex --encoding utf-8"), u"a&#10;b"), u"610D0A62");
    const Recipe none = parseRecipe("# nothing yet\n");
    EXPECT_EQ(runRecipe(none, u"原样"), u"原样");
}

TEST(Chain, AFailingStepNamesItsNumberAndCommand) {
    const Recipe recipe = parseRecipe("#~ upper\nurl-utf8\nmoney\n");
    try {
        runRecipe(recipe, u"12\r\n中");
        FAIL() << "money on %E4%B8%AD should fail";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description.starts_with("第 3 步（money）：第 2 行：")) << failure.description;
    }
}

TEST(Chain, StopsWhenToldTo) {
    const Recipe recipe = parseRecipe("upper");
    const Text text(10000, u'a');
    std::size_t seen = 0;
    EXPECT_FALSE(runRecipe(recipe, text, 1000, [&](std::size_t done) {
                     seen = done;
                     return done < 3000;
                 }).has_value());
    EXPECT_EQ(seen, 3000u);
}

}  // namespace
}  // namespace xf

namespace xf {
namespace {

// The pieces of a text, `size` units each, as a reader hands them out.
std::function<bool(Text&)> piecesOf(const Text& text, std::size_t size) {
    return [&text, size, at = std::size_t{0}](Text& piece) mutable {
        if (at >= text.size()) return false;
        piece = text.substr(at, size);
        at += size;
        return true;
    };
}

TEST(PipelinedChain, GivesWhatTheChainGivesOneStepAfterAnother) {
    Text text;
    for (int i = 0; i < 2000; ++i) text += u"软件用户 头发&#x4E2D;\r\n";
    for (const std::string_view chain : {"traditional --variant twp | html-decode | url-utf8", "md5 | upper", "reverse",
                                         "# none"}) {
        const Recipe recipe = parseRecipe(chain);
        Text piped;
        ChainStream(recipe).runPipelined(piecesOf(text, 1000), [&](TextView out) { piped += out; });
        EXPECT_EQ(piped, runRecipe(recipe, text)) << chain;
    }
}

TEST(PipelinedChain, AFailureAnywhereStopsEveryThreadAndIsThrown) {
    Text text;
    for (int i = 0; i < 500; ++i) text += u"12\r\n";
    text += u"中\r\n";
    const Recipe recipe = parseRecipe("upper | money | reverse");
    EXPECT_THROW(ChainStream(recipe).runPipelined(piecesOf(text, 7), [](TextView) {}), Failure);
    struct Closed {};
    EXPECT_THROW(ChainStream(parseRecipe("upper | lower")).runPipelined(piecesOf(text, 7), [](TextView) { throw Closed(); }),
                 Closed);
    EXPECT_THROW(ChainStream(parseRecipe("upper")).runPipelined([](Text&) -> bool { throw Closed(); }, [](TextView) {}),
                 Closed);
}

}  // namespace
}  // namespace xf

namespace xf {
namespace {

// Escapes and references cut by a line break: a rule that carried a half-read escape over the
// break would read the two lines differently from each line alone.
const Text kCutEscapes =
    u"a%2F\r\n%E8%BB%9F b%D6%D0%2F\r\n%D6%D0\r\n%E4%B8\r\n%AD %D6\r\n%D0 &#x4E\r\n2D; \\uD83D\r\n\\uDE00 中%\r\n41 D6\r\nD0 5Y\r\n2t 头\r\n发\r\n";

TEST(LineByLine, ACommandFlaggedSoGivesTheSameOnEachLineAsOnTheWhole) {
    for (const Command& command : commandRegistry()) {
        const Recipe recipe = parseRecipe(std::string(command.name));
        if (!runsLineByLine(recipe) || command.input == InputKind::Value) continue;
        SCOPED_TRACE(std::string(command.name));
        const Text whole = runRecipe(recipe, kCutEscapes);
        Text byLine;
        for (std::size_t from = 0; from < kCutEscapes.size();) {
            const std::size_t end = kCutEscapes.find(u'\n', from) + 1;
            byLine += runRecipe(recipe, TextView(kCutEscapes).substr(from, end - from));
            from = end;
        }
        EXPECT_EQ(toUtf8(byLine), toUtf8(whole));
    }
}

}  // namespace
}  // namespace xf
