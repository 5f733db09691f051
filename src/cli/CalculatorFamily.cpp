// The calculators: expressions, the math functions, interest, equation systems, triangle areas
// and resistor colour codes.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Cal.hpp"
#include "core/calc/Equations.hpp"
#include "core/calc/Interest.hpp"
#include "core/calc/Resistor.hpp"
#include "core/calc/Triangle.hpp"
#include "core/workbench/MathList.hpp"

namespace xf::cli {

namespace {

// --- math ---------------------------------------------------------------------------------------

// The function named in Chinese as the list shows it, or by its place in the list (1 … 27).
const MathEntry& mathEntryArgument(const std::string& word) {
    // A Chinese name is tried first; only a word that names no entry is read as a number, and that
    // number must equal some position i + 1 exactly, so "3" picks MathList[2] while "2.5" or "0"
    // falls through to the usage error.
    if (const MathEntry* entry = FindMathEntry(fromUtf8(word))) return *entry;
    if (const std::optional<double> order = tryStrictNumber(fromUtf8(word))) {
        for (std::size_t i = 0; i < std::size(MathList); ++i) {
            if (*order == static_cast<double>(i + 1)) return MathList[i];
        }
    }
    throw UsageError("未知函数 unknown function: " + word + "（xingfan-cli math list）");
}

// Numbers each entry from 1 in the same order mathEntryArgument counts, so any number shown here
// can be typed back as the FUNCTION argument; lines end in CRLF.
Text mathListText() {
    Text out;
    for (std::size_t i = 0; i < std::size(MathList); ++i) {
        out += numberText(static_cast<double>(i + 1));
        out += u" ";
        out += MathList[i].name;
        out += CRLF;
    }
    return out;
}

int runMath(Invocation& call) {
    const std::string& name = call.arguments()[0];
    // "list" is tested before any name lookup, and any second argument is then ignored.
    if (name == "list") {
        TextSink sink(call.io());
        sink.write(mathListText());
        sink.commit();
        return kExitOk;
    }
    // An unknown function is refused here, before runOnValues reads any value or input.
    const MathEntry& entry = mathEntryArgument(name);
    // The 1 tells runOnValues that values start after the function word: X when given, else, as
    // the help says, each input line.
    return runOnValues(call, 1, [&](TextView input) { return EvaluateMathEntry(entry, input); });
}

// --- calc ---------------------------------------------------------------------------------------

// The lines of the input, as runOnValues takes them, each handed to `expression` when it ends. A
// line longer than the engine reads is counted to its end but not kept, so a huge line is refused
// with its length without ever being held.
class ExpressionLines {
public:
    explicit ExpressionLines(const std::function<void(std::size_t, TextView)>& expression)
        : expression_(expression) {}

    // A piece may stop in the middle of a line, so line_ and length_ carry over between calls.
    // Example: pieces "1+" and "2\r\n3" first leave "1+" (length 2); the second finds CRLF at 1,
    // completes "1+2" (length 3), hands it on, then keeps "3" for a later piece or finish().
    void add(TextView piece) {
        std::size_t from = 0;
        while (from < piece.size()) {
            const std::size_t at = piece.find(CRLF, from);
            const std::size_t end = at == TextView::npos ? piece.size() : at;
            length_ += end - from;
            // Once length_ passes kLongestExpression nothing more is appended, so line_ never
            // grows beyond that bound however long the line is; the line is then refused by length
            // alone.
            if (length_ <= kLongestExpression) line_.append(piece.substr(from, end - from));
            if (at == TextView::npos) return;
            finishLine();
            from = at + CRLF.size();
        }
    }

    // A final line break ends the last line rather than starting an empty one.
    void finish() {
        // Only an empty trailing line is skipped: "1\r\n" gives one line, but "1\r\n\r\n" still
        // hands an empty second line to the callback.
        if (length_ > 0) finishLine();
    }

private:
    // number_ counts every line, empty ones too, so the prefix names the line as it stands in the
    // input. A too-long line is thrown inside the try so it gets the same prefix. line_ and
    // length_ are reset only after success, because any failure ends the whole run.
    void finishLine() {
        ++number_;
        const std::string where =
            concat("第 ", std::to_string(number_), " 行 line ", std::to_string(number_), "：");
        try {
            if (length_ > kLongestExpression) throw ExpressionTooLong(length_);
            expression_(number_, line_);
        } catch (const Failure& failure) {
            throw StepError(where + failureMessage(failure));
        }
        line_.clear();
        length_ = 0;
    }

    std::function<void(std::size_t, TextView)> expression_;
    Text line_;
    std::size_t length_ = 0;
    std::size_t number_ = 0;
};

// An expression given as an argument, or every line of the input: the lines are read piece by
// piece, so a line too long for the engine costs no more memory than a piece of the input.
int runCalc(Invocation& call) {
    // With an EXPRESSION argument the values start at index 0; the line splitting below is used
    // only for input.
    if (!call.arguments().empty()) return runOnValues(call, 0, Calculate);
    // All results are gathered before the sink is even made, so a failure on any line writes no
    // output at all.
    std::vector<Text> results;
    ExpressionLines lines(
        [&](std::size_t, TextView expression) { results.push_back(Calculate(expression)); });
    // The empty path is passed where other commands pass call.inputPath(1), since calc takes no
    // FILE argument.
    TextSource source("", call.io().gbk, call.io().lossy);
    Text piece;
    while (source.next(piece)) lines.add(piece);
    lines.finish();
    TextSink sink(call.io());
    for (const Text& result : results) sink.writeLine(result);
    sink.commit();
    return kExitOk;
}

// --- interest -----------------------------------------------------------------------------------

// Year, month and day of a date typed as YYYY-MM-DD, as the window's three lists hold them.
std::array<Text, 3> dateParts(const Invocation& call, std::string_view option) {
    // Parsed parts are turned back into number text, so "2011-1-1" becomes {"2011", "1", "1"} as
    // the window's lists hold them. A date whose parts parse but name no day is left to
    // computeInterest and shows up as sheet.problem.
    const std::optional<GregorianDate> date = readDateParts(call.optionText(option));
    if (!date)
        throw UsageError("--" + std::string(option) + " 应写成 must be YYYY-MM-DD: " + call.option(option));
    return {numberText(date->year), numberText(date->month), numberText(date->day)};
}

// The window reads a principal or a rate that is not a number as 0; the command refuses it.
void checkNumberOption(const Invocation& call, std::string_view option) {
    // The parsed value is discarded; the call only serves to throw, so that the message can name
    // the option.
    try {
        strictNumber(call.optionText(option));
    } catch (const Failure& failure) {
        throw StepError(concat("--", option, " ", failureMessage(failure)));
    }
}

int runInterest(Invocation& call) {
    checkNumberOption(call, "principal");
    checkNumberOption(call, "rate");
    const auto borrow = dateParts(call, "from");
    const auto repay = dateParts(call, "to");
    // Principal and rate go on as the text typed, the same text the window would hand over, once
    // checked above.
    const InterestInput input{call.optionText("principal"),
                              call.optionText("rate"),
                              borrow[0],
                              borrow[1],
                              borrow[2],
                              repay[0],
                              repay[1],
                              repay[2]};
    const InterestSheet sheet = computeInterest(input);
    if (sheet.problem) throw StepError(toUtf8(*sheet.problem) + " (no such date)");
    // The empty label marks the period line, which is written without a label.
    const std::pair<TextView, const std::optional<Text>*> lines[] = {
        {u"年利率(%)：", &sheet.showYear}, {u"月利率(%)：", &sheet.showMonth},
        {u"日利率(%)：", &sheet.showDay},  {u"", &sheet.period},
        {u"利息合计：", &sheet.interest},  {u"本息合计：", &sheet.total},
    };
    Text out;
    std::string missing;
    // Every missing value is collected so that one message names them all; a label loses its last
    // character, the full-width colon, so "年利率(%)：" is reported as "年利率(%)".
    for (const auto& [label, value] : lines) {
        if (!*value) {
            missing += missing.empty() ? "" : "、";
            missing += label.empty() ? "累计时间" : toUtf8(label.substr(0, label.size() - 1));
            continue;
        }
        out += label;
        out += **value;
        out += CRLF;
    }
    // Nothing is written unless every line could be computed.
    if (!missing.empty()) throw StepError("无法计算 cannot compute: " + missing);
    TextSink sink(call.io());
    sink.write(out);
    sink.commit();
    return kExitOk;
}

// --- equations ----------------------------------------------------------------------------------

int runEquations(Invocation& call) {
    // The coefficients stay text; the solvers parse them, and a word that is no number comes back
    // as NotANumber.
    const auto& words = call.arguments();
    std::vector<Text> boxes;
    for (const auto& word : words) boxes.push_back(fromUtf8(word));
    EquationSolution solution;
    // The command's limits admit 6 to 12 words, so 7 to 11 coefficients reach this check and are
    // refused.
    if (boxes.size() == 6) {
        solution = solveTwo({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]});
    } else if (boxes.size() == 12) {
        solution = solveThree({EquationRow{boxes[0], boxes[1], boxes[2], boxes[3]},
                               EquationRow{boxes[4], boxes[5], boxes[6], boxes[7]},
                               EquationRow{boxes[8], boxes[9], boxes[10], boxes[11]}});
    } else {
        throw UsageError("需要 6 个（二元）或 12 个（三元）系数 needs 6 or 12 coefficients");
    }
    if (solution.outcome == EquationOutcome::NotANumber) {
        throw StepError(toUtf8(solution.problem) + " " + solution.problemEn);
    }
    // Any outcome other than Solved or NotANumber is written as its one result line and ends with
    // success, not as an error.
    if (solution.outcome != EquationOutcome::Solved) {
        return writeResultLine(call, specialResultText(solution.outcome));
    }
    constexpr std::array<TextView, 3> names = {u"x=", u"y=", u"z="};
    Text out;
    // An empty value means the result overflowed; out is built whole first, so an overflow in z
    // still writes nothing.
    for (std::size_t i = 0; i < solution.values.size(); ++i) {
        if (!solution.values[i]) throw StepError(toUtf8(names[i]) + " 溢出 overflow");
        out += names[i];
        out += *solution.values[i];
        out += CRLF;
    }
    TextSink sink(call.io());
    sink.write(out);
    sink.commit();
    return kExitOk;
}

// --- triangle -----------------------------------------------------------------------------------

int runTriangle(Invocation& call) {
    const auto& words = call.arguments();
    const std::string& method = words[0];
    std::vector<Text> boxes;
    for (std::size_t i = 1; i < words.size(); ++i) boxes.push_back(fromUtf8(words[i]));
    // The command's limits (3 to 7 words) only bound the total count; each method then demands its
    // own, e.g. "height 3 4" passes and "height 3 4 5" is refused.
    const auto expect = [&](std::size_t count) {
        if (boxes.size() != count) {
            throw UsageError(method + " 需要 needs " + std::to_string(count) + " 个数 numbers");
        }
    };
    Text area;
    try {
        if (method == "sides") {
            expect(3);
            area = areaFromSides(boxes[0], boxes[1], boxes[2]);
        } else if (method == "angle") {
            expect(3);
            area = areaFromTwoSidesAndAngle(boxes[0], boxes[1], boxes[2]);
        } else if (method == "height") {
            expect(2);
            area = areaFromSideAndHeight(boxes[0], boxes[1]);
        } else if (method == "vectors") {
            expect(6);
            area = areaFromVectors({boxes[0], boxes[1], boxes[2]}, {boxes[3], boxes[4], boxes[5]});
        } else if (method == "angles") {
            expect(3);
            area = areaFromTwoAnglesAndSide(boxes[0], boxes[1], boxes[2]);
        } else {
            throw UsageError("未知方法 unknown method: " + method +
                             "（sides, angle, height, vectors, angles）");
        }
    } catch (const Failure&) {
        throw StepError(toUtf8(kTriangleDataError));
    }
    return writeResultLine(call, u"S=" + area);
}

// --- resistor -----------------------------------------------------------------------------------

int bandArgument(const std::string& word, int band) {
    const std::optional<double> value = tryStrictNumber(fromUtf8(word));
    // The range tests come before the cast and || stops early, so static_cast<int> is applied only
    // to a value already inside 0 … count − 1; 1.5 then fails as not whole.
    if (!value || *value < 0 || *value >= bandItemCount(band) || *value != static_cast<int>(*value)) {
        throw UsageError("第 " + std::to_string(band + 1) + " 色环应为 0 … " +
                         std::to_string(bandItemCount(band) - 1) + " band " + std::to_string(band + 1) +
                         " must be 0 … " + std::to_string(bandItemCount(band) - 1) + ": " + word);
    }
    return static_cast<int>(*value);
}

int runResistor(Invocation& call) {
    const auto& words = call.arguments();
    if (words.size() == 1 && words[0] == "list") {
        Text out;
        for (int band = 0; band < kResistorBands; ++band) {
            out += fromUtf8("色环 band " + std::to_string(band + 1) + "：");
            const auto items = bandItems(band);
            for (std::size_t i = 0; i < items.size(); ++i) {
                out += fromUtf8("  " + std::to_string(i) + "=");
                out += items[i];
            }
            out += CRLF;
        }
        TextSink sink(call.io());
        sink.write(out);
        sink.commit();
        return kExitOk;
    }
    // Any count other than one "list" word or four band positions ends up here, including a single
    // word that is not "list".
    if (words.size() != 4) throw UsageError("需要四个色环的位置 needs the positions of the four bands");
    std::array<int, 4> positions{};
    for (int band = 0; band < kResistorBands; ++band) positions[band] = bandArgument(words[band], band);
    return writeResultLine(call, resistorText(positions[0], positions[1], positions[2], positions[3]));
}

}  // namespace

// Stops the build if kLongestExpression changes while the calc help still says 32767.
static_assert(kLongestExpression == 32767, "the help of calc names the longest expression");

// Each entry's numbers are the least and most argument words the command takes; e.g. triangle's 3
// and 7 cover "height a h" through "vectors" with six numbers. Interest's options carry defaults,
// so it runs even without them.
std::vector<CommandInfo> calculatorCommands() {
    return {
        {"calc",
         "[EXPRESSION]",
         0,
         1,
         "综合运算：计算算式（+ - * / × ÷ 括号 sum，全角数字和 1,000 "
         "这样的千位分隔也可以），无参数时逐行读输入；一个算式最多 32767 个字符，写错的数字（1..2、1e5e5）"
         "指明第几个字符。",
         "Evaluate an arithmetic expression (+ - * / × ÷, parentheses, sum; full-width digits and 1,000 "
         "separators too); without one: each input line. An expression has at most 32767 characters; a "
         "malformed number (1..2, 1e5e5) is refused at its character.",
         {},
         runCalc},
        {"math",
         "<FUNCTION|list> [X]",
         1,
         2,
         "数学函数：对 X 求函数值（函数名如 平方根，或序号 1 … 27；list 列出全部）。",
         "Apply a math function (its Chinese name or number 1 … 27; \"list\" shows them) to X or each input "
         "line.",
         {},
         runMath},
        {"interest",
         "",
         0,
         0,
         "利息计算：本金、年利率、借款日期和还款日期的单利。",
         "Simple interest of a principal between two dates at a yearly rate (365-day year).",
         {{"principal", "AMOUNT", "1000", "本金(元)", "principal"},
          {"rate", "PERCENT", "20", "年利率(%)", "yearly rate in percent"},
          {"from", "YYYY-MM-DD", "2011-1-1", "借款日期", "borrowing date"},
          {"to", "YYYY-MM-DD", "2011-12-31", "还款日期", "repayment date"}},
         runInterest},
        {"equations",
         "<A1 B1 C1 A2 B2 C2 | 12 个系数>",
         6,
         12,
         "解方程组：二元 a·x+b·y=c 两行，或三元 a·x+b·y+c·z=d 三行，按行给出系数。",
         "Solve two equations a·x+b·y=c (6 numbers) or three a·x+b·y+c·z=d (12 numbers), row by row.",
         {},
         runEquations},
        {"triangle",
         "<sides|angle|height|vectors|angles> <NUMBERS…>",
         3,
         7,
         "三角形面积：sides a b c；angle a c θ；height a h；vectors a1 a2 a3 b1 b2 b3；angles α a "
         "θ（角度为度）。",
         "Triangle area: sides a b c; angle a c θ; height a h; vectors a1 a2 a3 b1 b2 b3; angles α a θ "
         "(degrees).",
         {},
         runTriangle},
        {"resistor",
         "<BAND1 BAND2 MULTIPLIER TOLERANCE|list>",
         1,
         4,
         "色环电阻：四个色环在列表中的位置（list 列出颜色），如 1 0 1 2 为 100 欧姆 ±5%。",
         "Resistor colour code: the list positions of the four bands (\"list\" shows the colours); 1 0 1 2 "
         "is 100 Ω ±5%.",
         {},
         runResistor},
    };
}

}  // namespace xf::cli
