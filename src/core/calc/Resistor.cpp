/*
 * Maps the positions chosen in a resistor's four colour-band lists to their items, their colours
 * and the value text, and converts positions to and from stored text. Bands 0 and 1 are the two
 * digit bands and share one table, band 2 is the multiplier and band 3 the tolerance. Every other
 * band number and every out-of-range position throws Failure::subscript.
 */
#include "core/calc/Resistor.hpp"

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

// Both a negative position and one at or past count throw, so every table read below stays in
// range.
size_t checkedIndex(int position, size_t count) {
    if (position < 0 || static_cast<size_t>(position) >= count) throw Failure::subscript();
    return static_cast<size_t>(position);
}

}  // namespace

int bandItemCount(int band) {
    switch (band) {
        case 0:
        case 1:
            return static_cast<int>(kDigitBandItems.size());
        case 2:
            return static_cast<int>(kMultiplierBandItems.size());
        case 3:
            return static_cast<int>(kToleranceBandItems.size());
    }
    throw Failure::subscript();
}

std::span<const TextView> bandItems(int band) {
    switch (band) {
        case 0:
        case 1:
            return kDigitBandItems;
        case 2:
            return kMultiplierBandItems;
        case 3:
            return kToleranceBandItems;
    }
    throw Failure::subscript();
}

std::optional<Rgb> bandColour(int band, int position) {
    switch (band) {
        case 0:
        case 1:
            return kDigitBandColours[checkedIndex(position, kDigitBandColours.size())];
        case 2:
            return kMultiplierBandColours[checkedIndex(position, kMultiplierBandColours.size())];
        case 3:
            return kToleranceBandColours[checkedIndex(position, kToleranceBandColours.size())];
    }
    throw Failure::subscript();
}

Text resistorValueText(int first, int second, int multiplier) {
    // The first character of each chosen digit item is joined and read as a number. First
    // characters 4 and 7 give 47, which is multiplied by the factor and divided by the divisor,
    // with the unit appended.
    const Text digits = Text(kDigitBandItems[checkedIndex(first, kDigitBandItems.size())].substr(0, 1)) +
                        Text(kDigitBandItems[checkedIndex(second, kDigitBandItems.size())].substr(0, 1));
    const Multiplier& m = kMultipliers[checkedIndex(multiplier, kMultipliers.size())];
    return numberText(leadingNumber(digits) * m.factor / m.divisor) + Text(m.unit);
}

Text resistorText(int first, int second, int multiplier, int tolerance) {
    Text text = resistorValueText(first, second, multiplier);
    text += u" At ";
    text += kToleranceTexts[checkedIndex(tolerance, kToleranceTexts.size())];
    text += u" 容限";
    return text;
}

Text storedPosition(int position) {
    return numberText(position);
}

std::optional<int> listPositionFromStore(TextView stored, int band) {
    std::optional<int> position;
    attempt([&] {
        // A text that is not a number fails inside attempt, and a value outside the band's list is
        // ignored; either way the position comes back empty.
        const int value = toInt16(strictNumber(stored));
        if (value >= 0 && value < bandItemCount(band)) position = value;
    });
    return position;
}

std::optional<int> coordinateFromStore(TextView stored) {
    std::optional<int> coordinate;
    attempt([&] { coordinate = toInt32(strictNumber(stored)); });
    return coordinate;
}

}  // namespace xf
