// The Chinese text services: simplified and traditional characters, pinyin, initial letters,
// area-position codes and full/half width.

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/chinese/TouZiMu.hpp"
#include "core/chinese/Width.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/workbench/EncodingCommands.hpp"

namespace xf::cli {

std::vector<CommandInfo> chineseCommands() {
    return {
        {"simplified",
         "[FILE]",
         0,
         1,
         "繁体转简。",
         "Traditional to simplified Chinese.",
         {},
         [](Invocation& call) { return transformWhole(call, ToSimplified); }},
        {"traditional",
         "[FILE]",
         0,
         1,
         "简体转繁。",
         "Simplified to traditional Chinese.",
         {},
         [](Invocation& call) { return transformWhole(call, ToTraditional); }},
        {"pinyin",
         "[FILE]",
         0,
         1,
         "汉字转拼音：每个汉字写成拼音加一个空格。",
         "Each Chinese character as its pinyin syllable and a space.",
         {},
         [](Invocation& call) { return transformEach(call, PinyinWithSpaces); }},
        {"initials",
         "[FILE]",
         0,
         1,
         "汉字首字母：每个字的大写首字母（其他字符为五个空格）。",
         "The upper-case initial letter of each character (five spaces for other characters).",
         {},
         [](Invocation& call) { return transformEach(call, TextToInitials); }},
        {"area-code",
         "[FILE]",
         0,
         1,
         "区位码查询：每个双字节字符一行。",
         "One line per double-byte character with its area-position code.",
         {},
         [](Invocation& call) { return transformEach(call, AreaCodeLines); }},
        {"from-area-code",
         "[CODE]",
         0,
         1,
         "区位码反查：四位区位码对应的汉字（无参数时逐行读输入）。",
         "The character of a four-digit area-position code (without CODE: each input line).",
         {},
         [](Invocation& call) {
             return runOnValues(call, 0, [](TextView code) { return Text(1, AreaCodeToChar(code)); });
         }},
        {"full-width",
         "[FILE]",
         0,
         1,
         "半角字符->全。",
         "Half-width characters to full width.",
         {},
         [](Invocation& call) { return transformEach(call, ToFullWidth); }},
        {"half-width",
         "[FILE]",
         0,
         1,
         "全角字符->半。",
         "Full-width characters to half width.",
         {},
         [](Invocation& call) { return transformEach(call, ToHalfWidth); }},
    };
}

}  // namespace xf::cli
