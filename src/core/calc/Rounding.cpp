#include "core/calc/Rounding.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/base/Failure.hpp"

namespace xf {

double roundDecimals(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Doubles of 2^53 and above are whole numbers already.
    if (std::fabs(value) >= 0x1p53) return value;
    char buffer[128];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc{}) return value;
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded, std::chars_format::fixed);
    return rounded;
}

float toSingle(double value) {
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw Failure::overflow();
    return static_cast<float>(value);
}

}  // namespace xf
