#include "core/calc/BaseConverter.hpp"

#include "core/base/Failure.hpp"
#include "core/base/NumberBases.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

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

Text decimalText(int32_t value) {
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
        value = toInt32(strictNumber(digits));
    } catch (const Failure& failure) {
        reason = failure.number == Failure::kOverflow ? kOutOfRangeReason : kNotANumberReason;
    }
    if (reason.empty() && value <= 0) reason = value < 0 ? kNegativeReason : kZeroReason;
    for (auto& t : targets) t.reason = reason;
    if (value <= 0) return targets;
    targets[0].text = DecToBin(value);
    targets[1].text = DecToOct(value);
    targets[2].text = DecToHex(value);
    return targets;
}

}  // namespace

std::array<BaseTarget, 3> convertNumberBase(NumberBase source, TextView text) {
    const TextView digits = trimSpaces(text);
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
        case NumberBase::Hexadecimal:
            break;
    }
    return {target(NumberBase::Decimal, [&] { return decimalText(HexToDec(digits)); }),
            target(NumberBase::Binary, [&] { return HexToBin(digits); }),
            target(NumberBase::Octal, [&] { return HexToOct(digits); })};
}

}  // namespace xf
