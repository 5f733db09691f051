#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/crypto/SealedFile.hpp"

namespace xf::sealed {
namespace {

namespace fs = std::filesystem;

// Cheap key derivation for the tests (the format stores its parameters).
constexpr KdfInfo kQuick{10, 8, 1};

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    std::string out(n, '\0');
    for (auto& b : out) b = static_cast<char>(generator());
    return out;
}

class Sealed : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("xf-sealed-" + std::to_string(::getpid()) + "-" +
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
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Seals `plain` with the pass phrase 口令 and returns the sealed bytes.
    std::string seal(const std::string& plain) {
        put(at("plain"), plain);
        EXPECT_EQ(sealFile(at("plain"), at("sealed"), u"口令", {}, kQuick).outcome, Outcome::Done);
        return get(at("sealed"));
    }
    // Opening `sealed` over an existing destination is refused and leaves it as it was.
    void expectRefused(const std::string& sealed, TextView phrase = u"口令") {
        put(at("altered"), sealed);
        put(at("kept"), "old content");
        const Result result = openFile(at("altered"), at("kept"), phrase);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_NE(result.problem.find(fromUtf8(at("altered"))), Text::npos) << toUtf8(result.problem);
        EXPECT_EQ(get(at("kept")), "old content");
        const auto names = listing();
        EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }));
    }

    fs::path dir_;
};

TEST_F(Sealed, RoundTripsAtTheEdgesOfAChunk) {
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, kChunkSize - 1, kChunkSize, kChunkSize + 1,
                                3 * kChunkSize + 7}) {
        SCOPED_TRACE(n);
        const std::string plain = randomBytes(n, static_cast<unsigned>(n));
        const std::string sealed = seal(plain);
        const std::size_t records = n / kChunkSize + 1;
        EXPECT_EQ(sealed.size(), kHeaderSize + n + records * kTagSize);
        EXPECT_EQ(sealed.substr(0, 6), "XFSEAL");
        EXPECT_TRUE(isSealedFile(at("sealed")));
        ASSERT_EQ(openFile(at("sealed"), at("back"), u"口令").outcome, Outcome::Done);
        EXPECT_TRUE(get(at("back")) == plain);
    }
}

TEST_F(Sealed, SameInputSealsDifferentlyEachTime) {
    const std::string first = seal("same");
    const std::string second = seal("same");
    EXPECT_NE(first, second);  // a fresh salt every time
}

TEST_F(Sealed, WrongPhraseAndEveryAlterationAreRefused) {
    const std::string sealed = seal(randomBytes(2 * kChunkSize + 100, 7));
    expectRefused(sealed, u"口令2");
    const auto flipped = [&](std::size_t at) {
        std::string copy = sealed;
        copy[at] = static_cast<char>(copy[at] ^ 0x01);
        return copy;
    };
    const std::size_t record = kChunkSize + kTagSize;
    expectRefused(flipped(20));                                    // the salt
    expectRefused(flipped(44));                                    // reserved header bytes
    expectRefused(flipped(kHeaderSize + 5));                       // the first chunk
    expectRefused(flipped(sealed.size() - kTagSize - 3));          // the last chunk
    expectRefused(flipped(sealed.size() - 1));                     // the last tag
    expectRefused(sealed.substr(0, sealed.size() - 1));            // cut inside the last record
    expectRefused(sealed.substr(0, kHeaderSize + 2 * record));     // cut at a record boundary
    expectRefused(sealed.substr(0, kHeaderSize + 5));              // cut in the first record
    expectRefused(sealed + std::string(16, '\0'));                 // something added
    std::string swapped = sealed;                                  // two chunks swapped
    std::swap_ranges(swapped.begin() + kHeaderSize, swapped.begin() + kHeaderSize + record,
                     swapped.begin() + kHeaderSize + record);
    expectRefused(swapped);
}

TEST_F(Sealed, WhatIsNotSealedIsRecognised) {
    put(at("legacy.aes"), std::string(32, 'x'));
    EXPECT_FALSE(isSealedFile(at("legacy.aes")));
    EXPECT_FALSE(isSealedFile(at("missing")));
    put(at("short"), "XFSEAL");
    EXPECT_FALSE(isSealedFile(at("short")));
    const Result result = openFile(at("legacy.aes"), at("out"), u"口令");
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_FALSE(fs::exists(at("out")));
}

TEST_F(Sealed, HundredMegabytesStreamWithProgressAndCancel) {
    const std::string plain = randomBytes(100u << 20, 11);
    put(at("big"), plain);
    std::uint64_t last = 0, calls = 0;
    const Progress progress{[&](std::uint64_t done, std::uint64_t total) {
                                EXPECT_EQ(total, plain.size());
                                EXPECT_GE(done, last);
                                last = done;
                                ++calls;
                            },
                            {}};
    ASSERT_EQ(sealFile(at("big"), at("big.sealed"), u"口令", progress, kQuick).outcome, Outcome::Done);
    EXPECT_EQ(last, plain.size());
    EXPECT_GT(calls, 1000u);
    ASSERT_EQ(openFile(at("big.sealed"), at("big.back"), u"口令").outcome, Outcome::Done);
    EXPECT_TRUE(get(at("big.back")) == plain);

    int asked = 0;
    const Progress cancel{{}, [&] { return ++asked > 3; }};
    put(at("kept"), "old");
    EXPECT_EQ(openFile(at("big.sealed"), at("kept"), u"口令", cancel).outcome, Outcome::Cancelled);
    EXPECT_EQ(get(at("kept")), "old");
    EXPECT_EQ(listing(), (std::vector<std::string>{"big", "big.back", "big.sealed", "kept"}));
}

}  // namespace
}  // namespace xf::sealed
