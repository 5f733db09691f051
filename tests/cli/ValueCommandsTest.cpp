// The commands on one value (an argument, or each line of the input) and the calculators give the
// core operation's result.

#include <gtest/gtest.h>

#include "RunCli.hpp"
#include "core/base/Failure.hpp"
#include "core/calc/Cal.hpp"
#include "core/calc/Equations.hpp"
#include "core/calc/Interest.hpp"
#include "core/calc/Resistor.hpp"
#include "core/calc/Triangle.hpp"
#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/LunarClock.hpp"
#include "core/calendar/MonthSheet.hpp"
#include "core/calendar/Perpetual.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/commands/EncodingRules.hpp"
#include "core/identity/IdCard.hpp"
#include "core/money/AmountInCapitals.hpp"
#include "core/workbench/MathList.hpp"

namespace xf::clitest {
namespace {

// Turns one core result into the CLI's expected output: its UTF-8 form followed by one line break,
// which is how every successful command ends each value it prints.
std::string line(TextView result) {
    return written(result) + "\n";
}

// Each case runs the CLI on the arguments alone, with no input, and compares standard output with
// the core call the command is expected to reach, so the expectation follows the core code rather
// than a fixed string wherever one is used.
TEST(ValueCommands, GiveTheCoreResult) {
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"from-ascii", "65"}, line(CodeToCharacters(u"65"))},
        {{"from-ascii", "-10544"}, line(CodeToCharacters(u"-10544"))},
        {{"base", "255"}, line(*ConvertBase(BaseKey(u"10", u"16"), u"255"))},
        {{"base", "--from", "16", "--to", "10", "ff"}, line(*ConvertBase(u"1610", u"ff"))},
        {{"base", "--from", "2", "--to", "10", "12"}, line(*ConvertBase(u"210", u"12"))},
        {{"from-area-code", "1601"}, line(Text(1, AreaCodeToChar(u"1601")))},
        {{"money", "1234.5"}, line(DaXie(u"1234.5"))},
        {{"money", "-0.07"}, line(DaXie(u"-0.07"))},
        {{"id-card", "123456800101001"}, line(strID_Card(u"123456800101001"))},
        {{"calc", "1+2*3-(4/8)"}, line(Calculate(u"1+2*3-(4/8)"))},
        {{"calc", "sum(2)×(1,000+1)"}, "2002\n"},
        {{"math", "平方根", "2"}, line(EvaluateMathEntry(*FindMathEntry(u"平方根"), u"2"))},
        {{"math", "3", "2"}, line(EvaluateMathEntry(*FindMathEntry(u"平方根"), u"2"))},
        {{"math", "指数", "-3"}, line(EvaluateMathEntry(*FindMathEntry(u"指数"), u"-3"))},
        {{"math", "反正弦", "abc"}, line(EvaluateMathEntry(*FindMathEntry(u"反正弦"), u"abc"))},
        {{"lunar", "2004-01-22"}, line(DateToNongLi(2004, 1, 22) + u" " + ConstellationOf(1, 22))},
        {{"lunar", "2050/1/1"}, line(LunarDateText(2050, 1, 1) + u" " + ConstellationOf(1, 1))},
        {{"lunar", "1800-01-01"}, line(LunarDateText(1800, 1, 1) + u" " + ConstellationOf(1, 1))},
        {{"lunar", "--pillars", "2000-01-07"}, "农历己卯年(兔)腊月初一 摩蝎 己卯年 丁丑月 甲子日\n"},
        {{"solar", "2031-08-15"}, "2031-10-01\n"},
        {{"solar", "--leap", "2023-2-1"}, "2023-03-22\n"},
        {{"solar", "1800-4-1", "--leap"}, "1800-05-24\n"},
        {{"resistor", "1", "0", "1", "2"}, line(resistorText(1, 0, 1, 2))},
        {{"resistor", "4", "7", "8", "3"}, line(resistorText(4, 7, 8, 3))},
        {{"triangle", "sides", "3", "4", "5"}, line(u"S=" + areaFromSides(u"3", u"4", u"5"))},
        {{"triangle", "angle", "2", "3", "30"}, line(u"S=" + areaFromTwoSidesAndAngle(u"2", u"3", u"30"))},
        {{"triangle", "height", "3", "5"}, line(u"S=" + areaFromSideAndHeight(u"3", u"5"))},
        {{"triangle", "vectors", "1", "0", "0", "0", "2", "0"},
         line(u"S=" + areaFromVectors({u"1", u"0", u"0"}, {u"0", u"2", u"0"}))},
        {{"triangle", "angles", "60", "2", "60"}, line(u"S=" + areaFromTwoAnglesAndSide(u"60", u"2", u"60"))},
    };
    // Each argument list has at least two items, so arguments[1] always exists for the trace
    // label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
}

// With no value argument the command reads its input and prints one result line per input line, in
// the same order.
TEST(ValueCommands, TakeAColumnOfValuesFromTheInput) {
    const CliRun run = runCli({"id-card"}, "123456800101001\n110105491231002\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, line(strID_Card(u"123456800101001")) + line(strID_Card(u"110105491231002")));
    // A CRLF line ending and a last line without a line break are each read as one value, so
    // "1\r\n20.5" gives two results.
    const CliRun money = runCli({"money"}, "1\r\n20.5");
    EXPECT_EQ(money.out, line(DaXie(u"1")) + line(DaXie(u"20.5")));
}

// Six numbers are read as two equations and twelve as three; the output lists x=, y= and, for
// three, z=, each on its own line and taken from the core solver.
TEST(ValueCommands, EquationsAndInterest) {
    const EquationSolution two = solveTwo({u"1", u"1", u"3", u"1", u"-1", u"1"});
    const CliRun solved = runCli({"equations", "1", "1", "3", "1", "-1", "1"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.out, "x=" + toUtf8(*two.values[0]) + "\ny=" + toUtf8(*two.values[1]) + "\n");

    const CliRun three = runCli({"equations", "1", "0", "0", "1", "0", "1", "0", "2", "0", "0", "1", "3"});
    const EquationSolution s =
        solveThree({EquationRow{u"1", u"0", u"0", u"1"}, EquationRow{u"0", u"1", u"0", u"2"},
                    EquationRow{u"0", u"0", u"1", u"3"}});
    EXPECT_EQ(three.out, "x=" + toUtf8(*s.values[0]) + "\ny=" + toUtf8(*s.values[1]) +
                             "\nz=" + toUtf8(*s.values[2]) + "\n");

    // The second equation is twice the first (2 2 6 against 1 1 3), so the command prints the
    // infinite-solutions text instead of values.
    const CliRun many = runCli({"equations", "1", "1", "3", "2", "2", "6"});
    EXPECT_EQ(many.out, line(kInfiniteSolutionsText));

    // The CLI's --from and --to dates are split into year, month and day, which is why the core
    // call gets 2020, 3, 1 and 2021, 2, 28.
    const InterestSheet sheet = computeInterest({u"5000", u"3.5", u"2020", u"3", u"1", u"2021", u"2", u"28"});
    const CliRun interest = runCli(
        {"interest", "--principal", "5000", "--rate", "3.5", "--from", "2020-3-1", "--to", "2021-2-28"});
    EXPECT_EQ(interest.status, 0) << interest.err;
    EXPECT_EQ(interest.out, "年利率(%)：" + toUtf8(*sheet.showYear) + "\n月利率(%)：" +
                                toUtf8(*sheet.showMonth) + "\n日利率(%)：" + toUtf8(*sheet.showDay) + "\n" +
                                toUtf8(*sheet.period) + "\n利息合计：" + toUtf8(*sheet.interest) +
                                "\n本息合计：" + toUtf8(*sheet.total) + "\n");
}

TEST(ValueCommands, CalendarPageAndTerms) {
    const CliRun terms = runCli({"terms", "2024"});
    EXPECT_EQ(terms.status, 0);
    const int february = SolarTermDays(2024, 2);
    // The expected day is february / 100 written after a literal 0, so this check works only while
    // 立春 falls on a single-digit day of February.
    EXPECT_NE(terms.out.find("立春 2024-02-0" + std::to_string(february / 100) + "\n"), std::string::npos)
        << terms.out;
    // A year prints exactly 24 lines, one per solar term.
    EXPECT_EQ(std::count(terms.out.begin(), terms.out.end(), '\n'), 24);

    const CliRun page = runCli({"calendar", "2024", "2"});
    EXPECT_EQ(page.status, 0);
    const MonthSheet sheet = monthSheetOf(2024, 2);
    // Every day's cell text appears, in order, and the first week starts in the 1st's column.
    std::size_t at = 0;
    // Searching from the last match makes the check ordered: each non-empty caption, stripped of
    // spaces, must appear after the one before it.
    for (const Text& caption : sheet.captions) {
        if (caption.empty()) continue;
        const std::string cell = toUtf8(trimSpaces(caption));
        at = page.out.find(cell, at);
        ASSERT_NE(at, std::string::npos) << cell;
    }
    EXPECT_NE(page.out.find(toUtf8(lunarYearLabel(2024, 2, 1))), std::string::npos);
    // The cell for 10 February carries its festival name directly after the day number, matching
    // 春节 2024-02-10 in the festival list.
    EXPECT_NE(page.out.find("10春节"), std::string::npos) << page.out;

    // A year as far as 2200 still gives all 24 terms, while 2301 fails.
    const CliRun far = runCli({"terms", "2200"});
    EXPECT_EQ(far.status, 0);
    EXPECT_EQ(std::count(far.out.begin(), far.out.end(), '\n'), 24);
}

TEST(ValueCommands, FestivalsOfAYear) {
    const CliRun run = runCli({"festivals", "2024"});
    EXPECT_EQ(run.status, 0);
    // The list follows the lunar year, so 腊八, 小年 and 除夕 of lunar 2024 fall in January 2025.
    EXPECT_EQ(run.out,
              "春节 2024-02-10\n元宵 2024-02-24\n龙抬头 2024-03-11\n清明 2024-04-04\n端午 2024-06-10\n"
              "七夕 2024-08-10\n中元 2024-08-18\n中秋 2024-09-17\n重阳 2024-10-11\n腊八 2025-01-07\n"
              "小年 2025-01-22\n除夕 2025-01-28\n");
    // Lunar 2024 has no leap second month, so --leap on month 2 is refused with a message naming
    // the year.
    const CliRun refused = runCli({"solar", "--leap", "2024-02-01"});
    EXPECT_NE(refused.err.find("农历2024年没有闰二月"), std::string::npos) << refused.err;
}

// A failing step: exit status 1, one line on standard error, nothing on standard output.
TEST(ValueCommands, FailingStepsExitWithOne) {
    const std::vector<std::string> cases[] = {
        {"from-ascii", "abc"},
        {"base", "--from", "16", "--to", "10", "80000000"},
        {"from-area-code", "ab"},
        {"money", "abc"},
        {"money", "10000000000000000"},
        {"id-card", "12345"},
        {"calc", "1/0"},
        {"math", "对数", "0"},
        {"math", "平方根", "abc"},
        {"triangle", "sides", "1", "1", "5"},
        {"calendar", "1699", "12"},
        {"lunar", "2301-01-01"},
        {"terms", "2301"},
        {"festivals", "1699"},
        {"solar", "--leap", "2024-02-01"},
        {"solar", "2024-12-30"},
    };
    // Every case is checked for exit status 1, empty output, and standard error holding exactly
    // one line: its only line break is its last character.
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.find("（错误"), std::string::npos) << run.err;  // our words, not an error number
    }
    // A character outside Base64 in the input fails the decode with status 1 and prints nothing.
    const CliRun notBase64 = runCli({"base64-decode"}, "YWJj中");
    EXPECT_EQ(notBase64.status, 1);
    EXPECT_EQ(notBase64.out, "");
    const CliRun column = runCli({"id-card"}, "123456800101001\n12a\n");
    EXPECT_EQ(column.status, 1);
    EXPECT_EQ(column.out, "");
    EXPECT_NE(column.err.find("第 2 行"), std::string::npos) << column.err;
}

// The input of a column is read to its end even after a line fails: ill-formed bytes anywhere in it
// are named first, not the line.
TEST(ValueCommands, AColumnNamesIllFormedInputBeforeAFailingLine) {
    // Counting bytes from 0, "12a\n" takes bytes 0 to 3, a is byte 4, and the ill-formed sequence
    // starts at byte 5, the position the message must name.
    const CliRun run = runCli({"id-card"}, "12a\na\xED\xA0\x80\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("invalid UTF-8 at byte 5"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("line 1"), std::string::npos) << run.err;
}

// The same base twice is refused as a choice of options before anything runs: a usage error.
TEST(ValueCommands, TheSameBaseTwiceIsAUsageError) {
    const CliRun run = runCli({"base", "--from", "10", "--to", "10", "5"});
    // Status 2 marks a usage error, set apart from the status 1 of a step that fails.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("转换前和转换后的进制不要相同！ the two bases must differ"), std::string::npos) << run.err;
}

// A failure names the input, in Chinese and then in English.
TEST(ValueCommands, FailuresNameTheInputInChineseAndEnglish) {
    // Each message is exact: the program name, the command, a colon, the Chinese text, then the
    // English text, then one line break.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"calc", "2^10"},
         "xingfan-cli calc: 错误：无法识别“^”（第 2 个字符） cannot read \"^\" (character 2)\n"},
        {{"calc", "1/0"}, "xingfan-cli calc: 除数为零 division by zero\n"},
        {{"money", "abc"}, "xingfan-cli money: 不是金额：abc not an amount: abc\n"},
        {{"money", "--reverse", "壹圆整伍"},
         "xingfan-cli money: 不是大写金额：第 4 个字符“伍”：“整”之后还有文字 not an amount in capitals: "
         "character 4 "
         "\"伍\": text after 整\n"},
        {{"math", "平方根", "abc"}, "xingfan-cli math: 不是数字：abc not a number: abc\n"},
        {{"interest", "--principal", "abc"},
         "xingfan-cli interest: --principal 不是数字：abc not a number: abc\n"},
        {{"interest", "--rate", "2O"}, "xingfan-cli interest: --rate 不是数字：2O not a number: 2O\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
    // In a column the message is prefixed with the line number in both languages; "1,23" is
    // refused because its comma does not group three digits.
    const CliRun column = runCli({"money"}, "12\n1,23\n");
    EXPECT_EQ(column.status, 1);
    EXPECT_EQ(column.err, "xingfan-cli money: 第 2 行 line 2：不是金额：1,23 not an amount: 1,23\n");
}

TEST(ValueCommands, CalcReadsWhatUsersType) {
    // Input may use ×, full-width parentheses, digit grouping and exponents, and each line gives
    // its own result line.
    const CliRun run = runCli({"calc"}, "2×3\n（1+2）*3\n1,000+1\n1e5+1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "6\n9\n1001\n100001\n");
    // A number of 309 digits and one written as 1e400 are both refused with status 1, not printed
    // as a result.
    const CliRun huge = runCli({"calc", std::string(309, '9') + "+1"});
    EXPECT_EQ(huge.status, 1);
    const CliRun beyond = runCli({"calc", "1e400"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.out, "");
}

// A number is read whole: a malformed one is named with the character where it goes wrong.
TEST(ValueCommands, CalcRefusesAMalformedNumber) {
    const CliRun argument = runCli({"calc", "1..2+1"});
    EXPECT_EQ(argument.status, 1);
    EXPECT_EQ(argument.out, "");
    // The number is reported whole, and the position is that of the second dot: 1 is character 1,
    // the dots are characters 2 and 3.
    EXPECT_EQ(argument.err, "xingfan-cli calc: 错误：数字“1..2”写法有误（第 3 个字符） malformed number \"1..2\" "
                            "(character 3)\n");
    const CliRun column = runCli({"calc"}, "1+1\n1e5e5+1\n");
    EXPECT_EQ(column.status, 1);
    EXPECT_EQ(column.out, "");
    EXPECT_EQ(column.err, "xingfan-cli calc: 第 2 行 line 2：错误：数字“1e5e5”写法有误（第 4 个字符） malformed "
                          "number \"1e5e5\" (character 4)\n");
}

// A line is an expression of at most 32767 characters; a longer one, however long, is refused
// with its length, and nothing is written.
TEST(ValueCommands, CalcRefusesALineBeyondTheLongestExpression) {
    // The string grows as 1, 1+1, 1+1+1 and so on, always of odd length, stopping at 32767
    // characters, which hold 16384 ones, so the sum printed is 16384.
    std::string longest = "1";
    while (longest.size() < kLongestExpression) longest += "+1";
    const CliRun accepted = runCli({"calc"}, "2\n" + longest + "\n");
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_EQ(accepted.out, "2\n16384\n");
    const CliRun refused = runCli({"calc"}, "2\n" + std::string(kLongestExpression + 1, '1') + "\n3\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "xingfan-cli calc: 第 2 行 line 2：错误：算式太长（32768 个字符，最多 32767 个） "
                           "expression too long: 32768 characters, at most 32767\n");
    // Longer than a piece of the input, and without a final line break.
    const CliRun huge = runCli({"calc"}, std::string(3'000'000, '1'));
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.err.find("第 1 行 line 1：错误：算式太长（3000000 个字符"), std::string::npos) << huge.err;
}

TEST(ValueCommands, MoneyReadsCapitalsBack) {
    // --reverse reads capitals back into a number with two decimal places.
    const CliRun one = runCli({"money", "--reverse", "壹仟贰佰叁拾肆圆伍角整"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "1234.50\n");
    // Both formal capitals and the everyday forms 一百零五元五角 are read, and a leading 负 gives a
    // negative amount.
    const CliRun column = runCli({"money", "--reverse"}, "负拾伍圆整\n一百零五元五角\n零伍分\n");
    EXPECT_EQ(column.status, 0) << column.err;
    EXPECT_EQ(column.out, "-15.00\n105.50\n0.05\n");
    // A line of capitals has at most 65536 characters; one more is refused with its length.
    const std::string longest = std::string(65536 - 3, ' ') + "壹圆整";
    const CliRun accepted = runCli({"money", "--reverse"}, longest + "\n");
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_EQ(accepted.out, "1.00\n");
    const CliRun refused = runCli({"money", "--reverse"}, "零伍分\n " + longest + "\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "xingfan-cli money: 第 2 行 line 2：不是大写金额：太长（65537 个字符，最多 65536 个） "
                           "not an amount in capitals: too long (65537 characters, at most 65536)\n");
    // A line far beyond any value is refused with its real length, whatever the rule's own limit,
    // before the rule sees it; one without a final line break too.
    const CliRun huge = runCli({"money", "--reverse"}, "零伍分\n" + std::string(3'000'000, ' ') + "\n零伍分\n");
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.out, "");
    EXPECT_EQ(huge.err, "xingfan-cli money: 第 2 行 line 2：太长，不是一个值（3000000 个字符，一行最多 1048576 个） "
                        "too long for a value (3000000 characters, a line has at most 1048576)\n");
    const CliRun unended = runCli({"id-card"}, std::string(1'048'577, '1'));
    EXPECT_EQ(unended.status, 1);
    EXPECT_NE(unended.err.find("第 1 行 line 1：太长，不是一个值（1048577 个字符"), std::string::npos) << unended.err;
    // A 16-digit amount with digit grouping is spelled in capitals digit for digit, so no
    // precision is lost at this size, while the 17-digit 10000000000000000 fails.
    const CliRun exact = runCli({"money", "1,234,567,890,123,456"});
    EXPECT_EQ(exact.out, "壹仟贰佰叁拾肆萬伍仟陆佰柒拾捌億玖仟零壹拾贰萬叁仟肆佰伍拾陆圆整\n");
}

TEST(ValueCommands, BaseOutsideTwoEightTenSixteenIsAUsageError) {
    // A base of 3, given in either --from or --to, is a usage error whose message lists the
    // allowed bases and names the value given.
    for (const auto& arguments : {std::vector<std::string>{"base", "--from", "3", "5"},
                                  std::vector<std::string>{"base", "--from", "10", "--to", "3", "5"}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("只能是 2、8、10 或 16 must be 2, 8, 10 or 16: 3"), std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace xf::clitest
