/*
 * Tests cRijndael's file encryption and decryption on real files, each test in its own temporary
 * folder. The fixture sets a 128-bit pass-phrase key and collects every message the cipher
 * reports. Its helpers write, read and list that folder, so each test can check both the returned
 * code and what is left on disk. FileEncrypt output is compared byte for byte with ArrayEncrypt
 * under framing 1, so file and array paths must share one format. The failure cases check that the
 * destination keeps its old bytes and that no temporary file is left behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "core/crypto/Rijndael.hpp"

namespace xf {
namespace {

namespace fs = std::filesystem;

// The seed fixes the data, so a size named by SCOPED_TRACE can be rerun with the same bytes. Each
// generator output keeps only its low byte.
Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(generator());
    return out;
}

class EncryptedFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs and tests in separate folders. remove_all
        // clears anything a crashed earlier run left there.
        folder =
            fs::temp_directory_path() / ("xf-aes-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        cipher.SetCipherKeyString(u"Rt Zhkvsoeq", 128);
        // Tests count and search these bodies; an empty list means the call reported nothing.
        cipher.SetMessageSink([this](const Text& body) { messages.push_back(body); });
    }
    void TearDown() override { fs::remove_all(folder); }

    // The cipher takes paths as Text, so the UTF-8 file system name is converted here and
    // converted back in the helpers below.
    Text path(const char* name) const { return fromUtf8((folder / name).string()); }
    static void write(const Text& name, const Bytes& bytes) {
        std::ofstream out(toUtf8(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes read(const Text& name) {
        std::ifstream in(toUtf8(name), std::ios::binary);
        // Reads the whole file in binary; a file that cannot be opened yields an empty array.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const Text& name) { return fs::exists(toUtf8(name)); }
    // Names in the folder (temporary files included).
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    cRijndael cipher;
    std::vector<Text> messages;
};

// Sizes 0 to 40 cover the empty file, every partial block and the 16 and 32 boundaries. The three
// sizes around 4,000,000 sit just below, at and just above one full file buffer.
TEST_F(EncryptedFile, RoundTripsKeepTheFormat) {
    std::vector<std::size_t> sizes;
    for (std::size_t n = 0; n <= 40; ++n) sizes.push_back(n);
    sizes.insert(sizes.end(), {3'999'999, 4'000'000, 4'000'001});
    const Text source = path("source.txt"), encrypted = path("source.txt.aes"), back = path("back.txt");
    for (std::size_t n : sizes) {
        SCOPED_TRACE(n);
        const Bytes bytes = randomBytes(n, static_cast<unsigned>(n));
        write(source, bytes);
        ASSERT_EQ(cipher.FileEncrypt(source, encrypted), 0);
        // The file is exactly the framed array: the bytes, zero fill and a final length byte.
        Bytes framed;
        // With framing 1, 5 bytes become 5 data bytes, 10 zeros and a length byte 5 (16 in all).
        // 16 bytes become 16 data bytes, 15 zeros and a length byte 0 (32 in all).
        cipher.ArrayEncrypt(bytes, framed, 1);
        EXPECT_EQ(read(encrypted), framed);
        ASSERT_EQ(cipher.FileDecrypt(back, encrypted), 0);
        EXPECT_EQ(read(back), bytes);
    }
    EXPECT_TRUE(messages.empty());
    // Only the three named files remain, so overwriting the existing outputs on every pass leaves
    // no temporary file.
    EXPECT_EQ(listing(), (std::vector<std::string>{"back.txt", "source.txt", "source.txt.aes"}));
}

// Empty input still gets a final block of 15 zeros and length byte 0. Decrypting with framing 0
// keeps that block, so it shows as 16 zero bytes.
TEST_F(EncryptedFile, EmptyFileIsOneBlockAndDecryptsToAnEmptyFile) {
    write(path("empty"), {});
    ASSERT_EQ(cipher.FileEncrypt(path("empty"), path("empty.aes")), 0);
    const Bytes encrypted = read(path("empty.aes"));
    ASSERT_EQ(encrypted.size(), 16u);
    Bytes plain;
    cipher.ArrayDecrypt(plain, encrypted, 0);
    EXPECT_EQ(plain, Bytes(16, 0));
    ASSERT_EQ(cipher.FileDecrypt(path("back"), path("empty.aes")), 0);
    EXPECT_TRUE(exists(path("back")));
    EXPECT_TRUE(read(path("back")).empty());
}

// 4,000,000 is a multiple of 16, so the output is the full buffer plus one 16-byte length block:
// 4,000,016. Progress counts source bytes, starting at 0 and ending with done equal to total.
TEST_F(EncryptedFile, FullBufferIsFollowedByOneFinalBlock) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    cipher.SetProgressSink([&](std::uint64_t done, std::uint64_t total) { steps.emplace_back(done, total); });
    write(path("big"), Bytes(4'000'000, 'x'));
    ASSERT_EQ(cipher.FileEncrypt(path("big"), path("big.aes")), 0);
    EXPECT_EQ(fs::file_size(folder / "big.aes"), 4'000'016u);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().first, 0u);
    EXPECT_EQ(steps.back(), std::make_pair(std::uint64_t{4'000'000}, std::uint64_t{4'000'000}));
}

// 17 bytes is not a whole number of blocks, and 0 bytes has no final block to hold a length byte.
// Both return 1 with one message that names the encrypted file, and no output file is created.
TEST_F(EncryptedFile, PartialBlockFilesAreRefusedUntouched) {
    for (std::size_t n : {0u, 17u}) {
        SCOPED_TRACE(n);
        messages.clear();
        write(path("odd.aes"), Bytes(n, 1));
        EXPECT_EQ(cipher.FileDecrypt(path("odd"), path("odd.aes")), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(u"不是本程序的加密文件"), Text::npos) << toUtf8(messages[0]);
        EXPECT_NE(messages[0].find(path("odd.aes")), Text::npos);
        EXPECT_FALSE(exists(path("odd")));
    }
}

// A wrong key whose decryption of `encrypted` ends in a final block with broken framing (a length
// byte above 15 or non-zero fill); its raw decryption goes to `raw`.
Text wrongKeyFor(const Bytes& encrypted, Bytes& raw) {
    cRijndael wrong;
    for (char16_t c = u'a';; ++c) {
        const Text key = Text(u"other ") + c;
        wrong.SetCipherKeyString(key, 128);
        wrong.ArrayDecrypt(raw, encrypted, 0);
        const std::uint8_t length = raw.back();
        if (length > 15 || (length < 15 && raw[raw.size() - 2] != 0)) return key;
    }
}

TEST_F(EncryptedFile, WrongKeyLeavesTheDestinationByteIdentical) {
    write(path("plain"), randomBytes(100, 5));
    cipher.FileEncrypt(path("plain"), path("plain.aes"));
    Bytes raw;
    cRijndael wrong;
    wrong.SetCipherKeyString(wrongKeyFor(read(path("plain.aes")), raw), 128);
    std::vector<Text> warnings;
    wrong.SetMessageSink([&](const Text& body) { warnings.push_back(body); });
    const Bytes victim = randomBytes(50, 6);
    write(path("victim"), victim);

    // A suspect result neither replaces the existing victim nor creates a new file, and each call
    // warns once with the destination in the text.
    EXPECT_EQ(wrong.FileDecrypt(path("victim"), path("plain.aes")), cRijndael::kFileSuspect);
    EXPECT_EQ(read(path("victim")), victim);
    EXPECT_FALSE(exists(path("new")));
    EXPECT_EQ(wrong.FileDecrypt(path("new"), path("plain.aes")), cRijndael::kFileSuspect);
    EXPECT_FALSE(exists(path("new")));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(u"密钥或密钥长度可能不对"), Text::npos);
    EXPECT_NE(warnings[0].find(path("victim")), Text::npos);
    EXPECT_EQ(listing(), (std::vector<std::string>{"plain", "plain.aes", "victim"}));

    // Asked for, the suspect result is written whole, with a warning.
    warnings.clear();
    // With keeping switched on, the call returns 0 and writes the full raw decryption, length
    // block included, because the length byte cannot be trusted to trim it.
    wrong.SetKeepSuspectResult(true);
    EXPECT_EQ(wrong.FileDecrypt(path("garbled"), path("plain.aes")), 0);
    EXPECT_EQ(read(path("garbled")), raw);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(u"长度字段不正确"), Text::npos);
}

// A pipe has the buffers before the last one by the time the framing is checked: the message says
// how much went out instead of that the destination was kept.
TEST_F(EncryptedFile, SuspectResultToAPipeSaysHowMuchWentOut) {
    // 20 bytes past one buffer frame to 32 bytes, so the encrypted file has one full buffer and a
    // two-block tail. Flipping a byte in the last block scrambles only that block, and the first
    // buffer still decrypts correctly.
    const Bytes plain = randomBytes(cRijndael::kFileBufferSize + 20, 12);
    write(path("plain"), plain);
    ASSERT_EQ(cipher.FileEncrypt(path("plain"), path("plain.aes")), 0);
    Bytes encrypted = read(path("plain.aes"));
    encrypted[encrypted.size() - 3] ^= 0x01;  // the final block, length byte and all, decrypts to noise
    write(path("plain.aes"), encrypted);
    // Opening a FIFO for writing waits for a reader, so the reader runs on its own thread. Output
    // to a pipe goes straight out rather than through a replaced file.
    ASSERT_EQ(::mkfifo(toUtf8(path("pipe")).c_str(), 0600), 0);
    Bytes received;
    std::thread reader([&] { received = read(path("pipe")); });
    EXPECT_EQ(cipher.FileDecrypt(path("pipe"), path("plain.aes")), cRijndael::kFileSuspect);
    reader.join();
    // Only the first buffer arrives; the tail, whose framing failed, is held back.
    EXPECT_TRUE(received == Bytes(plain.begin(), plain.begin() + cRijndael::kFileBufferSize));
    ASSERT_EQ(messages.size(), 1u);
    // The message gives the byte count already sent and leaves out the phrase used when a
    // destination is kept as it was.
    EXPECT_NE(messages[0].find(u"4000000 字节，输出不完整"), Text::npos) << toUtf8(messages[0]);
    EXPECT_EQ(messages[0].find(u"保持原样"), Text::npos) << toUtf8(messages[0]);
}

// With length byte 3, positions 3 to 14 of the final block must be zero, and byte 16+5 lies among
// them. BlockEncrypt builds the file directly so ArrayEncrypt's own framing does not get in the
// way. This shows the fill check reaches beyond the byte next to the length byte.
TEST_F(EncryptedFile, NonZeroFillBeforeTheLengthByteIsSuspect) {
    // A final block "length 3" whose fill is not zero: only a wrong key gives that.
    Bytes plain(32, 0);
    plain[16 + 5] = 0x41;
    plain[31] = 3;
    Bytes encrypted(32);
    for (std::size_t at = 0; at < 32; at += 16) cipher.BlockEncrypt(plain, encrypted, at, at);
    write(path("odd.aes"), encrypted);
    EXPECT_EQ(cipher.FileDecrypt(path("odd"), path("odd.aes")), cRijndael::kFileSuspect);
    EXPECT_FALSE(exists(path("odd")));
}

// Both the same name and a symlink to it are refused with 1 in each direction, one message per
// call. The first message names the source, and data keeps its bytes.
TEST_F(EncryptedFile, DestinationThatIsTheSourceIsRefused) {
    const Bytes bytes = randomBytes(64, 9);
    write(path("data"), bytes);
    fs::create_symlink(folder / "data", folder / "link");
    for (const char* destination : {"data", "link"}) {
        SCOPED_TRACE(destination);
        messages.clear();
        EXPECT_EQ(cipher.FileEncrypt(path("data"), path(destination)), 1);
        EXPECT_EQ(cipher.FileDecrypt(path(destination), path("data")), 1);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_NE(messages[0].find(path("data")), Text::npos);
        EXPECT_EQ(read(path("data")), bytes);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"data", "link"}));
}

// Each direction returns 1 and names the missing file. The existing old.aes keeps its bytes, and
// no old file is created.
TEST_F(EncryptedFile, MissingSourceIsReportedByName) {
    write(path("old.aes"), {1, 2, 3});
    EXPECT_EQ(cipher.FileEncrypt(path("missing"), path("old.aes")), 1);
    EXPECT_EQ(cipher.FileDecrypt(path("old"), path("missing.aes")), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find(path("missing")), Text::npos);
    EXPECT_NE(messages[1].find(path("missing.aes")), Text::npos);
    EXPECT_EQ(read(path("old.aes")), (Bytes{1, 2, 3}));
    EXPECT_FALSE(exists(path("old")));
}

// The source is about 4 MB, so the write passes the 1,000,000-byte limit. SIGXFSZ is ignored so
// the process is not killed and the write fails with an error instead.
TEST_F(EncryptedFile, FailingWriteLeavesTheOldDestinationIntact) {
    write(path("big"), randomBytes(4'000'001, 3));
    write(path("big.aes"), {4, 5, 6});
    // Writes beyond 1 MB fail as a full disk would (a size limit works even for the superuser).
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 1'000'000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The limit and the handler are restored before any assertion, so a failed check cannot leave
    // them in force for later tests.
    const int result = cipher.FileEncrypt(path("big"), path("big.aes"));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // A failed write returns 1 and names the destination. The old bytes survive and no temporary
    // file remains, so output must go somewhere other than the destination until it is complete.
    EXPECT_EQ(result, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path("big.aes")), Text::npos);
    EXPECT_EQ(read(path("big.aes")), (Bytes{4, 5, 6}));
    EXPECT_EQ(listing(), (std::vector<std::string>{"big", "big.aes"}));
}

TEST_F(EncryptedFile, CancelLeavesNoDestinationBehind) {
    write(path("big"), randomBytes(9'000'000, 4));
    write(path("kept.aes"), {7});
    int asked = 0;
    // The first check passes and every later one cancels; 9,000,000 bytes is more than two
    // buffers, so the check is reached again. Cancel returns 2 without a message, creates no
    // new.aes and leaves kept.aes as it was.
    cipher.SetCancelCheck([&] { return ++asked > 1; });  // cancel after the first buffer
    EXPECT_EQ(cipher.FileEncrypt(path("big"), path("new.aes")), 2);
    asked = 0;
    EXPECT_EQ(cipher.FileEncrypt(path("big"), path("kept.aes")), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read(path("kept.aes")), Bytes{7});
    EXPECT_EQ(listing(), (std::vector<std::string>{"big", "kept.aes"}));
}

// All three files start at 0600. Replacing private.aes by encryption and private by decryption
// keeps 0600, and private gets back the single byte 1.
TEST_F(EncryptedFile, ReplacedDestinationKeepsItsModeAndNewOnesFollowTheSource) {
    write(path("plain"), {1});
    fs::permissions(folder / "plain", fs::perms::owner_read | fs::perms::owner_write);
    write(path("private.aes"), {2});
    fs::permissions(folder / "private.aes", fs::perms::owner_read | fs::perms::owner_write);
    write(path("private"), {3});
    fs::permissions(folder / "private", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(cipher.FileEncrypt(path("plain"), path("private.aes")), 0);
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "private.aes").permissions()), 0600u);
    ASSERT_EQ(cipher.FileDecrypt(path("private"), path("private.aes")), 0);
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "private").permissions()), 0600u);
    EXPECT_EQ(read(path("private")), Bytes{1});

    // A new output of a private source is private too, whatever the creation mask allows.
    const mode_t mask = ::umask(0);
    // With the creation mask at 0, any permission limit comes from the cipher; new.aes still gets
    // 0600, following the source's mode.
    ASSERT_EQ(cipher.FileEncrypt(path("plain"), path("new.aes")), 0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "new.aes").permissions()), 0600u);
}

}  // namespace
}  // namespace xf
