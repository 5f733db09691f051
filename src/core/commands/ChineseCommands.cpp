// The Chinese text services: simplified and traditional characters, pinyin, initial letters,
// area-position codes and full/half width.

#include "core/chinese/AreaCode.hpp"
#include "core/chinese/FullPinyin.hpp"
#include "core/chinese/Initials.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/chinese/Width.hpp"
#include "core/commands/EncodingRules.hpp"
#include "core/commands/Families.hpp"

namespace xf {

namespace {

// Collects the name of every row, in table order, so an option's choices follow its table and
// Options::set refuses any value not among the rows.
template <typename Table>
std::vector<std::string> namesOf(const Table& table) {
    std::vector<std::string> names;
    for (const auto& row : table) names.emplace_back(row.name);
    return names;
}

OptionSpec variantOption() {
    return {"variant", "t|tw|twp|hk", "t", "繁体标准：t 繁体，tw 台湾正体，twp 台湾正体（台湾用词），hk 香港繁体",
            "traditional standard: t traditional, tw Taiwan, twp Taiwan with Taiwanese phrasing, hk Hong Kong",
            namesOf(ChineseVariants)};
}

// Options::set already limits the value to the table's names, so this finds the given name or the
// default "t"; a name with no matching row falls back to Traditional.
ChineseVariant variantOf(const Options& options) {
    const std::string name = options.value("variant");
    for (const ChineseVariantInfo& info : ChineseVariants) {
        if (info.name == name) return info.variant;
    }
    return ChineseVariant::Traditional;
}

OptionSpec fullOption() {
    return {"full", "", "", "完整拼音：所有汉字（含扩展区），多音字按词语读",
            "full pinyin: every CJK character, polyphones read by word", {}, true};
}

// Starts from a default PinyinStyle, and each scan leaves its field at the default when no row
// matches. Sandhi is on unless the value is exactly "off", so the default "on" gives true. Surname
// is a flag, so only its presence counts.
PinyinStyle styleOf(const Options& options) {
    PinyinStyle style;
    for (const auto& info : ToneStyles)
        if (info.name == options.value("tones")) style.tones = info.style;
    for (const auto& info : UmlautStyles)
        if (info.name == options.value("umlaut")) style.umlaut = info.style;
    style.sandhi = options.value("sandhi") != "off";
    style.surname = options.given("surname");
    return style;
}

// The first row whose name matches wins; with no match the output is Spaces.
PinyinOutput formatOf(const Options& options) {
    for (const auto& info : PinyinFormats)
        if (info.name == options.value("format")) return info.output;
    return PinyinOutput::Spaces;
}

// The choices of tones, umlaut and format come from their tables, so the help and the accepted
// values stay in step with the styles the converter knows.
std::vector<OptionSpec> pinyinOptions() {
    return {fullOption(),
            {"tones", "marks|numbers|none|zhuyin", "marks",
             "完整拼音的声调：marks 符号（zhōng），numbers 数字（zhong1），none 不标，zhuyin 注音符号（ㄓㄨㄥ）",
             "tones of full pinyin: marks (zhōng), numbers (zhong1), none, or zhuyin (ㄓㄨㄥ)", namesOf(ToneStyles)},
            {"umlaut", "ü|v|u:", "ü", "数字声调或不标声调时 ü 的写法", "how ü is written with numbers or no tones",
             namesOf(UmlautStyles)},
            {"sandhi", "on|off", "on", "完整拼音中“一”“不”按连读变调（一直 yì zhí，不对 bú duì）；off 为本调",
             "full pinyin: 一 and 不 change tone as spoken (yì zhí, bú duì); off keeps their citation tones",
             {"on", "off"}},
            {"format", "spaces|ruby|slug", "spaces",
             "完整拼音的写法：spaces 拼音加空格，ruby 网页注音（<ruby>），slug 网址（zhong-guo）",
             "full pinyin written as: spaces, ruby (HTML <ruby>), or slug (zhong-guo, for addresses)",
             namesOf(PinyinFormats)},
            {"surname", "", "", "完整拼音中每行开头的姓按姓氏读（单 shàn，曾 zēng）",
             "full pinyin: a surname at the start of each line reads as a surname (单 shàn, 曾 zēng)", {}, true}};
}

// Checks only whether each option was given, not its value: --tones marks without --full is
// refused even though marks is the default. The options are checked in the listed order and the
// first one given is named, so --umlaut v --format slug reports --umlaut.
std::optional<Failure> refuseStyleWithoutFull(const Options& options) {
    for (const std::string_view option : {"tones", "umlaut", "sandhi", "format", "surname"}) {
        if (options.given(option) && !options.given("full"))
            return optionRefused("--" + std::string(option) + " 只用于 --full", "only goes with --full");
    }
    return std::nullopt;
}

// Builds both conversion directions from one shape; toTraditional is captured by value in the run
// and in the stream, so the two always go the same way.
Command conversion(std::string_view name, TextView caption, std::string_view helpZh, std::string_view helpEn,
                   bool toTraditional) {
    return {
        .name = name,
        .caption = caption,
        .helpZh = helpZh,
        .helpEn = helpEn,
        .options = {variantOption()},
        .pieces = Pieces::Lines,  // no phrase holds a line break
        .run = resultWithOptions([toTraditional](TextView text, const Options& o) {
            // The variant is read again on every run, so the same command turns text into or out
            // of whichever standard the options name.
            return toTraditional ? ToVariant(text, variantOf(o)) : FromVariant(text, variantOf(o));
        }),
        .stream = [toTraditional](const Options& o) -> std::unique_ptr<TextStream> {
            // The stream is given the variant and the direction when it is made and keeps them, as
            // Command requires of a stream.
            return std::make_unique<FeedStream<ChineseStream>>(variantOf(o), toTraditional);
        },
    };
}

}  // namespace

// Commands are returned in the order they are pushed here.
std::vector<Command> chineseCommands() {
    std::vector<Command> commands;
    commands.push_back(conversion("simplified", u"繁体转简(&V)", "繁体转简（按所选繁体标准读入）。",
                                  "Traditional to simplified Chinese (reading the chosen traditional standard).", false));
    commands.push_back(conversion("traditional", u"简体转繁(&U)", "简体转繁（按所选繁体标准写出）。",
                                  "Simplified to traditional Chinese (in the chosen traditional standard).", true));
    commands.push_back({
        .name = "pinyin",
        .caption = u"汉字转拼音",
        .helpZh = "汉字转拼音：每个汉字写成拼音加一个空格。",
        .helpEn = "Each Chinese character as its pinyin syllable and a space.",
        .options = pinyinOptions(),
        .pieces = Pieces::Characters,  // without --full; with it the stream reads whole words
        .run = resultWithOptions([](TextView text, const Options& o) {
            // Without --full the style options cannot reach this call, because
            // refuseStyleWithoutFull turns them away, so PinyinWithSpaces needs none.
            return o.given("full") ? FullPinyin(text, formatOf(o), styleOf(o)) : PinyinWithSpaces(text);
        }),
        .stream = [](const Options& o) -> std::unique_ptr<TextStream> {
            // A null stream means this run has no piecewise form.
            if (!o.given("full")) return nullptr;  // a character at a time
            return std::make_unique<FeedStream<FullPinyinStream>>(formatOf(o), styleOf(o));
        },
        .refuse = refuseStyleWithoutFull,
    });
    commands.push_back({
        .name = "initials",
        .caption = u"汉字首字母",
        .helpZh = "汉字首字母：每个字的大写首字母（其他字符为五个空格）。",
        .helpEn = "The upper-case initial letter of each character (five spaces for other characters).",
        .options = {fullOption()},
        .pieces = Pieces::Characters,
        .run = resultWithOptions([](TextView text, const Options& o) {
            // --full takes its initials from the full pinyin reader, FullInitials; without it
            // TextToInitials works a character at a time.
            return o.given("full") ? FullInitials(text) : TextToInitials(text);
        }),
        .stream = [](const Options& o) -> std::unique_ptr<TextStream> {
            if (!o.given("full")) return nullptr;
            // Initials use the default style, since no tone, umlaut or surname option is offered
            // here.
            return std::make_unique<FeedStream<FullPinyinStream>>(FullPinyinStream::Output::Initials, PinyinStyle{});
        },
    });
    commands.push_back({
        .name = "area-code",
        .caption = u"区位码查询",
        .helpZh = "区位码查询：每个双字节字符一行。",
        .helpEn = "One line per double-byte character with its area-position code.",
        .pieces = Pieces::Characters,
        .run = resultRule(AreaCodeLines),
    });
    // The value is the code alone and yields a text of exactly one character.
    commands.push_back({
        .name = "from-area-code",
        .caption = u"区位码反查",
        .helpZh = "区位码反查：四位区位码对应的汉字（无参数时逐行读输入）。",
        .helpEn = "The character of a four-digit area-position code (without CODE: each input line).",
        .input = InputKind::Value,
        .valueName = "CODE",
        .run = resultRule([](TextView code) { return Text(1, AreaCodeToChar(code)); }),
    });
    // Each width command rewrites characters one by one, so any cut between characters gives the
    // same result.
    commands.push_back({
        .name = "full-width",
        .caption = u"半角字符->全",
        .helpZh = "半角字符->全。",
        .helpEn = "Half-width characters to full width.",
        .pieces = Pieces::Characters,
        .run = resultRule(ToFullWidth),
    });
    commands.push_back({
        .name = "half-width",
        .caption = u"全角字符->半",
        .helpZh = "全角字符->半。",
        .helpEn = "Full-width characters to half width.",
        .pieces = Pieces::Characters,
        .run = resultRule(ToHalfWidth),
    });
    return commands;
}

}  // namespace xf
