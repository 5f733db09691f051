#include "core/calc/Equations.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

// Each equation is first divided by its largest absolute number, so that equations of any size
// weigh alike; an entry of the eliminated matrix then counts as zero when it is at most this
// tolerance: rounding of the elimination stays far below it, a coefficient typed by hand far above.
constexpr double kTolerance = 1e-10;

using Matrix = std::vector<std::vector<double>>;  // n rows of n coefficients and the right side

constexpr TextView kColumnNames[] = {u" x 的系数", u" y 的系数", u" z 的系数"};
constexpr const char* kColumnNamesEn[] = {"coefficient of x", "coefficient of y", "coefficient of z"};

// The value of one box: empty counts as 0; text that is not a number is named with its box.
std::optional<double> boxValue(TextView text) {
    if (trimSpaces(text).empty()) return 0.0;
    return tryStrictNumber(text);
}

void nameTheBox(EquationSolution& result, size_t row, size_t column, size_t unknowns, TextView text) {
    const bool rightSide = column == unknowns;
    const std::string shown = shownInMessage(trimSpaces(text));
    result.outcome = EquationOutcome::NotANumber;
    result.problem = fromUtf8("第 " + std::to_string(row + 1) + " 行" +
                              (rightSide ? "等号右边" : toUtf8(kColumnNames[column])) + "不是数字：" + shown);
    result.problemEn = "row " + std::to_string(row + 1) + ", " +
                       (rightSide ? std::string("right-hand side") : kColumnNamesEn[column]) +
                       ", is not a number: " + shown;
}

// Gaussian elimination with partial pivoting to row echelon form; returns the rank of the
// coefficient part and of the whole augmented matrix.
std::pair<size_t, size_t> eliminate(Matrix& m, double tolerance) {
    const size_t n = m.size();
    size_t rank = 0;
    for (size_t column = 0; column < n && rank < n; ++column) {
        size_t pivot = rank;
        for (size_t r = rank + 1; r < n; ++r)
            if (std::fabs(m[r][column]) > std::fabs(m[pivot][column])) pivot = r;
        if (std::fabs(m[pivot][column]) <= tolerance) continue;
        std::swap(m[pivot], m[rank]);
        for (size_t r = rank + 1; r < n; ++r) {
            const double factor = m[r][column] / m[rank][column];
            for (size_t c = column; c <= n; ++c) m[r][c] -= factor * m[rank][c];
            m[r][column] = 0;
        }
        ++rank;
    }
    size_t augmentedRank = rank;
    for (size_t r = rank; r < n; ++r)
        if (std::fabs(m[r][n]) > tolerance) augmentedRank = rank + 1;
    return {rank, augmentedRank};
}

// Back substitution of a system of full rank in echelon form.
std::vector<double> backSubstitute(const Matrix& m) {
    const size_t n = m.size();
    std::vector<double> x(n);
    for (size_t r = n; r-- > 0;) {
        double sum = m[r][n];
        for (size_t c = r + 1; c < n; ++c) sum -= m[r][c] * x[c];
        x[r] = sum / m[r][r];
    }
    return x;
}

EquationSolution solve(const std::vector<std::vector<Text>>& boxes) {
    const size_t n = boxes.size();
    EquationSolution result;
    Matrix m(n, std::vector<double>(n + 1));
    for (size_t r = 0; r < n; ++r) {
        double largest = 0;
        for (size_t c = 0; c <= n; ++c) {
            const auto value = boxValue(boxes[r][c]);
            if (!value) {
                nameTheBox(result, r, c, n, boxes[r][c]);
                return result;
            }
            m[r][c] = *value;
            largest = std::max(largest, std::fabs(*value));
        }
        if (largest > 0)
            for (double& entry : m[r]) entry /= largest;
    }
    const auto [rank, augmentedRank] = eliminate(m, kTolerance);
    if (rank < augmentedRank) {
        result.outcome = EquationOutcome::None;
    } else if (rank < n) {
        result.outcome = EquationOutcome::InfinitelyMany;
    } else {
        result.outcome = EquationOutcome::Solved;
        for (const double value : backSubstitute(m)) {
            std::optional<Text> text;
            attempt([&] { text = singleText(toSingle(value)); });
            result.values.push_back(std::move(text));
        }
    }
    return result;
}

}  // namespace

EquationSolution solveTwo(const TwoEquations& b) {
    return solve({{b.a1, b.b1, b.c1}, {b.a2, b.b2, b.c2}});
}

EquationSolution solveThree(const std::array<EquationRow, 3>& rows) {
    std::vector<std::vector<Text>> boxes;
    for (const auto& row : rows) boxes.push_back({row.a, row.b, row.c, row.d});
    return solve(boxes);
}

TextView specialResultText(EquationOutcome outcome) {
    switch (outcome) {
        case EquationOutcome::InfinitelyMany:
            return kInfiniteSolutionsText;
        case EquationOutcome::None:
            return kNoSolutionText;
        case EquationOutcome::Solved:
        case EquationOutcome::NotANumber:
            break;
    }
    return {};
}

}  // namespace xf
