// The repair of garbled text as a registry step: one layer undone with the character sets named,
// so that a recipe repeats exactly what the repair found (xingfan-cli repair prints it).

#include "core/commands/Families.hpp"
#include "core/detect/Repair.hpp"

namespace xf {

namespace {

// Appears only in the refusal message, listing the names a user can choose from.
constexpr std::string_view kCharsetChoices = "gbk、gb18030、big5、utf-8、latin1、cp1252";

// No choices are set, so Options::set takes any text and refuseUnknownCharsets does the checking.
OptionSpec charsetOption(std::string_view name, std::string defaultValue, std::string_view helpZh,
                         std::string_view helpEn) {
    return {name, "NAME", std::move(defaultValue), helpZh, helpEn};
}

// Checks --from and then --to, and reports the first unknown one. The equality test compares the
// charsets they resolve to, not the names as typed.
std::optional<Failure> refuseUnknownCharsets(const Options& options) {
    for (const std::string_view name : {"from", "to"}) {
        const std::string value = options.value(name);
        if (!charsetNamed(value))
            return optionRefused("未知的编码：" + value + "（可用 " + std::string(kCharsetChoices) + "）",
                                 "unknown encoding: " + value);
    }
    if (charsetNamed(options.value("from")) == charsetNamed(options.value("to")))
        return optionRefused("--from 和 --to 必须是不同的编码", "--from and --to must differ");
    return std::nullopt;
}

Text reread(TextView text, const Options& options) {
    // The layer takes --to as its first member and --from as its second; the message below names
    // layer.written as the real encoding and layer.read as the misread one.
    const GarbleLayer layer{*charsetNamed(options.value("to")), *charsetNamed(options.value("from"))};
    if (auto undone = undoLayer(text, layer)) return std::move(undone->text);
    // When the bytes do not read back, the run throws an invalid-argument Failure. Because
    // tellsFailure is set, the window shows it in a message box.
    throw Failure(Failure::kInvalidArgument,
                  "这段文字不是“" + toUtf8(layerWords(layer)) + "”的乱码：按 " +
                      std::string(charsetInfo(layer.read).label) + " 写回的字节按 " +
                      std::string(charsetInfo(layer.written).label) + " 读不通",
                  "the text is not " + std::string(charsetInfo(layer.written).label) + " read as " +
                      std::string(charsetInfo(layer.read).label));
}

}  // namespace

std::vector<Command> detectCommands() {
    std::vector<Command> commands;
    commands.push_back({
        .name = "reread",
        .caption = u"乱码重读",
        .helpZh = "乱码重读：文字按 --from 的编码写回字节，再按 --to 的编码读出（还原一层乱码）；"
                  "丢失的字符以 U+FFFD 标出。",
        .helpEn = "Write the text back in --from and read the bytes as --to (undo one layer of garbling); "
                  "lost characters become U+FFFD.",
        .options = {charsetOption("from", "gbk",
                                  "乱码被误读时用的编码：gbk、gb18030、big5、utf-8、latin1、cp1252",
                                  "the encoding the bytes were wrongly read in"),
                    charsetOption("to", "utf-8", "字节原本的编码：gbk、gb18030、big5、utf-8",
                                  "the encoding the bytes really are in")},
        .tellsFailure = true,
        .run = resultWithOptions(reread),
        .refuse = refuseUnknownCharsets,
    });
    return commands;
}

}  // namespace xf
