// Usage errors, help, and files that are never left half written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "RunCli.hpp"
#include "core/money/AmountInCapitals.hpp"

namespace xf::clitest {
namespace {

const char* const kCommands[] = {
    "remove-breaks", "strip",
    "group-mail",    "count",
    "pair-spaces",   "remove-spaces",
    "replace",       "reverse",
    "lower",         "upper",
    "repeat",        "ascii",
    "from-ascii",    "base",
    "url-gb",        "url-gb-decode",
    "url-utf8",      "url-utf8-decode",
    "html",          "hex",
    "from-hex",      "md5",
    "base64",        "base64-decode",
    "wap-encode",    "wap-decode",
    "cipher",        "decipher",
    "simplified",    "traditional",
    "pinyin",        "initials",
    "area-code",     "from-area-code",
    "full-width",    "half-width",
    "math",          "calc",
    "lunar",         "calendar",
    "terms",         "interest",
    "solar",         "festivals",
    "equations",     "triangle",
    "resistor",      "money",
    "id-card",       "aes",
};

TEST(Usage, EveryCommandHasHelpInChineseAndEnglish) {
    const CliRun all = runCli({"--help"});
    EXPECT_EQ(all.status, 0);
    for (const char* name : kCommands) {
        SCOPED_TRACE(name);
        EXPECT_NE(all.out.find(std::string("  ") + name + " "), std::string::npos);
        const CliRun help = runCli({name, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find(std::string("用法 Usage: xingfan-cli ") + name), std::string::npos);
        EXPECT_NE(help.out.find("通用选项 Common options"), std::string::npos);
        EXPECT_EQ(runCli({"help", name}).out, help.out);
    }
}

TEST(Usage, WrongCommandLinesExitWithTwo) {
    const std::vector<std::string> cases[] = {
        {},
        {"no-such-command"},
        {"hex", "--no-such-option"},
        {"replace", "--find"},
        {"hex", "--gbk=1"},
        {"hex", "a.txt", "b.txt"},
        {"calendar", "2024"},
        {"calendar", "2024", "13"},
        {"terms", "year"},
        {"lunar", "2024-02-30"},
        {"math", "no-such-function", "1"},
        {"equations", "1", "2", "3", "4", "5", "6", "7"},
        {"triangle", "circle", "1", "2"},
        {"resistor", "1", "0", "9", "2"},
        {"aes", "encrypt"},  // no key given
        {"aes", "shuffle"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.empty() ? "(none)" : arguments.front() + " " + arguments.back());
        const CliRun run = runCli(arguments, "x", {{"XINGFAN_AES_KEY", ""}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(Usage, EveryCommandRefusesAnUnknownOption) {
    for (const char* name : kCommands) {
        SCOPED_TRACE(name);
        const CliRun run = runCli({name, "--no-such-option"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--no-such-option"), std::string::npos);
    }
}

// Every command that reads a FILE fails with 1 and one line naming it when the file is missing.
TEST(Files, AMissingInputFileFailsWithOneLine) {
    TempFolder folder;
    const std::string missing = folder.path("missing.txt");
    for (const char* name : kCommands) {
        const CliRun help = runCli({name, "--help"});
        if (help.out.find("[FILE]") == std::string::npos) continue;
        SCOPED_TRACE(name);
        const std::vector<std::string> arguments = std::string(name) == "aes"
                                                       ? std::vector<std::string>{name, "encrypt", missing}
                                                       : std::vector<std::string>{name, missing};
        const CliRun run = runCli(arguments, "", {{"XINGFAN_AES_KEY", "k"}});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("missing.txt"), std::string::npos);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
}

// A failing step writes nothing: an existing destination keeps its content and no temporary
// file is left beside it.
TEST(Files, AFailingStepLeavesTheDestinationAlone) {
    TempFolder folder;
    writeFile(folder.path("out.txt"), "old content");
    const std::vector<std::string> cases[] = {
        {"money", "abc", "-o", folder.path("out.txt")},
        {"id-card", "-o", folder.path("out.txt")},
        {"hex", folder.path("missing.txt"), "-o", folder.path("out.txt")},
        {"hex", "-o", folder.path("no-such-folder/out.txt")},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        const CliRun run = runCli(arguments, "123\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(readFile(folder.path("out.txt")), "old content");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.txt"});
    }
}

TEST(Files, TheResultReplacesTheDestinationWhole) {
    TempFolder folder;
    writeFile(folder.path("out.txt"), std::string(100000, 'x'));
    const CliRun run = runCli({"money", "12", "--output", folder.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder.path("out.txt")), written(DaXie(u"12")) + "\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.txt"});
}

// A command stopped while it writes (here: waiting for more input) removes its temporary file and
// leaves the destination as it was.
TEST(Files, AStoppedCommandLeavesNoFileBehind) {
    TempFolder folder;
    writeFile(folder.path("out.txt"), "old content");
    const std::string fifo = folder.path("in.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> words{XF_CLI_PATH, "hex", fifo, "-o", folder.path("out.txt")};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Without a reader a non-blocking open fails at once, so a command that never opens its
    // input cannot hang the test.
    int writer = -1;
    for (int wait = 0; wait < 2000 && writer < 0; ++wait) {
        writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (writer < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_GE(writer, 0) << "the command never opened its input";
    ASSERT_EQ(write(writer, "abc", 3), 3);

    // The temporary file has no name: the command holds it open in the folder.
    const auto temporaryExists = [&] {
        std::error_code error;
        const std::string fds = "/proc/" + std::to_string(child) + "/fd";
        for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
            const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
            if (!error && target.rfind(folder.path("#"), 0) == 0) return true;
        }
        return false;
    };
    for (int wait = 0; wait < 2000 && !temporaryExists(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(temporaryExists()) << "the command never began its temporary file";
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(writer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(readFile(folder.path("out.txt")), "old content");
    std::vector<std::string> left = folder.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.fifo", "out.txt"}));
}

}  // namespace
}  // namespace xf::clitest
