/*
 * Finds readings of an encoded or garbled text by a breadth-first search over registry commands.
 * stepsFor proposes decoding steps for a text: hex, Base64, percent bytes, JavaScript escapes,
 * character references, and on the first level script changes. readForms runs each step through
 * runStep, drops results already seen, and extends those that read as text, up to kDepth steps. A
 * repair from repairGarbled is added as one more path. Each path becomes a FormReading with a
 * pipeline recipe, a description in words and a chineseScore, and the readings are sorted and cut
 * to limit.
 */
#include "core/readings/Forms.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "core/commands/Registry.hpp"
#include "core/detect/Repair.hpp"

namespace xf {

namespace {

// One registry step of a reading, with the options it sets and what it does in words.
struct Step {
    std::string_view command;
    std::vector<std::pair<std::string, std::string>> options;
    Text words;
    bool last = false;  // nothing is read inside its result (a change of script, a repair)
};

std::string stepText(const Step& step) {
    std::string text(step.command);
    // Gives, for example, "from-hex --encoding utf-8".
    for (const auto& [name, value] : step.options) text += " --" + name + " " + value;
    return text;
}

// The step's result, run through the registry; nothing when the command fails on the text.
std::optional<Text> runStep(const Step& step, TextView text) {
    const Command* command = findCommand(step.command);
    // An unknown command name gives no result rather than throwing.
    if (!command) return std::nullopt;
    CommandInput input = commandInput(*command, Text(text));
    for (const auto& [name, value] : step.options) {
        if (input.options.set(name, value)) return std::nullopt;
    }
    Outcome outcome = runCommand(*command, input);
    // A failed run and a run with no result both count as no reading.
    if (outcome.failed() || !outcome.result) return std::nullopt;
    return std::move(outcome.result);
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// What `strip` leaves: the text without spaces and line breaks.
Text compact(TextView text) {
    Text out;
    for (const char16_t c : text) {
        // Tabs are kept, so a text with tabs between hex pairs is not taken for hex.
        if (c != u' ' && c != CR && c != LF) out.push_back(c);
    }
    return out;
}

bool isHexBytes(TextView text) {
    // An even count of at least two hex digits, one byte per pair: "4e2d" passes, "4e2" does not.
    return text.size() >= 2 && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), isHexDigit);
}

bool isBase64(TextView text) {
    if (text.size() < 4) return false;
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == u'=') ++padding;
    // Base64 padding is at most two '=' characters.
    if (padding > 2) return false;
    const TextView body = text.substr(0, text.size() - padding);
    const bool alphabet = std::all_of(body.begin(), body.end(), [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'+' || c == u'/';
    });
    // Unpadded, a body of length 4n+1 is refused, since one leftover character cannot hold a byte;
    // padded, the whole text must be a multiple of 4: "QQ==" passes, "QQ=" does not.
    return alphabet && (padding == 0 ? body.size() % 4 != 1 : text.size() % 4 == 0);
}

bool hasPercentBytes(TextView text) {
    // i + 2 < size keeps both hex positions inside the text.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == u'%' && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2])) return true;
    }
    return false;
}

bool hasJsEscapes(TextView text) {
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (text[i] != u'\\') continue;
        if (text[i + 1] == u'u' &&
            (text[i + 2] == u'{' ||
             (i + 5 < text.size() && isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]) &&
              isHexDigit(text[i + 4]) && isHexDigit(text[i + 5]))))
            return true;
        if (text[i + 1] == u'x' && isHexDigit(text[i + 2]) && isHexDigit(text[i + 3])) return true;
    }
    return false;
}

bool hasReferences(TextView text) {
    // A loose test; it only proposes the two decoders, and a decoder that fails on the text yields
    // no reading.
    return text.find(u"&#") != TextView::npos ||
           (text.find(u'&') != TextView::npos && text.find(u';') != TextView::npos);
}

bool hasHan(TextView text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3400 && c <= 0x9FFF; });
}

Text encodingWords(std::string_view encoding) {
    // Every name other than utf-8 and big5 is shown as GBK.
    return encoding == "utf-8" ? Text(u"UTF-8") : encoding == "big5" ? Text(u"Big5") : Text(u"GBK");
}

Step byteStep(std::string_view command, std::string_view encoding, TextView form) {
    Step step{command, {}, u"解" + Text(form) + u"（" + encodingWords(encoding) + u" 字节）"};
    // gbk steps carry no encoding option and run with the command's own setting.
    if (encoding != "gbk") step.options.push_back({"encoding", std::string(encoding)});
    return step;
}

// The steps that read the forms a text is in. Hexadecimal and Base64 are recognised without
// their spaces and line breaks, which a `strip` step takes out first.
std::vector<Step> stepsFor(TextView text, bool first) {
    std::vector<Step> steps;
    const Text packed = compact(text);
    // Each encoding gets its own hex and Base64 step, so a hex text yields up to three candidate
    // readings.
    for (const std::string_view encoding : {"gbk", "utf-8", "big5"}) {
        if (isHexBytes(packed)) steps.push_back(byteStep("from-hex", encoding, u"十六进制"));
        if (isBase64(packed)) steps.push_back(byteStep("base64-decode", encoding, u" Base64"));
    }
    if (hasPercentBytes(text)) {
        steps.push_back({"url-gb-decode", {}, u"解 %XX（GBK 字节）"});
        steps.push_back({"url-utf8-decode", {}, u"解 %XX（UTF-8 字节）"});
    }
    if (hasJsEscapes(text)) steps.push_back({"js-unescape", {}, u"解 JavaScript 的 \\u 转义"});
    if (hasReferences(text)) {
        steps.push_back({"html-decode", {}, u"解 HTML 字符引用"});
        steps.push_back({"wap-decode", {}, u"解 WAP 页面的十六进制字符引用"});
    }
    // Script changes are proposed only for the given text, never for a decoded result.
    if (first && hasHan(text)) {
        steps.push_back({"simplified", {}, u"繁体转简体", true});
        steps.push_back({"traditional", {}, u"简体转繁体", true});
    }
    return steps;
}

struct Path {
    std::vector<Step> steps;
    Text result;
};

// A decoded text that reads as text: no control characters, no U+FFFD and no "?" the decoding
// made up, nothing from the private-use area.
bool readsAsText(TextView result, TextView given) {
    const auto questions = [](TextView t) { return std::count(t.begin(), t.end(), u'?'); };
    // Comparing with the given text lets question marks that were already there pass.
    if (questions(result) > questions(given)) return false;
    return std::none_of(result.begin(), result.end(), [](char16_t c) {
        // C0 controls other than tab and line breaks, DEL and the C1 controls, the replacement
        // character, and the private-use area.
        return (c < 0x20 && c != u'\t' && c != CR && c != LF) || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD ||
               (c >= 0xE000 && c <= 0xF8FF);
    });
}

// The repair of a garbled text as registry steps.
std::optional<Path> repairPath(TextView text) {
    const Repaired repaired = repairGarbled(text);
    if (!repaired.changed()) return std::nullopt;
    Path path{{}, Text(text)};
    // Each layer becomes a reread step run on the previous result, walking the list from its end.
    for (auto layer = repaired.layers.rbegin(); layer != repaired.layers.rend(); ++layer) {
        Step step{"reread",
                  {{"from", std::string(charsetInfo(layer->read).name)},
                   {"to", std::string(charsetInfo(layer->written).name)}},
                  u"还原乱码（" + layerWords(*layer) + u"）",
                  true};
        auto result = runStep(step, path.result);
        // One failing layer drops the whole repair.
        if (!result) return std::nullopt;
        path.result = std::move(*result);
        path.steps.push_back(std::move(step));
    }
    return path;
}

FormReading readingOf(const Path& path) {
    FormReading reading;
    for (const Step& step : path.steps) {
        if (!reading.recipe.empty()) reading.recipe += " | ";
        reading.recipe += stepText(step);
        if (!reading.description.empty()) reading.description += u"，再";
        reading.description += step.words;
    }
    reading.result = path.result;
    reading.score = chineseScore(path.result).total;
    return reading;
}

constexpr std::size_t kDepth = 3;

}  // namespace

std::vector<FormReading> readForms(TextView text, std::size_t limit) {
    const TextView given = text;
    const double givenScore = chineseScore(given).total;
    std::vector<std::pair<FormReading, bool>> readings;  // with whether it changes only the script
    // Seeding with the given text drops steps that change nothing; since the search is
    // breadth-first, a result is kept only with the first, shortest path that reached it.
    std::set<Text> seen{Text(given)};
    std::vector<Path> frontier{{{}, Text(given)}};
    for (std::size_t depth = 0; depth < kDepth && !frontier.empty(); ++depth) {
        std::vector<Path> next;
        for (const Path& path : frontier) {
            for (Step& step : stepsFor(path.result, depth == 0)) {
                const bool packed = step.command == "from-hex" || step.command == "base64-decode";
                // Hex and Base64 run on the same compacted text that stepsFor tested.
                const Text input = packed ? compact(path.result) : path.result;
                auto result = runStep(step, input);
                if (!result || seen.contains(*result)) continue;
                seen.insert(*result);
                Path longer{path.steps, std::move(*result)};
                // A strip step is recorded before the decoder only when compacting removed
                // something, so the recipe reproduces the input.
                if (input.size() != path.result.size())
                    longer.steps.push_back({"strip", {}, u"去掉空格和换行"});
                const bool scriptOnly = step.last;
                longer.steps.push_back(std::move(step));
                FormReading reading = readingOf(longer);
                // An equal score counts only when the given text has no Han, so "4e2d" can yield
                // an equal-scoring reading but a Chinese text needs a strictly better one.
                const bool better = readsAsText(longer.result, given) && reading.score >= givenScore &&
                                    (reading.score > givenScore || !hasHan(given));
                // Script changes are always listed, whatever their score.
                if (scriptOnly || better) readings.push_back({std::move(reading), scriptOnly});
                // Decodings that read as text go on to the next level even when they do not score
                // better, since a further step may still decode them.
                if (!scriptOnly && readsAsText(longer.result, given)) next.push_back(std::move(longer));
            }
        }
        frontier = std::move(next);
    }
    // The repair is added unless the search already reached the same text.
    if (auto repaired = repairPath(given); repaired && !seen.contains(repaired->result))
        readings.push_back({readingOf(*repaired), false});
    // Decodings first, best result first; a change of script only after them.
    std::stable_sort(readings.begin(), readings.end(), [](const auto& a, const auto& b) {
        // Script-only readings go last, then higher scores first, then shorter recipes; the stable
        // sort keeps discovery order on full ties.
        if (a.second != b.second) return !a.second;
        if (a.first.score != b.first.score) return a.first.score > b.first.score;
        return a.first.recipe.size() < b.first.recipe.size();
    });
    std::vector<FormReading> best;
    for (auto& [reading, scriptOnly] : readings) {
        // A limit of 0 gives an empty list.
        if (best.size() == limit) break;
        best.push_back(std::move(reading));
    }
    return best;
}

}  // namespace xf
