#include "core/calc/Equations.hpp"

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

double number(TextView text) {
    return strictNumber(text);
}

float singleOrZero(TextView text) {
    float value = 0;
    attempt([&] { value = toSingle(strictNumber(text)); });
    return value;
}

// A determinant; an expression that cannot be evaluated leaves it 0.
template <typename Expression>
float determinant(Expression&& expression) {
    float value = 0;
    attempt([&] { value = toSingle(expression()); });
    return value;
}

EquationSolution solution(float d, std::initializer_list<float> numerators) {
    EquationSolution result;
    if (d != 0) {
        result.outcome = EquationOutcome::Solved;
        for (const float numerator : numerators) {
            std::optional<Text> value;
            attempt([&] { value = singleText(numerator / d); });
            result.values.push_back(std::move(value));
        }
        return result;
    }
    bool allZero = true;
    for (const float numerator : numerators) allZero = allZero && numerator == 0;
    result.outcome = allZero ? EquationOutcome::InfinitelyMany : EquationOutcome::None;
    return result;
}

}  // namespace

EquationSolution solveTwo(const TwoEquations& b) {
    const double a2 = singleOrZero(b.a2);
    const float d = determinant([&] { return number(b.a1) * number(b.b2) - a2 * number(b.b1); });
    const float dx = determinant([&] { return number(b.c1) * number(b.b2) - number(b.c2) * number(b.b1); });
    const float dy = determinant([&] { return number(b.a1) * number(b.c2) - a2 * number(b.c1); });
    return solution(d, {dx, dy});
}

EquationSolution solveThree(const std::array<EquationRow, 3>& rows) {
    struct Row {
        double a, b, c, d;
    };
    std::array<Row, 3> m{};
    for (size_t i = 0; i < 3; ++i)
        m[i] = {singleOrZero(rows[i].a), singleOrZero(rows[i].b), singleOrZero(rows[i].c),
                singleOrZero(rows[i].d)};
    // The rule of Sarrus over the columns x, y, z.
    const auto sarrus = [](double a1, double b1, double c1, double a2, double b2, double c2, double a3,
                           double b3, double c3) {
        return a1 * b2 * c3 + a2 * b3 * c1 + b1 * c2 * a3 - a3 * b2 * c1 - a1 * b3 * c2 - c3 * a2 * b1;
    };
    const auto& [r1, r2, r3] = m;
    const float d = determinant([&] { return sarrus(r1.a, r1.b, r1.c, r2.a, r2.b, r2.c, r3.a, r3.b, r3.c); });
    const float dx =
        determinant([&] { return sarrus(r1.d, r1.b, r1.c, r2.d, r2.b, r2.c, r3.d, r3.b, r3.c); });
    const float dy =
        determinant([&] { return sarrus(r1.a, r1.d, r1.c, r2.a, r2.d, r2.c, r3.a, r3.d, r3.c); });
    const float dz =
        determinant([&] { return sarrus(r1.a, r1.b, r1.d, r2.a, r2.b, r2.d, r3.a, r3.b, r3.d); });
    return solution(d, {dx, dy, dz});
}

TextView specialResultText(EquationOutcome outcome) {
    switch (outcome) {
        case EquationOutcome::InfinitelyMany:
            return kInfiniteSolutionsText;
        case EquationOutcome::None:
            return kNoSolutionText;
        case EquationOutcome::Solved:
            break;
    }
    return {};
}

}  // namespace xf
