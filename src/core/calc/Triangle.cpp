#include "core/calc/Triangle.hpp"

#include <cmath>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

double side(TextView text) {
    return strictNumber(text);
}

double radians(double degrees) {
    return degrees / 180.0 * kTrianglePi;
}

double sine(double degrees) {
    return std::sin(radians(degrees));
}

}  // namespace

Text areaFromSides(TextView aText, TextView bText, TextView cText) {
    const double a = side(aText);
    const double b = side(bText);
    const double c = side(cText);
    if (!(a + b - c > 0 && a + c - b > 0 && b + c - a > 0)) throw Failure::invalidArgument();
    const double s = (a + b + c) / 2;
    return numberText(std::sqrt(s * (s - a) * (s - b) * (s - c)));
}

Text areaFromTwoSidesAndAngle(TextView aText, TextView cText, TextView thetaText) {
    const double a = side(aText);
    const double c = side(cText);
    const double theta = side(thetaText);
    return numberText(sine(theta) * 0.5 * a * c);
}

Text areaFromSideAndHeight(TextView aText, TextView hText) {
    const double a = side(aText);
    const double h = side(hText);
    return numberText(h * a / 2);
}

Text areaFromVectors(const std::array<TextView, 3>& aTexts, const std::array<TextView, 3>& bTexts) {
    std::array<double, 3> a{};
    std::array<double, 3> b{};
    for (size_t i = 0; i < 3; ++i) {
        a[i] = side(aTexts[i]);
        b[i] = side(bTexts[i]);
    }
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    return numberText(0.5 * std::hypot(x, y, z));
}

Text areaFromTwoAnglesAndSide(TextView alphaText, TextView aText, TextView thetaText) {
    const double alpha = side(alphaText);
    const double a = side(aText);
    const double theta = side(thetaText);
    const double sinGamma = sine(180 - alpha - theta);
    if (sinGamma == 0) throw Failure::divisionByZero();
    const double b = a / sinGamma * sine(theta);
    return numberText(sine(alpha) * 0.5 * b * a);
}

}  // namespace xf
