#pragma once

#include <array>

#include "core/base/Text.hpp"

namespace xf {

// Five ways to the area S of a triangle, in double precision throughout (sides of 1E10 give their
// area, not an overflow). Angles are in degrees and become radians as
// degrees ÷ 180 × 3.14159265358979. Each function returns the text of S and throws Failure when its data
// cannot give an area (an empty or non-numeric box, sides that make no triangle, a division by zero, an area
// beyond the number range); the window then shows kTriangleDataError.

inline constexpr double kTrianglePi = 3.14159265358979;
inline constexpr TextView kTriangleDataError = u"数据错误";
inline constexpr TextView kTriangleMessageTitle = u"提示";

// 1. Three sides a, b, c (Heron's formula); sides that make no triangle fail. 15 digits.
Text areaFromSides(TextView a, TextView b, TextView c);

// 2. Two sides a, c and the angle θ between them: sin θ × 0.5 × a × c. 15 digits.
Text areaFromTwoSidesAndAngle(TextView a, TextView c, TextView theta);

// 3. A side a and its height h: h × a ÷ 2. 15 digits.
Text areaFromSideAndHeight(TextView a, TextView h);

// 4. The vectors of two sides: half the length of their cross product. 15 digits.
Text areaFromVectors(const std::array<TextView, 3>& a, const std::array<TextView, 3>& b);

// 5. The angles α and θ at the two ends of the side a: the third angle is 180 − α − θ, the side
// opposite θ is a ÷ sin γ × sin θ, S = sin α × 0.5 × b × a. α + θ = 180 divides by zero. 15 digits.
Text areaFromTwoAnglesAndSide(TextView alpha, TextView a, TextView theta);

}  // namespace xf
