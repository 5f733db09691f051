/*
 * Tests the helpers of Common.hpp. These cover conversions among decimal, binary, octal and hex
 * digit strings, including how they treat stray characters and 32-bit overflow. They cover
 * simplified-to-traditional Chinese mapping and back, including text GBK cannot hold, GBK byte
 * length and concurrent calls. They also cover FileExists and KillFile, run inside a temporary
 * directory per test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/Common.hpp"

namespace xf {
namespace {

// One int32 value with the binary, octal and hex strings that DecToBin, DecToOct and DecToHex must
// produce for it.
struct DecimalCase {
    int32_t value;
    const char16_t* bin;
    const char16_t* oct;
    const char16_t* hex;
};

// Zero and negative values give an empty string in all three bases, and hex comes out upper-case;
// the largest int32 checks the widest output of each.
TEST(Common, DecimalToDigits) {
    const DecimalCase cases[] = {
        {0, u"", u"", u""},
        {-5, u"", u"", u""},
        {1, u"1", u"1", u"1"},
        {8, u"1000", u"10", u"8"},
        {10, u"1010", u"12", u"A"},
        {255, u"11111111", u"377", u"FF"},
        {2147483647, u"1111111111111111111111111111111", u"17777777777", u"7FFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecToBin(c.value), c.bin);
        EXPECT_EQ(DecToOct(c.value), c.oct);
        EXPECT_EQ(DecToHex(c.value), c.hex);
    }
}

// Digits are folded left to right as value*base+digit. BinToDec("12") is 1*2+2=4 and
// BinToDec("1x1") is (1*2+0)*2+1=5. OctToDec counts "8" as 0, so "18" is 1*8+0=8, and HexToDec
// counts "G" as 0, so "1G" is 16.
TEST(Common, DigitsToDecimal) {
    EXPECT_EQ(BinToDec(u"1010"), 10);
    EXPECT_EQ(BinToDec(u"2"), 2);  // any decimal digit is added as it is
    EXPECT_EQ(BinToDec(u"12"), 4);
    EXPECT_EQ(BinToDec(u"1x1"), 5);  // a non-digit adds 0 but still doubles
    EXPECT_EQ(BinToDec(u""), 0);
    EXPECT_EQ(BinToDec(Text(31, u'1')), 2147483647);
    EXPECT_EQ(BinToDec(Text(100, u'0') + u"101"), 5);
    EXPECT_EQ(OctToDec(u"777"), 511);
    EXPECT_EQ(OctToDec(u"18"), 8);  // 8 is no octal digit but keeps its place
    EXPECT_EQ(OctToDec(u"17777777777"), 2147483647);
    EXPECT_EQ(HexToDec(u"ff"), 255);
    EXPECT_EQ(HexToDec(u"1G"), 16);
    EXPECT_EQ(HexToDec(u""), 0);
    EXPECT_EQ(HexToDec(u"7FFFFFFF"), 2147483647);
    EXPECT_EQ(HexToDec(Text(300, u'0') + u"FF"), 255);  // leading zeros never overflow
}

// Each hex input here exceeds 7FFFFFFF once folded, and the Failure must carry the number
// kOverflow rather than being any Failure.
TEST(Common, DigitsToDecimalOverflow) {
    const Text tooBig[] = {u"80000000", u"FFFFFFFF", u"100000000", u"1" + Text(40, u'G')};
    for (const Text& digits : tooBig) {
        SCOPED_TRACE(toUtf8(digits));
        try {
            HexToDec(digits);
            ADD_FAILURE() << "no overflow";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kOverflow);
        }
    }
    EXPECT_THROW(OctToDec(u"20000000000"), Failure);
    EXPECT_THROW(BinToDec(u"1" + Text(31, u'0')), Failure);  // 32 significant digits
    // (2^30-1)*2+9 = 2147483655, which is 8 past the int32 maximum 2147483647.
    EXPECT_THROW(BinToDec(Text(30, u'1') + u"9"), Failure);  // the added digit overflows
}

// A text conversion under test, with one input and the output it must give.
struct GroupCase {
    Text (*convert)(TextView);
    const char16_t* input;
    const char16_t* expected;
};

// The group conversions drop leading zeros, so an all-zero input gives an empty string. Characters
// that are no digit of the source base are skipped rather than counted as 0: HexToBin("1G2") is
// the bits of 1 and then 2, "1" + "0010" = "10010".
TEST(Common, GroupConversions) {
    const GroupCase cases[] = {
        {HexToBin, u"0", u""},
        {HexToBin, u"00", u""},
        {HexToBin, u"0f", u"1111"},
        {HexToBin, u"A5", u"10100101"},
        {HexToBin, u"1G2", u"10010"},  // G is skipped
        {OctToBin, u"17", u"1111"},
        {OctToBin, u"8", u""},
        {BinToHex, u"101", u"5"},
        {BinToHex, u"00010000", u"10"},
        {BinToHex, u"0000", u""},
        {BinToHex,
         u"1111"
         u"1021"
         u"0001",
         u"F1"},  // a group with a 2 gives nothing
        {BinToOct, u"1000", u"10"},
        {BinToOct, u"111111111", u"777"},
        {HexToOct, u"ff", u"377"},
        {HexToOct, u"FFFFFFFFFFFFFFFF", u"1777777777777777777777"},  // no 32-bit limit
        {OctToHex, u"777", u"1FF"},
        {OctToHex, u"0", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
}

// Mapping works character by character. ASCII, punctuation and characters the mapping leaves
// alone, such as 乾隆, come back unchanged.
TEST(Common, ChineseMapping) {
    EXPECT_EQ(ToTraditional(u"头发"), u"頭髮");
    EXPECT_EQ(ToTraditional(u"中国汉字 ABC 123"), u"中國漢字 ABC 123");
    EXPECT_EQ(ToSimplified(u"乾隆"), u"乾隆");
    EXPECT_EQ(ToSimplified(u"中國漢字"), u"中国汉字");
    const Text ascii = u"Hello, world! <a href=\"x\">\r\n\t~";
    EXPECT_EQ(ToTraditional(ascii), ascii);
    EXPECT_EQ(ToSimplified(ascii), ascii);
}

TEST(Common, ChineseMappingKeepsWhatGbkCannotHold) {
    // A Korean syllable, an emoji (surrogate pair), a lone surrogate and NUL stay as they are,
    // and the Chinese around them is still mapped.
    const Text text = Text(u"头发\uAC00汉\U0001F600语") + char16_t(0xD800) + u"发" + char16_t(0) + u"国";
    const Text expected = Text(u"頭髮\uAC00漢\U0001F600語") + char16_t(0xD800) + u"發" + char16_t(0) + u"國";
    EXPECT_EQ(ToTraditional(text), expected);
    EXPECT_EQ(ToSimplified(expected),
              Text(u"头发\uAC00汉\U0001F600语") + char16_t(0xD800) + u"发" + char16_t(0) + u"国");
}

// On this text, every mapped character must have a GBK form, and the mapping must keep the
// code-unit count and the GBK byte count of the input.
TEST(Common, ChineseMappingKeepsGbkLength) {
    const Text text = u"台湾的头发、里面的后来，干净的面条和系统。我们的软件开发工作！";
    for (const Text& mapped : {ToTraditional(text), ToSimplified(ToTraditional(text))}) {
        EXPECT_EQ(mapped.size(), text.size());
        EXPECT_EQ(gbk::byteLength(mapped), gbk::byteLength(text));
        for (char16_t c : mapped) EXPECT_TRUE(gbk::hasGbkForm(c));
    }
}

// Four threads each run 50 traditional-then-simplified round trips on the same input and write
// only their own slot of results, so a result that differs from the input points to concurrent
// calls interfering.
TEST(Common, ChineseMappingFromSeveralThreads) {
    const Text text = u"头发和面条，后来干净了。";
    const Text expected = ToTraditional(text);
    std::vector<Text> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) results[t] = ToSimplified(ToTraditional(text));
        });
    }
    for (auto& thread : threads) thread.join();
    // This also pins down the traditional forms, such as 面 to 麪 and 干 to 乾.
    EXPECT_EQ(expected, u"頭髮和麪條，後來乾淨了。");
    for (const Text& result : results) EXPECT_EQ(result, text);
}

// Fixture giving each test its own directory under the system temp directory, named from the run's
// random seed and the test name; TearDown removes it together with its contents.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("xf-codec-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Gives the Text path of a name inside the test directory, converted from the UTF-8 path
    // string.
    Text path(const std::string& name) const { return fromUtf8((dir_ / name).string()); }
    std::filesystem::path dir_;
};

TEST_F(FileHelpers, FileExistsOnlyForFiles) {
    // Writing one byte creates the file, and the Chinese name makes the check pass through a
    // non-ASCII path.
    std::ofstream((dir_ / "加密.txt").string()) << "x";
    EXPECT_TRUE(FileExists(path("加密.txt")));
    EXPECT_FALSE(FileExists(path("missing.txt")));
    EXPECT_FALSE(FileExists(fromUtf8(dir_.string())));  // a directory is no file
    EXPECT_FALSE(FileExists(u""));
}

TEST_F(FileHelpers, KillFileDeletesEvenReadOnlyFiles) {
    const auto file = dir_ / "只读.aes";
    std::ofstream(file.string()) << "x";
    // Only owner read permission is left, so KillFile has to delete a file that is not writable.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    KillFile(path("只读.aes"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NO_THROW(KillFile(path("只读.aes")));  // nothing there: nothing to do
    EXPECT_NO_THROW(KillFile(fromUtf8(dir_.string())));
    EXPECT_TRUE(std::filesystem::exists(dir_));  // a directory is never deleted
}

}  // namespace
}  // namespace xf
