// Garbled text and encoded forms: what a text may be (identify) and the repair of garbled Chinese
// (repair). Both read the whole text before they answer, so both refuse a text past a bound
// instead of filling the memory.

#include <iostream>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Numbers.hpp"
#include "core/readings/Forms.hpp"
#include "core/detect/Repair.hpp"

namespace xf::cli {

namespace {

// identify runs every reading through the registry, some of them nested: a page or a log line,
// not a corpus.
constexpr std::size_t kIdentifyLimit = std::size_t{1} << 20;  // characters (UTF-16 units)
// repair holds the text, its bytes and the repaired text at once.
constexpr std::size_t kRepairLimit = std::size_t{16} << 20;

constexpr std::size_t kPreviewLength = 60;

// The whole input, or a refusal naming the bound once the input passes it.
Text boundedInput(const Invocation& call, std::size_t limit, std::string_view command) {
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    Text text, piece;
    while (source.next(piece)) {
        text += piece;
        if (text.size() > limit) {
            throw StepError(concat("输入超过 ", std::to_string(limit >> 20), " Mi 个字符，", command,
                                   " 不处理这么长的文字（请先分段） input over ", std::to_string(limit >> 20),
                                   " Mi characters: split it first"));
        }
    }
    return text;
}

// One line of a result for the list: the final line break left out, the others shown as ↵, cut
// after kPreviewLength characters.
std::string preview(TextView result) {
    while (!result.empty() && (result.back() == CR || result.back() == LF)) result.remove_suffix(1);
    Text line;
    for (std::size_t i = 0; i < result.size() && line.size() < kPreviewLength; ++i) {
        if (result[i] == CR && i + 1 < result.size() && result[i + 1] == LF) continue;
        line.push_back(result[i] == CR || result[i] == LF ? u'↵' : result[i]);
    }
    if (line.size() == kPreviewLength) line += u"…";
    return toUtf8(line);
}

std::size_t readingLimit(const Invocation& call) {
    const std::optional<double> value = tryStrictNumber(call.optionText("limit"));
    if (!value || *value < 1 || *value > 100 || *value != static_cast<std::size_t>(*value))
        throw UsageError("--limit 应为 1 到 100 的整数 must be a whole number from 1 to 100: " +
                         call.option("limit"));
    return static_cast<std::size_t>(*value);
}

int runIdentify(Invocation& call) {
    const std::size_t limit = readingLimit(call);
    const std::vector<FormReading> readings =
        readForms(boundedInput(call, kIdentifyLimit, "identify"), limit);
    if (readings.empty()) {
        std::cerr << "未发现编码形式或乱码 no encoded form or garbling found\n";
        return kExitOk;
    }
    std::string listing;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const FormReading& reading = readings[i];
        listing += concat(std::to_string(i + 1), ". ", reading.recipe, "\n   ", toUtf8(reading.description),
                          "\n   → ", preview(reading.result), "\n");
    }
    TextSink sink(call.io());
    sink.write(fromUtf8(listing));
    sink.commit();
    return kExitOk;
}

int runRepair(Invocation& call) {
    const Repaired repaired = repairGarbled(boundedInput(call, kRepairLimit, "repair"));
    TextSink sink(call.io());
    sink.write(repaired.text);
    sink.commit();
    if (call.given("explain")) {
        std::cerr << toUtf8(repairStory(repaired));
    } else {
        std::cerr << toUtf8(repairSummary(repaired)) << "\n";
        if (repaired.changed()) std::cerr << "配方 recipe: " << repairRecipe(repaired) << "\n";
    }
    return kExitOk;
}

}  // namespace

std::vector<CommandInfo> repairCommands() {
    return {
        {"identify",
         "[FILE]",
         0,
         1,
         "识别编码形式：文字可能是什么（十六进制、Base64、%XX、\\u 转义、字符引用、繁简、乱码，及其嵌套），"
         "列出可还原它的配方和结果，最可能的在前。输入不超过 1 Mi 个字符。",
         "Identify encoded forms (hexadecimal, Base64, %XX, \\u escapes, character references, the other "
         "script, "
         "garbling, nested): the recipes that read the text and their results, the likeliest first. Input of "
         "at "
         "most 1 Mi characters.",
         {{"limit", "N", "8", "最多列出几种读法", "list at most N readings"}},
         runIdentify},
        {"repair",
         "[FILE]",
         0,
         1,
         "乱码还原：把被错误编码读出的中文（一层或两层，GBK、GB18030、Big5、UTF-8、Latin-1、cp1252）还原，"
         "结果写到标准输出，经过和无法恢复的字符（以 U+FFFD 标出）写到标准错误；正常文字原样输出。"
         "输入不超过 16 Mi 个字符。",
         "Repair garbled Chinese (one or two layers over GBK, GB18030, Big5, UTF-8, Latin-1, cp1252): the "
         "text on "
         "standard output, the chain undone and the characters that cannot be recovered (marked U+FFFD) on "
         "standard error; clean text comes out unchanged. Input of at most 16 Mi characters.",
         {{"explain", "", "", "在标准错误写出完整经过：每一层、还原步骤、配方和丢失的字符",
           "tell the whole story on standard error: each layer, the steps, the recipe and the losses", true}},
         runRepair},
    };
}

}  // namespace xf::cli
