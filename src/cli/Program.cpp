/*
 * Parses the program's command line and runs one command from the table that the families build.
 * runProgram handles the help and version words first, then finds the command named by the first
 * word. Next it splits the other words into arguments, named options and the shared IoSettings,
 * checking them against the command's options and the common ones. It then checks the argument
 * count and reads every argument and option value that is not a file name as input text.
 * Exceptions from the command become a message on standard error and an exit status: kExitUsage
 * for usage errors, kExitFailure for failed steps.
 */
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "Version.hpp"
#include "cli/Cli.hpp"
#include "core/base/Failure.hpp"
#include "core/base/InputText.hpp"

namespace xf::cli {

namespace {

// The prefix of every usage line, help text and error message.
constexpr std::string_view kProgram = "xingfan-cli";

// The options every command takes.
const std::vector<OptionInfo>& commonOptions() {
    // Built once on the first call; findOption hands out pointers into this static vector, which
    // stay valid for the whole run. The last field set to true marks a flag that takes no value.
    static const std::vector<OptionInfo> options = {
        {"gbk", "", "", "以 GBK 字节读写（默认 UTF-8）", "read and write GBK bytes instead of UTF-8", true},
        {"crlf", "", "", "输出保留 CR LF 换行（默认写成 LF）", "write CR LF line breaks (default: LF)", true},
        {"lossy", "", "", "无效的 UTF-8 输入以 U+FFFD 代替（默认报错）",
         "read invalid UTF-8 input as U+FFFD (default: an error)", true},
        {"output", "FILE", "", "写入文件（默认标准输出；-o 同义）",
         "write to FILE (default: standard output; also -o)"},
        {"help", "", "", "显示本帮助（-h 同义）", "show this help (also -h)", true},
    };
    return options;
}

// For name "money" and arguments "[AMOUNT|TEXT]" this gives "用法 Usage: xingfan-cli money [选项
// options] [AMOUNT|TEXT]".
std::string usageLine(const CommandInfo& spec) {
    std::string line = concat("用法 Usage: ", kProgram, " ", spec.name, " [选项 options]");
    if (!spec.arguments.empty()) line += concat(" ", spec.arguments);
    return line;
}

void printOption(std::ostream& out, const OptionInfo& option) {
    std::string left = concat("  --", option.name);
    if (!option.flag) left += concat(" ", option.valueName);
    out << left;
    // The help starts at column 24; "  --output FILE" is 15 characters, so 9 spaces follow, and a
    // left part of 24 or more gets a single space.
    const std::size_t width = 24;
    out << std::string(left.size() < width ? width - left.size() : 1, ' ') << option.helpZh;
    if (!option.defaultValue.empty()) out << "（默认 \"" << option.defaultValue << "\"）";
    out << "\n" << std::string(width, ' ') << option.helpEn;
    if (!option.defaultValue.empty()) out << " (default \"" << option.defaultValue << "\")";
    out << "\n";
}

void printCommandHelp(std::ostream& out, const CommandInfo& spec) {
    out << usageLine(spec) << "\n\n" << spec.helpZh << "\n" << spec.helpEn << "\n";
    if (!spec.options.empty()) {
        out << "\n选项 Options:\n";
        for (const auto& option : spec.options) printOption(out, option);
    }
    out << "\n通用选项 Common options:\n";
    for (const auto& option : commonOptions()) printOption(out, option);
    out << "\n退出状态 Exit status: 0 成功 success, 1 步骤失败 a step failed, 2 用法错误 usage error\n";
}

void printProgramHelp(std::ostream& out) {
    out << "用法 Usage: " << kProgram << " <命令 command> [选项 options] [FILE]\n"
        << "星帆字符串处理工具的命令行版本 " << kVersion
        << "：读标准输入或文件，写标准输出或文件（UTF-8，换行 LF）。\n"
        << "The command-line companion of the workbench, version " << kVersion
        << ": reads standard input or FILE, writes standard output or --output FILE (UTF-8, LF line "
           "breaks).\n\n"
        << "命令 Commands:\n";
    for (const auto& spec : commandTable()) {
        std::string name = "  " + std::string(spec.name);
        if (name.size() < 20) name.resize(20, ' ');
        // The first line of the Chinese and English help is the summary.
        const auto zh = spec.helpZh.substr(0, spec.helpZh.find('\n'));
        const auto en = spec.helpEn.substr(0, spec.helpEn.find('\n'));
        out << name << zh << "\n" << std::string(20, ' ') << en << "\n";
    }
    out << "\n"
        << kProgram << " <命令 command> --help 显示该命令的选项 shows the options of a command.\n"
        << "退出状态 Exit status: 0 成功 success, 1 步骤失败 a step failed, 2 用法错误 usage error\n";
}

// The command's own options are searched before the common ones, so a command option named like a
// common one shadows it.
const OptionInfo* findOption(const CommandInfo& spec, std::string_view name) {
    for (const auto& option : spec.options) {
        if (option.name == name) return &option;
    }
    for (const auto& option : commonOptions()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Whether the argument at `index` is a file name: its place in the usage line says FILE.
bool namesAFile(const CommandInfo& spec, std::size_t index) {
    // Splits the usage string at single spaces. For "<RECIPE_FILE> [FILE]...", index 0 matches
    // "<RECIPE_FILE>" (a file), and index 3 reaches "[FILE]..." at word 1 (a file). For "<CHAIN>
    // [FILE]...", index 0 is "<CHAIN>", which is not a file.
    std::size_t word = 0;
    std::size_t from = 0;
    const std::string_view usage = spec.arguments;
    while (from < usage.size()) {
        std::size_t to = usage.find(' ', from);
        if (to == std::string_view::npos) to = usage.size();
        const std::string_view name = usage.substr(from, to - from);
        // "[FILE]..." names every argument from its place on.
        if (word == index || (name.ends_with("...") && word < index)) {
            return name.find("FILE") != std::string_view::npos;
        }
        ++word;
        from = to + 1;
    }
    return false;
}

struct Parsed {
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options;
    IoSettings io;
    bool help = false;
};

Parsed parseCommandLine(const CommandInfo& spec, std::span<const std::string> words) {
    Parsed parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A word is an argument after "--", when it is "-" or a single character, when it does not
        // start with '-', or when it has one dash and is not -o or -h, so "-x" is kept as an
        // argument rather than refused.
        if (optionsEnded || word == "-" || word.size() < 2 || word[0] != '-' ||
            (word[1] != '-' && word != "-o" && word != "-h")) {
            // Plain words, and "-3" or "-5.5" as numbers, are arguments.
            parsed.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--output=out.txt" gives name "output" and value "out.txt"; the short forms map to their
        // long names.
        std::string name = word == "-o" ? "output" : word == "-h" ? "help" : word.substr(2);
        std::string value;
        bool hasValue = false;
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            hasValue = true;
        }
        const OptionInfo* option = findOption(spec, name);
        if (!option) throw UsageError("未知选项 unknown option: " + word);
        if (option->flag) {
            if (hasValue) throw UsageError("选项不带值 option takes no value: --" + name);
        } else if (!hasValue) {
            if (i + 1 >= words.size()) throw UsageError("选项缺少值 option needs a value: --" + name);
            value = words[++i];
        }
        // Parsing goes on after --help, so an unknown option later on still ends in a usage error.
        // Repeated named options keep the last value, because the map entry is overwritten.
        if (name == "help") {
            parsed.help = true;
        } else if (name == "gbk") {
            parsed.io.gbk = true;
        } else if (name == "crlf") {
            parsed.io.crlf = true;
        } else if (name == "lossy") {
            parsed.io.lossy = true;
        } else if (name == "output") {
            // Refuses "--output=" or "-o ''" here, before any command runs.
            if (value.empty()) throw UsageError("输出文件名为空 empty output file name");
            parsed.io.outputPath = value;
        } else {
            parsed.options[name] = value;
        }
    }
    return parsed;
}

int usageFailure(const std::string& message, std::string_view command) {
    std::cerr << kProgram << ": " << message << "\n"
              << "用 Use: " << kProgram << (command.empty() ? "" : " ") << command << " --help\n";
    return kExitUsage;
}

// The English of a failure that carries none: what its number means.
std::string_view englishOf(int number) {
    // Used only when a Failure has no English text of its own; numbers not listed become "failed".
    switch (number) {
        case Failure::kInvalidArgument:
            return "invalid argument";
        case Failure::kOverflow:
            return "overflow";
        case Failure::kSubscript:
            return "index out of range";
        case Failure::kDivisionByZero:
            return "division by zero";
        case Failure::kTypeMismatch:
            return "not a number";
        default:
            return "failed";
    }
}

int stepFailure(std::string_view command, const std::string& message) {
    std::cerr << kProgram << " " << command << ": " << message << "\n";
    return kExitFailure;
}

// Help and version text really reached standard output (a full disk or /dev/full is a failure).
int helpWritten() {
    // Flushing first makes a write error show in the stream state. main ignores SIGPIPE, so a
    // closed pipe sets EPIPE here instead of stopping the program, and it counts as success.
    std::cout.flush();
    if (std::cout) return kExitOk;
    if (errno == EPIPE) return kExitOk;  // the reader took what it wanted and closed the pipe
    std::cerr << kProgram << ": 无法写入标准输出 cannot write to standard output\n";
    return kExitFailure;
}

}  // namespace

std::string failureMessage(const Failure& failure) {
    // The description, a space, then the failure's English or, when that is empty, the English of
    // its number.
    return concat(failure.description, " ",
                  failure.english.empty() ? englishOf(failure.number) : failure.english);
}

// A value given on the command line wins over the default. A name found in neither (including
// common options, which go into IoSettings) gives an empty string.
std::string Invocation::option(std::string_view name) const {
    if (const auto it = options_.find(name); it != options_.end()) return it->second;
    for (const auto& option : spec_.options) {
        if (option.name == name) return std::string(option.defaultValue);
    }
    return {};
}

std::string Invocation::inputPath(std::size_t argumentIndex) const {
    // An index past the arguments gives an empty path, which TextSource reads as standard input.
    return argumentIndex < arguments_.size() ? arguments_[argumentIndex] : std::string();
}

const std::vector<CommandInfo>& commandTable() {
    // Built once by moving the entries of each family in turn. That order is the order of the help
    // listing, and findCommand returns the first entry with a matching name.
    static const std::vector<CommandInfo> table = [] {
        std::vector<CommandInfo> all;
        for (auto family : {registryCommands, recipeCommands, calculatorCommands, calendarCommands, aesCommands, detectCommands,
                             repairCommands}) {
            for (auto& spec : family()) all.push_back(std::move(spec));
        }
        return all;
    }();
    return table;
}

const CommandInfo* findCommand(std::string_view name) {
    for (const auto& spec : commandTable()) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

int runProgram(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        printProgramHelp(std::cerr);
        return kExitUsage;
    }
    const std::string& first = arguments[0];
    // "help CMD" prints that command's help; "--help" or "-h" prints the program help and ignores
    // any further words.
    if (first == "--help" || first == "-h" || first == "help") {
        if (first == "help" && arguments.size() > 1) {
            const CommandInfo* spec = findCommand(arguments[1]);
            if (!spec) return usageFailure("未知命令 unknown command: " + arguments[1], "");
            printCommandHelp(std::cout, *spec);
            return helpWritten();
        }
        printProgramHelp(std::cout);
        return helpWritten();
    }
    if (first == "--version") {
        std::cout << kProgram << " " << kVersion << "\n";
        return helpWritten();
    }
    const CommandInfo* spec = findCommand(first);
    if (!spec) return usageFailure("未知命令 unknown command: " + first, "");

    // Parse errors are reported with the command's name, so the hint points at "xingfan-cli CMD
    // --help".
    Parsed parsed;
    try {
        parsed = parseCommandLine(*spec, arguments.subspan(1));
    } catch (const UsageError& error) {
        return usageFailure(error.what(), spec->name);
    }
    // Help is handled before the argument counts, so "CMD --help" works without the arguments the
    // command requires.
    if (parsed.help) {
        printCommandHelp(std::cout, *spec);
        return helpWritten();
    }
    if (parsed.arguments.size() < spec->minArguments) {
        return usageFailure("缺少参数 missing argument: " + usageLine(*spec), spec->name);
    }
    if (parsed.arguments.size() > spec->maxArguments) {
        return usageFailure("多余的参数 too many arguments: " + parsed.arguments.back(), spec->name);
    }

    try {
        // Arguments and option values are read as every input is: strict or lossy UTF-8, line
        // breaks as CR LF. File names are not text: Linux takes any bytes in them.
        for (std::size_t i = 0; i < parsed.arguments.size(); ++i) {
            if (!namesAFile(*spec, i))
                parsed.arguments[i] = toUtf8(inputArgumentText(parsed.arguments[i], parsed.io.lossy));
        }
        for (auto& [name, value] : parsed.options) {
            const OptionInfo* option = findOption(*spec, name);
            // Values of FILE and PATH options keep their bytes like file arguments. --output never
            // reaches this map: it goes into IoSettings, so its value is never converted.
            if (option && option->valueName != "FILE" && option->valueName != "PATH")
                value = toUtf8(inputArgumentText(value, parsed.io.lossy));
        }
        Invocation invocation(*spec, std::move(parsed.arguments), std::move(parsed.options), parsed.io);
        return spec->run(invocation);
    } catch (const UsageError& error) {
        return usageFailure(error.what(), spec->name);
    } catch (const StepError& error) {
        return stepFailure(spec->name, error.what());
    } catch (const Failure& failure) {
        return stepFailure(spec->name, failureMessage(failure));
    } catch (const std::bad_alloc&) {
        return stepFailure(spec->name, "内存不足 out of memory");
    } catch (const std::length_error&) {
        return stepFailure(spec->name, "内存不足 out of memory");
    } catch (const std::exception&) {
        // A library's own text is not shown: it is neither ours nor in Chinese.
        return stepFailure(spec->name,
                           "命令未能完成（内部错误） the command could not complete (internal error)");
    }
}

}  // namespace xf::cli
