// Every source of input is read by the same rules: the bytes ED A0 80 (an encoded surrogate) are
// refused, naming their byte, whether they come on standard input, in a file or as an argument or
// option value; with --lossy they read as U+FFFD (one for each maximal ill-formed subpart: three).

#include <gtest/gtest.h>

#include "RunCli.hpp"

namespace xf::clitest {
namespace {

const std::string kSurrogateAtByteOne = "a\xED\xA0\x80";
const std::string kThreeReplacements = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

struct Source {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
};

// The same bytes from each source, the encoded surrogate at byte 1 of the bytes it is in.
std::vector<Source> sources(const TempFolder& folder) {
    const std::string file = folder.path("surrogate.txt");
    writeFile(file, kSurrogateAtByteOne);
    return {
        {"standard input", {"hex"}, kSurrogateAtByteOne},
        {"standard input, kept in UTF-8", {"hex", "--encoding", "utf-8"}, kSurrogateAtByteOne},
        {"a file", {"hex", file}, ""},
        {"a file, kept in UTF-8", {"hex", "--encoding", "utf-8", file}, ""},
        {"lines of values on standard input", {"from-ascii"}, kSurrogateAtByteOne},
        {"an argument", {"from-ascii", kSurrogateAtByteOne}, ""},
        {"an option value", {"replace", "--find", "x", "--with", kSurrogateAtByteOne}, "x"},
    };
}

TEST(InputRules, AnEncodedSurrogateIsRefusedFromEverySource) {
    TempFolder folder;
    for (const Source& source : sources(folder)) {
        SCOPED_TRACE(source.name);
        const CliRun run = runCli(source.arguments, source.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("的第 1 字节（从 0 起）不是有效的 UTF-8"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("invalid UTF-8 at byte 1"), std::string::npos) << run.err;
    }
}

TEST(InputRules, LossyReadsItAsReplacementCharactersFromEverySource) {
    TempFolder folder;
    // What each command makes of "a" and three U+FFFD: in GBK each U+FFFD is "?" (3F).
    const std::string expected[] = {
        "613F3F3F",
        "61"
        "EFBFBDEFBFBDEFBFBD",
        "613F3F3F",
        "61"
        "EFBFBDEFBFBDEFBFBD",
        "",  // from-ascii: the value is no code; the message shows how it was read
        "",
        "a" + kThreeReplacements,
    };
    const std::vector<Source> all = sources(folder);
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        std::vector<std::string> arguments = all[k].arguments;
        arguments.insert(arguments.begin() + 1, "--lossy");
        const CliRun run = runCli(arguments, all[k].input);
        EXPECT_EQ(run.out, expected[k]);
        if (expected[k].empty()) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("不是数字：a" + kThreeReplacements), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");  // read as U+FFFD, not made a lone surrogate and replaced on the way out
        }
    }
}

}  // namespace
}  // namespace xf::clitest
