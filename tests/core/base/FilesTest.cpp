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
    std::ofstream((dir_ / "加密.txt").string()) << "x";
    EXPECT_TRUE(FileExists(path("加密.txt")));
    EXPECT_FALSE(FileExists(path("missing.txt")));
    EXPECT_FALSE(FileExists(fromUtf8(dir_.string())));  // a directory is no file
    EXPECT_FALSE(FileExists(u""));
}

TEST_F(FileHelpers, KillFileDeletesEvenReadOnlyFiles) {
    const auto file = dir_ / "只读.aes";
    std::ofstream(file.string()) << "x";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    KillFile(path("只读.aes"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NO_THROW(KillFile(path("只读.aes")));  // nothing there: nothing to do
    EXPECT_NO_THROW(KillFile(fromUtf8(dir_.string())));
    EXPECT_TRUE(std::filesystem::exists(dir_));  // a directory is never deleted
}

}  // namespace
}  // namespace xf
