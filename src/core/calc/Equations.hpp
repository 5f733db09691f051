#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

// Systems of two and three linear equations. The verdict comes from the ranks of the coefficient
// matrix and of the augmented matrix (Gaussian elimination in double precision over the equations
// each divided by its largest number, an entry of at most 1e-10 counting as zero): equal and full → the one
// solution, written in single precision (7 significant digits); equal but lower → infinitely many; different
// → none.

inline constexpr TextView kSpecialResultTitle = u"特殊结果";
inline constexpr TextView kInfiniteSolutionsText = u"该方程组有无数组解";
inline constexpr TextView kNoSolutionText = u"该方程组无解";

enum class EquationOutcome { Solved, InfinitelyMany, None, NotANumber };

struct EquationSolution {
    EquationOutcome outcome = EquationOutcome::None;
    // x, y (and z) as 7-digit number text when solved; an unknown whose value cannot be written
    // (it overflows the single range) is empty.
    std::vector<std::optional<Text>> values;
    // NotANumber: the first box that is not a number, named by its row and column
    // ("第 1 行 y 的系数不是数字：abc", "第 2 行等号右边不是数字：abc"), and the same in English.
    Text problem;
    std::string problemEn;
};

// Two equations a1·x + b1·y = c1 and a2·x + b2·y = c2, from the boxes as typed. An empty box
// counts as 0.
struct TwoEquations {
    Text a1, b1, c1;
    Text a2, b2, c2;
};
EquationSolution solveTwo(const TwoEquations& boxes);

// Three equations ai·x + bi·y + ci·z = di; an empty box counts as 0.
struct EquationRow {
    Text a, b, c, d;
};
EquationSolution solveThree(const std::array<EquationRow, 3>& rows);

// The message for a system without a single solution (empty text when solved).
TextView specialResultText(EquationOutcome outcome);

}  // namespace xf
