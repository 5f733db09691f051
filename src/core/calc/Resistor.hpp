#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/base/Text.hpp"

namespace xf {

// The colour code of a four-band resistor: two digit bands, a multiplier band and a tolerance
// band. A band's value is its position in its list.

struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kResistorBands = 4;

// The lists of the four bands (bands 1 and 2 share the digit list).
inline constexpr std::array<TextView, 10> kDigitBandItems = {
    u"0 黑色", u"1 褐色", u"2 红色",     u"3 橙色", u"4 黄色",
    u"5 绿色", u"6 蓝色", u"7 紫罗兰色", u"8 灰色", u"9 白色",
};
inline constexpr std::array<TextView, 9> kMultiplierBandItems = {
    u"*0 黑色或无色", u"*10 褐色", u"C1.C2K 红色",  u"*1K 橙色",   u"*10K 黄色",
    u"C1.C2M 绿色",   u"*1M 蓝色", u"C1.C2 金黄色", u".C1C2 银色",
};
inline constexpr std::array<TextView, 5> kToleranceBandItems = {
    u"1% 褐色", u"2% 红色", u"5% 金黄色", u"10% 银色", u"20% 无色",
};

// Band colours by position.
inline constexpr std::array<Rgb, 10> kDigitBandColours = {{
    {0, 0, 0},
    {128, 64, 64},
    {255, 0, 0},
    {255, 123, 36},
    {255, 255, 0},
    {0, 255, 0},
    {0, 0, 255},
    {128, 0, 128},
    {129, 129, 129},
    {255, 255, 255},
}};
inline constexpr std::array<Rgb, 9> kMultiplierBandColours = {{
    {0, 0, 0},
    {128, 64, 64},
    {255, 0, 0},
    {255, 123, 36},
    {255, 255, 0},
    {0, 255, 0},
    {0, 0, 255},
    {226, 196, 133},
    {230, 230, 230},
}};
// Position 4 (20%) has no band: it is drawn in the body colour, marked absent.
inline constexpr std::array<std::optional<Rgb>, 5> kToleranceBandColours = {{
    Rgb{128, 64, 64},
    Rgb{255, 0, 0},
    Rgb{226, 196, 133},
    Rgb{230, 230, 230},
    std::nullopt,
}};

struct Multiplier {
    double factor;
    TextView unit;
    double divisor;
};

//                                              factor     unit          divisor
inline constexpr std::array<Multiplier, 9> kMultipliers = {{
    {1, u" 欧姆", 1},
    {10, u" 欧姆", 1},
    {100, u" 千欧", 1000},
    {1000, u" 千欧", 1000},
    {10000, u" 千欧", 1000},
    {100000, u" 百万欧姆", 1000000},
    {1000000, u"百万欧姆", 1000000},
    {0.1, u" 欧姆", 1},
    {0.01, u" 欧姆", 1},
}};

inline constexpr std::array<TextView, 5> kToleranceTexts = {u"±1%", u"±2%", u"±5%", u"±10%", u"±20%"};

// The number of items of a band's list.
int bandItemCount(int band);

// The items of a band's list.
std::span<const TextView> bandItems(int band);

// The colour of a band at a position of its list; nothing for an absent tolerance band.
// Failure 9 for a band or position outside the lists.
std::optional<Rgb> bandColour(int band, int position);

// The value with its unit: the two digits read as one number, × factor ÷ divisor (4, 7, silver
// gives "0.47 欧姆"). Failure 9 for a position outside the lists.
Text resistorValueText(int first, int second, int multiplier);

// The result line: value, unit, " At ", tolerance, " 容限" (1 千欧 At ±5% 容限).
Text resistorText(int first, int second, int multiplier, int tolerance);

// The settings of the resistor window: application, section, keys and the list positions of a
// first start (brown, black, brown, gold: 100 欧姆 At ±5% 容限).
inline constexpr TextView kResistorSettingsApplication = u"Resistor Calculator";
inline constexpr TextView kResistorSettingsSection = u"Settings";
inline constexpr std::array<TextView, 4> kResistorBandKeys = {u"1", u"2", u"3", u"4"};
inline constexpr TextView kResistorTopKey = u"Top";
inline constexpr TextView kResistorLeftKey = u"Left";
inline constexpr std::array<TextView, 4> kResistorDefaultPositions = {u"1", u"0", u"1", u"2"};

// A list position as the settings store keeps it: decimal text.
Text storedPosition(int position);

// A stored list position read back; nothing when the text is not a number or names no item of
// the band's list (the list then keeps no choice).
std::optional<int> listPositionFromStore(TextView stored, int band);

// A stored window coordinate read back; nothing when the text is not a 32-bit number.
std::optional<int> coordinateFromStore(TextView stored);

}  // namespace xf
