#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/base/Text.hpp"
#include "core/money/Amount.hpp"
#include "core/money/AmountInCapitals.hpp"
#include "core/money/Capitals.hpp"

namespace xf {
namespace {

struct ReverseCase {
    const char16_t* capitals;
    const char* amount;
};

TEST(CapitalsToAmount, ReadsFormalAndEverydayCapitals) {
    const ReverseCase cases[] = {
        {u"壹仟贰佰叁拾肆圆伍角整", "1234.50"},
        {u"伍角整", "0.50"},
        {u"零伍分", "0.05"},
        {u"壹圆零伍分", "1.05"},
        {u"拾圆整", "10.00"},
        {u"拾伍圆整", "15.00"},
        {u"壹億萬圆整", "100000000.00"},  // an empty ten-thousands group written after 億
        {u"壹萬億圆整", "1000000000000.00"},
        {u"整", "0.00"},
        {u"负拾伍圆整", "-15.00"},
        {u"负整", "0.00"},
        {u"一百二十三元四角五分", "123.45"},
        {u"两千元", "2000.00"},
        {u"十万元正", "100000.00"},
        {u"一千零五元", "1005.00"},
        {u"一千〇五元", "1005.00"},
        {u"贰佰元", "200.00"},
        {u"壹亿零贰万圓整", "100020000.00"},
        {u"叁拾", "30.00"},
        {u"柒元", "7.00"},
        {u"伍分", "0.05"},
        {u"伍角伍分", "0.55"},
        {u"伍分整", "0.05"},
        {u" 壹圆 伍角 ", "1.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.capitals));
        EXPECT_EQ(toUtf8(capitalsToAmount(c.capitals)), c.amount);
    }
}

// Blanks are ignored, so a text of the longest length can still be an amount; one character more
// is refused by its length alone.
TEST(CapitalsToAmount, RefusesTextLongerThanTheLongestCapitals) {
    Text longest = u"壹圆整";
    longest.insert(0, kLongestCapitals - longest.size(), u' ');
    EXPECT_EQ(toUtf8(capitalsToAmount(longest)), "1.00");
    try {
        capitalsToAmount(u" " + longest);
        ADD_FAILURE() << "expected a failure";
    } catch (const CapitalsTooLong& tooLong) {
        EXPECT_EQ(tooLong.number, Failure::kOverflow);
        EXPECT_EQ(tooLong.description, "不是大写金额：太长（65537 个字符，最多 65536 个）");
        EXPECT_EQ(tooLong.english, "not an amount in capitals: too long (65537 characters, at most 65536)");
    }
}

TEST(CapitalsToAmount, RefusesMalformedTextNamingThePosition) {
    const struct {
        const char16_t* capitals;
        const char* message;
    } cases[] = {
        {u"壹拾贰佰圆", "不是大写金额：第 4 个字符“佰”：单位次序不对"},
        {u"壹圆贰圆", "不是大写金额：第 4 个字符“圆”：重复的“圆”"},
        {u"壹圆整伍", "不是大写金额：第 4 个字符“伍”：“整”之后还有文字"},
        {u"壹贰圆", "不是大写金额：第 2 个字符“贰”：两个数字之间缺少单位"},
        {u"壹仟贰", "不是大写金额：第 3 个字符“贰”：数字之后缺少单位"},
        {u"壹佰伍圆", "不是大写金额：第 3 个字符“伍”：数字之后缺少单位"},
        {u"壹圆伍", "不是大写金额：第 3 个字符“伍”：数字之后缺少单位"},
        {u"佰圆", "不是大写金额：第 1 个字符“佰”：单位之前缺少数字"},
        {u"壹萬贰萬圆", "不是大写金额：第 4 个字符“萬”：单位次序不对"},
        {u"伍分伍角", "不是大写金额：第 3 个字符“伍”：“分”之后还有数字"},
        {u"伍分角", "不是大写金额：第 3 个字符“角”：单位之前缺少数字"},
        {u"伍角叁圆", "不是大写金额：第 4 个字符“圆”：单位次序不对"},
        {u"壹拾伍角", "不是大写金额：第 4 个字符“角”：前面缺少“圆”"},
        {u"壹圆负", "不是大写金额：第 3 个字符“负”：“负”只能写在开头"},
        {u"壹百元X", "不是大写金额：第 4 个字符“X”：不是大写数字或金额单位"},
        {u"123", "不是大写金额：第 1 个字符“1”：不是大写数字或金额单位"},
        {u"", "不是大写金额：没有金额"},
        {u"负", "不是大写金额：没有金额"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.capitals));
        try {
            capitalsToAmount(c.capitals);
            ADD_FAILURE() << "no refusal";
        } catch (const MalformedCapitals& failure) {
            EXPECT_EQ(failure.description, c.message);
        }
    }
}

// Whatever DaXie writes reads back to the amount it was given, rounded to the fen.
void expectRoundTrip(const Text& money) {
    SCOPED_TRACE(toUtf8(money));
    const Text capitals = DaXie(money);
    EXPECT_EQ(toUtf8(capitalsToAmount(capitals)), toUtf8(amountText(readAmount(money)))) << toUtf8(capitals);
}

TEST(CapitalsToAmount, ReadsBackEveryAmountDaXieWrites) {
    for (const char16_t* money : {u"1234.5",
                                  u"0.5",
                                  u"0.05",
                                  u"1.05",
                                  u"10",
                                  u"15",
                                  u"110",
                                  u"1010",
                                  u"100.05",
                                  u"1000.01",
                                  u"100000",
                                  u"12345678.9",
                                  u"100000000",
                                  u"100001000",
                                  u"1000000000000",
                                  u"1000000000001",
                                  u"10100000000",
                                  u"110000000",
                                  u"100010000",
                                  u"100000000.1",
                                  u"1E+15",
                                  u"0",
                                  u"0.01",
                                  u"0.1",
                                  u"10100",
                                  u"1000001",
                                  u"20.5",
                                  u"-1234.5",
                                  u"-15",
                                  u"-0.05",
                                  u"9999999999999999.99",
                                  u"1234567890123456"})
        expectRoundTrip(money);
    for (int fen = 0; fen <= 100000; ++fen)
        expectRoundTrip(asciiText(std::to_string(fen / 100) + "." + std::to_string(fen % 100 / 10) +
                                  std::to_string(fen % 10)));
    // Random amounts up to sixteen digits, half of the digits zeros, so every rule of 零 is met.
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 20000; ++i) {
        std::string money = random() % 4 == 0 ? "-" : "";
        const auto length = 1 + random() % 16;
        money += static_cast<char>('1' + random() % 9);
        for (unsigned long d = 1; d < length; ++d)
            money += random() % 2 == 0 ? '0' : static_cast<char>('0' + random() % 10);
        money += "." + std::to_string(random() % 10) + std::to_string(random() % 10);
        expectRoundTrip(asciiText(money));
    }
}

}  // namespace
}  // namespace xf
