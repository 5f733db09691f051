/*
 * Checks the math list: each named entry turns the input text into a formatted result, bad input
 * inside an entry throws Failure, and a name matching no entry gives an empty optional.
 * MathListResult is called with the entry's name and the input text. The MathList table and
 * FindMathEntry are checked for size, order and one-to-one lookup.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "core/base/Failure.hpp"
#include "core/workbench/MathList.hpp"

namespace xf {
namespace {

// One row per check: the entry's name as the list shows it, the text typed as input, and the exact
// text expected back.
struct MathCase {
    const char16_t* entry;
    const char16_t* input;
    const char16_t* result;
};

TEST(MathList, EntriesComputeTheirFormulas) {
    // Results keep up to 15 significant digits with trailing zeros dropped: 平方根 of 2 shows
    // 1.4142135623731, not 1.41421356237310. Lenient entries read the leading number of the text,
    // so "0.5abc" reads as 0.5 and "abc" as 0.
    const MathCase cases[] = {
        {u"平方根", u"2", u"1.4142135623731"},
        {u"对数", u"10", u"2.30258509299405"},
        {u"正弦", u"1", u"0.841470984807897"},
        {u"余弦", u"0", u"1"},
        {u"指数", u"-3", u"3"},
        {u"反正弦", u"0.5", u"0.523598775598299"},
        {u"反余弦", u"0.5", u"1.0471975511966"},
        {u"反正割", u"2", u"2.42786827464503"},
        {u"反余割", u"2", u"0.857071947850131"},
        {u"反余切", u"1", u"2.35619449019234"},
        {u"反双曲正切", u"0.5", u"0.549306144334055"},
        {u"反双曲正割", u"0.5", u"1.31695789692482"},
        {u"反双曲余割", u"1", u"0.881373587019543"},
        {u"双曲正弦", u"0", u"0"},
        {u"双曲余弦", u"abc", u"1"},  // lenient: text reads as 0
        {u"反正弦", u"abc", u"0"},
        {u"反正弦", u"0.5abc", u"0.523598775598299"},
        {u"正切", u"0", u"0"},
        {u"反正切", u"1", u"0.785398163397448"},
        {u"双曲正切", u"0", u"0"},
        {u"双曲正割", u"0", u"1"},
        {u"正割", u"0", u"1"},
        {u"反双曲正弦", u"0", u"0"},
        {u"反双曲余弦", u"1", u"0"},
        {u"反双曲余切", u"3", u"0.346573590279973"},
        {u"余割", u"1", u"1.18839510577812"},
        {u"余切", u"1", u"0.642092615934331"},
        {u"双曲余割", u"1", u"0.850918128239322"},
        {u"双曲余切", u"1", u"1.31303528549933"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.entry) + " " + toUtf8(c.input));
        // An empty optional would mean the name matched no entry, so each name must be found
        // before its value is compared.
        const std::optional<Text> result = MathListResult(c.entry, c.input);
        ASSERT_TRUE(result);
        EXPECT_EQ(toUtf8(*result), toUtf8(c.result));
    }
}

struct FailureCase {
    const char16_t* entry;
    const char16_t* input;
};

// Outside a formula's domain, or where a strict reading fails, the list gives no result at all.
TEST(MathList, FailuresGiveNoResult) {
    // The strict 对数 entry rejects text that is not a number, even empty text, unlike the lenient
    // entries above; the other rows sit at or beyond a formula's limits, such as 1000 for 双曲正弦.
    const FailureCase cases[] = {
        {u"对数", u"0"},        {u"对数", u"-1"},       {u"对数", u"abc"},      {u"对数", u""},
        {u"平方根", u"-1"},     {u"反正弦", u"2"},      {u"反正弦", u"1"},      {u"反双曲余弦", u"0.5"},
        {u"反正割", u"0.5"},    {u"反正割", u"1"},      {u"余切", u"0"},        {u"余割", u"0"},
        {u"双曲余割", u"0"},    {u"反双曲正切", u"1"},  {u"反双曲正切", u"-1"}, {u"反双曲正割", u"-1"},
        {u"双曲正弦", u"1000"}, {u"双曲正割", u"1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.entry) + " " + toUtf8(c.input));
        EXPECT_THROW(MathListResult(c.entry, c.input), Failure);
    }
}

TEST(MathList, ANameOfNoEntryGivesNothing) {
    EXPECT_EQ(MathListResult(u"数学函数", u"2"), std::nullopt);  // the list's own caption
    // A trailing space makes a different name, so names are matched exactly, without trimming.
    EXPECT_EQ(MathListResult(u"平方根 ", u"4"), std::nullopt);
}

TEST(MathList, TwentySevenDistinctEntriesInOrder) {
    ASSERT_EQ(std::size(MathList), 27u);
    EXPECT_EQ(MathList[0].name, u"指数");
    EXPECT_EQ(MathList[26].name, u"反双曲余切");
    // Each entry's own name must look up that same entry, which fails if two entries share a name.
    for (const auto& entry : MathList) EXPECT_EQ(FindMathEntry(entry.name), &entry);
}

TEST(MathList, LargeResultsUseExponentForm) {
    // A result this large switches to mantissa and E+ exponent form, still with 15 significant
    // digits.
    EXPECT_EQ(MathListResult(u"双曲余弦", u"100"), Text(u"1.34405857090807E+43"));
}

}  // namespace
}  // namespace xf
