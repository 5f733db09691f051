// Amounts in Chinese capital numerals and the upgrade of identity-card numbers.

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/money/Capitals.hpp"
#include "core/money/DaXie.hpp"
#include "core/money/IdCard.hpp"

namespace xf::cli {

// Gives two command entries, each in the order name, usage arguments, least and most arguments (0
// and 1 here), Chinese help, English help, options, then the function that runs it.
std::vector<CommandInfo> moneyCommands() {
    return {
        {"money",
         "[AMOUNT|TEXT]",
         0,
         1,
         "财务大写：金额写成中文大写；--reverse 把大写金额换算回数字（无参数时逐行读输入）。",
         "An amount in Chinese capital numerals, as on cheques; --reverse reads capitals back into digits "
         "(without an argument: each input line).",
         {{"reverse", "", "", "大写 → 数字：壹仟贰佰叁拾肆圆伍角整 写成 1234.50",
           "capitals to digits: 壹仟贰佰叁拾肆圆伍角整 gives 1234.50", true}},
         [](Invocation& call) {
             // The flag picks the rule once; runOnValues applies it to argument 0 when given, else
             // to each input line, so --reverse turns capitals into digits and its absence runs
             // DaXie.
             return runOnValues(call, 0, call.flag("reverse") ? capitalsToAmount : DaXie);
         }},
        {"id-card",
         "[NUMBER]",
         0,
         1,
         "身份证升位：15 位身份证号码升为 18 位（无参数时逐行读输入）。",
         "Upgrade a 15-digit identity card number to 18 digits (without NUMBER: each input line).",
         {},
         [](Invocation& call) { return runOnValues(call, 0, strID_Card); }},
    };
}

}  // namespace xf::cli
