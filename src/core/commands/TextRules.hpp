#pragma once

#include <memory>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"

namespace xf {

// The rules of the plain text commands: line breaks, spaces, mail groups, counting, replacing,
// reversing, case and repeating.

// The GBK byte length of a text: 2 for every double-byte character, 1 for every other one.
size_t RealLen(TextView txt);

// The pieces of the commands, as text → text rules.
Text ReplaceCarriageReturns(TextView text, TextView replacementBox);          // 去掉回车
Text RemoveBreaksAndSpaces(TextView text);                                    // 去空去回
Text GroupMail(TextView list, TextView separatorBox, TextView groupSizeBox);  // 分组邮件
Text CountMessage(TextView resultBox, TextView selection);                    // 统计字数
Text RemoveSpacePairs(TextView text);                                         // 空格合并
Text ReplaceText(TextView text, TextView findBox, TextView replaceBox);       // 替换文本
Text ReverseText(TextView text);                                              // 反转字符
Text ToLowerCase(TextView text);                                              // 转换小写
Text ToUpperCase(TextView text);                                              // 转换大写
Text RepeatText(TextView text, TextView separatorBox, TextView countBox);     // 重复

// The rules that the command line streams, as streams (core/base/TextStream.hpp): the results
// of the pieces, in order, are the rule's result for the whole text. The boxes' texts must
// outlive the stream.
std::unique_ptr<TextStream> GroupMailStream(TextView separatorBox, TextView groupSizeBox);
std::unique_ptr<TextStream> RemoveSpacePairsStream();
// ReplaceText, when the text to find neither begins nor ends with half a surrogate pair (as it
// always does in practice); nullptr otherwise, when an occurrence's fate depends on the whole.
std::unique_ptr<TextStream> ReplaceTextStream(TextView findBox, TextView replaceBox);

}  // namespace xf
