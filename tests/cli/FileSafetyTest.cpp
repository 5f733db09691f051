// What stands at -o is respected, sources that are no file are named, key files are read no
// further than their first line, and a stopped encryption leaves nothing behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "RunCli.hpp"

// The parent's environment, which spawnCli copies for the child.
extern char** environ;

namespace xf::clitest {
namespace {

// The pass phrase that runCli puts in the environment, where the aes commands read it.
const std::map<std::string, std::string> kKey = {{"XINGFAN_AES_KEY", "Rt Zhkvsoeq"}};

// lstat, so a symbolic link gives its own mode, not its target's. If the path is missing, the
// zeroed mode matches no file type.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

// Sorts a copy, so comparisons do not depend on the order in which the folder lists its entries.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Starts the program with standard output on `stdoutPath` and returns its process.
pid_t spawnCli(std::vector<std::string> words, const std::string& stdoutPath = "/dev/null") {
    // posix_spawn takes argv[0] as the program's path, so the path goes first.
    words.insert(words.begin(), XF_CLI_PATH);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The child gets the parent's environment with any XINGFAN_AES_KEY replaced by the test's, so
    // the variable appears exactly once.
    std::vector<std::string> variables{"XINGFAN_AES_KEY=Rt Zhkvsoeq"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XINGFAN_AES_KEY=", 0) != 0) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, a device. Standard output is opened without O_CREAT, so
    // stdoutPath must already exist, as /dev/null and /dev/full do. Standard error is inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Returns -1 when the program cannot start, which the callers' ASSERT_GT catches.
    return spawned == 0 ? child : -1;
}

// Returns the raw wait status, which callers read with WIFEXITED or WIFSIGNALED.
int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(OutputTarget, DeviceIsWrittenNotReplaced) {
    struct stat before {};
    ASSERT_EQ(::stat("/dev/null", &before), 0);
    const CliRun run = runCli({"upper", "-o", "/dev/null"}, "abc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same inode before and after shows the device was opened and written, not renamed over.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // /dev/stdout is the output the program was given, not a file put in its place.
    const CliRun toStdout = runCli({"upper", "-o", "/dev/stdout"}, "abc\n");
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, "ABC\n");
}

TEST(OutputTarget, FifoReaderGetsTheResult) {
    TempFolder folder;
    const std::string fifo = folder.path("out.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // The reader must be started first, because opening a FIFO for writing waits until a reader
    // opens it. runCli would otherwise block.
    std::thread reader([&] { received = readFile(fifo); });
    const CliRun run = runCli({"upper", "-o", fifo}, "abc\n");
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(received, "ABC\n");
    // The FIFO is still a FIFO, and nothing else, such as a temporary file, is left beside it.
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.fifo"});
}

TEST(OutputTarget, SymbolicLinkIsKeptAndItsTargetReplaced) {
    TempFolder folder;
    writeFile(folder.path("target.txt"), "old");
    ASSERT_EQ(::symlink("target.txt", folder.path("link").c_str()), 0);
    // Plain text output and AES encryption both go through the same link.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"upper", "-o", folder.path("link")},
          std::vector<std::string>{"aes", "encrypt", "--file", folder.path("plain"), "-o",
                                   folder.path("link")}}) {
        SCOPED_TRACE(arguments.front());
        writeFile(folder.path("plain"), "abc");
        // Both runs get the key; the upper command simply has no use for it.
        const CliRun run = runCli(arguments, "abc\n", kKey);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(S_ISLNK(modeOf(folder.path("link"))));
        EXPECT_NE(readFile(folder.path("target.txt")), "old");
    }
    // After the loop the target holds the encryption of the three-byte plain file, 16 bytes. The
    // folder holds only the link, the plain file and the target.
    EXPECT_EQ(readFile(folder.path("target.txt")).size(), 16u);  // the encrypted file, through the link
    EXPECT_EQ(sorted(folder.entries()), (std::vector<std::string>{"link", "plain", "target.txt"}));
}

// Both destinations are made 0600 before being replaced, and the replacements must keep that mode.
TEST(OutputTarget, PrivateDestinationStaysPrivate) {
    TempFolder folder;
    writeFile(folder.path("plain"), "secret");
    writeFile(folder.path("plain.aes"), "old");
    writeFile(folder.path("back"), "old");
    ::chmod(folder.path("plain.aes").c_str(), 0600);
    ::chmod(folder.path("back").c_str(), 0600);
    EXPECT_EQ(
        runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o", folder.path("plain.aes")}, "", kKey)
            .status,
        0);
    EXPECT_EQ(
        runCli({"aes", "decrypt", "--file", folder.path("plain.aes"), "-o", folder.path("back")}, "", kKey)
            .status,
        0);
    EXPECT_EQ(modeOf(folder.path("plain.aes")) & 07777, 0600u);
    EXPECT_EQ(modeOf(folder.path("back")) & 07777, 0600u);
    // The decrypted file must match the plain file, which shows the private copies are the real
    // round trip.
    EXPECT_EQ(readFile(folder.path("back")), "secret");
}

TEST(OutputTarget, LongestLegalNameIsWritten) {
    TempFolder folder;
    std::string name;
    while (name.size() + 3 <= 255) name += "密";
    writeFile(folder.path("plain"), "abc");
    const CliRun text = runCli({"upper", "-o", folder.path(name)}, "abc\n");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(readFile(folder.path(name)), "ABC\n");
    const CliRun aes =
        runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o", folder.path(name)}, "", kKey);
    EXPECT_EQ(aes.status, 0) << aes.err;
    // The same 16 bytes as in the link test, from the same three-byte plain file.
    EXPECT_EQ(readFile(folder.path(name)).size(), 16u);
}

TEST(AesSource, WhatIsNoFileIsNamedWithItsKind) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("pipe").c_str(), 0600), 0);
    ::mkdir(folder.path("folder").c_str(), 0700);
    // Each source is paired with the word its error must use: pipe, folder, or missing.
    const std::pair<std::string, std::string> cases[] = {
        {folder.path("pipe"), "管道"},
        {folder.path("folder"), "文件夹"},
        {folder.path("missing"), "不存在"},
    };
    for (const auto& [source, why] : cases) {
        SCOPED_TRACE(source);
        const CliRun run =
            runCli({"aes", "encrypt", "--file", source, "-o", folder.path("out.aes")}, "", kKey);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(source), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
        // Each kind gets its own wording, never the generic "file not found".
        EXPECT_EQ(run.err.find("找不到文件"), std::string::npos) << run.err;
    }
    // Standard input that is a device (here /dev/null) is refused too, and nothing is written.
    const pid_t child = spawnCli({"aes", "encrypt", "--file", "/dev/stdin", "-o", folder.path("out.aes")});
    ASSERT_GT(child, 0);
    const int status = waitFor(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // No out.aes appears: the refusal comes before anything is written.
    EXPECT_EQ(sorted(folder.entries()), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(AesSource, FullDiskIsReported) {
    TempFolder folder;
    writeFile(folder.path("plain"), "abc");
    // Writes to /dev/full fail because the device reports no space, and the program must say so
    // and name the path.
    const CliRun run =
        runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o", "/dev/full"}, "", kKey);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("磁盘空间不足"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
}

TEST(KeyFile, ReadToItsFirstLineBreakAndNoFurther) {
    TempFolder folder;
    writeFile(folder.path("bare"), "another pass phrase");  // no line break at all
    writeFile(folder.path("lines"), "another pass phrase\r\nsecond line\n");
    // The expected output comes from the same pass phrase given through the environment. The
    // comparison relies on the same pass phrase and input always giving the same encrypted output.
    const CliRun expected = runCli({"aes", "encrypt"}, "abc", {{"XINGFAN_AES_KEY", "another pass phrase"}});
    for (const char* name : {"bare", "lines"}) {
        SCOPED_TRACE(name);
        const CliRun run = runCli({"aes", "encrypt", "--key-file", folder.path(name)}, "abc");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
    }
    // An endless key file or one longer than a pass phrase is refused at once.
    writeFile(folder.path("long"), std::string(5000, 'k'));
    // /dev/zero never has a line break, and the 5000-byte file runs past 4096 bytes without one.
    // Both are refused with a message naming 4096.
    for (const std::string& path : {std::string("/dev/zero"), folder.path("long")}) {
        SCOPED_TRACE(path);
        const CliRun run = runCli({"aes", "encrypt", "--key-file", path}, "abc");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("4096"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Help and version output that cannot be written must end with status 1, not be lost in silence.
TEST(HelpOutput, FullDeviceIsAFailure) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
          std::vector<std::string>{"hex", "--help"}}) {
        SCOPED_TRACE(words.front());
        const pid_t child = spawnCli(words, "/dev/full");
        ASSERT_GT(child, 0);
        const int status = waitFor(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    }
}

TEST(ForceOption, OnlyForDecryptingFiles) {
    // --force with encryption is a usage error, status 2.
    EXPECT_EQ(runCli({"aes", "encrypt", "--force"}, "abc", kKey).status, 2);
}

// Whether the process holds an open file of `folder` that has no name (the writer's temporary file,
// or a named one's deleted remains).
bool holdsUnnamedFileIn(pid_t process, const std::string& folder) {
    // The error_code overloads return instead of throwing when the process ends or a descriptor
    // closes mid-walk. A failed directory walk yields false.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // On Linux, a descriptor for a file that was never named or has been unlinked links to a
        // path in its folder ending in " (deleted)".
        if (!error && target.rfind(folder + "/", 0) == 0 && target.ends_with(" (deleted)")) return true;
    }
    return false;
}

// SIGTERM, SIGINT and SIGKILL (which no handler sees) while a 256 MB file is encrypted: the old
// destination stays and no temporary file is left.
TEST(StoppedEncryption, LeavesTheOldDestinationAndNoTemporaryFile) {
    // SIGKILL cannot be caught, so leaving no temporary file must not rest on a signal handler.
    for (const int signalNumber : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(signalNumber);
        TempFolder folder;
        const std::string source = folder.path("big");
        {
            const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, 256L << 20), 0);  // sparse: fast to make, read as zeros
            ::close(fd);
        }
        // The old destination, whose content must survive every stop.
        writeFile(folder.path("out.aes"), "old content");
        const pid_t child = spawnCli({"aes", "encrypt", "--file", source, "-o", folder.path("out.aes")});
        ASSERT_GT(child, 0);
        // The temporary file has no name to wait for: the process holds it open.
        const std::string folderPath = folder.path("");
        const auto temporaryExists = [&] {
            return holdsUnnamedFileIn(child, folderPath.substr(0, folderPath.size() - 1));
        };
        // Polls up to 3000 times at 1 ms, about three seconds, for the unnamed temporary file to
        // appear.
        for (int wait = 0; wait < 3000 && !temporaryExists(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(temporaryExists()) << "the encryption never began its temporary file";
        // Mid-encryption the folder lists only the two named files, since the temporary file has
        // no name.
        EXPECT_EQ(sorted(folder.entries()), (std::vector<std::string>{"big", "out.aes"}));
        ::kill(child, signalNumber);
        const int status = waitFor(child);
        // For SIGTERM and SIGINT too, the program must end by the signal itself rather than by a
        // normal exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber);
        EXPECT_EQ(readFile(folder.path("out.aes")), "old content");
        // Nothing new in the folder after the stop: the unnamed temporary file is gone with the
        // process.
        EXPECT_EQ(sorted(folder.entries()), (std::vector<std::string>{"big", "out.aes"}));
    }
}

}  // namespace
}  // namespace xf::clitest
