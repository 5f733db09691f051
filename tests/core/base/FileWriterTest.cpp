/*
 * Tests FileWriter, which holds written bytes apart from the destination and puts them in place
 * only on commit, and FileReader's refusal of anything but a regular file. Each test works in its
 * own temporary folder, named by process id and test name and emptied before and after. The
 * helpers read and write raw bytes outside the classes under test, and listing() shows that no
 * staging file is ever left next to the destination. The cases cover dropping or killing a writer
 * before commit, keeping file modes, following symbolic links, writing straight to FIFOs and
 * devices, and failures that name the path and leave the old file in place.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/base/FileReader.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Files.hpp"

namespace xf {
namespace {

namespace fs = std::filesystem;

class Writer : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests from sharing a
        // folder, and removing it first clears what an earlier crashed run may have left.
        dir_ = fs::temp_directory_path() / ("xf-writer-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Without the commit() call the destination would keep its old bytes, as ReplacesOnlyOnCommit
    // shows.
    static void writeAll(const std::string& path, const std::string& bytes) {
        FileWriter writer(path);
        writer.write(bytes.data(), bytes.size());
        writer.commit();
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // lstat is used instead of stat so a symbolic link reports its own mode; its result is not
    // checked, so a missing path yields a mode of zero.
    static mode_t modeOf(const std::string& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode;
    }

    fs::path dir_;
};

TEST_F(Writer, ReplacesOnlyOnCommit) {
    put(at("a.txt"), "old");
    {
        FileWriter writer(at("a.txt"));
        writer.write("new", 3);
        EXPECT_EQ(get(at("a.txt")), "old");
        // The bytes on their way have no name anyone could open.
        EXPECT_EQ(listing(), std::vector<std::string>{"a.txt"});
    }
    // Leaving the scope destroyed the writer without a commit: the old bytes stay and no staging
    // file is left.
    EXPECT_EQ(get(at("a.txt")), "old");
    EXPECT_EQ(listing(), std::vector<std::string>{"a.txt"});
    writeAll(at("a.txt"), "new");
    EXPECT_EQ(get(at("a.txt")), "new");
    EXPECT_EQ(listing(), std::vector<std::string>{"a.txt"});
}

// SIGKILL runs no handler: whatever the writer had written must vanish with the process, for a new
// name and for a file being replaced alike.
TEST_F(Writer, KilledBeforeCommitLeavesNothing) {
    put(at("kept"), "old");
    // The loop runs once for a name that does not exist yet and once for one that already holds
    // old bytes.
    for (const std::string name : {"new", "kept"}) {
        SCOPED_TRACE(name);
        // The pipe tells the parent that the bytes were written: the child sends one byte after
        // write() and then waits, so the kill comes only after data exists.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                FileWriter writer(at(name));
                writer.write("decrypted secret", 16);
                (void)!::write(ready[1], "w", 1);
                ::pause();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char written = 0;
        // If the child failed before writing, it exits without sending, the read returns 0 and
        // began is false, which fails the test below.
        const bool began = ::read(ready[0], &written, 1) == 1;
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(began) << "the writer never wrote";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(listing(), std::vector<std::string>{"kept"});
        EXPECT_EQ(get(at("kept")), "old");
    }
}

TEST_F(Writer, ExistingFileKeepsItsModeNewFileFollowsTheMask) {
    put(at("private"), "secret");
    ::chmod(at("private").c_str(), 0600);
    put(at("script"), "x");
    ::chmod(at("script").c_str(), 0751);
    writeAll(at("private"), "other");
    writeAll(at("script"), "y");
    EXPECT_EQ(modeOf(at("private")) & 07777, 0600u);
    EXPECT_EQ(modeOf(at("script")) & 07777, 0751u);

    // With umask 027 a new file gets 0666 & ~0027 = 0640, while a requested mode of 0600 keeps
    // 0600 under the same mask; the old mask is restored before the checks.
    const mode_t mask = ::umask(027);
    writeAll(at("new"), "n");
    FileWriter limited(at("limited"), 0600);
    limited.commit();
    ::umask(mask);
    EXPECT_EQ(modeOf(at("new")) & 07777, 0640u);
    EXPECT_EQ(modeOf(at("limited")) & 07777, 0600u);
}

TEST_F(Writer, SymbolicLinkIsFollowedAndKept) {
    fs::create_directories(dir_ / "real");
    put(at("real/target.txt"), "old");
    // The link's target is relative to the link's own folder, and after the write the folder still
    // holds only the link and real, with no replacement file beside the link.
    fs::create_symlink("real/target.txt", dir_ / "link");
    writeAll(at("link"), "new");
    EXPECT_TRUE(S_ISLNK(modeOf(at("link"))));
    EXPECT_EQ(get(at("real/target.txt")), "new");
    EXPECT_EQ(listing(), (std::vector<std::string>{"link", "real"}));
    // A dangling link creates the file it names.
    fs::create_symlink("real/later.txt", dir_ / "dangling");
    writeAll(at("dangling"), "made");
    EXPECT_TRUE(S_ISLNK(modeOf(at("dangling"))));
    EXPECT_EQ(get(at("real/later.txt")), "made");
}

TEST_F(Writer, FifoIsWrittenDirectly) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader runs on its own
    // thread before the writer is made.
    std::thread reader([&] { received = get(at("pipe")); });
    {
        FileWriter writer(at("pipe"));
        EXPECT_TRUE(writer.writesDirectly());
        writer.write("through", 7);
        writer.commit();
    }
    reader.join();
    EXPECT_EQ(received, "through");
    EXPECT_TRUE(S_ISFIFO(modeOf(at("pipe"))));
    EXPECT_EQ(listing(), std::vector<std::string>{"pipe"});
}

TEST_F(Writer, DevicesAreWrittenDirectlyNeverReplaced) {
    const struct stat before = [] {
        struct stat info {};
        ::stat("/dev/null", &info);
        return info;
    }();
    writeAll("/dev/null", "ABC");
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same inode and device number show that /dev/null was written through, not replaced by a
    // new file under its name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST_F(Writer, FullDiskNamesTheFile) {
    // /dev/full fails every write with "no space left", as a full disk does.
    FileWriter writer("/dev/full");
    try {
        writer.write("x", 1);
        // The failure must come from write() itself, before any commit.
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, 61);
        EXPECT_NE(failure.description.find("/dev/full"), std::string::npos);
        EXPECT_NE(failure.description.find("磁盘空间不足"), std::string::npos);
    }
}

TEST_F(Writer, LongestLegalNameCanBeWritten) {
    std::string name;
    while (name.size() + 3 <= 255) name += "汉";  // 85 characters, 255 bytes
    ASSERT_EQ(name.size(), 255u);
    put(at(name), "old");
    writeAll(at(name), "new");
    EXPECT_EQ(get(at(name)), "new");
    EXPECT_EQ(listing(), std::vector<std::string>{name});
}

TEST_F(Writer, FailuresNameTheDestinationAndKeepIt) {
    fs::create_directories(dir_ / "folder");
    // A folder and a path under a missing folder both fail in the constructor, and each
    // description names the path given.
    for (const std::string& path : {at("folder"), at("missing/x.txt")}) {
        SCOPED_TRACE(path);
        try {
            FileWriter writer(path);
            FAIL() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_NE(failure.description.find(path), std::string::npos) << failure.description;
        }
    }
    // A size limit fails the writes as a full disk would; the old file stays.
    put(at("big"), "old");
    // SIGXFSZ is ignored so that going past the file size limit makes the writes fail with an
    // error instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    // A limit of 1000 bytes is smaller than the 5000 bytes written below, so the write must fail
    // partway.
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool failed = false;
    try {
        writeAll(at("big"), std::string(5000, 'x'));
    } catch (const Failure& failure) {
        failed = true;
        EXPECT_NE(failure.description.find("目标文件保持原样"), std::string::npos);
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(get(at("big")), "old");
    // Only the old file and the folder remain: the failed write left no staging file.
    EXPECT_EQ(listing(), (std::vector<std::string>{"big", "folder"}));
}

TEST_F(Writer, ReaderRefusesWhatIsNoRegularFile) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder");
    // Each path is paired with the Chinese word the description must contain for that kind of
    // path.
    const std::pair<std::string, const char*> cases[] = {
        {at("pipe"), "管道"}, {at("folder"), "文件夹"}, {"/dev/null", "设备"}, {at("missing"), "不存在"}};
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        try {
            FileReader reader(path);  // a FIFO without a writer must not block here
            FAIL() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_NE(failure.description.find(path), std::string::npos) << failure.description;
            EXPECT_NE(failure.description.find(why), std::string::npos) << failure.description;
        }
    }
}

}  // namespace
}  // namespace xf
