/*
 * Defines the 27-entry function table the math list reads, plus lookup and evaluation over it.
 * Each entry pairs a name, an input reading and a function pointer. The derived functions are
 * built from the checking primitives in the anonymous namespace, so a domain error or an overflow
 * anywhere inside a formula surfaces as a Failure. MathListResult finds an entry by exact name.
 * EvaluateMathEntry then reads the input strictly or leniently, checks the argument and the result
 * for finiteness and formats the number.
 */
#include "core/workbench/MathList.hpp"

#include <cmath>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

// The primitive functions, each failing where its classic counterpart fails.
double finite(double v) {
    // Infinity and NaN both become an overflow Failure, so a NaN from a formula is reported the
    // same way as a result too large to hold.
    if (!std::isfinite(v)) throw Failure::overflow();
    return v;
}
double Div(double a, double b) {
    // Only an exact zero divisor is refused here; a tiny non-zero divisor passes and finite
    // catches the overflow instead, e.g. 1 / 1e-320 is above the largest double.
    if (b == 0) throw Failure::divisionByZero();
    return finite(a / b);
}
double Mul(double a, double b) {
    return finite(a * b);
}
double Sqr(double v) {
    // Only negatives are refused; -0.0 compares equal to 0 and passes.
    if (v < 0) throw Failure::invalidArgument();
    return std::sqrt(v);
}
double Log(double v) {
    // Zero is refused here rather than passed to std::log, which would give minus infinity.
    if (v <= 0) throw Failure::invalidArgument();
    return std::log(v);
}
double Exp(double v) {
    return finite(std::exp(v));
}
double Atn(double v) {
    return std::atan(v);
}
double Sgn(double v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}
double halfPi() {
    // arctan(1) is π/4, so this is π/2, built from the same primitive the formulas use.
    return 2 * Atn(1);
}  // 2q, with q = arctan(1)

constexpr auto Strict = MathReading::Strict;
constexpr auto Lenient = MathReading::Lenient;

}  // namespace

// Strict entries need the whole input box to be a number, Lenient ones take its leading number.
// Example: 反正弦 at 0.5 computes atan(0.5 / sqrt(0.75)) ≈ atan(0.577) ≈ 0.5236 (π/6); at x = 1 the
// square root is 0 and Div throws division by zero.
const MathEntry MathList[27] = {
    {u"指数", Strict, [](double v) { return std::fabs(v); }},
    {u"对数", Strict, [](double v) { return Log(v); }},
    {u"平方根", Strict, [](double v) { return Sqr(v); }},
    {u"正弦", Strict, [](double v) { return std::sin(v); }},
    {u"余弦", Strict, [](double v) { return std::cos(v); }},
    {u"反正弦", Lenient, [](double x) { return Atn(Div(x, Sqr(-Mul(x, x) + 1))); }},
    {u"反余弦", Lenient, [](double x) { return Atn(Div(-x, Sqr(-Mul(x, x) + 1))) + halfPi(); }},
    {u"双曲正弦", Lenient, [](double x) { return finite((Exp(x) - Exp(-x)) / 2); }},
    {u"双曲余弦", Lenient, [](double x) { return finite((Exp(x) + Exp(-x)) / 2); }},
    {u"反双曲正弦", Lenient, [](double x) { return Log(x + Sqr(Mul(x, x) + 1)); }},
    {u"反双曲余弦", Lenient, [](double x) { return Log(x + Sqr(Mul(x, x) - 1)); }},
    {u"正割", Lenient, [](double x) { return Div(1, std::cos(x)); }},
    {u"余割", Lenient, [](double x) { return Div(1, std::sin(x)); }},
    {u"反正割", Lenient, [](double x) { return Atn(Div(x, Sqr(Mul(x, x) - 1))) + Sgn(x - 1) * halfPi(); }},
    {u"反余割", Lenient, [](double x) { return Atn(Div(x, Sqr(Mul(x, x) - 1))) + (Sgn(x) - 1) * halfPi(); }},
    {u"双曲正割", Lenient, [](double x) { return Div(2, Exp(x) + Exp(-x)); }},
    {u"双曲余割", Lenient, [](double x) { return Div(2, Exp(x) - Exp(-x)); }},
    {u"反双曲正割", Lenient, [](double x) { return Log(Div(Sqr(-Mul(x, x) + 1) + 1, x)); }},
    {u"反双曲余割", Lenient, [](double x) { return Log(Div(Sgn(x) * Sqr(Mul(x, x) + 1) + 1, x)); }},
    {u"正切", Strict, [](double v) { return std::tan(v); }},
    {u"余切", Lenient, [](double x) { return Div(1, std::tan(x)); }},
    {u"反正切", Strict, [](double v) { return Atn(v); }},
    {u"反余切", Lenient, [](double x) { return Atn(x) + halfPi(); }},
    {u"双曲正切", Lenient, [](double x) { return Div(Exp(x) - Exp(-x), Exp(x) + Exp(-x)); }},
    {u"双曲余切", Lenient, [](double x) { return Div(Exp(x) + Exp(-x), Exp(x) - Exp(-x)); }},
    {u"反双曲正切", Lenient, [](double x) { return Div(Log(Div(1 + x, 1 - x)), 2); }},
    {u"反双曲余切", Lenient, [](double x) { return Div(Log(Div(x + 1, x - 1)), 2); }},
};

// A linear scan in display order comparing whole names, so a name with an extra space finds
// nothing.
const MathEntry* FindMathEntry(TextView name) {
    for (const auto& entry : MathList) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

Text EvaluateMathEntry(const MathEntry& entry, TextView input) {
    // The argument is checked before the function sees it and the result again after, so neither
    // an infinite argument nor an infinite result reaches numberText.
    const double argument = entry.reading == MathReading::Strict ? strictNumber(input) : leadingNumber(input);
    return numberText(finite(entry.value(finite(argument))));
}

std::optional<Text> MathListResult(TextView name, TextView input) {
    const MathEntry* entry = FindMathEntry(name);
    // An unknown name gives no result rather than a Failure, so the caller can tell a list text
    // that names no function from a function that fails.
    if (!entry) return std::nullopt;
    return EvaluateMathEntry(*entry, input);
}

}  // namespace xf
