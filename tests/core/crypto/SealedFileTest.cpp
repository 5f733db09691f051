/*
 * Checks that sealFile and openFile round-trip files of any length, refuse wrong pass phrases,
 * altered, cut, extended or reordered files, and refuse out-of-range key-derivation parameters
 * before deriving. They also send only authenticated chunks to a pipe, recognise unsealed input,
 * and report progress and honour cancellation. Each test gets a fixture directory. Most cases seal
 * a file, change its bytes in memory, write them back and open the copy. The refusals are judged
 * by their outcome, their message and whether the destination file and the directory listing were
 * left untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "core/crypto/SealedFile.hpp"

namespace xf::sealed {
namespace {

namespace fs = std::filesystem;

// Cheap key derivation for the tests (the format stores its parameters).
constexpr KdfInfo kQuick{10, 8, 1};

// The same seed always yields the same bytes, so a failing size can be rerun exactly; each char
// keeps only the low byte of the generator's 32-bit output.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    std::string out(n, '\0');
    for (auto& b : out) b = static_cast<char>(generator());
    return out;
}

class Sealed : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name carries the process id and the test name so that parallel test
        // processes and different tests never share files. Anything left by an earlier crashed run
        // is removed first.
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
    // Sorted so that comparing against an expected list does not depend on directory iteration
    // order.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Seals `plain` with the pass phrase 口令 and returns the sealed bytes.
    std::string seal(const std::string& plain) {
        put(at("plain"), plain);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_EQ(sealFile(at("plain"), at("sealed"), u"口令", {}, kQuick).outcome, Outcome::Done);
        return get(at("sealed"));
    }
    // Opening `sealed` over an existing destination is refused and leaves it as it was.
    void expectRefused(const std::string& sealed, TextView phrase = u"口令") {
        put(at("altered"), sealed);
        put(at("kept"), "old content");
        const Result result = openFile(at("altered"), at("kept"), phrase);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        // The refusal message must name the source file being opened.
        EXPECT_NE(result.problem.find(fromUtf8(at("altered"))), Text::npos) << toUtf8(result.problem);
        EXPECT_EQ(get(at("kept")), "old content");
        const auto names = listing();
        // After a refusal no dot-prefixed entry may remain in the directory, so any hidden working
        // file the opener created must have been removed.
        EXPECT_TRUE(
            std::none_of(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }));
    }

    fs::path dir_;
};

TEST_F(Sealed, RoundTripsAtTheEdgesOfAChunk) {
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{1}, kChunkSize - 1, kChunkSize, kChunkSize + 1, 3 * kChunkSize + 7}) {
        SCOPED_TRACE(n);
        const std::string plain = randomBytes(n, static_cast<unsigned>(n));
        const std::string sealed = seal(plain);
        // A sealed file always has one record more than its whole chunks. For n = kChunkSize that
        // is 2 records, the last carrying no data, and n = 0 still gives 1 record. Each record
        // adds one tag, which is why the expected size is the header plus n plus records times
        // kTagSize.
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
    // Wrong phrase: the bytes are intact, so only key checking can refuse them.
    expectRefused(sealed, u"口令2");
    const auto flipped = [&](std::size_t at) {
        std::string copy = sealed;
        copy[at] = static_cast<char>(copy[at] ^ 0x01);
        return copy;
    };
    // One full record on disk: a chunk of data followed by its tag.
    const std::size_t record = kChunkSize + kTagSize;
    expectRefused(flipped(20));                                 // the salt
    expectRefused(flipped(44));                                 // reserved header bytes
    expectRefused(flipped(kHeaderSize + 5));                    // the first chunk
    expectRefused(flipped(sealed.size() - kTagSize - 3));       // the last chunk
    expectRefused(flipped(sealed.size() - 1));                  // the last tag
    expectRefused(sealed.substr(0, sealed.size() - 1));         // cut inside the last record
    // The input holds two full chunks plus 100 bytes, so this keeps exactly two complete records
    // and drops the final one. It must still be refused, so the end of the data has to be proven
    // and not just the absence of bad records.
    expectRefused(sealed.substr(0, kHeaderSize + 2 * record));  // cut at a record boundary
    expectRefused(sealed.substr(0, kHeaderSize + 5));           // cut in the first record
    expectRefused(sealed + std::string(16, '\0'));              // something added
    std::string swapped = sealed;                               // two chunks swapped
    // Exchanges the first and second records whole; each tag stays valid for its own chunk, so
    // only a position bound into the record can catch this.
    std::swap_ranges(swapped.begin() + kHeaderSize, swapped.begin() + kHeaderSize + record,
                     swapped.begin() + kHeaderSize + record);
    expectRefused(swapped);
}

// The header is read before the pass phrase is stretched: one asking for more than the encryptor
// writes at its strongest (a crafted file could ask for minutes and gigabytes) is refused from its
// bytes, and no key derivation starts.
TEST_F(Sealed, KeyDerivationBeyondTheCeilingIsRefusedBeforeDeriving) {
    const std::string sealed = seal("secret");
    const KdfInfo crafted[] = {
        {22, 32, 16}, {255, 255, 255},              // far beyond
        {16, 8, 1},   {15, 9, 1},      {15, 8, 2},  // one step beyond the ceiling
        {9, 8, 1},    {15, 0, 1},      {15, 8, 0},  // below the floor
    };
    for (const KdfInfo& kdf : crafted) {
        SCOPED_TRACE(testing::Message() << kdf.log2N << " " << kdf.r << " " << kdf.p);
        std::string bytes = sealed;
        // Header bytes 8, 9 and 10 hold log2N, r and p in that order. The crafted values overwrite
        // them in an otherwise genuine sealed file.
        bytes[8] = static_cast<char>(kdf.log2N);
        bytes[9] = static_cast<char>(kdf.r);
        bytes[10] = static_cast<char>(kdf.p);
        put(at("crafted"), bytes);
        put(at("kept"), "old content");
        int derivations = 0;
        // The third member of the Progress argument is called on each key derivation; the count
        // must stay zero, showing the header was rejected from its bytes alone.
        const Result result = openFile(at("crafted"), at("kept"), u"口令", {{}, {}, [&] { ++derivations; }});
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_EQ(derivations, 0);
        EXPECT_NE(result.problem.find(u"密钥派生参数"), Text::npos) << toUtf8(result.problem);
        EXPECT_NE(result.problem.find(fromUtf8(at("crafted"))), Text::npos) << toUtf8(result.problem);
        EXPECT_NE(result.english.find("outside the accepted range"), std::string::npos) << result.english;
        EXPECT_EQ(get(at("kept")), "old content");
    }
    // The ceiling is the encryptor's default: written, accepted, derived once.
    put(at("plain"), "strongest");
    // No KdfInfo argument here, so the default parameters are written. Bytes 8 to 10 must read 15,
    // 8, 1, the ceiling that the crafted list above steps one past.
    ASSERT_EQ(sealFile(at("plain"), at("strong"), u"口令").outcome, Outcome::Done);
    EXPECT_EQ(get(at("strong")).substr(8, 3), "\x0F\x08\x01");
    int derivations = 0;
    EXPECT_EQ(openFile(at("strong"), at("back"), u"口令", {{}, {}, [&] { ++derivations; }}).outcome,
              Outcome::Done);
    EXPECT_EQ(derivations, 1);
    EXPECT_EQ(get(at("back")), "strongest");
    // Nor does the encryptor write what no reader would open.
    EXPECT_EQ(sealFile(at("plain"), at("beyond"), u"口令", {}, {16, 8, 1}).outcome, Outcome::Refused);
    EXPECT_FALSE(fs::exists(at("beyond")));
}

// A pipe cannot wait for the end of the file: it gets the chunks that authenticated, and the
// refusal says how many bytes went out rather than that nothing was written.
TEST_F(Sealed, TamperedFileToAPipeSendsOnlyAuthenticatedChunksAndSaysSo) {
    const std::string plain = randomBytes(2 * kChunkSize + 100, 5);
    const std::string sealed = seal(plain);
    // A FIFO in the test directory stands in as a destination that cannot be renamed into place,
    // so output leaves as it is produced.
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    const auto openThroughPipe = [&](std::size_t flipped, std::string& received) {
        std::string bytes = sealed;
        bytes[flipped] = static_cast<char>(bytes[flipped] ^ 0x01);
        put(at("tampered"), bytes);
        // Opening a FIFO for writing blocks until a reader opens it, so the reader must already be
        // running on another thread. It collects everything written until the writer closes.
        std::thread reader([&] { received = get(at("pipe")); });
        const Result result = openFile(at("tampered"), at("pipe"), u"口令");
        // Joined before returning so that received is complete when the caller checks it.
        reader.join();
        return result;
    };
    std::string received;
    const Result lastTag = openThroughPipe(sealed.size() - 1, received);
    EXPECT_EQ(lastTag.outcome, Outcome::Refused);
    // With the last tag flipped, the first two chunks authenticated and went out, and the final
    // 100-byte chunk was held back. The byte count in the message is exactly those two chunks.
    EXPECT_TRUE(received == plain.substr(0, 2 * kChunkSize)) << received.size();
    EXPECT_NE(lastTag.problem.find(u"131072 字节"), Text::npos) << toUtf8(lastTag.problem);
    EXPECT_NE(lastTag.problem.find(u"输出不完整"), Text::npos) << toUtf8(lastTag.problem);
    EXPECT_EQ(lastTag.problem.find(u"没有写入任何内容"), Text::npos) << toUtf8(lastTag.problem);
    EXPECT_NE(lastTag.english.find("131072 authenticated bytes"), std::string::npos) << lastTag.english;

    // A flip inside the first chunk fails before any chunk authenticates, so the reader gets
    // nothing and the message says nothing was written.
    const Result firstChunk = openThroughPipe(kHeaderSize + 3, received);
    EXPECT_EQ(firstChunk.outcome, Outcome::Refused);
    EXPECT_EQ(received, "");
    EXPECT_NE(firstChunk.problem.find(u"没有写入任何内容"), Text::npos) << toUtf8(firstChunk.problem);
}

TEST_F(Sealed, WhatIsNotSealedIsRecognised) {
    put(at("legacy.aes"), std::string(32, 'x'));
    EXPECT_FALSE(isSealedFile(at("legacy.aes")));
    EXPECT_FALSE(isSealedFile(at("missing")));
    // Only the six magic bytes, too short for a header, so not recognised.
    put(at("short"), "XFSEAL");
    EXPECT_FALSE(isSealedFile(at("short")));
    const Result result = openFile(at("legacy.aes"), at("out"), u"口令");
    EXPECT_EQ(result.outcome, Outcome::Refused);
    // A refused open of an unsealed file creates no output file.
    EXPECT_FALSE(fs::exists(at("out")));
}

TEST_F(Sealed, HundredMegabytesStreamWithProgressAndCancel) {
    // 100 MiB, sealed with the quick parameters so that the time goes into streaming rather than
    // key derivation.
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
    // More than 1000 calls shows progress is reported throughout the stream, not only at its end.
    EXPECT_GT(calls, 1000u);
    ASSERT_EQ(openFile(at("big.sealed"), at("big.back"), u"口令").outcome, Outcome::Done);
    EXPECT_TRUE(get(at("big.back")) == plain);

    int asked = 0;
    // The cancel check returns false three times, then true from its fourth call onward.
    const Progress cancel{{}, [&] { return ++asked > 3; }};
    put(at("kept"), "old");
    EXPECT_EQ(openFile(at("big.sealed"), at("kept"), u"口令", cancel).outcome, Outcome::Cancelled);
    EXPECT_EQ(get(at("kept")), "old");
    // After cancelling, the destination keeps its old bytes and no other entry appears in the
    // directory.
    EXPECT_EQ(listing(), (std::vector<std::string>{"big", "big.back", "big.sealed", "kept"}));
}

}  // namespace
}  // namespace xf::sealed
