// The Chinese text services: simplified and traditional characters, pinyin, initial letters,
// area-position codes and full/half width.

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/chinese/FullPinyin.hpp"
#include "core/chinese/TouZiMu.hpp"
#include "core/chinese/Width.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/workbench/EncodingCommands.hpp"

namespace xf::cli {

namespace {

OptionInfo variantOption() {
    return {"variant", "t|tw|twp|hk", "t",
            "繁体标准：t 繁体，tw 台湾正体，twp 台湾正体（台湾用词），hk 香港繁体",
            "traditional standard: t traditional, tw Taiwan, twp Taiwan with Taiwanese phrasing, hk Hong Kong"};
}

// Looks up the typed name, or the default "t", in ChineseVariants by exact match, so the first
// entry whose name is equal wins. A name with no match is a usage error (exit status 2), raised
// before any input is read.
ChineseVariant chosenVariant(const Invocation& call) {
    const std::string name = call.option("variant");
    for (const ChineseVariantInfo& info : ChineseVariants) {
        if (info.name == name) return info.variant;
    }
    throw UsageError("--variant 应为 must be t, tw, twp 或 or hk: " + name);
}

// The input through a conversion that takes its text in pieces (feed, then finish), so memory
// stays bounded whatever the input's size.
template <typename Stream>
int streamThrough(const Invocation& call, Stream& stream) {
    // Reads GBK or UTF-8 according to the shared I/O settings, and with --lossy takes ill-formed
    // UTF-8 as U+FFFD.
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    TextSink sink(call.io());
    Text piece;
    while (source.next(piece)) sink.write(stream.feed(piece));
    sink.write(stream.finish());
    // Reached only when no step above threw, so a failed read or conversion never commits the
    // sink.
    sink.commit();
    return kExitOk;
}

// UTF-8 in and out (the usual case): the input's bytes go through the conversion as they are,
// with no UTF-16 text between.
int convertChineseBytes(const Invocation& call, bool toTraditional) {
    // The second argument is false because this path runs only when the settings do not ask for
    // GBK.
    TextSource source(call.inputPath(), false, call.io().lossy);
    TextSink sink(call.io());
    ChineseUtf8Stream stream(chosenVariant(call), toTraditional, call.io().lossy);
    std::string converted;
    // When the stream reports the byte offset of ill-formed input, source.rejectUtf8 gets that
    // offset before the converted bytes are written. Clearing the buffer afterwards means each
    // call writes only bytes it has not written before.
    const auto write = [&](std::optional<std::uint64_t> invalidAt) {
        if (invalidAt) source.rejectUtf8(*invalidAt);
        sink.writeUtf8(converted);
        converted.clear();
    };
    std::string_view bytes;
    while (source.nextBytes(bytes)) write(stream.feed(bytes, converted));
    // Flushes the bytes the stream still holds after the last piece, with the same check for
    // ill-formed input.
    write(stream.finish(converted));
    sink.commit();
    return kExitOk;
}

int convertChinese(const Invocation& call, bool toTraditional) {
    // With GBK input or output, the text goes through ChineseStream as UTF-16 pieces instead of
    // raw bytes.
    if (!call.io().gbk) return convertChineseBytes(call, toTraditional);
    ChineseStream stream(chosenVariant(call), toTraditional);
    return streamThrough(call, stream);
}

// A flag shared by pinyin and initials. Without it, both commands use the plain per-piece rule.
const OptionInfo kFullOption{"full", "", "", "完整拼音：所有汉字（含扩展区），多音字按词语读",
                             "full pinyin: every CJK character, polyphones read by word", true};

std::vector<OptionInfo> pinyinOptions() {
    return {kFullOption,
            {"tones", "marks|numbers|none", "marks", "完整拼音的声调：marks 符号（zhōng），numbers 数字（zhong1），none 不标",
             "tones of full pinyin: marks (zhōng), numbers (zhong1) or none"},
            {"umlaut", "ü|v|u:", "ü", "数字声调或不标声调时 ü 的写法", "how ü is written with numbers or no tones"}};
}

// Works for any table whose entries have name and style fields, and returns the style of the first
// entry whose name equals the option's value. An unknown value is a usage error that lists the
// allowed choices.
template <typename Info>
auto chosenStyle(const Invocation& call, std::string_view option, const Info& table, std::string_view choices) {
    const std::string value = call.option(option);
    for (const auto& info : table) {
        if (info.name == value) return info.style;
    }
    throw UsageError(concat("--", option, " 应为 must be ", choices, ": ", call.option(option)));
}

// Uses presence, not value: --tones marks without --full is refused even though marks is the
// default.
void requireFull(const Invocation& call) {
    for (const std::string_view option : {"tones", "umlaut"}) {
        if (call.given(option) && !call.flag("full"))
            throw UsageError(concat("--", option, " 只用于 --full / only goes with --full"));
    }
}

int pinyin(const Invocation& call) {
    requireFull(call);
    if (!call.flag("full")) return transformEach(call, PinyinWithSpaces);
    // Both styles are checked before any input is read, so a bad --tones or --umlaut fails with
    // exit status 2 and writes no output.
    const PinyinStyle style{chosenStyle(call, "tones", ToneStyles, "marks, numbers 或 or none"),
                            chosenStyle(call, "umlaut", UmlautStyles, "ü, v 或 or u:")};
    FullPinyinStream stream(FullPinyinStream::Output::Pinyin, style);
    return streamThrough(call, stream);
}

int initials(const Invocation& call) {
    // Takes no tone or umlaut options, so requireFull is not called and the stream gets an empty
    // style.
    if (!call.flag("full")) return transformEach(call, TextToInitials);
    FullPinyinStream stream(FullPinyinStream::Output::Initials, {});
    return streamThrough(call, stream);
}

}  // namespace

std::vector<CommandInfo> chineseCommands() {
    return {
        {"simplified",
         "[FILE]",
         0,
         1,
         "繁体转简（按所选繁体标准读入）。",
         "Traditional to simplified Chinese (reading the chosen traditional standard).",
         {variantOption()},
         [](Invocation& call) { return convertChinese(call, false); }},
        {"traditional",
         "[FILE]",
         0,
         1,
         "简体转繁（按所选繁体标准写出）。",
         "Simplified to traditional Chinese (in the chosen traditional standard).",
         {variantOption()},
         [](Invocation& call) { return convertChinese(call, true); }},
        {"pinyin",
         "[FILE]",
         0,
         1,
         "汉字转拼音：每个汉字写成拼音加一个空格。",
         "Each Chinese character as its pinyin syllable and a space.",
         pinyinOptions(),
         pinyin},
        {"initials",
         "[FILE]",
         0,
         1,
         "汉字首字母：每个字的大写首字母（其他字符为五个空格）。",
         "The upper-case initial letter of each character (five spaces for other characters).",
         {kFullOption},
         initials},
        {"area-code",
         "[FILE]",
         0,
         1,
         "区位码查询：每个双字节字符一行。",
         "One line per double-byte character with its area-position code.",
         {},
         [](Invocation& call) { return transformEach(call, AreaCodeLines); }},
        {"from-area-code",
         "[CODE]",
         0,
         1,
         "区位码反查：四位区位码对应的汉字（无参数时逐行读输入）。",
         "The character of a four-digit area-position code (without CODE: each input line).",
         {},
         [](Invocation& call) {
             // Index 0 means the CODE argument if one is given, otherwise each input line. Each
             // result is the single character AreaCodeToChar returns.
             return runOnValues(call, 0, [](TextView code) { return Text(1, AreaCodeToChar(code)); });
         }},
        {"full-width",
         "[FILE]",
         0,
         1,
         "半角字符->全。",
         "Half-width characters to full width.",
         {},
         [](Invocation& call) { return transformEach(call, ToFullWidth); }},
        {"half-width",
         "[FILE]",
         0,
         1,
         "全角字符->半。",
         "Full-width characters to half width.",
         {},
         [](Invocation& call) { return transformEach(call, ToHalfWidth); }},
    };
}

}  // namespace xf::cli
