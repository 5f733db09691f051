// Chains of registry commands run in one process: `pipe` for a chain typed on the command line,
// `run` for a recipe file, on standard input, on files, or over a folder of files.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <utility>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/FileReader.hpp"
#include "core/commands/Registry.hpp"
#include "core/recipes/Chain.hpp"
#include "core/recipes/FolderRun.hpp"

namespace xf::cli {

namespace {

// The largest recipe file read: far beyond any list of steps a person writes.
constexpr std::uint64_t kLargestRecipe = 1 << 20;

// A recipe that does not parse is a usage error (exit 2) with the failure's message, since its
// text is what the user typed.
Recipe recipeOf(std::string_view text) {
    try {
        return parseRecipe(text);
    } catch (const Failure& failure) {
        throw UsageError(failureMessage(failure));
    }
}

Recipe recipeFile(const std::string& path) {
    std::string text;
    try {
        FileReader reader(path);
        // The size is checked before anything is read, so a file over 1 MiB is refused without
        // being loaded. The text is then cut to the count that read returns.
        if (reader.size() > kLargestRecipe) {
            throw StepError("配方文件太大 the recipe file is too large: " + path);
        }
        text.resize(reader.size());
        text.resize(reader.read(text.data(), text.size()));
    } catch (const Failure& failure) {
        throw StepError(failureMessage(failure));
    }
    return recipeOf(text);
}

// The chain over one input (a file, or standard input for "" and "-"), into the sink.
void runChainOn(const Recipe& recipe, const std::string& path, const IoSettings& io, TextSink& sink) {
    // A new ChainStream and TextSource for each input, so no chain state carries from one file to
    // the next. Every result goes into the one shared sink, one file's output after another.
    ChainStream chain(recipe);
    TextSource source(path, io.gbk, io.lossy);
    chain.runPipelined([&](Text& piece) { return source.next(piece); }, [&](TextView result) { sink.write(result); });
}

int runChain(const Recipe& recipe, const Invocation& call, std::size_t firstFile) {
    TextSink sink(call.io());
    const std::size_t files = call.arguments().size();
    // Arguments before firstFile hold the chain or recipe; with no files after them, standard
    // input is the only input.
    if (files <= firstFile) {
        runChainOn(recipe, "", call.io(), sink);
    } else {
        for (std::size_t i = firstFile; i < files; ++i) runChainOn(recipe, call.inputPath(i), call.io(), sink);
    }
    // Committed once, after every input has run: if any input throws first, an existing output
    // file stays as it was.
    sink.commit();
    return kExitOk;
}

int runPipe(Invocation& call) {
    return runChain(recipeOf(call.arguments().front()), call, 1);
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    // Decimal megabytes with one decimal: 1500000 bytes gives "1.5 MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// A progress line on standard error while a folder runs, when it is a terminal: files done,
// bytes, and the time left at the pace so far.
class ProgressLine {
public:
    // Drawn only when standard error is a terminal; otherwise every call returns at once.
    ProgressLine() : shown_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

    bool operator()(const FolderProgress& where) {
        if (!shown_) return true;
        const auto now = Clock::now();
        // Redraws at most every 100 ms, except once all files are done, so the final count is
        // always shown. last_ starts at the clock's epoch, so the first call draws.
        if (where.filesDone < where.files && now - last_ < std::chrono::milliseconds(100)) return true;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::string left = "—";
        // Time left is elapsed × bytes left ÷ bytes done: 10 s for 25 MB of 100 MB gives 30 s. The
        // check avoids dividing by zero and an unsigned underflow; otherwise "—" is shown.
        if (where.bytesDone > 0 && where.bytes >= where.bytesDone) {
            const double remaining = seconds * static_cast<double>(where.bytes - where.bytesDone) /
                                     static_cast<double>(where.bytesDone);
            left = std::to_string(static_cast<long long>(remaining + 0.5)) + " 秒";
        }
        // "\r\033[K" returns to the start of the line and clears it, so each draw replaces the
        // previous one.
        std::cerr << "\r\033[K" << where.filesDone << "/" << where.files << " 个文件 files, "
                  << megabytes(where.bytesDone) << "/" << megabytes(where.bytes) << "，剩余 left " << left
                  << std::flush;
        return true;
    }

    ~ProgressLine() {
        // Clears the progress line, so the summary that follows starts on an empty line.
        if (shown_) std::cerr << "\r\033[K" << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    Clock::time_point start_;
    Clock::time_point last_{};
};

int runFolder(const Recipe& recipe, const Invocation& call) {
    if (!call.given("in") || !call.given("out")) {
        throw UsageError("--in 和 --out 要一起给出 --in and --out go together");
    }
    // Argument 0 is the recipe; any further argument is a file, which cannot be combined with a
    // folder run.
    if (call.arguments().size() > 1) {
        throw UsageError("用 --in 时不再给出文件 no FILE with --in: " + call.arguments()[1]);
    }
    if (!call.io().outputPath.empty()) throw UsageError("用 --in 时结果写入 --out，不用 -o  -o does not go with --in");
    FolderJob job;
    job.input = call.option("in");
    job.output = call.option("out");
    job.include = call.option("include");
    job.dryRun = call.given("dry-run");
    job.gbk = call.io().gbk;
    job.lossy = call.io().lossy;
    job.crlf = call.io().crlf;
    FolderSummary summary;
    {
        ProgressLine progress;
        summary = runRecipeOnFolder(recipe, job, std::ref(progress));
    }
    std::cout << folderSummaryText(summary, job.dryRun) << std::flush;
    // A closed pipe (EPIPE) is not a failure, as in the help output; any other write error is.
    if (!std::cout && errno != EPIPE) throw StepError("无法写入标准输出 cannot write to standard output");
    // The folder run as a whole fails when any one file failed, even if the others were written.
    return summary.failed > 0 ? kExitFailure : kExitOk;
}

int runRecipeCommand(Invocation& call) {
    // The recipe file is read and parsed before the options are checked, so a missing or bad
    // recipe is reported first.
    const Recipe recipe = recipeFile(call.arguments().front());
    if (call.given("in") || call.given("out")) return runFolder(recipe, call);
    for (const char* folderOnly : {"include", "dry-run"}) {
        if (call.given(folderOnly)) {
            throw UsageError(std::string("--") + folderOnly + " 只用于 --in/--out  only with --in and --out");
        }
    }
    return runChain(recipe, call, 1);
}

constexpr std::string_view kPipeZh =
    "在一个进程里依次运行一串命令，用“|”隔开，如 'traditional --variant tw | url-utf8'\n"
    "结果与把各命令的输出依次用管道接到下一个命令完全相同。";
constexpr std::string_view kPipeEn =
    "runs a chain of commands joined by \"|\" in one process, e.g. 'traditional --variant tw | url-utf8'\n"
    "The result equals, byte for byte, piping each command's output into the next.";
constexpr std::string_view kRunZh =
    "运行配方文件（每行一个命令及其选项，# 起注释）于标准输入、文件或整个文件夹\n"
    "--in/--out 时保持目录结构，每个文件完整写好才替换，最后列出改变、未变、跳过与失败的文件。";
constexpr std::string_view kRunEn =
    "runs a recipe file (a command and its options a line, # starts a comment) on standard input, files or a folder\n"
    "With --in/--out the tree is kept, each file is replaced only when its whole result is ready, and a\n"
    "summary lists the files changed, unchanged, skipped and failed.";

// The help of `pipe`, ending with the commands that work line by line: a chain of only those may be
// split at line breaks and run in several processes.
const std::string& pipeHelp(bool chinese) {
    // Built once. A command is listed when its input is a value, or when it is not read whole and
    // does not end a line.
    static const auto helps = [] {
        std::string names;
        for (const Command& command : commandRegistry()) {
            if (command.input == InputKind::Value || (command.pieces != Pieces::Whole && !command.endsLine)) {
                names += (names.empty() ? "" : " ") + std::string(command.name);
            }
        }
        return std::pair{std::string(kPipeZh) + "\n逐行处理、可在换行处切开分给多个进程的命令：" + names,
                         std::string(kPipeEn) + "\nCommands that work line by line (a chain of them splits at line breaks): " +
                             names};
    }();
    return chinese ? helps.first : helps.second;
}

}  // namespace

// Both commands take from 1 to SIZE_MAX arguments: the chain or recipe file, then any number of
// files.
std::vector<CommandInfo> recipeCommands() {
    return {
        {"pipe", "<CHAIN> [FILE]...", 1, SIZE_MAX, pipeHelp(true), pipeHelp(false), {}, runPipe},
        {"run",
         "<RECIPE_FILE> [FILE]...",
         1,
         SIZE_MAX,
         kRunZh,
         kRunEn,
         {{"in", "PATH", "", "输入文件夹（与 --out 同用）", "the folder of input files (with --out)"},
          {"out", "PATH", "", "输出文件夹，可与 --in 相同（原地替换）", "the folder of results; may be --in (replaced in place)"},
          {"include", "PATTERN", "", "只处理文件名符合此模式的文件，如 '*.html'", "only files whose name matches, e.g. '*.html'"},
          {"dry-run", "", "", "只报告将改变的文件，不写入", "only report what would change, write nothing", true}},
         runRecipeCommand},
    };
}

}  // namespace xf::cli
