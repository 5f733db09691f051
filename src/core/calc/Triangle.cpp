#include "core/calc/Triangle.hpp"

#include <cmath>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

float side(TextView text) {
    return toSingle(strictNumber(text));
}

float radians(float degrees) {
    return toSingle(static_cast<double>(degrees / 180.0f) * kTrianglePi);
}

double sine(float degrees) {
    return std::sin(static_cast<double>(radians(degrees)));
}

}  // namespace

Text areaFromSides(TextView aText, TextView bText, TextView cText) {
    const float a = side(aText);
    const float b = side(bText);
    const float c = side(cText);
    if (!(a + b - c > 0 && a + c - b > 0 && b + c - a > 0)) throw Failure::invalidArgument();
    const float s = (a + b + c) / 2;
    return numberText(std::sqrt(static_cast<double>(s * (s - a) * (s - b) * (s - c))));
}

Text areaFromTwoSidesAndAngle(TextView aText, TextView cText, TextView thetaText) {
    const float a = side(aText);
    const float c = side(cText);
    const float theta = side(thetaText);
    return numberText(sine(theta) * 0.5 * a * c);
}

Text areaFromSideAndHeight(TextView aText, TextView hText) {
    const float a = side(aText);
    const float h = side(hText);
    return singleText(toSingle(static_cast<double>(h) * a / 2));
}

Text areaFromVectors(const std::array<TextView, 3>& aTexts, const std::array<TextView, 3>& bTexts) {
    std::array<float, 3> a{};
    std::array<float, 3> b{};
    for (size_t i = 0; i < 3; ++i) {
        a[i] = side(aTexts[i]);
        b[i] = side(bTexts[i]);
    }
    const double x = toSingle(static_cast<double>(a[1]) * b[2] - static_cast<double>(a[2]) * b[1]);
    const double y = toSingle(static_cast<double>(a[2]) * b[0] - static_cast<double>(a[0]) * b[2]);
    const double z = toSingle(static_cast<double>(a[0]) * b[1] - static_cast<double>(a[1]) * b[0]);
    return numberText(0.5 * std::sqrt(x * x + y * y + z * z));
}

Text areaFromTwoAnglesAndSide(TextView alphaText, TextView aText, TextView thetaText) {
    const float alpha = side(alphaText);
    const float a = side(aText);
    const float theta = side(thetaText);
    const float gamma = 180 - alpha - theta;
    const double sinGamma = sine(gamma);
    if (sinGamma == 0) throw Failure::divisionByZero();
    const float b = toSingle(a / sinGamma * sine(theta));
    return numberText(sine(alpha) * 0.5 * b * a);
}

}  // namespace xf
