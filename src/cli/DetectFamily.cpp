// Encoding detection: the encoding, the confidence and the script of each input file's bytes.

#include <iostream>
#include <limits>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/detect/EncodingDetector.hpp"

namespace xf::cli {

namespace {

// The bytes of one input through the detector, piece by piece: a file of any size in little
// memory.
EncodingGuess detectInput(const std::string& path) {
    TextSource source(path, false, false);
    EncodingDetector detector;
    std::string_view bytes;
    while (source.nextBytes(bytes)) detector.add(bytes);
    return detector.finish();
}

std::string shownName(const std::string& path) {
    return path.empty() || path == "-" ? std::string("-") : path;
}

// "a.txt: gbk 97% 简体 按 GBK 读出…"
Text textLine(const std::string& name, const EncodingGuess& guess) {
    return fromUtf8(name + ": " + std::string(guess.name) + " " + std::to_string(guess.confidence) + "% ") +
           Text(scriptName(guess.script)) + u" " + guess.reason;
}

// FILE<TAB>ENCODING<TAB>CONFIDENCE<TAB>SCRIPT, for scripts that read the columns.
Text tsvLine(const std::string& name, const EncodingGuess& guess) {
    return fromUtf8(name + "\t" + std::string(guess.name) + "\t" + std::to_string(guess.confidence) + "\t") +
           Text(scriptName(guess.script));
}

int detectFiles(const Invocation& call) {
    const std::string format = call.option("format");
    if (format != "text" && format != "tsv")
        throw UsageError("--format 只能是 text 或 tsv / --format takes text or tsv: " + format);
    std::vector<std::string> paths = call.arguments();
    if (paths.empty()) paths.emplace_back();
    TextSink sink(call.io());
    int status = kExitOk;
    for (const std::string& path : paths) {
        // One unreadable file is named and skipped: the others still get their line.
        try {
            const EncodingGuess guess = detectInput(path);
            sink.writeLine(format == "tsv" ? tsvLine(shownName(path), guess)
                                           : textLine(shownName(path), guess));
        } catch (const StepError& error) {
            std::cerr << "xingfan-cli: " << error.what() << '\n';
            status = kExitFailure;
        }
    }
    sink.commit();
    return status;
}

}  // namespace

std::vector<CommandInfo> detectCommands() {
    return {
        {"detect",
         "[FILE]...",
         0,
         std::numeric_limits<std::size_t>::max(),
         "识别编码：每个文件（默认标准输入）一行，列出编码（utf-8、gbk、gb18030、big5、utf-16le、utf-16be "
         "或 ascii）、把握（0–100）、文字（简体、繁体…）和理由。两个汉字也能识别。",
         "Detect the encoding: one line per FILE (default standard input) with the encoding (utf-8, gbk, "
         "gb18030, big5, utf-16le, utf-16be or ascii), the confidence (0–100), the script (简体, 繁体, …) "
         "and the reason. Two Chinese characters are enough.",
         {{"format", "FORMAT", "text",
           "输出格式：text（一行说明）或 tsv（文件、编码、把握、文字，以制表符分隔）",
           "output format: text (a line of explanation) or tsv (FILE, ENCODING, CONFIDENCE, SCRIPT separated "
           "by tabs)"}},
         detectFiles},
    };
}

}  // namespace xf::cli
