#include "core/calc/BaseConverter.hpp"

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/base/NumberBases.hpp"

namespace xf {

namespace {

template <typename Step>
BaseTarget target(NumberBase base, Step&& step) {
    BaseTarget result{base, std::nullopt};
    attempt([&] { result.text = step(); });
    return result;
}

Text decimalText(int32_t value) {
    return numberText(static_cast<double>(value));
}

}  // namespace

std::array<BaseTarget, 3> convertNumberBase(NumberBase source, TextView text) {
    const TextView digits = trimSpaces(text);
    // The decimal text is read again for every target, as each target is a step of its own.
    const auto decimal = [digits] { return toInt32(strictNumber(digits)); };
    switch (source) {
        case NumberBase::Decimal:
            return {target(NumberBase::Binary, [&] { return DecToBin(decimal()); }),
                    target(NumberBase::Octal, [&] { return DecToOct(decimal()); }),
                    target(NumberBase::Hexadecimal, [&] { return DecToHex(decimal()); })};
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
