#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/money/Amount.hpp"
#include "core/money/AmountInCapitals.hpp"

namespace xf {
namespace {

struct AmountCase {
    const char16_t* money;
    const char16_t* capitals;
};

void expectCapitals(const AmountCase& c) {
    SCOPED_TRACE(toUtf8(c.money));
    EXPECT_EQ(toUtf8(DaXie(c.money)), toUtf8(c.capitals));
}

TEST(DaXie, WritesTheAmountsOfTheCapitalsTable) {
    const AmountCase cases[] = {
        {u"1234.5", u"壹仟贰佰叁拾肆圆伍角整"},
        {u"0.5", u"伍角整"},
        {u"0.05", u"零伍分"},
        {u"1.05", u"壹圆零伍分"},
        {u"10", u"拾圆整"},
        {u"15", u"拾伍圆整"},
        {u"110", u"壹佰壹拾圆整"},
        {u"1010", u"壹仟零壹拾圆整"},
        {u"100.05", u"壹佰圆零伍分"},
        {u"1000.01", u"壹仟圆零壹分"},
        {u"100000", u"壹拾萬圆整"},
        {u"12345678.9", u"壹仟贰佰叁拾肆萬伍仟陆佰柒拾捌圆玖角整"},
        {u"100000000", u"壹億圆整"},  // no stray 萬 after 億
    };
    for (const auto& c : cases) expectCapitals(c);
}

TEST(DaXie, LeavesOutAnEmptyTenThousandsGroupAfterYi) {
    const AmountCase cases[] = {
        {u"100001000", u"壹億零壹仟圆整"},     {u"1000000000000", u"壹萬億圆整"},
        {u"1000000000001", u"壹萬億零壹圆整"}, {u"10100000000", u"壹佰零壹億圆整"},
        {u"110000000", u"壹億壹仟萬圆整"},     {u"100010000", u"壹億零壹萬圆整"},
        {u"100000000.1", u"壹億圆壹角整"},     {u"1E+15", u"壹仟萬億圆整"},
    };
    for (const auto& c : cases) expectCapitals(c);
}

TEST(DaXie, HandlesZerosFenAndTheUpperLimit) {
    const AmountCase cases[] = {
        {u"0", u"整"},
        {u"0.01", u"零壹分"},
        {u"0.1", u"壹角整"},
        {u"10100", u"壹萬零壹佰圆整"},
        {u"1000001", u"壹佰萬零壹圆整"},
        {u"20.5", u"贰拾圆伍角整"},
        {u"1.005", u"壹圆零壹分"},  // rounded to the fen half away from zero
        {u"0.004", u"整"},
        {u"1E-05", u"整"},
        {u"999999999999999", u"玖佰玖拾玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖圆整"},
        {u"9999999999999990", u"玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾圆整"},
        // Read exactly: every digit below 10^16 is kept, with its 角 and 分.
        {u"999999999999999.99", u"玖佰玖拾玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖圆玖角玖分"},
        {u"1234567890123456", u"壹仟贰佰叁拾肆萬伍仟陆佰柒拾捌億玖仟零壹拾贰萬叁仟肆佰伍拾陆圆整"},
        {u"123456789012345.67", u"壹佰贰拾叁萬肆仟伍佰陆拾柒億捌仟玖佰零壹萬贰仟叁佰肆拾伍圆陆角柒分"},
        {u"9999999999999999.99", u"玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖圆玖角玖分"},
    };
    for (const auto& c : cases) expectCapitals(c);
}

TEST(DaXie, WritesNegativeAmountsWithFu) {
    const AmountCase cases[] = {
        {u"-1234.5", u"负壹仟贰佰叁拾肆圆伍角整"},
        {u"-15", u"负拾伍圆整"},
        {u"-0.05", u"负零伍分"},
        {u"-0.001", u"整"},  // rounds to nothing: no sign
    };
    for (const auto& c : cases) expectCapitals(c);
}

TEST(DaXie, ReadsThousandsSeparatorsFullWidthDigitsAndRoundsHalfUp) {
    const AmountCase cases[] = {
        {u"1,234", u"壹仟贰佰叁拾肆圆整"},
        {u"1,234,567.89", u"壹佰贰拾叁萬肆仟伍佰陆拾柒圆捌角玖分"},
        {u"１２３", u"壹佰贰拾叁圆整"},
        {u"１，２３４．５", u"壹仟贰佰叁拾肆圆伍角整"},
        {u" 12 ", u"拾贰圆整"},
        {u"0.125", u"壹角叁分"},
        {u"2.675", u"贰圆陆角捌分"},
        {u"0.005", u"零壹分"},
        {u"0.0049999", u"整"},
        {u"-0.125", u"负壹角叁分"},
        {u"9.995", u"拾圆整"},
        {u"1e2", u"壹佰圆整"},
    };
    for (const auto& c : cases) expectCapitals(c);
}

TEST(DaXie, RefusesTextThatIsNotAnAmount) {
    for (const char16_t* money : {u"", u"abc", u"12元", u"1,23", u"1,2345", u"12,345.6,7", u"1.2.3", u"--1",
                                  u"1E", u"½", u"0x10", u"1 2"}) {
        SCOPED_TRACE(toUtf8(money));
        try {
            DaXie(money);
            ADD_FAILURE() << "no failure";
        } catch (const NotAnAmount& failure) {
            EXPECT_EQ(failure.description, "不是金额：" + toUtf8(trimSpaces(money)));
        }
    }
}

TEST(DaXie, RefusesAmountsOfOneYiYiAndAbove) {
    for (const char16_t* money : {u"10000000000000000", u"1E+16", u"-1E+16", u"12345678901234567.5",
                                  u"00000000000000001", u"9999999999999999.995", u"1E99999999999999999999"}) {
        SCOPED_TRACE(toUtf8(money));
        try {
            DaXie(money);
            ADD_FAILURE() << "no refusal";
        } catch (const AmountTooLarge& failure) {
            EXPECT_EQ(failure.number, Failure::kOverflow);
            EXPECT_EQ(failure.description, toUtf8(kAmountTooLargeMessage));
        }
    }
}

TEST(DaXie, RejectsTextThatIsNotANumber) {
    try {
        DaXie(u"12元");
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, Failure::kTypeMismatch);
    }
}

TEST(FixedText, WritesTwoDecimalsRoundedHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {1234.5, "1234.50"},
        {0.125, "0.13"},
        {1.005, "1.01"},
        {2.675, "2.68"},
        {-1.5, "-1.50"},
        {-0.001, "0.00"},
        {0.004, "0.00"},
        {0.005, "0.01"},
        {1e15, "1000000000000000.00"},
        {99.995, "100.00"},
        {1e-5, "0.00"},
        {123456789012.345, "123456789012.35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toUtf8(fixedText(c.value, 2)), c.text);
    }
    EXPECT_EQ(toUtf8(fixedText(2.5, 0)), "3");
    EXPECT_EQ(toUtf8(fixedText(0.04, 1)), "0.0");
}

}  // namespace
}  // namespace xf
