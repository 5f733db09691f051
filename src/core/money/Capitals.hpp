#pragma once

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf {

// A text that is not an amount in capitals, with the first character that cannot stand where it
// stands: "不是大写金额：第 4 个字符“佰”：单位次序不对" (positions count from 1 as typed).
struct MalformedCapitals final : Failure {
    MalformedCapitals(std::size_t position, TextView character, std::string_view reasonZh,
                      std::string_view reasonEn);
};

// The longest text read as capitals. The longest amount DaXie writes has fewer than 40 characters;
// even spread with blanks no amount comes near this, so a longer text is refused before it is read.
inline constexpr std::size_t kLongestCapitals = 65536;

// A text longer than kLongestCapitals: overflow (6), naming both lengths:
// "不是大写金额：太长（70000 个字符，最多 65536 个）".
struct CapitalsTooLong final : Failure {
    explicit CapitalsTooLong(std::size_t length);
};

// The amount an amount in Chinese capitals stands for, with two decimals: 壹仟贰佰叁拾肆圆伍角整 →
// 1234.50, 负拾伍圆整 → -15.00, 零伍分 → 0.05, 整 → 0.00. It reads what DaXie writes and the
// everyday forms:
//   digits  壹贰叁肆伍陆柒捌玖零 and 一二三四五六七八九〇两 (零 and 〇 hold a place)
//   units   拾/十 佰/百 仟/千 below 萬/万, then 萬/万 and 億/亿 (萬億 is ten thousand 億)
//   then    圆/元/圓, a digit with 角, a digit with 分, 整/正 at the end; 负 only at the start
// A leading 拾 stands for 壹拾 (拾伍圆 is 15), the yuan part may go without 圆 when nothing follows
// it, and blanks are ignored. Anything malformed throws MalformedCapitals: a unit out of order
// (壹拾贰佰), a unit without a digit, two digits without a unit between them, a second 圆, text
// after 整. A text longer than kLongestCapitals throws CapitalsTooLong.
Text capitalsToAmount(TextView capitals);

}  // namespace xf
