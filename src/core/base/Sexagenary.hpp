#pragma once

#include <array>

#include "core/base/Text.hpp"

namespace xf {

// The sexagenary cycle (干支): ten heavenly stems, twelve earthly branches and the animal of each
// branch. Position 0 of the cycle is 甲子; position n pairs stem n mod 10 with branch n mod 12.

// clang-format off
inline constexpr std::array<TextView, 10> HeavenlyStems = {
    u"甲", u"乙", u"丙", u"丁", u"戊", u"己", u"庚", u"辛", u"壬", u"癸"};
inline constexpr std::array<TextView, 12> EarthlyBranches = {
    u"子", u"丑", u"寅", u"卯", u"辰", u"巳", u"午", u"未", u"申", u"酉", u"戌", u"亥"};
inline constexpr std::array<TextView, 12> ZodiacAnimals = {
    u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇", u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
// clang-format on

// Any whole number brought into the cycle, 0 … 59 (negative numbers count backwards).
constexpr int cyclePosition(long n) {
    return static_cast<int>(((n % 60) + 60) % 60);
}

// The position of a year: 4 CE was 甲子, so 1984 and 2044 are too.
constexpr int yearCyclePosition(int year) {
    return cyclePosition(year - 4L);
}

struct SexagenaryName {
    TextView stem;    // 甲 … 癸
    TextView branch;  // 子 … 亥
    TextView animal;  // 鼠 … 猪
};

constexpr SexagenaryName sexagenaryName(int position) {
    const auto at = static_cast<std::size_t>(cyclePosition(position));
    return {HeavenlyStems[at % 10], EarthlyBranches[at % 12], ZodiacAnimals[at % 12]};
}

}  // namespace xf
