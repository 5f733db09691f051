#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

// Systems of two and three linear equations solved by Cramer's rule in single precision.

inline constexpr TextView kSpecialResultTitle = u"特殊结果";
inline constexpr TextView kInfiniteSolutionsText = u"该方程组有无数组解";
inline constexpr TextView kNoSolutionText = u"该方程组无解";

enum class EquationOutcome { Solved, InfinitelyMany, None };

struct EquationSolution {
    EquationOutcome outcome = EquationOutcome::None;
    // x, y (and z) as 7-digit number text when solved; an unknown whose value cannot be written
    // (it overflows the single range) is empty.
    std::vector<std::optional<Text>> values;
};

// Two equations a1·x + b1·y = c1 and a2·x + b2·y = c2, from the boxes as typed. An empty or
// non-numeric box makes every determinant that uses it 0 (a2 itself counts as 0).
struct TwoEquations {
    Text a1, b1, c1;
    Text a2, b2, c2;
};
EquationSolution solveTwo(const TwoEquations& boxes);

// Three equations ai·x + bi·y + ci·z = di; an empty or non-numeric box counts as 0.
struct EquationRow {
    Text a, b, c, d;
};
EquationSolution solveThree(const std::array<EquationRow, 3>& rows);

// The message for a system without a single solution (empty text when solved).
TextView specialResultText(EquationOutcome outcome);

}  // namespace xf
