// The edges of the command line: numbers that must be whole, the calendar's last year, and a
// reader that stops reading early.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunCli.hpp"

extern char** environ;

namespace xf::clitest {
namespace {

// Rounding a year or a month would answer for another one than the one typed.
TEST(CommandLineEdges, FractionalYearsAndMonthsAreUsageErrors) {
    struct Row {
        std::vector<std::string> arguments;
        std::string named;  // what the message names
    };
    const Row rows[] = {
        {{"terms", "2025.5"}, "年 year"},
        {{"festivals", "2024.25"}, "年 year"},
        {{"calendar", "2024", "1.5"}, "月 month"},
        {{"calendar", "2024.5", "2"}, "年 year"},
        {{"calendar", "2024", "-0.5"}, "月 month"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.front() + " " + row.arguments.back());
        const CliRun run = runCli(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.named + " 应为整数 must be a whole number: " + row.arguments.back()),
                  std::string::npos)
            << run.err;
    }
    // A whole number written with a fraction of zero is that number.
    EXPECT_EQ(runCli({"terms", "2024.0"}).out, runCli({"terms", "2024"}).out);
}

TEST(CommandLineEdges, FestivalsAtTheCalendarsEndNameThoseLeftOut) {
    const CliRun last = runCli({"festivals", "2300"});
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.out,
              "春节 2300-01-22\n元宵 2300-02-05\n龙抬头 2300-02-21\n清明 2300-04-05\n端午 2300-06-22\n"
              "七夕 2300-08-22\n中元 2300-08-30\n中秋 2300-09-28\n重阳 2300-10-22\n");
    EXPECT_EQ(last.err,
              "xingfan-cli festivals: 腊八、小年、除夕在 2301 年，超出日历的范围（1700 … 2300），未列出 / "
              "fall in 2301, beyond the calendar (1700 … 2300), not listed\n");
    // Any other year lists all twelve and says nothing more.
    for (const char* year : {"1700", "2299"}) {
        const CliRun run = runCli({"festivals", year});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 12) << year;
        EXPECT_EQ(run.err, "") << year;
    }
}

struct ClosedRun {
    int status = -1;
    std::string err;
};

// Runs the program with `input` as standard input and its standard output into a pipe of which
// ten bytes are read before the pipe is closed. `ignorePipeSignal` starts the program with
// SIGPIPE ignored (as some parents leave it), otherwise with its default action.
ClosedRun runClosedEarly(const std::vector<std::string>& arguments, const std::string& input,
                         bool ignorePipeSignal) {
    TempFolder folder;
    writeFile(folder.path("stdin"), input);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> words{XF_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, folder.path("stdin").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, folder.path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // An ignored signal stays ignored in the new program; a default one is set back explicitly.
    const auto previous = std::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
    if (!ignorePipeSignal) {
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    std::signal(SIGPIPE, previous);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " XF_CLI_PATH);

    char first[10];
    std::size_t got = 0;
    while (got < sizeof first) {
        const ssize_t n = ::read(out[0], first + got, sizeof first - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            readFile(folder.path("stderr"))};
}

// A reader that stops early ("| head -c 10") ends every command the same quiet way, whatever the
// encoding, the route through the program and the parent's action for SIGPIPE.
TEST(CommandLineEdges, AClosedPipeEndsEveryCommandQuietly) {
    const std::string input = mixedText(4 << 20);  // far more output than a pipe holds
    const std::vector<std::string> commands[] = {
        {"hex"},
        {"hex", "--encoding", "utf-16le"},
        {"hex", "--encoding", "utf-8"},
        {"base64", "--encoding", "utf-16le"},
        {"url-gb"},
        {"url-gb", "--encoding", "utf-16le"},
        {"upper"},
        {"html", "--gbk"},
        {"repeat", "--count", "3"},
    };
    for (const bool ignored : {false, true}) {
        for (const auto& arguments : commands) {
            std::string name;
            for (const auto& word : arguments) name += word + " ";
            SCOPED_TRACE(name + (ignored ? "(SIGPIPE ignored)" : "(SIGPIPE default)"));
            const ClosedRun run = runClosedEarly(arguments, input, ignored);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
        }
    }
}

}  // namespace
}  // namespace xf::clitest
