#pragma once

#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf {

// An amount of money, exact to the fen: read from the digits as typed, never through a double.
struct Amount {
    bool negative = false;            // only when the amount is not zero
    std::string yuan = "0";           // decimal digits, no leading zeros
    int fen = 0;                      // 0 … 99
    std::size_t typedYuanLength = 1;  // digits of the integer part as typed, leading zeros included
};

// A text that is not an amount: "不是金额：abc".
struct NotAnAmount final : Failure {
    explicit NotAnAmount(TextView text);
};

// Reads an amount written in digits: an optional sign, digits with at most one ".", an optional
// exponent (E or e, as 1E+15), spaces around it. Commas between groups of three digits
// (1,234,567.89) are thousands separators, and full-width digits and signs (１２３．４５) read as
// their ASCII forms. Decimals beyond the second round half up (0.125 → 0.13, -0.125 → -0.13).
// Throws NotAnAmount for anything else, the empty text included.
Amount readAmount(TextView text);

// The amount with two decimals and no grouping: 1234.50, -0.05, 0.00.
Text amountText(const Amount& amount);

}  // namespace xf
