/*
 * Checks that FileExists answers true only for an existing regular file, not for a missing name, a
 * directory or an empty path, inside a per-test folder named by the random seed and the test name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/Files.hpp"

namespace xf {
namespace {

class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("xf-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Text path(const std::string& name) const { return fromUtf8((dir_ / name).string()); }
    std::filesystem::path dir_;
};

TEST_F(FileHelpers, FileExistsOnlyForFiles) {
    // The name holds Chinese characters, so the path passes through fromUtf8 and must still find
    // the file.
    std::ofstream((dir_ / "加密.txt").string()) << "x";
    EXPECT_TRUE(FileExists(path("加密.txt")));
    EXPECT_FALSE(FileExists(path("missing.txt")));
    EXPECT_FALSE(FileExists(fromUtf8(dir_.string())));  // a directory is no file
    EXPECT_FALSE(FileExists(u""));
}

}  // namespace
}  // namespace xf
