#include "core/money/Amount.hpp"

#include <algorithm>
#include <charconv>

#include "core/base/Numbers.hpp"

namespace xf {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// An exponent this large moves every digit out of any amount the program writes.
constexpr long kLargestExponent = 1000;

// The digits and the place of the decimal point of a typed amount, with its exponent applied.
struct Numeral {
    bool negative = false;
    std::string digits;  // all the digits as typed, integer and fraction part
    long point = 0;      // how many of `digits` stand before the decimal point (may be < 0 or beyond)
    std::size_t typedIntegerLength = 0;
};

// The text with full-width forms as ASCII and thousands separators dropped; empty when a ","
// stands anywhere but between digit groups.
std::optional<Text> plainDigits(TextView typed) {
    Text ascii(typed.size(), u'\0');
    std::transform(typed.begin(), typed.end(), ascii.begin(), asciiFromFullWidth);
    const TextView text = trimSpaces(ascii);
    Text plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u',') {
            plain.push_back(text[i]);
        } else if (!isThousandsSeparatorAt(text, i)) {
            return std::nullopt;
        }
    }
    return plain;
}

std::optional<long> exponentValue(TextView text) {
    std::string ascii;
    for (const char16_t c : text) {
        if (!isDigit(c) && c != u'+' && c != u'-') return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    const char* first = ascii.data();
    if (*first == '+') ++first;
    long value = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (end != ascii.data() + ascii.size() || first == end) return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return ascii[0] == '-' ? -kLargestExponent : kLargestExponent;
    return std::clamp(value, -kLargestExponent, kLargestExponent);
}

std::optional<Numeral> readNumeral(TextView text) {
    Numeral numeral;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) numeral.negative = text[i++] == u'-';
    for (; i < text.size() && isDigit(text[i]); ++i) numeral.digits.push_back(static_cast<char>(text[i]));
    numeral.typedIntegerLength = numeral.digits.size();
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            numeral.digits.push_back(static_cast<char>(text[i]));
    }
    if (numeral.digits.empty()) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        const auto value = exponentValue(text.substr(i + 1));
        if (!value) return std::nullopt;
        exponent = *value;
        i = text.size();
    }
    if (i != text.size()) return std::nullopt;
    numeral.point = static_cast<long>(numeral.typedIntegerLength) + exponent;
    return numeral;
}

// The numeral to the fen: the digits up to the second decimal, the third deciding half up.
Amount roundedToFen(const Numeral& numeral) {
    const long fenEnd = numeral.point + 2;  // digits that stand at or before the fen
    std::string scaled;
    if (fenEnd > 0) {
        const auto kept = static_cast<std::size_t>(fenEnd);
        scaled = numeral.digits.substr(0, kept);
        if (scaled.size() < kept) scaled.append(kept - scaled.size(), '0');
    }
    if (fenEnd >= 0 && static_cast<std::size_t>(fenEnd) < numeral.digits.size() &&
        numeral.digits[static_cast<std::size_t>(fenEnd)] >= '5')
        incrementDigits(scaled);
    if (scaled.size() < 3) scaled.insert(0, 3 - scaled.size(), '0');

    Amount amount;
    const std::string yuan = scaled.substr(0, scaled.size() - 2);
    const auto first = yuan.find_first_not_of('0');
    amount.yuan = first == std::string::npos ? "0" : yuan.substr(first);
    amount.fen = (scaled[scaled.size() - 2] - '0') * 10 + (scaled.back() - '0');
    amount.negative = numeral.negative && (amount.yuan != "0" || amount.fen != 0);
    amount.typedYuanLength = numeral.typedIntegerLength;
    return amount;
}

}  // namespace

NotAnAmount::NotAnAmount(TextView text)
    : Failure(kTypeMismatch, "不是金额：" + shownInMessage(text), "not an amount: " + shownInMessage(text)) {}

Amount readAmount(TextView text) {
    const auto plain = plainDigits(text);
    const auto numeral = plain ? readNumeral(*plain) : std::nullopt;
    if (!numeral) throw NotAnAmount(trimSpaces(text));
    return roundedToFen(*numeral);
}

Text amountText(const Amount& amount) {
    std::string out = amount.negative ? "-" : "";
    out += amount.yuan;
    out += '.';
    out += static_cast<char>('0' + amount.fen / 10);
    out += static_cast<char>('0' + amount.fen % 10);
    return asciiText(out);
}

}  // namespace xf
