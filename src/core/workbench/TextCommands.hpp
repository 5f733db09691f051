#pragma once

#include <memory>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/workbench/Host.hpp"

namespace xf {

// The plain text commands of the workbench. Each reads the boxes when it runs, replaces the whole
// result box and skips a failing statement.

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

// The commands themselves, over the main window.
void RemoveLineBreaksCommand(Host& host);       // 1
void RemoveBreaksAndSpacesCommand(Host& host);  // 2
void GroupMailCommand(Host& host);              // 3
void CountCommand(Host& host);                  // 5
void SpacePairsCommand(Host& host);             // 8
void RemoveSpacesCommand(Host& host);           // 9
void CopyResultCommand(Host& host);             // 10
void ClearBothCommand(Host& host);              // 11
void ReplaceCommand(Host& host);                // 12
void ReverseCommand(Host& host);                // 13
void LowerCaseCommand(Host& host);              // 14
void UpperCaseCommand(Host& host);              // 15
void RepeatCommand(Host& host);                 // 25

}  // namespace xf
