// The plain text commands: line breaks, spaces, mail groups, counting, replacing, reversing, case
// and repeating.

#include "core/commands/Families.hpp"
#include "core/commands/TextRules.hpp"

namespace xf {

namespace {

// The option boxes the main window shows beside these commands start with these texts.
constexpr const char* kSeparator = ";";
// Repeat's --count also starts from this text, so a group size and a repeat count both begin at
// 20.
constexpr const char* kGroupSize = "20";

// Group-mail and repeat both take their separator through this function. The default is
// kSeparator, the same text that remove-breaks and replace start with.
OptionSpec separatorOption(std::string_view helpZh, std::string_view helpEn) {
    return {"separator", "TEXT", kSeparator, helpZh, helpEn};
}

}  // namespace

std::vector<Command> textCommands() {
    std::vector<Command> commands;
    // Only CR units are replaced, so the LF of a CR LF stays behind it: "a\r\nb" with --with ";"
    // gives "a;\nb".
    commands.push_back({
        .name = "remove-breaks",
        .caption = u"去掉回车(&H)",
        .helpZh = "去掉回车：每个回车换成 --with 的文字（vbcrlf 表示两个换行）。",
        .helpEn = "Replace every carriage return by the --with text (vbcrlf: two line breaks).",
        .options = {{"with", "TEXT", kSeparator, "去掉回车，用其代之的字符。", "what replaces each line break"}},
        .pieces = Pieces::Characters,
        .run = resultWithOptions(
            [](TextView text, const Options& o) { return ReplaceCarriageReturns(text, o.text("with")); }),
    });
    // Only CR, LF and U+0020 go; tabs and ideographic spaces stay.
    commands.push_back({
        .name = "strip",
        .caption = u"去空去回(&Q)",
        .helpZh = "去空去回：删除所有回车、换行和空格。",
        .helpEn = "Remove every carriage return, line feed and space.",
        .pieces = Pieces::Characters,
        .run = resultRule(RemoveBreaksAndSpaces),
    });
    commands.push_back({
        .name = "group-mail",
        .caption = u"分组邮件(&F)",
        .helpZh = "分组邮件：按 --separator 分开的地址每 --size 个一组，组间空两行。",
        .helpEn = "Regroup a --separator separated address list, --size addresses a group, two empty lines between.",
        .options = {separatorOption("邮件地址之间的分隔符。", "separator between the addresses"),
                    {"size", "N", kGroupSize, "每组邮件的数量。", "addresses per group"}},
        .run = resultWithOptions([](TextView text, const Options& o) {
            // The size is read with leadingNumber into a 32-bit integer. A size that cannot be
            // read, or a size of 0, makes every address end a group.
            return GroupMail(text, o.text("separator"), o.text("size"));
        }),
        .stream =
            [](const Options& o) -> std::unique_ptr<TextStream> {
            // Both option texts are copied into the stream, because GroupMailReplacer holds only
            // views of them. GroupMailStream always returns a stream, so no validity check
            // follows.
            return std::make_unique<StreamKeepingTexts>(o.text("separator"), o.text("size"), GroupMailStream);
        },
    });
    commands.push_back({
        .name = "count",
        .caption = u"统计字数(&N)",
        .helpZh = "统计字数：字节数（汉字为2个字节）和字数。",
        .helpEn = "Count bytes (two per Chinese character) and characters.",
        .run =
            [](const CommandInput& input) {
                // Counting gives only a message and no result text. With a selection, only the
                // selection is counted.
                Outcome outcome;
                outcome.message = CountMessage(*input.text, input.selection);
                return outcome;
            },
    });
    // Pairs are taken left to right, so three spaces in a row leave one and four leave none.
    commands.push_back({
        .name = "pair-spaces",
        .caption = u"空格合并(&S)",
        .helpZh = "空格合并：每两个相连的空格删去。",
        .helpEn = "Remove every pair of consecutive spaces, left to right.",
        .run = resultRule(RemoveSpacePairs),
        .stream = [](const Options&) { return RemoveSpacePairsStream(); },
    });
    // Only U+0020 is removed; ideographic spaces and tabs stay.
    commands.push_back({
        .name = "remove-spaces",
        .caption = u"清除空格(&C)",
        .helpZh = "清除空格：删除所有空格。",
        .helpEn = "Remove every space.",
        .pieces = Pieces::Characters,
        .run = resultRule([](TextView text) { return removeAll(text, u' '); }),
    });
    commands.push_back({
        .name = "replace",
        .caption = u"替换文本(&I)",  // Alt+P belongs to 清空文本
        .helpZh = "替换文本：把 --find 换成 --with（vbcrlf 表示换行）。",
        .helpEn = "Replace every --find by --with (vbcrlf: a line break); both are trimmed of spaces.",
        .options = {{"find", "TEXT", kSeparator, "被替换的字符", "text to find"},
                    {"with", "TEXT", "vbcrlf", "要替换成的字符,vbcrlf表示回车符。",
                     "replacement, vbcrlf for a line break"}},
        .run = resultWithOptions([](TextView text, const Options& o) {
            // Both boxes are trimmed of spaces, and a trimmed --with of "vbcrlf" becomes CR LF. An
            // occurrence that would cut a surrogate pair in two is skipped.
            return ReplaceText(text, o.text("find"), o.text("with"));
        }),
        .stream =
            [](const Options& o) -> std::unique_ptr<TextStream> {
            // A --find that starts with a low surrogate or ends with a high one gives no inner
            // stream.
            auto stream = std::make_unique<StreamKeepingTexts>(o.text("find"), o.text("with"), ReplaceTextStream);
            // The command then offers no stream, because whether an occurrence is replaced depends
            // on the whole text.
            if (!stream->valid()) return nullptr;
            return stream;
        },
    });
    // A surrogate pair moves as one character, so "a😀b" becomes "b😀a".
    commands.push_back({
        .name = "reverse",
        .caption = u"反转字符(&K)",
        .helpZh = "反转字符：字符顺序倒过来。",
        .helpEn = "Reverse the order of the characters.",
        .run = resultRule(ReverseText),
    });
    // Each UTF-16 unit is mapped on its own, so characters outside the BMP stay as they are and
    // the length never changes.
    commands.push_back({
        .name = "lower",
        .caption = u"转换小写(&L)",
        .helpZh = "转换小写。",
        .helpEn = "Convert to lower case.",
        .pieces = Pieces::Characters,
        .run = resultRule(ToLowerCase),
    });
    commands.push_back({
        .name = "upper",
        .caption = u"转换大写(&B)",
        .helpZh = "转换大写。",
        .helpEn = "Convert to upper case.",
        .pieces = Pieces::Characters,
        .run = resultRule(ToUpperCase),
    });
    // A separator equal to "vbcrlf" in any ASCII case, untrimmed, becomes CR LF. Each copy is
    // preceded by the separator: "x" with ";" and a count of 3 gives ";x;x;x".
    commands.push_back({
        .name = "repeat",
        .caption = u"重复",
        .helpZh = "重复：输入重复 --count 次，每次前面加 --separator。",
        .helpEn = "Repeat the input --count times, each copy preceded by --separator (vbcrlf: a line break).",
        .options = {separatorOption("每次重复前的分隔符", "separator before each copy"),
                    {"count", "N", kGroupSize, "重复的次数", "number of copies (at most 32767)"}},
        .run = resultWithOptions([](TextView text, const Options& o) {
            // The count is read as a signed 16-bit number; a count of zero, a negative count or an
            // unreadable count gives an empty result.
            return RepeatText(text, o.text("separator"), o.text("count"));
        }),
    });
    // The order of the pushes here is the order these commands take in the registry and its help.
    return commands;
}

}  // namespace xf
