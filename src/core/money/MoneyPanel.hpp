#pragma once

#include "core/base/Text.hpp"

namespace xf {

// What the money window (财务数字转中文) shows for a text typed into one of its two boxes: the
// digits box (数字金额) converts to capitals, the capitals box (中文金额) back to digits.
struct MoneyView {
    Text result;            // the other box's new text; empty when the typed text gives none
    Text problem;           // one line under the boxes saying why there is no result; empty when there is
    bool tooLarge = false;  // 10^16 or more: the refusal message box (kAmountTooLargeMessage)
};

// An empty box gives an empty result and no problem: the user has not typed an amount yet.
MoneyView capitalsView(TextView digits);
MoneyView digitsView(TextView capitals);

}  // namespace xf
