// The conversions of the tool windows that no other family makes: the hexadecimal and
// area-code listings with their separators, the ANSI code lists of the ASCII window and the
// 16-digit MD5.

#include <stdexcept>

#include "core/base/Text.hpp"
#include "core/chinese/AreaCode.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/ToolText.hpp"
#include "core/commands/Families.hpp"

namespace xf {

namespace {

// What closes each item of a listing: the choices of --separator, in the order the windows
// offer them.
struct ListingSeparator {
    std::string_view name;
    TextView text;
};
constexpr ListingSeparator ListingSeparators[] = {
    {"line", kHexLineBreak},
    {"comma", kHexComma},
    {"space", kHexSpace},
};

OptionSpec separatorOption() {
    std::vector<std::string> names;
    for (const ListingSeparator& separator : ListingSeparators) names.emplace_back(separator.name);
    return {"separator",
            "line|comma|space",
            "space",
            "每项之后的分隔：line 回车换行，comma 全角逗号“，”，space 全角空格",
            "what closes each item: line (a line break), comma (a full-width comma), space (an ideographic "
            "space)",
            std::move(names)};
}

TextView separatorOf(const Options& options) {
    const std::string name = options.value("separator");
    for (const ListingSeparator& separator : ListingSeparators)
        if (separator.name == name) return separator.text;
    return kHexSpace;
}

// The hexadecimal listing a piece at a time: each character is listed on its own, so the pieces'
// listings are the whole text's. A high surrogate that ends a piece waits for its partner, and the
// units before each piece are counted so that a character the encoding refuses is named by its
// place in the whole text.
class HexListingStream final : public TextStream {
public:
    HexListingStream(TextView separator, Encoding encoding) : separator_(separator), encoding_(encoding) {}

    void add(TextView piece, bool last, Text& out) override {
        Text work = std::move(held_);
        held_.clear();
        work.append(piece);
        if (!last && !work.empty() && work.back() >= 0xD800 && work.back() < 0xDC00) {
            held_.push_back(work.back());
            work.pop_back();
        }
        out.append(hexListing(work, separator_, encoding_, before_));
        before_ += work.size();
    }

private:
    TextView separator_;  // one of ListingSeparators
    Encoding encoding_;
    Text held_;
    std::size_t before_ = 0;
};

// The codes of the list up to its last "/" are read; the piece after it waits for the next.
std::size_t ansiCodesPart(TextView codes, bool last, Text& out) {
    const std::size_t end = last ? codes.size() : codes.rfind(u'/');
    if (end == TextView::npos) return 0;
    const std::size_t used = last ? end : end + 1;
    out.append(textFromAnsiCodes(codes.substr(0, used)));
    return used;
}

Text md5ShortOfInput(TextView text, const Options& options) {
    const Text digits = md5ShortForm(hashText(text, DigestAlgorithm::Md5, encodingOf(options)));
    return options.given("lower") ? asciiLower(digits) : digits;
}

}  // namespace

std::vector<Command> toolCommands() {
    std::vector<Command> commands;
    commands.push_back(namedGbkRefuses({
        .name = "hex-list",
        .helpZh = "十六进制列表：每个字符、“： ”、它在所选编码下的字节（十六进制）和分隔符，如 中： D6D0。",
        .helpEn =
            "Each character, \"： \", its bytes in the chosen encoding in hexadecimal and the separator "
            "(中： D6D0).",
        .options = {separatorOption(), byteEncodingOption()},
        .tellsFailure = true,
        .run = resultWithOptions(
            [](TextView text, const Options& o) { return hexListing(text, separatorOf(o), encodingOf(o)); }),
        .stream = [](const Options& o) -> std::unique_ptr<TextStream> {
            return std::make_unique<HexListingStream>(separatorOf(o), encodingOf(o));
        },
        .refuse = refuseUnknownEncoding,
    }));
    commands.push_back({
        .name = "area-code-list",
        .helpZh = "区位码列表：每个双字节字符、“： ”、它的区位码和分隔符，如 啊： 1601。",
        .helpEn =
            "Each double-byte character, \"： \", its area-position code and the separator (啊： 1601).",
        .options = {separatorOption()},
        .pieces = Pieces::Characters,
        .run = resultWithOptions(
            [](TextView text, const Options& o) { return AreaCodeListing(text, separatorOf(o)); }),
    });
    commands.push_back({
        .name = "ansi-codes",
        .helpZh = "ASCII码：每个字符的 ANSI 码（汉字为负数），各后加 /，如 AB中 → 65/66/-10544/。",
        .helpEn = "Each character's ANSI (GBK) code in decimal followed by / (AB中 → 65/66/-10544/).",
        .pieces = Pieces::Characters,
        .run = resultRule(ansiCodeList),
    });
    commands.push_back({
        .name = "from-ansi-codes",
        .helpZh = "还原ASCII码：/ 分开的 ANSI 码换回字符；不是编码的部分略去。",
        .helpEn = "The characters of a /-separated list of ANSI codes; pieces that are no code add nothing.",
        .run = resultRule(textFromAnsiCodes),
        .stream = [](const Options&) -> std::unique_ptr<TextStream> {
            return std::make_unique<PartStream<ansiCodesPart>>();
        },
    });
    commands.push_back(namedGbkRefuses({
        .name = "md5-16",
        .helpZh = "16位MD5：文字在所选编码下的字节的 MD5 的第 9 到 24 位（大写）。",
        .helpEn = "The 16-digit MD5: digits 9 to 24 of the MD5 of the text's bytes in the chosen encoding.",
        .options = {byteEncodingOption(),
                    {"lower", "", "", "小写十六进制", "lower-case hexadecimal", {}, true}},
        .tellsFailure = true,
        .endsLine = true,
        .run = resultWithOptions(md5ShortOfInput),
        .refuse = refuseUnknownEncoding,
    }));
    return commands;
}

}  // namespace xf
