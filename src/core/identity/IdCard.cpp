/*
 * Computes the check character of a 17-digit resident identity number as a weighted digit sum
 * modulo 11. It also upgrades a 15-digit number to 18 digits by putting the century "19" after the
 * six-digit region code and appending that check character. Input that holds anything but digits
 * throws the digits-only failure.
 */
#include "core/identity/IdCard.hpp"

#include <array>

#include "core/base/Failure.hpp"

namespace xf {

namespace {

constexpr size_t kOldLength = 15;
constexpr size_t kBodyLength = 17;
constexpr size_t kRegionLength = 6;

// One weight per body position, first digit first. For 12345619800101001 the products add up to
// 214.
constexpr std::array<int, kBodyLength> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};

// Indexed by the weighted sum modulo 11.
constexpr TextView kCheckCharacters = u"10X98765432";

Failure digitsOnly() {
    return {Failure::kTypeMismatch, toUtf8(kIdCardDigitsOnlyMessage)};
}

bool allDigits(TextView text) {
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

char16_t idCardCheckCharacter(TextView body) {
    if (body.size() != kBodyLength || !allDigits(body)) throw digitsOnly();
    int sum = 0;
    for (size_t i = 0; i < kBodyLength; ++i) sum += kWeights[i] * (body[i] - u'0');
    // The sum modulo 11 is 0 to 10, always an index into the 11 characters. With 214 % 11 = 5,
    // index 5 gives '7'.
    return kCheckCharacters[static_cast<size_t>(sum % 11)];
}

Text strID_Card(TextView strOldID) {
    // Digits are checked before length, so a short text with a letter reports the digits-only
    // message rather than invalid argument.
    if (!allDigits(strOldID)) throw digitsOnly();
    if (strOldID.size() != kOldLength) throw Failure::invalidArgument();
    Text body;
    body.reserve(kBodyLength + 1);
    body += strOldID.substr(0, kRegionLength);
    body += u"19";
    body += strOldID.substr(kRegionLength);
    // body is exactly 17 digits here, so the check inside idCardCheckCharacter cannot throw.
    body.push_back(idCardCheckCharacter(body));
    return body;
}

}  // namespace xf
