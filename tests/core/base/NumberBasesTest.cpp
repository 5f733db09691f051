/*
 * Tests conversion between bases. Decimal values become binary, octal and hex digits. Digit
 * strings become a 32-bit decimal value, and overflow throws a Failure. Conversions between bases
 * work on digit groups. firstForeignDigit finds where a string stops being digits of a base. The
 * readers are lenient: stray characters add nothing or are skipped rather than refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/NumberBases.hpp"

namespace xf {
namespace {

struct DecimalCase {
    int32_t value;
    const char16_t* bin;
    const char16_t* oct;
    const char16_t* hex;
};

TEST(NumberBases, DecimalToDigits) {
    // Zero and negative values give empty text, not "0". 2147483647, the largest int32, fills 31
    // binary digits.
    const DecimalCase cases[] = {
        {0, u"", u"", u""},
        {-5, u"", u"", u""},
        {1, u"1", u"1", u"1"},
        {8, u"1000", u"10", u"8"},
        {10, u"1010", u"12", u"A"},
        {255, u"11111111", u"377", u"FF"},
        {2147483647, u"1111111111111111111111111111111", u"17777777777", u"7FFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecToBin(c.value), c.bin);
        EXPECT_EQ(DecToOct(c.value), c.oct);
        EXPECT_EQ(DecToHex(c.value), c.hex);
    }
}

TEST(NumberBases, DigitsToDecimal) {
    EXPECT_EQ(BinToDec(u"1010"), 10);
    EXPECT_EQ(BinToDec(u"2"), 2);  // any decimal digit is added as it is
    // Each step doubles and adds the digit's decimal value: for "12", 1*2+2 gives 4.
    EXPECT_EQ(BinToDec(u"12"), 4);
    EXPECT_EQ(BinToDec(u"1x1"), 5);  // a non-digit adds 0 but still doubles
    EXPECT_EQ(BinToDec(u""), 0);
    // 31 ones is exactly the int32 maximum, and leading zeros keep the running value at 0 so they
    // cannot overflow.
    EXPECT_EQ(BinToDec(Text(31, u'1')), 2147483647);
    EXPECT_EQ(BinToDec(Text(100, u'0') + u"101"), 5);
    EXPECT_EQ(OctToDec(u"777"), 511);
    EXPECT_EQ(OctToDec(u"18"), 8);  // 8 is no octal digit but keeps its place
    EXPECT_EQ(OctToDec(u"17777777777"), 2147483647);
    EXPECT_EQ(HexToDec(u"ff"), 255);
    // For "1G", 1*16 plus 0 for the non-digit G gives 16.
    EXPECT_EQ(HexToDec(u"1G"), 16);
    EXPECT_EQ(HexToDec(u""), 0);
    EXPECT_EQ(HexToDec(u"7FFFFFFF"), 2147483647);
    EXPECT_EQ(HexToDec(Text(300, u'0') + u"FF"), 255);  // leading zeros never overflow
}

TEST(NumberBases, DigitsToDecimalOverflow) {
    // Each value goes past 2147483647: 80000000 hex is one more than the maximum, and a 1 followed
    // by 40 non-digits is still multiplied by 16 forty times.
    const Text tooBig[] = {u"80000000", u"FFFFFFFF", u"100000000", u"1" + Text(40, u'G')};
    for (const Text& digits : tooBig) {
        SCOPED_TRACE(toUtf8(digits));
        try {
            HexToDec(digits);
            ADD_FAILURE() << "no overflow";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kOverflow);
        }
    }
    EXPECT_THROW(OctToDec(u"20000000000"), Failure);
    EXPECT_THROW(BinToDec(u"1" + Text(31, u'0')), Failure);  // 32 significant digits
    EXPECT_THROW(BinToDec(Text(30, u'1') + u"9"), Failure);  // the added digit overflows
}

struct GroupCase {
    Text (*convert)(TextView);
    const char16_t* input;
    const char16_t* expected;
};

TEST(NumberBases, GroupConversions) {
    // Leading zeros are dropped, so an all-zero input gives empty text, and characters that are
    // not digits of the source base are skipped.
    const GroupCase cases[] = {
        {HexToBin, u"0", u""},
        {HexToBin, u"00", u""},
        {HexToBin, u"0f", u"1111"},
        {HexToBin, u"A5", u"10100101"},
        {HexToBin, u"1G2", u"10010"},  // G is skipped
        {OctToBin, u"17", u"1111"},
        {OctToBin, u"8", u""},
        {BinToHex, u"101", u"5"},
        {BinToHex, u"00010000", u"10"},
        {BinToHex, u"0000", u""},
        {BinToHex,
         u"1111"
         u"1021"
         u"0001",
         u"F1"},  // a group with a 2 gives nothing
        {BinToOct, u"1000", u"10"},
        {BinToOct, u"111111111", u"777"},
        {HexToOct, u"ff", u"377"},
        {HexToOct, u"FFFFFFFFFFFFFFFF", u"1777777777777777777777"},  // no 32-bit limit
        {OctToHex, u"777", u"1FF"},
        {OctToHex, u"0", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
}

TEST(NumberBases, FirstForeignDigit) {
    // npos means every character is a digit of the base, empty text included. Otherwise the result
    // is the index of the first character that is not, so a space, a sign or an x prefix stops it.
    constexpr size_t kNone = TextView::npos;
    const struct {
        const char16_t* digits;
        int base;
        size_t at;
    } cases[] = {
        {u"1010", 2, kNone},    {u"1012", 2, 3},         {u"", 2, kNone},      {u"1 0", 2, 1},
        {u"-1", 2, 0},          {u"01234567", 8, kNone}, {u"178", 8, 2},       {u"9", 8, 0},
        {u"09afAF", 16, kNone}, {u"1G", 16, 1},          {u"ff\u4E2D", 16, 2}, {u"0x1F", 16, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.digits) + " base " + std::to_string(c.base));
        EXPECT_EQ(firstForeignDigit(c.digits, c.base), c.at);
    }
}

}  // namespace
}  // namespace xf
