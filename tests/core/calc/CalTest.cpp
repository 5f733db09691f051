/*
 * Tests the calculator and the text passes it is made of. ExpandNames handles the function sum,
 * FoldSigns merges signs, MulDiv does products and quotients, and AddSub does sums. It checks
 * which forms of digits and operators Calculate accepts and the Failure kinds it throws, with
 * their messages and positions. Those kinds are unknown symbols, malformed numbers, over-long
 * input, division by zero and overflow. It also covers the window helpers calculatorResult and
 * calculatorPercent, which show failures as error text.
 */
#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"
#include "core/calc/Cal.hpp"
#include "core/calc/Calculator.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {
namespace {

struct Case {
    const char16_t* input;
    const char16_t* expected;
};

// Compares UTF-8 forms, so a mismatch prints as readable text.
void expectAll(Text (*pass)(TextView), std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(toUtf8(pass(c.input)), toUtf8(c.expected));
    }
}

TEST(Calculate, EvaluatesTheExamplesOfTheCalculator) {
    // Results are rounded to 12 decimals, so 1/3 is 0.333333333333 and 2/3 ends in 7. A number
    // before a group multiplies it, while 4sum(2) gives 42, not 8. A lone number, even in
    // parentheses, keeps its text, and an empty input or group gives 0. Results from 1E15 up or
    // below 0.0001 come out in exponent form and still read as numbers later. An unmatched
    // parenthesis leaves 3 either way.
    expectAll(Calculate, {
                             // precedence, groups and implicit multiplication
                             {u"1+2*3", u"7"},
                             {u"(1+2)*3", u"9"},
                             {u"2(3+4)", u"14"},
                             {u"(2)(3)", u"6"},
                             {u"(2)3", u"6"},
                             // division and 12-decimal rounding
                             {u"10/4", u"2.5"},
                             {u"1/3", u"0.333333333333"},
                             {u"2/3", u"0.666666666667"},
                             // signs
                             {u"-5+3", u"-2"},
                             {u"3--2", u"5"},
                             {u"2*-3", u"-6"},
                             {u"2*(0-3)", u"-6"},
                             {u"2(3-5)", u"-4"},
                             {u"3+-2", u"1"},
                             {u"1+2*-3", u"-5"},
                             {u"--4", u"4"},
                             {u"+4", u"4"},
                             {u"-(2+3)", u"-5"},
                             // the function sum
                             {u"sum(1+2)", u"3"},
                             {u"sum25", u"25"},
                             {u"4sum(2)", u"42"},
                             {u"sum25+1", u"26"},
                             {u"2*sum(3-1)", u"4"},
                             {u"4sum", u"4"},
                             // lone numbers come back exactly as typed
                             {u"007", u"007"},
                             {u"1.50", u"1.50"},
                             {u"(007)", u"007"},
                             // spaces, empty expressions and groups
                             {u"1 + 2 * 3", u"7"},
                             {u"", u"0"},
                             {u"   ", u"0"},
                             {u"()", u"0"},
                             {u"2*()", u"0"},
                             // nesting
                             {u"((1+2)*(3+4))/7", u"3"},
                             {u"2((3))", u"6"},
                             {u"(1+(2*(3+(4-1))))", u"13"},
                             {u"1+2*3-4/2", u"5"},
                             {u"0.1+0.2", u"0.3"},
                             {u"2.(3)", u"2.3"},
                             // numbers in exponent form, written by the engine itself or typed
                             {u"1/100000", u"1E-05"},
                             {u"2*(1/100000)", u"2E-05"},
                             {u"99999999*99999999", u"9.9999998E+15"},
                             {u"1/100000+1", u"1.00001"},
                             {u"(1/100000)*100000", u"1"},
                             {u"1E5+1", u"100001"},
                             {u"2*1E-05", u"2E-05"},
                             {u"1E-05*-3", u"-3E-05"},
                             {u"3-1E+15", u"-999999999999997"},
                             {u"2E+15-1E+15", u"1E+15"},
                             {u"sum1E-05", u"1E-05"},
                             {u"1E-05(2)", u"2E-05"},
                             // unbalanced parentheses and stray characters give what the passes make of them
                             {u"(1+2", u"3"},
                             {u"1+2)", u"3"},
                         });
}

TEST(Calculate, ReportsDivisionByZeroAndOverflow) {
    // Division by zero, 0/0 included, and any result or typed number beyond the double range throw
    // a Failure with the matching number. 309 nines overflow even alone, though a lone number
    // otherwise comes back as typed.
    const struct {
        Text input;
        int failure;
    } cases[] = {
        {u"1/0", Failure::kDivisionByZero},
        {u"0/0", Failure::kDivisionByZero},
        {u"5/(2-2)", Failure::kDivisionByZero},
        {u"1E300*1E300", Failure::kOverflow},
        {Text(309, u'9') + u"+1", Failure::kOverflow},
        // a number typed beyond the double range overflows wherever it stands, alone too
        {u"1e400", Failure::kOverflow},
        {u"1e400+0", Failure::kOverflow},
        {u"2*1E+309", Failure::kOverflow},
        {u"-1e999", Failure::kOverflow},
        {Text(309, u'9'), Failure::kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        try {
            Calculate(c.input);
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, c.failure);
        }
    }
}

// What users type beyond the ASCII operators: the multiplication and division signs, full-width
// forms, a lower-case exponent and thousands separators.
TEST(Calculate, ReadsTheOtherFormsOfDigitsAndOperators) {
    // Full-width digits, operators and parentheses, × and ÷, a lower-case e, tabs and wide spaces
    // are accepted, and thousands separators are read in groups of three.
    expectAll(Calculate, {
                             {u"2×3", u"6"},
                             {u"6÷2", u"3"},
                             {u"（1+2）*3", u"9"},
                             {u"（１＋２）＊３－４／２", u"7"},
                             {u"１２", u"12"},
                             {u"1,000+1", u"1001"},
                             {u"1,234,567*2", u"2469134"},
                             {u"1,000.5+1", u"1001.5"},
                             {u"1e5+1", u"100001"},
                             {u"2.5e-3*2", u"0.005"},
                             {u"1E5+1", u"100001"},
                             {u"1　+\t2", u"3"},
                         });
}

// Anything else is named with its position (as typed, from 1) instead of giving a number.
TEST(Calculate, NamesWhatItCannotRead) {
    const struct {
        const char16_t* input;
        const char* message;
    } cases[] = {
        {u"2^10", "错误：无法识别“^”（第 2 个字符）"},
        {u"10%3", "错误：无法识别“%”（第 3 个字符）"},
        {u"abc(5)", "错误：无法识别“abc”（第 1 个字符）"},
        {u"2+max(1)", "错误：无法识别“max”（第 3 个字符）"},
        {u"a(b(1))", "错误：无法识别“a”（第 1 个字符）"},
        {u"sum(2)+x", "错误：无法识别“x”（第 8 个字符）"},
        {u"1 + 2 # 3", "错误：无法识别“#”（第 7 个字符）"},
        {u"1,00+1", "错误：无法识别“,”（第 2 个字符）"},
        {u"1.5,000", "错误：无法识别“,”（第 4 个字符）"},
        {u"1234,567", "错误：无法识别“,”（第 5 个字符）"},
        {u"2e", "错误：无法识别“e”（第 2 个字符）"},
        {u"E5", "错误：无法识别“E”（第 1 个字符）"},
        {u"3＝3", "错误：无法识别“＝”（第 2 个字符）"},
        {u"2*π", "错误：无法识别“π”（第 3 个字符）"},
        {u"1+😀", "错误：无法识别“😀”（第 3 个字符）"},
    };
    // A run of letters is named whole, as abc. A comma is refused where grouping by three breaks,
    // as in 1,00 and 1234,567, and after a decimal point. calculatorResult shows the same message
    // as text instead of throwing.
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        try {
            Calculate(c.input);
            ADD_FAILURE() << "expected a failure";
        } catch (const UnknownSymbol& unknown) {
            EXPECT_EQ(unknown.description, c.message);
        }
        EXPECT_EQ(toUtf8(calculatorResult(c.input)), c.message);
    }
}

// A number is read whole: a second ".", an exponent followed by more of a number, or a "," in an
// exponent is refused at that character, with the number as typed, instead of giving a prefix.
TEST(Calculate, RefusesMalformedNumbersAtTheirWrongCharacter) {
    const struct {
        const char16_t* input;
        const char* message;
    } cases[] = {
        {u"1e5e5+1", "错误：数字“1e5e5”写法有误（第 4 个字符）"},
        {u"1..2+1", "错误：数字“1..2”写法有误（第 3 个字符）"},
        {u"1e5,000", "错误：数字“1e5,000”写法有误（第 4 个字符）"},
        {u"2*1E-5.5", "错误：数字“1E-5.5”写法有误（第 7 个字符）"},
        {u"1+1.2.3", "错误：数字“1.2.3”写法有误（第 6 个字符）"},
        {u"1 . 5 . 2", "错误：数字“1 . 5 . 2”写法有误（第 7 个字符）"},
        {u"１．．２", "错误：数字“１．．２”写法有误（第 3 个字符）"},
        {u"3.1415926535897933.141592653589793",
         "错误：数字“3.1415926535897933.141592653589793”写法有误（第 19 个字符）"},
    };
    // The position is that of the first wrong character: in 1..2+1 the second point is character
    // 3, and in the long case it is character 19. Spaces inside a number stay in the quoted
    // number. MalformedNumber carries the type-mismatch number and an English text too.
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        try {
            Calculate(c.input);
            ADD_FAILURE() << "expected a failure";
        } catch (const MalformedNumber& malformed) {
            EXPECT_EQ(malformed.description, c.message);
            EXPECT_EQ(malformed.number, Failure::kTypeMismatch);
            EXPECT_FALSE(malformed.english.empty());
        }
        EXPECT_EQ(toUtf8(calculatorResult(c.input)), c.message);
    }
    // Well-formed neighbours still read: an exponent before a group, a point before a group.
    expectAll(Calculate,
              {{u"1E5(2)", u"200000"}, {u"2.(3)", u"2.3"}, {u"1e-400+1", u"1"}, {u"1.e2+1", u"101"}});
}

TEST(Calculate, RefusesTextsBeyondTheLengthLimit) {
    // 32767 characters of 1+1+... hold 16384 ones, so a text of exactly the limit is accepted and
    // one more character is refused.
    Text longest = u"1";
    while (longest.size() < kLongestExpression) longest += u"+1";
    ASSERT_EQ(longest.size(), kLongestExpression);
    EXPECT_EQ(toUtf8(Calculate(longest)), "16384");
    try {
        Calculate(Text(kLongestExpression + 1, u'1'));
        ADD_FAILURE() << "expected a failure";
    } catch (const ExpressionTooLong& tooLong) {
        EXPECT_EQ(tooLong.number, Failure::kOverflow);
        EXPECT_EQ(tooLong.description, "错误：算式太长（32768 个字符，最多 32767 个）");
        EXPECT_EQ(tooLong.english, "expression too long: 32768 characters, at most 32767");
    }
    // A text of 40000 spaces is still reported as too long, so the length counts before spaces are
    // trimmed.
    EXPECT_EQ(toUtf8(calculatorResult(Text(40000, u' '))), "错误：算式太长（40000 个字符，最多 32767 个）");
}

TEST(Calculate, HandlesDeepNestingAndLongSums) {
    // 2000 nested groups and 5000 additions must both evaluate.
    Text nested = Text(2000, u'(') + u"1+1" + Text(2000, u')');
    EXPECT_EQ(toUtf8(Calculate(nested)), "2");
    Text sum = u"0";
    for (int i = 0; i < 5000; ++i) sum += u"+1";
    EXPECT_EQ(toUtf8(Calculate(sum)), "5000");
}

TEST(CalcFunction, KnowsOnlySum) {
    // Only the exact lower-case name sum is known, and other names give empty text; the argument
    // is evaluated with its spaces.
    EXPECT_EQ(toUtf8(CalcFunction(u"sum", u"  1+2 ")), "3");
    EXPECT_EQ(toUtf8(CalcFunction(u"max", u"1+2")), "");
    EXPECT_EQ(toUtf8(CalcFunction(u"Sum", u"1+2")), "");
}

TEST(Passes, FoldSigns) {
    // A pair of signs becomes one, and a sign after * or / moves to the front of the term, so 2*-3
    // becomes -2*3; the sign inside an exponent is left alone.
    expectAll(FoldSigns, {
                             {u"3--2", u"3+2"},
                             {u"3+-2", u"3-2"},
                             {u"1+2*-3", u"1-2*3"},
                             {u"2*-3", u"-2*3"},
                             {u"+5", u"5"},
                             {u"2*+3", u"2*3"},
                             {u"2/-3", u"-2/3"},
                             {u"", u""},
                             {u"1E-05*-3", u"-1E-05*3"},
                             {u"2--1E-05", u"2+1E-05"},
                         });
}

TEST(Passes, MulDivLeavesSumsAsText) {
    // Products and quotients are evaluated left to right (8/2/2 is 2) while + and - terms stay as
    // text; a lone number keeps its text, and a trailing operator gives 0.
    expectAll(MulDiv, {
                          {u"1+2*3", u"1+6"},
                          {u"-2*2", u"-4"},
                          {u"2*3*4-1", u"24-1"},
                          {u"8/2/2", u"2"},
                          {u"05", u"05"},
                          {u"1-2", u"1-2"},
                          {u"2*", u"0"},
                          {u"1/100000+1", u"1E-05+1"},
                      });
}

TEST(Passes, AddSubAndExpandNames) {
    // A lone sign gives 0, and an exponent-form term is read as a number before adding.
    expectAll(AddSub,
              {{u"1+2-4", u"-1"}, {u"-4", u"-4"}, {u"05", u"05"}, {u"-", u"0"}, {u"1E-05+1", u"1.00001"}});
    expectAll(CalcFlat, {{u" 1+2 ", u"3"}, {u"", u"0"}});
    expectAll(ExpandNames, {{u"2+sumX4+", u"2+4"}, {u"2sumX4+1", u"2*41"}, {u"sum(2", u"2"}});
}

TEST(Rounding, RoundsHalfToEvenOnTheExactValue) {
    // Rounding works on the double's exact value: 0.125, 0.375 and -1.25 are exact, so they are
    // true ties and go to the even digit.
    EXPECT_EQ(roundDecimals(2.5, 0), 2);
    EXPECT_EQ(roundDecimals(3.5, 0), 4);
    EXPECT_EQ(roundDecimals(0.125, 2), 0.12);
    EXPECT_EQ(roundDecimals(0.375, 2), 0.38);
    EXPECT_EQ(roundDecimals(1.0 / 3, 12), 0.333333333333);
    EXPECT_EQ(roundDecimals(-1.25, 1), -1.2);
    // A large whole number comes back unchanged when rounded to 12 decimals. toSingle throws for
    // 1e39, beyond the largest float.
    EXPECT_EQ(roundDecimals(9999999800000000.0, 12), 9999999800000000.0);
    EXPECT_THROW(toSingle(1e39), Failure);
    EXPECT_EQ(toSingle(0.5), 0.5f);
}

TEST(CalculatorWindowRules, ShowsResultsPercentagesAndErrors) {
    // Division by zero and overflow become their error texts. calculatorPercent appends % and
    // shows 1/3 as 33.3333333333, and parenthesized wraps even empty text.
    const Case equals[] = {
        {u"1+2", u"3"},
        {u"", u"0"},
        {u"1/0", u"错误：除数不能为零"},
        {u"1E300*1E300", u"错误：无法计算"},
    };
    for (const auto& c : equals) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(toUtf8(calculatorResult(c.input)), toUtf8(c.expected));
    }
    const Case percent[] = {
        {u"1/4", u"25%"},
        {u"", u"0%"},
        {u"1/3", u"33.3333333333%"},
        {u"1/0", u"错误：除数不能为零"},
        {u"1.2.3", u"错误：数字“1.2.3”写法有误（第 4 个字符）"},
        {u"1e400", u"错误：无法计算"},
    };
    for (const auto& c : percent) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(toUtf8(calculatorPercent(c.input)), toUtf8(c.expected));
    }
    EXPECT_EQ(toUtf8(parenthesized(u"2+")), "(2+)");
    EXPECT_EQ(toUtf8(parenthesized(u"")), "()");
}

}  // namespace
}  // namespace xf
