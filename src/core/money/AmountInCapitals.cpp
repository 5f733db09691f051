#include "core/money/AmountInCapitals.hpp"

#include "core/base/Failure.hpp"
#include "core/money/Amount.hpp"

namespace xf {

namespace {

// The amount is first spelled in a code of digits and unit letters, simplified by replacements,
// then each code letter becomes its character, position for position.
constexpr TextView kCodeAlphabet = u"0123456789sbqwy.jzf";
constexpr TextView kCodeCharacters = u"零壹贰叁肆伍陆柒捌玖拾佰仟萬億圆角整分";

// The unit after each integer digit, counted from the units position (index 0 is the units).
constexpr TextView kIntegerUnits = u".sbqwsbqysbqwsbq";
constexpr size_t kMaxIntegerDigits = kIntegerUnits.size();

// "1234.50" → "1q2b3s4.5j0f": each integer digit followed by its unit, then the fraction.
Text amountCode(TextView fixed) {
    const size_t integerDigits = fixed.size() - 3;
    Text code;
    code.reserve(2 * fixed.size());
    for (size_t i = 0; i < integerDigits; ++i) {
        code.push_back(fixed[i]);
        code.push_back(kIntegerUnits[integerDigits - 1 - i]);
    }
    const char16_t jiao = fixed[fixed.size() - 2];
    const char16_t fen = fixed[fixed.size() - 1];
    if (jiao == u'0' && fen == u'0') {
        code.push_back(u'z');
    } else {
        code += {jiao, u'j', fen, u'f'};
    }
    return code;
}

Text replaceUntilStable(Text text, TextView find, TextView replacement) {
    for (;;) {
        Text next = replaceAll(text, find, replacement);
        if (next == text) return text;
        text = std::move(next);
    }
}

// A zero loses its unit except 萬, 億, 圆 and 分; a zero fen closes the amount; runs of zeros
// shrink to one; a zero before 萬 or 億 disappears.
Text simplifyZeros(Text code) {
    for (TextView unit : {u"0q", u"0b", u"0s", u"0j"}) code = replaceAll(code, unit, u"0");
    code = replaceAll(code, u"0f", u"整");
    code = replaceUntilStable(std::move(code), u"00", u"0");
    code = replaceAll(code, u"0y", u"y");
    code = replaceAll(code, u"0w", u"w");
    return code;
}

// An all-zero ten-thousands group after 億 is no group at all: 壹億圆整, not 壹億萬圆整;
// 壹億零壹仟圆整, not 壹億萬壹仟圆整.
Text dropEmptyWanAfterYi(Text code) {
    code = replaceAll(code, u"yw", u"y0");
    return replaceUntilStable(std::move(code), u"00", u"0");
}

Text codeToCharacters(TextView code) {
    Text out;
    out.reserve(code.size());
    for (char16_t c : code) {
        const size_t at = kCodeAlphabet.find(c);
        out.push_back(at == TextView::npos ? c : kCodeCharacters[at]);
    }
    return out;
}

}  // namespace

AmountTooLarge::AmountTooLarge()
    : Failure(kOverflow, toUtf8(kAmountTooLargeMessage), "amount too large: 10^16 or more") {}

Text DaXie(TextView money) {
    const Amount amount = readAmount(money);
    if (amount.typedYuanLength >= 17 || amount.yuan.size() > kMaxIntegerDigits) throw AmountTooLarge();
    const Text fixed = amountText({false, amount.yuan, amount.fen, amount.typedYuanLength});

    Text code = dropEmptyWanAfterYi(simplifyZeros(amountCode(fixed)));
    // 10 to 19 read 拾…, not 壹拾…
    if (fixed.size() == 5 && code.front() == u'1') code.erase(0, 1);
    // Below one yuan there is no 零圆; otherwise a zero units digit before 圆 disappears.
    code = replaceAll(code, u"0.", fixed.size() == 4 ? u"" : u".");

    Text capitals = codeToCharacters(code);
    return amount.negative ? u"负" + capitals : capitals;
}

}  // namespace xf
