/*
 * Runs the built program as a child process, with files standing in for its standard streams, and
 * gives the tests their helpers. runCli writes the input into a TempFolder, spawns the program,
 * waits for it and reads back its output and error files. Each TempFolder owns a directory that is
 * removed when it is destroyed. boxText and written turn text into what a window's box holds and
 * what the program writes, so tests can build the expected bytes; mixedText gives repeatable
 * sample input.
 */
#include "RunCli.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace xf::clitest {

CliRun runCli(const std::vector<std::string>& arguments, const std::string& input,
              const std::map<std::string, std::string>& environment) {
    TempFolder folder;
    const std::string inPath = folder.path("stdin");
    const std::string outPath = folder.path("stdout");
    const std::string errPath = folder.path("stderr");
    writeFile(inPath, input);

    // XF_CLI_PATH is a string macro naming the program; it becomes argv[0] and is also the path
    // posix_spawn runs, with no PATH search.
    std::vector<std::string> words{XF_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change until the spawn is done.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    // Inherited variables are kept unless the map names them, and the map's entries are then
    // appended, so {"LANG", "C"} replaces any inherited LANG.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!environment.contains(name)) variables.push_back(entry);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is the file that holds the input, so an empty input gives the child an
    // immediate end of file; output and error go to fresh files that are read back after the child
    // exits.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " XF_CLI_PATH);

    int status = 0;
    // waitpid is repeated until it returns, so an interrupted wait does not lose the child's
    // status.
    while (waitpid(child, &status, 0) < 0) {
    }
    CliRun run;
    // A child killed by a signal reports 128 plus the signal number, so signal 9 gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

Text boxText(const std::string& utf8) {
    const Text text = fromUtf8(utf8);
    Text box;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR goes before each LF that does not already follow one, so "a\nb\r\n" becomes
        // "a\r\nb\r\n"; a lone CR stays as it is.
        if (text[i] == LF && (i == 0 || text[i - 1] != CR)) box.push_back(CR);
        box.push_back(text[i]);
    }
    return box;
}

std::string written(TextView result, bool crlf) {
    // Without crlf, each CR LF becomes LF. A lead followed by a trail is a pair and both are
    // stepped over; any other lead or trail is replaced, so D800 0041 becomes FFFD 0041.
    Text text = crlf ? Text(result) : replaceAll(result, CRLF, u"\n");
    // Output is well-formed UTF-8: an unpaired surrogate is written as U+FFFD.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lead = text[i] >= 0xD800 && text[i] < 0xDC00;
        const bool trail = text[i] >= 0xDC00 && text[i] < 0xE000;
        if (lead && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            ++i;
        } else if (lead || trail) {
            text[i] = u'\uFFFD';
        }
    }
    return toUtf8(text);
}

TempFolder::TempFolder() {
    std::string pattern = "/tmp/xf-cli-test-XXXXXX";
    // mkdtemp fills in the X's and creates the folder, so each TempFolder has a directory of its
    // own.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so that the destructor cannot throw; the whole tree is removed.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list; names come in readdir order, not sorted.
    if (DIR* dir = opendir(folder_.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, CR LF included.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

std::string mixedText(std::size_t bytes) {
    static const char* const words[] = {"中文", "abc ", "字符串",   "处理", "Hello, ", "工具\n",
                                        "123",  "星帆", "\t",       "繁體", "&amp;",   "头发",
                                        "URL",  "，",   "ｆｕｌｌ", "\r\n"};
    std::string out;
    // The fixed seed makes the text the same on every call with the same size. Whole words are
    // added, so the result can run past the requested size by part of a word.
    unsigned state = 12345;
    while (out.size() < bytes) {
        state = state * 1103515245u + 12345u;
        out += words[(state >> 16) % std::size(words)];
    }
    return out;
}

}  // namespace xf::clitest
