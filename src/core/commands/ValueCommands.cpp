// Amounts in Chinese capital numerals and the upgrade of identity-card numbers: one value at a
// time.

#include "core/commands/Families.hpp"
#include "core/identity/IdCard.hpp"
#include "core/money/AmountInCapitals.hpp"
#include "core/money/Capitals.hpp"

namespace xf {

std::vector<Command> valueCommands() {
    std::vector<Command> commands;
    // Money takes one value. Without --reverse, DaXie writes the amount in capitals; with
    // --reverse, capitalsToAmount reads capitals back into digits.
    commands.push_back({
        .name = "money",
        .helpZh = "财务大写：金额写成中文大写；--reverse 把大写金额换算回数字（无参数时逐行读输入；"
                  "--reverse 读的大写金额一行最多 65536 个字符）。",
        .helpEn = "An amount in Chinese capital numerals, as on cheques; --reverse reads capitals back into digits "
                  "(without an argument: each input line; with --reverse a line has at most 65536 characters).",
        .options = {{"reverse", "", "", "大写 → 数字：壹仟贰佰叁拾肆圆伍角整 写成 1234.50",
                     "capitals to digits: 壹仟贰佰叁拾肆圆伍角整 gives 1234.50", {}, true}},
        .input = InputKind::Value,
        .valueName = "AMOUNT|TEXT",
        .run = resultWithOptions([](TextView value, const Options& o) {
            // --reverse is a flag, so only whether it was given counts, never its text.
            return o.given("reverse") ? capitalsToAmount(value) : DaXie(value);
        }),
    });
    // Each value goes to strID_Card as it is; the help says that without an argument, each input
    // line is one value.
    commands.push_back({
        .name = "id-card",
        .helpZh = "身份证升位：15 位身份证号码升为 18 位（无参数时逐行读输入）。",
        .helpEn = "Upgrade a 15-digit identity card number to 18 digits (without NUMBER: each input line).",
        .input = InputKind::Value,
        .valueName = "NUMBER",
        .run = resultRule(strID_Card),
    });
    // Both commands join the registry in this order, right after the Chinese commands.
    return commands;
}

}  // namespace xf
