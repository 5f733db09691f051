#pragma once

#include "core/base/Text.hpp"

namespace xf {

inline constexpr TextView kIdCardDigitsOnlyMessage = u"身份证号码只能包含数字。";

// The check character of an 18-digit resident identity card number for its first 17 digits
// (ISO 7064 MOD 11-2 as GB 11643-1999 uses it): "0" to "9" or "X".
// Throws Failure 13 when `body` is not 17 digits.
char16_t idCardCheckCharacter(TextView body);

// Upgrades a first-generation 15-digit number to the 18-digit form: the century "19" goes before
// the two-digit birth year and the check character is appended.
// 123456800101001 → 123456198001010017.
// Throws Failure 13 (with kIdCardDigitsOnlyMessage as its description) when the number holds a
// character that is not a digit, and Failure 5 when it is not 15 characters long.
Text strID_Card(TextView strOldID);

}  // namespace xf
