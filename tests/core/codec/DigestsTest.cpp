/*
 * Tests hashing: one-shot hashText and hashFile, the incremental Digest type, name lookup and
 * digestOf over raw bytes. Known vectors for SHA-1, SHA-256, SHA-512, SM3, MD5 and CRC32 are
 * checked both whole and fed one byte at a time. Text is hashed as the bytes of a chosen encoding,
 * GBK when none is given. File hashing is checked from empty files to ones past 2^20 bytes, with a
 * progress callback that sees growing byte counts and can cancel by returning false.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ConversionCases.hpp"
#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/Digests.hpp"
#include "core/base/Hex.hpp"

namespace xf {
namespace {

// One algorithm, its message as raw bytes, and the expected digest in upper-case hex.
struct Vector {
    DigestAlgorithm algorithm;
    std::string message;
    const char16_t* digest;
};

// 56 bytes, too long to share a 64-byte block with the at least 9 bytes of SHA-1 and SHA-256
// padding, so the padding spills into a second block.
const std::string kTwoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// 112 bytes, the same edge for SHA-512, whose 128-byte block needs at least 17 bytes of padding.
const std::string kSha512TwoBlocks =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrs"
    "tnopqrstu";
// 70 digits, cut below into prefixes of 55 to 65 bytes.
const std::string kDigits = "0123456789012345678901234567890123456789012345678901234567890123456789";
// "abcd" sixteen times, 64 bytes, which is exactly one block.
const std::string kAbcd16 = [] {
    std::string s;
    for (int i = 0; i < 16; ++i) s += "abcd";
    return s;
}();

TEST(Digests, PublishedTestVectors) {
    // FIPS 180-4 examples, the SM3 examples of GB/T 32905, RFC 1321 and the CRC32 check value.
    // clang-format off
    const Vector vectors[] = {
        {DigestAlgorithm::Sha1,   "abc",      u"A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {DigestAlgorithm::Sha1,   kTwoBlocks, u"84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {DigestAlgorithm::Sha256, "abc",      u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {DigestAlgorithm::Sha256, kTwoBlocks, u"248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
        {DigestAlgorithm::Sha512, "abc",      u"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                                              u"2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
        {DigestAlgorithm::Sha512, kSha512TwoBlocks,
                                              u"8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018"
                                              u"501D289E4900F7E4331B99DEC4B5433AC7D329EEB6DD26545E96E55B874BE909"},
        {DigestAlgorithm::Sm3,    "abc",      u"66C7F0F462EEEDD9D1F2D46BDC10E4E24167C4875CF2F7A2297DA02B8F4BA8E0"},
        {DigestAlgorithm::Sm3,    kAbcd16,    u"DEBE9FF92275B8A138604889C18E5A4D6FDB70E5387E5765293DCBA39C0C5732"},
        {DigestAlgorithm::Md5,    "",         u"D41D8CD98F00B204E9800998ECF8427E"},
        {DigestAlgorithm::Md5,    "a",        u"0CC175B9C0F1B6A831C399E269772661"},
        {DigestAlgorithm::Md5,    "abc",      u"900150983CD24FB0D6963F7D28E17F72"},
        {DigestAlgorithm::Md5,    "message digest", u"F96B697D7CB7938D525A2F31AAF161D0"},
        {DigestAlgorithm::Md5,    "abcdefghijklmnopqrstuvwxyz", u"C3FCD3D76192E4007DFB496CCA67E13B"},
        {DigestAlgorithm::Md5,    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                              u"D174AB98D277D9F5A5611C2C9F419D9F"},
        {DigestAlgorithm::Md5,    "1234567890123456789012345678901234567890"
                                  "1234567890123456789012345678901234567890",
                                              u"57EDF4A22BE3C955AC49DA2E2107B67A"},
        // Messages around the 56- and 64-byte edges of MD5's padding.
        {DigestAlgorithm::Md5,    kDigits.substr(0, 55), u"6E7A4FC92EB1C3F6E652425BCC8D44B5"},
        {DigestAlgorithm::Md5,    kDigits.substr(0, 56), u"8AF270B2847610E742B0791B53648C09"},
        {DigestAlgorithm::Md5,    kDigits.substr(0, 57), u"C620BACE4CDE41BC45A14CFA62EE3487"},
        {DigestAlgorithm::Md5,    kDigits.substr(0, 63), u"C5E256437E758092DBFE06283E489019"},
        {DigestAlgorithm::Md5,    kDigits.substr(0, 64), u"7F7BFD348709DEEAACE19E3F535F8C54"},
        {DigestAlgorithm::Md5,    kDigits.substr(0, 65), u"BEB9F48BC802CA5CA043BCC15E219A5A"},
        {DigestAlgorithm::Crc32,  "123456789", u"CBF43926"},
        {DigestAlgorithm::Crc32,  "",         u"00000000"},
    };
    // clang-format on
    for (const auto& v : vectors) {
        // The trace shows the algorithm name and at most the first 20 bytes of the message.
        SCOPED_TRACE(std::string(digestInfo(v.algorithm).name) + " " + v.message.substr(0, 20));
        // Every message here is ASCII, so its GBK bytes, hashed by default, are the message's own
        // bytes.
        EXPECT_EQ(hashText(fromUtf8(v.message), v.algorithm), v.digest);
        // Fed in pieces of one byte, the running digest gives the same.
        Digest digest(v.algorithm);
        // Each byte goes in as its own one-byte view, so the buffering of Digest is crossed at
        // every block edge.
        for (const char byte : v.message) digest.update(std::string_view(&byte, 1));
        // finish returns raw digest bytes, and their hex must match what hashText gives.
        EXPECT_EQ(hex::ofBytes(digest.finish()), v.digest);
    }
}

TEST(Digests, TextIsHashedInTheChosenEncoding) {
    // 中文 in UTF-8 is what web tools hash; in GBK it is D6D0CEC4.
    EXPECT_EQ(hashText(u"中文", DigestAlgorithm::Md5, Encoding::Utf8), u"A7BAC2239FCDCB3A067903D8077C4A07");
    // With no encoding given, the result is the GBK digest, and it must equal the GB18030 one for
    // this text.
    EXPECT_EQ(hashText(u"中文", DigestAlgorithm::Md5), u"BCCE109775E8E1972E9F5FCDA3E12895");
    EXPECT_EQ(hashText(u"中文", DigestAlgorithm::Md5, Encoding::Gb18030), hashText(u"中文", DigestAlgorithm::Md5));
    // GBK keeps counting a character it cannot hold as "?"; the other encodings refuse it.
    EXPECT_EQ(hashText(u"\U0001F600", DigestAlgorithm::Sha1), hashText(u"??", DigestAlgorithm::Sha1));
    EXPECT_EQ(hashText(u"\uAC00", DigestAlgorithm::Md5), hashText(u"?", DigestAlgorithm::Md5));
    // 中文abc is D6 D0 CE C4 61 62 63 in GBK.
    EXPECT_EQ(hashText(u"中文abc", DigestAlgorithm::Md5), u"EBEF11822AAF0AE4E960C880640587D2");
    // Big5 cannot hold the emoji, so this call throws a Failure instead of substituting "?".
    EXPECT_THROW(hashText(u"a\U0001F600", DigestAlgorithm::Sha1, Encoding::Big5), Failure);
}

TEST(Digests, LongTextsAcrossSlicesAndThePipeline) {
    // A million "a": the digest of the well-known long test message.
    EXPECT_EQ(hashText(Text(1000000, u'a'), DigestAlgorithm::Md5), u"7707D6AE4E027C70EEA2A935C2296F21");
    // Long enough for GBK to be converted on a second thread while the previous piece is hashed.
    Text chinese;
    // 250000 copies of "中文abc" give 1,250,000 code units and 1,750,000 GBK bytes (two per Chinese
    // character, one per letter), and the sliced hash must match the hash of the whole GBK
    // conversion at once.
    for (int i = 0; i < 250000; ++i) chinese += u"中文abc";
    EXPECT_EQ(hashText(chinese, DigestAlgorithm::Md5),
              hex::ofBytes(digestOf(gbk::toBytes(chinese), DigestAlgorithm::Md5)));
}

// Four threads of 200 rounds each: odd threads hash "abc", even ones "message digest", and each
// writes only its own slot.
TEST(Digests, CallsOnSeveralThreadsDoNotInterfere) {
    std::vector<Text> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&results, t] {
            for (int round = 0; round < 200; ++round)
                results[t] = hashText(t % 2 ? u"abc" : u"message digest", DigestAlgorithm::Md5);
        });
    }
    for (auto& thread : threads) thread.join();
    for (size_t t = 0; t < results.size(); ++t)
        EXPECT_EQ(results[t],
                  t % 2 ? u"900150983CD24FB0D6963F7D28E17F72" : u"F96B697D7CB7938D525A2F31AAF161D0");
}

// Lookup accepts "SHA-256" and lower-case "sm3", an unknown name gives nullopt, and the list of
// algorithms starts with MD5.
TEST(Digests, NamesInEitherSpelling) {
    EXPECT_EQ(digestNamed("SHA-256"), DigestAlgorithm::Sha256);
    EXPECT_EQ(digestNamed("sm3"), DigestAlgorithm::Sm3);
    EXPECT_EQ(digestNamed("CRC32"), DigestAlgorithm::Crc32);
    EXPECT_EQ(digestNamed("sha3"), std::nullopt);
    EXPECT_EQ(digestAlgorithms().front().algorithm, DigestAlgorithm::Md5);
}

// Fixture that writes a file of a given size to a temp path unique to the test and deletes it
// afterwards.
class DigestFile : public ::testing::Test {
protected:
    std::string write(size_t size) {
        std::string bytes(size, '\0');
        // Bytes follow (i*7+3) mod 256, giving 3, 10, 17 and so on, so each size has fixed,
        // non-uniform content.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
        // Every call overwrites the same path, so the cases of one test reuse a single file.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    void TearDown() override { std::filesystem::remove(path_); }
    // The path is unique per run and test, built from the random seed and the test name.
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("xf-digest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                            .string();
};

// Sizes are empty, one byte, and 2^20+1 bytes.
TEST_F(DigestFile, RawBytesOfFilesOfEverySize) {
    struct FileCase {
        size_t size;
        DigestAlgorithm algorithm;
        const char16_t* digest;
    };
    // clang-format off
    const FileCase cases[] = {
        {0,           DigestAlgorithm::Sha256, u"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {0,           DigestAlgorithm::Crc32,  u"00000000"},
        {1,           DigestAlgorithm::Sha256, u"084FED08B978AF4D7D196A7446A86B58009E636B611DB16211B65A9AADFF29C5"},
        {1,           DigestAlgorithm::Sm3,    u"CA3A4C3ADC0E2443D9406165CD01034270BF9E27ED34931DA1501D41C28A2F31"},
        {1,           DigestAlgorithm::Md5,    u"8666683506AACD900BBD5A74AC4EDF68"},
        {1048576 + 1, DigestAlgorithm::Sha256, u"75059752CE0B546127D584A3992627BABB59950933C6D82D10AD46FEC48E7C96"},
        {1048576 + 1, DigestAlgorithm::Sm3,    u"59DBEF55250AE58716B9E31D31D378D49118831680799BD417192A72BF61267C"},
        {1048576 + 1, DigestAlgorithm::Crc32,  u"162981ED"},
        {1048576 + 1, DigestAlgorithm::Md5,    u"94555923A3E58A9476E51E0B34F14F96"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::string(digestInfo(c.algorithm).name));
        EXPECT_EQ(hashFile(write(c.size), c.algorithm), c.digest);
    }
}

TEST_F(DigestFile, ProgressReachesTheWholeFileAndCanCancel) {
    const std::string path = write(3 * 1048576 + 5);
    uint64_t last = 0, total = 0;
    // On a file of 3*2^20+5 bytes, done must rise strictly with each call; afterwards the last
    // done and the total must both equal the file size.
    EXPECT_TRUE(hashFile(path, DigestAlgorithm::Crc32, [&](uint64_t done, uint64_t all) {
                    EXPECT_GT(done, last);
                    last = done;
                    total = all;
                    return true;
                }).has_value());
    EXPECT_EQ(last, 3u * 1048576 + 5);
    EXPECT_EQ(total, last);
    int calls = 0;
    // The callback returns false on its second call, so hashFile must give nullopt, and a count of
    // exactly two shows it stops right there.
    EXPECT_EQ(hashFile(path, DigestAlgorithm::Sha256, [&](uint64_t, uint64_t) { return ++calls < 2; }), std::nullopt);
    EXPECT_EQ(calls, 2);
}

TEST_F(DigestFile, MissingFileIsNamed) {
    // The message names the path and says the file or folder does not exist.
    EXPECT_EQ(codectest::failureOf([&] { hashFile(path_ + "-none", DigestAlgorithm::Md5); }),
              "文件“" + path_ + "-none”无法打开：文件或文件夹不存在");
}

}  // namespace
}  // namespace xf
