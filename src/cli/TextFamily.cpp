// The plain text commands of the workbench: line breaks, spaces, mail groups, counting, replacing,
// reversing, case and repeating.

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/workbench/OptionBoxes.hpp"
#include "core/workbench/TextCommands.hpp"

namespace xf::cli {

namespace {

// The copies are written one after another, so that an output many times the input's size is
// never held whole. The separator and the number of copies are read by the rule itself: one copy
// of the empty text is the separator, and the copies of a one-character text count the copies.
int streamRepeat(const Invocation& call) {
    const Text count = call.optionText("count");
    // Asking the rule for one copy of the empty text gives the separator exactly as the rule would
    // write it before each copy.
    const Text separator = RepeatText(u"", call.optionText("separator"), u"1");
    // For example, --count 3 gives "xxx", so copies is 3; any limit on the count or refusal of it
    // comes from the rule, not from this loop.
    const std::size_t copies = RepeatText(u"x", u"", count).size();
    // The input itself is read whole, once; only the repeated output is streamed.
    const Text input = readInput(call);
    TextSink sink(call.io());
    // With zero copies nothing is written, and commit still produces an empty output.
    for (std::size_t i = 0; i < copies; ++i) {
        // The separator goes before every copy, the first one included: separator ", " and count 2
        // on "ab" give ", ab, ab".
        sink.write(separator);
        sink.write(input);
    }
    sink.commit();
    return kExitOk;
}

}  // namespace

// Each entry gives the name, the argument form, help in Chinese and English, the options with
// their value names, defaults and help, and the handler that runs with the invocation. Most
// handlers choose between transformEach, transformStream and transformWhole.
std::vector<CommandInfo> textCommands() {
    return {
        {"remove-breaks",
         "[FILE]",
         0,
         1,
         "去掉回车：每个回车换成 --with 的文字（vbcrlf 表示两个换行）。",
         "Replace every carriage return by the --with text (vbcrlf: two line breaks).",
         {{"with", "TEXT", TxtCBox.defaultText, TxtCBox.tooltip, "what replaces each line break"}},
         [](Invocation& call) {
             // The option is read once, before the transform starts. The lambda holds it by
             // reference, and with outlives every call of the lambda because transformEach returns
             // within this handler.
             const Text with = call.optionText("with");
             return transformEach(call, [&](TextView text) { return ReplaceCarriageReturns(text, with); });
         }},
        {"strip",
         "[FILE]",
         0,
         1,
         "去空去回：删除所有回车、换行和空格。",
         "Remove every carriage return, line feed and space.",
         {},
         [](Invocation& call) { return transformEach(call, RemoveBreaksAndSpaces); }},
        {"group-mail",
         "[FILE]",
         0,
         1,
         "分组邮件：按 --separator 分开的地址每 --size 个一组，组间空两行。",
         "Regroup a --separator separated address list, --size addresses a group, two empty lines between.",
         {{"separator", "TEXT", TxtCBox.defaultText, "邮件地址之间的分隔符。", "separator between the addresses"},
          {"size", "N", TxtDBox.defaultText, TxtDBox.tooltip, "addresses per group"}},
         [](Invocation& call) {
             // Both options are passed on as text; GroupMailStream reads the separator and the
             // group size itself.
             const Text separator = call.optionText("separator");
             const Text size = call.optionText("size");
             return transformStream(call, *GroupMailStream(separator, size));
         }},
        {"count",
         "[FILE]",
         0,
         1,
         "统计字数：字节数（汉字为2个字节）和字数。",
         "Count bytes (two per Chinese character) and characters.",
         {},
         [](Invocation& call) { return writeResultLine(call, CountMessage(readInput(call), u"")); }},
        {"pair-spaces",
         "[FILE]",
         0,
         1,
         "空格合并：每两个相连的空格删去。",
         "Remove every pair of consecutive spaces, left to right.",
         {},
         [](Invocation& call) { return transformStream(call, *RemoveSpacePairsStream()); }},
        {"remove-spaces",
         "[FILE]",
         0,
         1,
         "清除空格：删除所有空格。",
         "Remove every space.",
         {},
         [](Invocation& call) {
             // Only U+0020 is removed; tabs, line breaks and other kinds of space stay.
             return transformEach(call, [](TextView text) { return removeAll(text, u' '); });
         }},
        {"replace",
         "[FILE]",
         0,
         1,
         "替换文本：把 --find 换成 --with（vbcrlf 表示换行）。",
         "Replace every --find by --with (vbcrlf: a line break); both are trimmed of spaces.",
         {{"find", "TEXT", TxtEBox.defaultText, TxtEBox.tooltip, "text to find"},
          {"with", "TEXT", TxtFBox.defaultText, TxtFBox.tooltip, "replacement, vbcrlf for a line break"}},
         [](Invocation& call) {
             const Text find = call.optionText("find");
             const Text with = call.optionText("with");
             // When the rule offers a stream for these two texts, the input passes through that
             // stream. Otherwise the whole text is read and replaced in one call.
             if (const auto stream = ReplaceTextStream(find, with)) return transformStream(call, *stream);
             return transformWhole(call, [&](TextView text) { return ReplaceText(text, find, with); });
         }},
        {"reverse",
         "[FILE]",
         0,
         1,
         "反转字符：字符顺序倒过来。",
         "Reverse the order of the characters.",
         {},
         [](Invocation& call) { return transformWhole(call, ReverseText); }},
        {"lower",
         "[FILE]",
         0,
         1,
         "转换小写。",
         "Convert to lower case.",
         {},
         [](Invocation& call) { return transformEach(call, ToLowerCase); }},
        {"upper",
         "[FILE]",
         0,
         1,
         "转换大写。",
         "Convert to upper case.",
         {},
         [](Invocation& call) { return transformEach(call, ToUpperCase); }},
        {"repeat",
         "[FILE]",
         0,
         1,
         "重复：输入重复 --count 次，每次前面加 --separator。",
         "Repeat the input --count times, each copy preceded by --separator (vbcrlf: a line break).",
         {{"separator", "TEXT", TxtCBox.defaultText, "每次重复前的分隔符", "separator before each copy"},
          {"count", "N", TxtGBox.defaultText, TxtGBox.tooltip, "number of copies (at most 32767)"}},
         streamRepeat},
    };
}

}  // namespace xf::cli
