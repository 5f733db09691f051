/*
 * Fills the three other boxes of the base converter from the text typed into one box. Binary,
 * octal or hexadecimal text is first checked against the digits of its base and refused as a whole
 * with a Failure. Decimal text is read strictly as a 32-bit integer, and one reason is shared by
 * all three boxes when it has no digit form. For the other sources each box runs its own
 * conversion through target, so a Failure in one box becomes that box's reason and leaves the
 * others filled.
 */
#include "core/calc/BaseConverter.hpp"

#include <string>

#include "core/base/Failure.hpp"
#include "core/base/NumberBases.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

// Any Failure other than overflow is reported as "not a number"; the text then stays empty.
// Exceptions that are not Failures pass through.
template <typename Step>
BaseTarget target(NumberBase base, Step&& step) {
    BaseTarget result{base, {}, {}};
    try {
        result.text = step();
    } catch (const Failure& failure) {
        result.reason = Text(failure.number == Failure::kOverflow ? kOutOfRangeReason : kNotANumberReason);
    }
    return result;
}

struct DigitBase {
    int radix;
    const char* name;
    const char* digits;  // the digits the base writes, as the message names them
    const char* englishName;
};

// Decimal falls through to the hexadecimal entry; convertNumberBase asks only for the binary,
// octal and hexadecimal sources.
DigitBase digitBase(NumberBase base) {
    switch (base) {
        case NumberBase::Binary:
            return {2, "二进制", "数字 0 和 1", "binary"};
        case NumberBase::Octal:
            return {8, "八进制", "数字 0 到 7", "octal"};
        case NumberBase::Decimal:
        case NumberBase::Hexadecimal:
            break;
    }
    return {16, "十六进制", "数字 0 到 9 和字母 A 到 F（大小写均可）", "hexadecimal"};
}

// The whole character starting there (a surrogate pair stays one), in UTF-8.
std::string characterAt(TextView digits, size_t at) {
    return toUtf8(digits.substr(at, codePointAt(digits, at).units));
}

// The character as a message names it: quoted, a space by name since quotes around it read as empty.
std::string namedCharacter(const std::string& character) {
    return character == " " ? "空格" : "“" + character + "”";
}

// A digit box reads its text by the digits of its base only: the lenient readers would turn a
// foreign character into a value the user never wrote (binary "12" into 4).
void refuseForeignDigits(NumberBase source, TextView digits) {
    const DigitBase base = digitBase(source);
    const size_t at = firstForeignDigit(digits, base.radix);
    if (at == TextView::npos) return;
    // The whole character is quoted, so a character beyond the BMP shows as itself rather than as
    // half a surrogate pair.
    const std::string character = characterAt(digits, at);
    throw Failure(Failure::kInvalidArgument,
                  std::string(base.name) + "数里不能有" + namedCharacter(character) + "：" + base.name +
                      "只用" + base.digits + "。",
                  "not a " + std::string(base.englishName) + " digit: '" + character + "'");
}

Text decimalText(int32_t value) {
    // A 32-bit value has at most 10 digits, far below 1E15, so numberText never writes exponent
    // form here.
    return numberText(static_cast<double>(value));
}

std::array<BaseTarget, 3> fromDecimal(TextView digits) {
    const std::array<NumberBase, 3> bases = {NumberBase::Binary, NumberBase::Octal, NumberBase::Hexadecimal};
    std::array<BaseTarget, 3> targets{};
    for (size_t i = 0; i < 3; ++i) targets[i].base = bases[i];
    if (digits.empty()) return targets;
    int32_t value = 0;
    Text reason;
    try {
        // toInt32 rounds half to even: 2.5 becomes 2 and 3.5 becomes 4. "3000000000" fails with
        // overflow and gives the out-of-range reason; "abc" gives the not-a-number reason.
        value = toInt32(strictNumber(digits));
    } catch (const Failure& failure) {
        reason = failure.number == Failure::kOverflow ? kOutOfRangeReason : kNotANumberReason;
    }
    // After a failure `value` stays 0, so the reason from the catch is kept, not replaced, and the
    // check below returns with it.
    if (reason.empty() && value <= 0) reason = value < 0 ? kNegativeReason : kZeroReason;
    for (auto& t : targets) t.reason = reason;
    // Zero or negative: every box gets the same reason and an empty text.
    if (value <= 0) return targets;
    targets[0].text = DecToBin(value);
    targets[1].text = DecToOct(value);
    targets[2].text = DecToHex(value);
    return targets;
}

}  // namespace

std::array<BaseTarget, 3> convertNumberBase(NumberBase source, TextView text) {
    const TextView digits = trimSpaces(text);
    if (source != NumberBase::Decimal) refuseForeignDigits(source, digits);
    switch (source) {
        case NumberBase::Decimal:
            return fromDecimal(digits);
        case NumberBase::Binary:
            return {target(NumberBase::Decimal, [&] { return decimalText(BinToDec(digits)); }),
                    target(NumberBase::Octal, [&] { return BinToOct(digits); }),
                    target(NumberBase::Hexadecimal, [&] { return BinToHex(digits); })};
        case NumberBase::Octal:
            return {target(NumberBase::Decimal, [&] { return decimalText(OctToDec(digits)); }),
                    target(NumberBase::Binary, [&] { return OctToBin(digits); }),
                    target(NumberBase::Hexadecimal, [&] { return OctToHex(digits); })};
        // Hexadecimal leaves the switch by break, so the final return serves it.
        case NumberBase::Hexadecimal:
            break;
    }
    return {target(NumberBase::Decimal, [&] { return decimalText(HexToDec(digits)); }),
            target(NumberBase::Binary, [&] { return HexToBin(digits); }),
            target(NumberBase::Octal, [&] { return HexToOct(digits); })};
}

}  // namespace xf
