/*
 * Checks the calculator tools by feeding them text as typed into their boxes and comparing the
 * UTF-8 form of what comes back. The tools are the number-base converter, the interest sheet, the
 * two- and three-unknown equation solvers, the triangle areas and the resistor colour code. A
 * refusal shows up either as a thrown Failure or as a reason or problem text left in the result,
 * and each test checks the form its tool uses. The helpers shown and values flatten optional Texts
 * so that an absent value and an empty one stay apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"
#include "core/calc/BaseConverter.hpp"
#include "core/calc/Equations.hpp"
#include "core/calc/Interest.hpp"
#include "core/calc/Resistor.hpp"
#include "core/calc/Triangle.hpp"

namespace xf {
namespace {

// An absent optional prints as "(kept)", not as "", so an expectation can tell a value left unset
// from one set to empty text.
std::string shown(const std::optional<Text>& text) {
    return text ? toUtf8(*text) : "(kept)";
}

// ----- base converter -----

struct BaseCase {
    // first, second and third are the other three boxes in decimal, binary, octal, hexadecimal
    // order with the source skipped. A decimal 255 gives binary 11111111, octal 377 and hex FF.
    NumberBase source;
    const char16_t* typed;
    const char* first;
    const char* second;
    const char* third;
};

TEST(BaseConverter, FillsTheOtherThreeBoxesStepByStep) {
    // The 12.5 and 13.5 rows pin that a half is rounded to even: 12.5 goes to 12 (1100) and 13.5
    // to 14 (E). Hex FFFFFFFF leaves only the decimal box empty while binary and octal still fill.
    // An empty binary box gives decimal 0 but blank octal and hex, while a decimal 0 or -5 blanks
    // all three.
    const BaseCase cases[] = {
        {NumberBase::Decimal, u"255", "11111111", "377", "FF"},
        {NumberBase::Decimal, u" 255 ", "11111111", "377", "FF"},
        {NumberBase::Decimal, u"12.5", "1100", "14", "C"},
        {NumberBase::Decimal, u"13.5", "1110", "16", "E"},
        {NumberBase::Decimal, u"0", "", "", ""},
        {NumberBase::Decimal, u"-5", "", "", ""},
        {NumberBase::Decimal, u"2147483647", "1111111111111111111111111111111", "17777777777", "7FFFFFFF"},
        {NumberBase::Hexadecimal, u"ff", "255", "11111111", "377"},
        {NumberBase::Hexadecimal, u"FFFFFFFF", "", "11111111111111111111111111111111", "37777777777"},
        {NumberBase::Binary, u"", "0", "", ""},
        {NumberBase::Binary, u"1010", "10", "12", "A"},
        {NumberBase::Octal, u"777", "511", "111111111", "1FF"},
    };
    for (const auto& c : cases) {
        // The trace names the typed text, so a failing row can be found among the cases.
        SCOPED_TRACE(toUtf8(c.typed));
        const auto targets = convertNumberBase(c.source, c.typed);
        EXPECT_EQ(toUtf8(targets[0].text), c.first);
        EXPECT_EQ(toUtf8(targets[1].text), c.second);
        EXPECT_EQ(toUtf8(targets[2].text), c.third);
    }
    // A single hex digit is enough to check the order of the returned bases, apart from their
    // texts.
    const auto fromHex = convertNumberBase(NumberBase::Hexadecimal, u"1");
    EXPECT_EQ(fromHex[0].base, NumberBase::Decimal);
    EXPECT_EQ(fromHex[1].base, NumberBase::Binary);
    EXPECT_EQ(fromHex[2].base, NumberBase::Octal);
}

// A box never keeps an old value beside a new source: it is emptied and says why.
TEST(BaseConverter, EmptiesABoxWithoutAFormAndSaysWhy) {
    const struct {
        NumberBase source;
        const char16_t* typed;
        // One reason per target box, in the same order as the texts; an empty reason means that
        // box got a value.
        TextView reasons[3];
    } cases[] = {
        {NumberBase::Decimal, u"2147483648", {kOutOfRangeReason, kOutOfRangeReason, kOutOfRangeReason}},
        {NumberBase::Decimal, u"a", {kNotANumberReason, kNotANumberReason, kNotANumberReason}},
        {NumberBase::Decimal, u"-5", {kNegativeReason, kNegativeReason, kNegativeReason}},
        {NumberBase::Decimal, u"0", {kZeroReason, kZeroReason, kZeroReason}},
        {NumberBase::Decimal, u"", {u"", u"", u""}},
        {NumberBase::Hexadecimal, u"FFFFFFFF", {kOutOfRangeReason, u"", u""}},
        {NumberBase::Octal, u"77777777777", {kOutOfRangeReason, u"", u""}},
        {NumberBase::Decimal, u"255", {u"", u"", u""}},
    };
    // Eleven octal sevens make 2^33 − 1, so, as with hex FFFFFFFF, only the decimal box overflows
    // while binary and hex still take the value; 2147483648 is one past the largest decimal
    // accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.typed));
        const auto targets = convertNumberBase(c.source, c.typed);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(toUtf8(targets[i].reason), toUtf8(c.reasons[i]));
            // Whenever a box states a reason its text must be empty, so no earlier value is left
            // beside it.
            if (!c.reasons[i].empty()) {
                EXPECT_EQ(toUtf8(targets[i].text), "");
            }
        }
    }
}

// A digit box holds only its base's digits: anything else is refused, named with the base, and
// nothing is converted (the lenient readers would turn binary "12" into 4).
TEST(BaseConverter, RefusesADigitOutsideTheBoxsBase) {
    // message is the exact description the Failure carries. It quotes the offending character,
    // even one beyond U+FFFF that takes two UTF-16 units, or names it as a space.
    const struct {
        NumberBase source;
        const char16_t* typed;
        const char* message;
    } cases[] = {
        {NumberBase::Binary, u"12", "二进制数里不能有“2”：二进制只用数字 0 和 1。"},
        {NumberBase::Binary, u"1 0", "二进制数里不能有空格：二进制只用数字 0 和 1。"},
        {NumberBase::Binary, u"-1", "二进制数里不能有“-”：二进制只用数字 0 和 1。"},
        {NumberBase::Octal, u"78", "八进制数里不能有“8”：八进制只用数字 0 到 7。"},
        {NumberBase::Hexadecimal, u"1G",
         "十六进制数里不能有“G”：十六进制只用数字 0 到 9 和字母 A 到 F（大小写均可）。"},
        {NumberBase::Hexadecimal, u"F\U0001F600",
         "十六进制数里不能有“\U0001F600”：十六进制只用数字 0 到 9 和字母 A 到 F（大小写均可）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.typed));
        // A row passes only if convertNumberBase throws a Failure with kInvalidArgument and that
        // message; a normal return is reported as "not refused".
        try {
            convertNumberBase(c.source, c.typed);
            ADD_FAILURE() << "not refused";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kInvalidArgument);
            EXPECT_EQ(failure.description, c.message);
        }
    }
    // Spaces around the digits are no part of the number; the decimal box reads a number, not digits.
    EXPECT_EQ(toUtf8(convertNumberBase(NumberBase::Binary, u" 101 ")[0].text), "5");
    // Unlike the digit boxes, a decimal box with a stray letter does not throw; the refusal comes
    // back as the not-a-number reason.
    EXPECT_EQ(toUtf8(convertNumberBase(NumberBase::Decimal, u"10x")[0].reason), toUtf8(kNotANumberReason));
}

// ----- interest -----

InterestInput loan(const char16_t* principal, const char16_t* rate, const char16_t* borrowMonth,
                   const char16_t* borrowDay, const char16_t* repayMonth, const char16_t* repayDay) {
    // Both years are fixed at 2011, so each case varies only months and days.
    return {principal, rate, u"2011", borrowMonth, borrowDay, u"2011", repayMonth, repayDay};
}

TEST(Interest, ComputesTheInitialExample) {
    // 1000 at 20% a year over 364 days gives 1000 × 0.20 × 364 / 365 = 199.45. The rate shows as
    // 20 a year, 20 / 12 = 1.67 a month and 20 / 365 = 0.05 a day, and 364 days round to 1 year
    // and 12 months.
    const InterestSheet sheet = computeInterest(loan(u"1000", u"20", u"1", u"1", u"12", u"31"));
    EXPECT_EQ(shown(sheet.period), "累计时间：364天  =  1年  =  12月");
    EXPECT_EQ(shown(sheet.interest), "199.45");
    EXPECT_EQ(shown(sheet.total), "1199.45");
    EXPECT_EQ(shown(sheet.showYear), "20");
    EXPECT_EQ(shown(sheet.showMonth), "1.67");
    EXPECT_EQ(shown(sheet.showDay), "0.05");
}

// One day gives 200 / 365 = 0.55. Borrowing after repaying gives a negative span: −59 days yields
// −32.33 and −0.2 years. An empty or unreadable principal counts as 0, and an empty rate leaves
// the total at the principal.
TEST(Interest, EdgeCases) {
    const struct {
        InterestInput input;
        const char* interest;
        const char* total;
        const char* period;
    } cases[] = {
        {loan(u"1000", u"20", u"1", u"1", u"1", u"2"), "0.55", "1000.55", "累计时间：1天  =  0年  =  0月"},
        {loan(u"1000", u"20", u"3", u"1", u"1", u"1"), "-32.33", "967.67",
         "累计时间：-59天  =  -0.2年  =  -1.9月"},
        // 2011-2-30 does not exist: nothing is computed from it (the sheet names the date instead).
        {loan(u"1000", u"20", u"2", u"30", u"12", u"31"), "(kept)", "(kept)", "(kept)"},
        {loan(u"", u"20", u"1", u"1", u"12", u"31"), "0", "0", "累计时间：364天  =  1年  =  12月"},
        {loan(u"abc", u"20", u"1", u"1", u"12", u"31"), "0", "0", "累计时间：364天  =  1年  =  12月"},
        {loan(u"1000", u"", u"1", u"1", u"12", u"31"), "0", "1000", "累计时间：364天  =  1年  =  12月"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const InterestSheet sheet = computeInterest(c.input);
        EXPECT_EQ(shown(sheet.interest), c.interest);
        EXPECT_EQ(shown(sheet.total), c.total);
        EXPECT_EQ(shown(sheet.period), c.period);
    }
}

// dayCount counts from the first date to the second, so a leap year gives 366 and 2012-2-28 to 3-1
// takes in the 29th. Spaces and a leading zero are allowed. A missing part, a fractional day, a
// two-digit year or a day that does not exist throws Failure.
TEST(Interest, ReadsDatesOfRealDaysOnly) {
    EXPECT_EQ(dayCount(u"2011-1-1", u"2012-1-1"), 365);
    EXPECT_EQ(dayCount(u"2012-1-1", u"2013-1-1"), 366);
    EXPECT_EQ(dayCount(u"2012-2-28", u"2012-3-1"), 2);
    EXPECT_EQ(dayCount(u"2008-1-1", u"2020-12-31"), 4748);
    EXPECT_EQ(dayCount(u" 2011 - 01 - 1", u"2011-1-2"), 1);
    for (const char16_t* bad : {u"2011-2-29", u"2011-13-1", u"2011-0-1", u"2011-1-32", u"2011-1", u"x-1-1",
                                u"--", u"2011-1-1.5", u"99-1-1"}) {
        SCOPED_TRACE(toUtf8(bad));
        EXPECT_THROW(dayCount(bad, u"2011-1-1"), Failure);
    }
}

TEST(Interest, NamesADateThatCannotBeUsed) {
    // dateProblem puts the box's label in front and writes the date back normalised, so 2011-13-01
    // becomes 2011-13-1. It tells a nonexistent date apart from text that is no date, and gives
    // nullopt for a real date such as 2012-2-29.
    EXPECT_EQ(dateProblem(u"借款日期", u"2011-2-30"), Text(u"借款日期不存在：2011-2-30"));
    EXPECT_EQ(dateProblem(u"还款日期", u"2011-13-01"), Text(u"还款日期不存在：2011-13-1"));
    EXPECT_EQ(dateProblem(u"借款日期", u"x-1-1"), Text(u"借款日期不是日期：x-1-1"));
    EXPECT_EQ(dateProblem(u"借款日期", u"2012-2-29"), std::nullopt);

    // With a bad repayment date the sheet carries the problem and leaves period, interest and
    // total unset rather than 0. Rates that need no date are still filled.
    const InterestSheet sheet = computeInterest({u"1000", u"20", u"2011", u"1", u"1", u"2011", u"2", u"30"});
    EXPECT_EQ(sheet.problem, Text(u"还款日期不存在：2011-2-30"));
    EXPECT_FALSE(sheet.period || sheet.interest || sheet.total);  // no 0天, no interest 0
    EXPECT_EQ(shown(sheet.showMonth), "1.67");                    // the rates still show
}

// ----- equations -----

std::string values(const EquationSolution& s) {
    std::string out;
    // Each value is followed by ";", so two solved unknowns read like "2;1;" and an unset one as
    // "(kept);".
    for (const auto& v : s.values) out += shown(v) + ";";
    return out;
}

TEST(Equations, SolvesTwoUnknowns) {
    // solveTwo reads a1, b1, c1, a2, b2, c2 for a1x + b1y = c1 and a2x + b2y = c2. So x + y = 3
    // and x − y = 1 give x = 2, y = 1, and 3x = 1 shows x as 0.3333333.
    const auto solved = solveTwo({u"1", u"1", u"3", u"1", u"-1", u"1"});
    EXPECT_EQ(solved.outcome, EquationOutcome::Solved);
    EXPECT_EQ(values(solved), "2;1;");
    EXPECT_EQ(values(solveTwo({u"3", u"0", u"1", u"0", u"1", u"1"})), "0.3333333;1;");
    // A second row twice the first gives infinitely many solutions. Equal left sides with
    // different right sides give none, and all-empty boxes count as zeros, hence infinitely many.
    EXPECT_EQ(solveTwo({u"1", u"1", u"1", u"2", u"2", u"2"}).outcome, EquationOutcome::InfinitelyMany);
    EXPECT_EQ(solveTwo({u"1", u"1", u"1", u"1", u"1", u"2"}).outcome, EquationOutcome::None);
    EXPECT_EQ(solveTwo({u"", u"", u"", u"", u"", u""}).outcome, EquationOutcome::InfinitelyMany);
    // An empty box counts as 0 on its own: y = 3, x − y = 1 → x = 4.
    EXPECT_EQ(values(solveTwo({u"", u"1", u"3", u"1", u"-1", u"1"})), "4;3;");
    // 0x + 0y = 1 and 0x + 0y = 2 contradict each other.
    EXPECT_EQ(solveTwo({u"0", u"0", u"1", u"0", u"0", u"2"}).outcome, EquationOutcome::None);
    // All-zero coefficients with zero right sides are met by every pair.
    EXPECT_EQ(solveTwo({u"0", u"0", u"0", u"0", u"0", u"0"}).outcome, EquationOutcome::InfinitelyMany);
    // Coefficients far apart in size are not taken for zero.
    EXPECT_EQ(values(solveTwo({u"1E-12", u"0", u"1E-12", u"0", u"1E12", u"1E12"})), "1;1;");
    // An empty a2 counts as 0 on its own: x + y = 3, −y = 1 → y = −1, x = 4.
    EXPECT_EQ(values(solveTwo({u"1", u"1", u"3", u"", u"-1", u"1"})), "4;-1;");
    // specialResultText gives the sheet's text for the two outcomes that carry no values.
    EXPECT_EQ(toUtf8(specialResultText(EquationOutcome::InfinitelyMany)), "该方程组有无数组解");
    EXPECT_EQ(toUtf8(specialResultText(EquationOutcome::None)), "该方程组无解");
}

TEST(Equations, SolvesThreeUnknowns) {
    // Rows are {a, b, c, d} for ax + by + cz = d; this system gives x = 1, y = 2, z = 3.
    const auto solved =
        solveThree({{{u"1", u"1", u"1", u"6"}, {u"1", u"-1", u"1", u"2"}, {u"2", u"1", u"-1", u"1"}}});
    EXPECT_EQ(solved.outcome, EquationOutcome::Solved);
    EXPECT_EQ(values(solved), "1;2;3;");
    // No z anywhere: D = Dx = Dy = 0, but Dz = 1.
    EXPECT_EQ(
        solveThree({{{u"1", u"0", u"0", u"0"}, {u"0", u"1", u"0", u"0"}, {u"0", u"0", u"0", u"1"}}}).outcome,
        EquationOutcome::None);
    // Three multiples of x + y + z = 1 leave two unknowns free.
    EXPECT_EQ(
        solveThree({{{u"1", u"1", u"1", u"1"}, {u"2", u"2", u"2", u"2"}, {u"3", u"3", u"3", u"3"}}}).outcome,
        EquationOutcome::InfinitelyMany);
    // A default input, with every box empty, behaves like all zeros, as in the two-unknown solver.
    EXPECT_EQ(solveThree({}).outcome, EquationOutcome::InfinitelyMany);
    // An empty right side reads as 0, so z = 0 while 3x = 1 and y = 1.
    EXPECT_EQ(
        values(solveThree({{{u"3", u"0", u"0", u"1"}, {u"0", u"1", u"0", u"1"}, {u"0", u"0", u"1", u""}}})),
        "0.3333333;1;0;");
    // x+y+z = 1, 2, 3 at once: no solution (Cramer's determinants are all 0 here).
    EXPECT_EQ(
        solveThree({{{u"1", u"1", u"1", u"1"}, {u"1", u"1", u"1", u"2"}, {u"1", u"1", u"1", u"3"}}}).outcome,
        EquationOutcome::None);
    // The third row is the sum of the first two: a line of solutions.
    EXPECT_EQ(
        solveThree({{{u"1", u"1", u"1", u"1"}, {u"1", u"-1", u"0", u"0"}, {u"2", u"0", u"1", u"1"}}}).outcome,
        EquationOutcome::InfinitelyMany);
    // Each row fixes one unknown, in reverse order; the values still come back as x, y, z.
    EXPECT_EQ(
        values(solveThree({{{u"0", u"0", u"1", u"3"}, {u"0", u"1", u"0", u"2"}, {u"1", u"0", u"0", u"1"}}})),
        "1;2;3;");
}

TEST(Equations, NamesTheBoxThatIsNotANumber) {
    // The problem names the 1-based row and the box, and problemEn carries the same in English.
    const auto two = solveTwo({u"1", u"abc", u"3", u"1", u"-1", u"1"});
    EXPECT_EQ(two.outcome, EquationOutcome::NotANumber);
    EXPECT_EQ(toUtf8(two.problem), "第 1 行 y 的系数不是数字：abc");
    EXPECT_EQ(two.problemEn, "row 1, coefficient of y, is not a number: abc");
    const auto three =
        solveThree({{{u"1", u"1", u"1", u"6"}, {u"1", u"-1", u"1", u"2"}, {u"2", u"1", u"-1", u" 1x "}}});
    EXPECT_EQ(toUtf8(three.problem), "第 3 行等号右边不是数字：1x");
}

// ----- triangle -----

TEST(Triangle, ComputesTheFiveAreas) {
    // Sides 3, 4, 5 give 6, and a unit equilateral triangle gives √3/4, written with 15
    // significant digits. Angles are in degrees: sides 2 and 2 at 90° give 2, and at 30° give 1.
    // Angles 60° and 60° with side 2 give √3. Perpendicular unit vectors give 0.5 and parallel
    // vectors 0. Trig results are compared with a tolerance.
    EXPECT_EQ(toUtf8(areaFromSides(u"3", u"4", u"5")), "6");
    EXPECT_EQ(toUtf8(areaFromSides(u"1", u"1", u"1")), "0.433012701892219");
    EXPECT_EQ(toUtf8(areaFromSideAndHeight(u"3", u"4")), "6");
    EXPECT_EQ(toUtf8(areaFromSideAndHeight(u"1", u"1")), "0.5");
    EXPECT_EQ(toUtf8(areaFromVectors({u"1", u"0", u"0"}, {u"0", u"1", u"0"})), "0.5");
    EXPECT_EQ(toUtf8(areaFromVectors({u"1", u"2", u"3"}, {u"2", u"4", u"6"})), "0");
    EXPECT_NEAR(std::stod(toUtf8(areaFromTwoSidesAndAngle(u"2", u"2", u"90"))), 2.0, 1e-6);
    EXPECT_NEAR(std::stod(toUtf8(areaFromTwoSidesAndAngle(u"2", u"2", u"30"))), 1.0, 1e-6);
    EXPECT_NEAR(std::stod(toUtf8(areaFromTwoAnglesAndSide(u"60", u"2", u"60"))), 1.7320508, 1e-6);
}

// Double precision throughout: sides far beyond the single range still give their area.
TEST(Triangle, LargeSidesKeepTheirArea) {
    // Large results are written with an "E+" exponent: sides 3E10, 4E10, 5E10 give 6E+20, and 1E30
    // by 4E30 halves to 2E+60. Meanwhile 1.23456789 × 2 / 2 keeps every digit.
    EXPECT_EQ(toUtf8(areaFromSides(u"3E10", u"4E10", u"5E10")), "6E+20");
    EXPECT_EQ(toUtf8(areaFromSides(u"1E10", u"1E10", u"1E10")), "4.33012701892219E+19");
    EXPECT_EQ(toUtf8(areaFromSideAndHeight(u"1E30", u"4E30")), "2E+60");
    EXPECT_EQ(toUtf8(areaFromSideAndHeight(u"1.23456789", u"2")), "1.23456789");
    EXPECT_EQ(toUtf8(areaFromVectors({u"1E20", u"0", u"0"}, {u"0", u"1E20", u"0"})), "5E+39");
}

TEST(Triangle, RefusesDataThatGiveNoArea) {
    // fails is true only when the call throws Failure; any other exception escapes and fails the
    // test.
    const auto fails = [](auto&& area) {
        try {
            area();
        } catch (const Failure&) {
            return true;
        }
        return false;
    };
    // Since 1 + 1 < 5, the first triangle cannot close. Zero sides, empty or unreadable boxes, and
    // two 90° angles that leave nothing for the third are refused too.
    EXPECT_TRUE(fails([] { return areaFromSides(u"1", u"1", u"5"); }));
    EXPECT_TRUE(fails([] { return areaFromSides(u"0", u"0", u"0"); }));
    EXPECT_TRUE(fails([] { return areaFromSides(u"", u"4", u"5"); }));
    EXPECT_TRUE(fails([] { return areaFromTwoSidesAndAngle(u"2", u"x", u"90"); }));
    EXPECT_TRUE(fails([] { return areaFromSideAndHeight(u"3", u""); }));
    EXPECT_TRUE(fails([] { return areaFromVectors({u"1", u"", u"0"}, {u"0", u"1", u"0"}); }));
    EXPECT_TRUE(fails([] { return areaFromTwoAnglesAndSide(u"90", u"2", u"90"); }));
    // Beyond the double range.
    EXPECT_TRUE(fails([] { return areaFromSides(u"1E200", u"1E200", u"1E200"); }));
    EXPECT_TRUE(fails([] { return areaFromSideAndHeight(u"3E200", u"3E200"); }));
}

// ----- resistor -----

TEST(Resistor, ReadsTheColourCode) {
    // Arguments are list positions: two digit bands, a multiplier and a tolerance. Multiplier
    // position n up to 6 scales by 10^n, and positions 7 and 8 by 0.1 and 0.01, so 4, 7 with 7
    // gives 4.7 ohms. Tolerance positions 0 to 4 read 1%, 2%, 5%, 10% and 20%. Thousands switch to
    // 千欧 and millions to 百万欧姆, so 56 × 10^5 shows as 5.6 百万欧姆.
    const struct {
        int first, second, multiplier, tolerance;
        const char* text;
    } cases[] = {
        {1, 0, 1, 2, "100 欧姆 At ±5% 容限"},     {1, 0, 2, 2, "1 千欧 At ±5% 容限"},
        {4, 7, 7, 3, "4.7 欧姆 At ±10% 容限"},    {2, 2, 3, 0, "22 千欧 At ±1% 容限"},
        {5, 6, 5, 1, "5.6 百万欧姆 At ±2% 容限"}, {1, 0, 6, 4, "10百万欧姆 At ±20% 容限"},
        {4, 7, 8, 2, "0.47 欧姆 At ±5% 容限"},    {0, 5, 0, 2, "5 欧姆 At ±5% 容限"},
        {9, 9, 4, 2, "990 千欧 At ±5% 容限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toUtf8(resistorText(c.first, c.second, c.multiplier, c.tolerance)), c.text);
    }
    // A digit position of 10 or a multiplier position of 9 lies past its list and throws.
    EXPECT_THROW(resistorText(10, 0, 0, 0), Failure);
    EXPECT_THROW(resistorText(0, 0, 9, 0), Failure);
}

TEST(Resistor, ColoursBandsFromTheirLists) {
    // bandColour takes a band index and a list position. Silver is (230, 230, 230) both at band 2
    // position 8 and at band 3 position 3, matching the items bandItems lists there. Band 3
    // position 4, the ±20% tolerance, has no colour, while position 5 lies past the list and
    // throws.
    EXPECT_EQ(bandColour(0, 7), (Rgb{128, 0, 128}));
    EXPECT_EQ(bandColour(1, 3), (Rgb{255, 123, 36}));
    EXPECT_EQ(bandColour(2, 7), (Rgb{226, 196, 133}));
    EXPECT_EQ(bandColour(2, 8), (Rgb{230, 230, 230}));
    EXPECT_EQ(bandColour(3, 3), (Rgb{230, 230, 230}));
    EXPECT_EQ(bandColour(3, 4), std::nullopt);
    EXPECT_THROW(bandColour(3, 5), Failure);
    EXPECT_EQ(bandItemCount(1), 10);
    EXPECT_EQ(toUtf8(bandItems(3)[3]), "10% 银色");
    EXPECT_EQ(toUtf8(bandItems(2)[8]), ".C1C2 银色");
}

TEST(Resistor, ReadsStoredPositions) {
    // listPositionFromStore checks stored text against a band's list: 8 fits band 2 but 9 does
    // not, and negative or non-numeric text gives nullopt instead of throwing. coordinateFromStore
    // gives nullopt for empty text, and storedPosition writes a position back as decimal digits.
    EXPECT_EQ(listPositionFromStore(u"2", 3), 2);
    EXPECT_EQ(listPositionFromStore(u"8", 2), 8);
    EXPECT_EQ(listPositionFromStore(u"9", 2), std::nullopt);
    EXPECT_EQ(listPositionFromStore(u"-1", 0), std::nullopt);
    EXPECT_EQ(listPositionFromStore(u"x", 0), std::nullopt);
    EXPECT_EQ(coordinateFromStore(u"120"), 120);
    EXPECT_EQ(coordinateFromStore(u""), std::nullopt);
    EXPECT_EQ(toUtf8(storedPosition(7)), "7");
}

}  // namespace
}  // namespace xf
