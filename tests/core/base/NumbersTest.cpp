/*
 * Tests reading numbers from text and writing them back. leadingNumber takes a lenient prefix,
 * while strictNumber needs the whole text to be a number and throws a Failure. toInt32 and toInt16
 * round half to even, and numberText and singleText write 15 and 7 significant digits. The tests
 * also cover attempt, which runs a step and reports whether it failed, and FailureWatch, which
 * keeps the first failure its thread abandons while the watch is alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"

namespace xf {
namespace {

struct LeadingCase {
    const char16_t* text;
    double value;
};

TEST(LeadingNumber, TakesTheLongestNumericPrefix) {
    // Spaces and tabs between digits are skipped ("1 2 3" is 123), but a CR before the number
    // stops reading. &H and &O read hex and octal, and &HFFFF reads as -1 yet &H10000 as 65536. D
    // works as an exponent letter like E, and an exponent with no digits is ignored.
    const LeadingCase cases[] = {
        {u"", 0},      {u"abc", 0},     {u" 12abc", 12}, {u"1 2 3", 123},     {u"\t-4.5\n", -4.5},
        {u"&H1F", 31}, {u"&h1f", 31},   {u"&HFFFF", -1}, {u"&H10000", 65536}, {u"&O17", 15},
        {u"&H", 0},    {u"1E3", 1000},  {u"2d2", 200},   {u"1E", 1},          {u"1E+", 1},
        {u".5", 0.5},  {u"-.5x", -0.5}, {u"+7", 7},      {u"3.2.1", 3.2},     {u"20", 20},
        {u"- 3", -3},  {u"1,000", 1},   {u"\r5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(toUtf8(c.text)));
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value);
    }
}

TEST(StrictNumber, AcceptsWholeNumbersWithSurroundingSpaces) {
    // Spaces around the number are allowed but a leading tab is not; &HFFFFFFFF reads as -1.
    EXPECT_DOUBLE_EQ(strictNumber(u" 42 "), 42);
    EXPECT_DOUBLE_EQ(strictNumber(u"-1.5E2"), -150);
    EXPECT_DOUBLE_EQ(strictNumber(u"&H7FFFFFFF"), 2147483647);
    EXPECT_DOUBLE_EQ(strictNumber(u"&HFFFFFFFF"), -1);
    for (const char16_t* bad : {u"", u" ", u"12a", u"1 2", u"abc", u"&H", u"&HG", u"1E", u"\t5"}) {
        SCOPED_TRACE(toUtf8(bad));
        try {
            strictNumber(bad);
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, Failure::kTypeMismatch);
        }
    }
    // Nine hex digits, or an exponent past the double range, throw as well.
    EXPECT_THROW(strictNumber(u"&H100000000"), Failure);
    EXPECT_THROW(strictNumber(u"1E400"), Failure);
}

TEST(StrictNumber, NamesTheTextThatIsNotANumber) {
    try {
        strictNumber(u" abc ");
        ADD_FAILURE() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description, "不是数字：abc");
        EXPECT_EQ(f.english, "not a number: abc");
    }
}

// A numeral beyond the double range overflows whether or not it has an exponent; one below the
// smallest double is 0 either way.
TEST(NumberReading, NumeralsBeyondTheDoubleRangeOverflowWithOrWithoutExponent) {
    // 309 nines exceed the largest double, about 1.8E308, while 308 nines round to 1E308, as the
    // last check shows.
    const Text nines(309, u'9');
    const Text tinyFraction = u"0." + Text(400, u'0') + u"1";
    // 0.001E312 equals 1E309, so the exponent is weighed against the whole numeral, and an
    // exponent too long for any integer still overflows.
    for (const Text& huge : {nines, u"-" + nines, Text(u"1E309"), nines + u".5", u"00" + nines,
                             Text(u"0.001E312"), Text(u"1E99999999999999999999")}) {
        SCOPED_TRACE(toUtf8(huge).substr(0, 12));
        EXPECT_TRUE(std::isinf(leadingNumber(huge)));
        EXPECT_FALSE(tryStrictNumber(huge).has_value());
        try {
            strictNumber(huge);
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, Failure::kOverflow);
        }
    }
    // Values below the smallest double read as 0 without a failure, even 1000 times a huge
    // negative power of ten.
    for (const Text& tiny : {tinyFraction, Text(u"1E-400"), Text(u"1000E-99999999999999999999")}) {
        SCOPED_TRACE(toUtf8(tiny).substr(0, 12));
        EXPECT_EQ(leadingNumber(tiny), 0.0);
        EXPECT_EQ(strictNumber(tiny), 0.0);
    }
    EXPECT_DOUBLE_EQ(strictNumber(Text(308, u'9')), 1e308);
}

TEST(IntegerConversion, RoundsHalfToEvenAndReportsOverflow) {
    // Half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. 2147483647.5 would round to the even
    // 2147483648 and so overflows; -32768.5 rounds to -32768 and fits.
    EXPECT_EQ(toInt32(2.5), 2);
    EXPECT_EQ(toInt32(3.5), 4);
    EXPECT_EQ(toInt32(-2.5), -2);
    EXPECT_EQ(toInt32(2147483647.4), 2147483647);
    EXPECT_EQ(toInt16(32767), 32767);
    EXPECT_EQ(toInt16(-32768.5), -32768);
    EXPECT_THROW(toInt32(2147483647.5), Failure);
    EXPECT_THROW(toInt16(32767.5), Failure);
    EXPECT_THROW(toInt32(std::nan("")), Failure);
    try {
        toInt16(40000);
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, Failure::kOverflow);
    }
}

struct TextCase {
    double value;
    const char16_t* text;
};

TEST(NumberText, WritesFifteenSignificantDigits) {
    // Fifteen significant digits, so 0.1+0.2 prints 0.3 and -0 prints 0. Below 0.0001, or from
    // 1E15 up, the text switches to a mantissa with a signed exponent of at least two digits.
    const TextCase cases[] = {
        {0, u"0"},
        {-0.0, u"0"},
        {1, u"1"},
        {-42, u"-42"},
        {0.5, u"0.5"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3, u"0.333333333333333"},
        {std::sqrt(2.0), u"1.4142135623731"},
        {std::log(10.0), u"2.30258509299405"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-05"},
        {0.000015, u"1.5E-05"},
        {999999999999999, u"999999999999999"},
        {1e15, u"1E+15"},
        {1.5e15, u"1.5E+15"},
        {-1e15, u"-1E+15"},
        {123456789012345678.0, u"1.23456789012346E+17"},
        {1e-300, u"1E-300"},
        {100, u"100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numberText(c.value), c.text);
    }
    // Infinity and NaN have no text and throw.
    EXPECT_THROW(numberText(INFINITY), Failure);
    EXPECT_THROW(numberText(std::nan("")), Failure);
}

TEST(NumberText, SingleKeepsSevenDigits) {
    // Seven significant digits for single precision, so 3.14159265f prints 3.141593.
    EXPECT_EQ(singleText(1.0f / 3), u"0.3333333");
    EXPECT_EQ(singleText(3.14159265f), u"3.141593");
    EXPECT_EQ(singleText(0.1f), u"0.1");
    EXPECT_EQ(singleText(1234.5f), u"1234.5");
    EXPECT_EQ(singleText(0.00001f), u"1E-05");
}

TEST(Attempt, AbandonsOnlyTheFailingStep) {
    // The step stops at the overflowing toInt16, so reached stays 0 and attempt returns false; the
    // next step runs to its end.
    int reached = 0;
    EXPECT_FALSE(attempt([&] {
        toInt16(1e9);
        reached = 1;
    }));
    EXPECT_TRUE(attempt([&] { reached = 2; }));
    EXPECT_EQ(reached, 2);
}

TEST(FailureWatch, KeepsTheFirstAbandonedStepOfItsThread) {
    // problem() is empty until a failure, and of the two failures only the first, not-a-number, is
    // kept.
    FailureWatch watch;
    EXPECT_TRUE(attempt([] {}));
    EXPECT_FALSE(watch.failed());
    EXPECT_EQ(watch.problem(), "");
    attempt([] { throw Failure::notANumber("abc"); });
    attempt([] { throw Failure::divisionByZero(); });
    EXPECT_TRUE(watch.failed());
    EXPECT_EQ(watch.problem(), "不是数字：abc");
}

TEST(FailureWatch, NestsAndNamesMemoryThatRanOut) {
    FailureWatch outer;
    {
        // A bad_alloc is recorded as the out-of-memory message. The failure goes only to the inner
        // watch, so outer stays clear until its own later failure.
        FailureWatch inner;
        attempt([] { throw std::bad_alloc(); });
        EXPECT_EQ(inner.problem(), FailureWatch::kOutOfMemory);
    }
    EXPECT_FALSE(outer.failed());
    attempt([] { throw Failure::overflow(); });
    EXPECT_EQ(outer.problem(), "溢出");
}

TEST(FailureWatch, SeesNothingWithoutOneAlive) {
    // A failure with no watch alive is not kept for a watch made afterwards.
    attempt([] { throw Failure::overflow(); });
    FailureWatch watch;
    EXPECT_FALSE(watch.failed());
}

}  // namespace
}  // namespace xf
