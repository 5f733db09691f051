// Amounts in Chinese capital numerals and the upgrade of identity-card numbers.

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/money/DaXie.hpp"
#include "core/money/IdCard.hpp"

namespace xf::cli {

std::vector<CommandInfo> moneyCommands() {
    return {
        {"money",
         "[AMOUNT]",
         0,
         1,
         "财务大写：金额写成中文大写（无参数时逐行读输入）。",
         "An amount in Chinese capital numerals, as on cheques (without AMOUNT: each input line).",
         {},
         [](Invocation& call) { return runOnValues(call, 0, DaXie); }},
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
