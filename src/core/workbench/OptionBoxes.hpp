#pragma once

#include <string_view>

#include "core/workbench/Host.hpp"

namespace xf {

// An option box of the main window: its name, the text it holds when the window opens and its
// tooltip (UTF-8). The command line offers each box as an option with the same default, so both
// faces read these and neither types them again.
struct OptionBoxInfo {
    Box box;
    std::string_view name;
    std::string_view defaultText;
    std::string_view tooltip;
};

// clang-format off
inline constexpr OptionBoxInfo TxtCBox  {Box::TxtC,   "TxtC",   ";",      "去掉回车，用其代之的字符。"};
inline constexpr OptionBoxInfo TxtDBox  {Box::TxtD,   "TxtD",   "20",     "每组邮件的数量。"};
inline constexpr OptionBoxInfo TxtEBox  {Box::TxtE,   "TxtE",   ";",      "被替换的字符"};
inline constexpr OptionBoxInfo TxtFBox  {Box::TxtF,   "TxtF",   "vbcrlf", "要替换成的字符,vbcrlf表示回车符。"};
inline constexpr OptionBoxInfo TxtGBox  {Box::TxtG,   "TxtG",   "20",     "重复的次数"};
inline constexpr OptionBoxInfo TxTHBox  {Box::TxTH,   "TxTH",   "4926",   "密钥[加密解密有误差，非重要场合使用]"};
inline constexpr OptionBoxInfo Combo1Box{Box::Combo1, "Combo1", "10",     "转换前的进制"};
inline constexpr OptionBoxInfo Combo2Box{Box::Combo2, "Combo2", "16",     "转换后的进制"};
// clang-format on

// The bases the two base boxes offer, in their list's order.
inline constexpr std::string_view BaseChoices[] = {"2", "8", "10", "16"};

}  // namespace xf
