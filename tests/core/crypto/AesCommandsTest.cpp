/*
 * Tests the AES window's logic without a real window. It covers the hex display and hex reading
 * helpers, the streamed encrypt, decrypt, hex and zero-fill-trimming forms checked against their
 * whole-buffer forms, key derivation and proposed file names, and AesCommands driven through
 * FakePanel. FakePanel stands in for the window: its getters return public fields, messages and
 * statuses are recorded, file dialogs take answers from a queue, and file jobs run at once on a
 * fresh cipher. AesWindowFiles adds a temporary folder for each process, holding a file x with
 * "secret text", so file encryption and decryption can be checked byte for byte.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/crypto/AesCommands.hpp"

namespace xf {
namespace {

namespace fs = std::filesystem;

// Tracing row one: 5 bytes in groups of 2 give "00AB", "0F10" and "FF", joined by two spaces. A
// group of 0, or one at least as large as the count, gives one unbroken run. A count of 9, above
// the 5 bytes held, stops at the 5.
TEST(AesWindowLogic, HexDisplayGroupsBytes) {
    const Bytes bytes = {0x00, 0xAB, 0x0F, 0x10, 0xFF};
    struct Case {
        std::size_t count, group;
        TextView expected;
    } cases[] = {
        {5, 2, u"00AB  0F10  FF"},
        {5, 16, u"00AB0F10FF"},
        {3, 1, u"00  AB  0F"},
        {5, 0, u"00AB0F10FF"},
        {0, 2, u""},
        {9, 5, u"00AB0F10FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.expected));
        EXPECT_EQ(HexDisplay(bytes, c.count, c.group), c.expected);
    }
}

// Characters that are not digits are skipped anywhere, so "x0-a,1\r\nb" reads as the digits 0a1b.
// Digits pair up in order, in either case.
TEST(AesWindowLogic, HexToBytesReadsDigitPairs) {
    struct Case {
        TextView text;
        Bytes expected;
    } cases[] = {
        {u"0a 1B", {0x0A, 0x1B}}, {u"0A1b", {0x0A, 0x1B}}, {u"x0-a,1\r\nb", {0x0A, 0x1B}},
        {u"abc", {0xAB}},      // a lone last digit is dropped
        {u"xyz 中文", {}},     // no digit at all
        {u"\u01411", {0xA1}},  // only the low 8 bits of a character count: U+0141 reads as "A"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(HexToBytes(c.text), c.expected);
    }
}

// The streamed forms cut their input anywhere and give, joined, what the whole-text forms give.
TEST(AesWindowLogic, StreamedPiecesJoinToTheWholeTextResult) {
    // One cipher with a 16-byte key of 0x5A serves both the encrypt and the decrypt streams.
    cRijndael cipher;
    const Bytes key(16, 0x5A);
    cipher.SetCipherKey(key, 128);
    Bytes plain(53);
    // i*37+11 gives 53 varied bytes: three whole blocks, plus five bytes that go into the
    // zero-filled fourth block.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 11);
    Bytes wholeCipher;
    cipher.ArrayEncrypt(plain, wholeCipher, 0);  // 64 bytes: the last block zero filled
    // The reference is the whole ciphertext shown with 16 bytes, one block, per group.
    const std::string wholeShown = toUtf8(HexDisplay(wholeCipher, wholeCipher.size(), 16));
    // Digits for the reader: U+0141 reads as A and x is skipped. Then come the plain bytes in
    // groups of 3, then "fe". That makes 4 + 1 + 106 + 2 = 113 digits, an odd count.
    const Text digits = u"0a 1B\u0141x" + HexDisplay(plain, plain.size(), 3) + u"fe";

    // Each cut from 0 to 53 splits the plaintext into two spans, either of which may be empty.
    for (std::size_t cut = 0; cut <= plain.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::span<const std::uint8_t> all(plain);
        TextBlockStream encrypt(cipher, TextBlockStream::Direction::Encrypt);
        HexDisplayWriter display(16);
        Bytes part;
        std::string shown;
        // Each part the encrypt stream gives goes straight to the display writer, so the writer's
        // grouping has to carry across calls for the text to match the whole display.
        for (const auto piece : {all.first(cut), all.subspan(cut)}) {
            encrypt.add(piece, part);
            display.add(part, shown);
        }
        // finish fills and encrypts the held remainder, and its output goes through the same
        // writer.
        ASSERT_TRUE(encrypt.finish(part));
        display.add(part, shown);
        EXPECT_EQ(shown, wholeShown);

        TextBlockStream decrypt(cipher, TextBlockStream::Direction::Decrypt);
        Bytes back, out;
        const std::span<const std::uint8_t> ciphered(wholeCipher);
        // Each add's output is taken from out alone, so the first part is saved in back before the
        // second add.
        decrypt.add(ciphered.first(cut), out);
        back = out;
        decrypt.add(ciphered.subspan(cut), out);
        back.insert(back.end(), out.begin(), out.end());
        // A whole number of blocks leaves nothing for finish. Decryption keeps the zero fill, so
        // back equals plain extended to 64 bytes.
        ASSERT_TRUE(decrypt.finish(out));
        EXPECT_TRUE(out.empty());
        Bytes filled = plain;
        filled.resize(64, 0);
        EXPECT_EQ(back, filled);
    }
    for (std::size_t cut = 0; cut <= digits.size(); ++cut) {
        SCOPED_TRACE(cut);
        HexBytesReader reader;
        Bytes read;
        // Cutting between any two characters, including inside a digit pair, reads the same bytes
        // as HexToBytes on the whole text.
        reader.add(TextView(digits).substr(0, cut), read);
        reader.add(TextView(digits).substr(cut), read);
        EXPECT_EQ(read, HexToBytes(digits));
        EXPECT_TRUE(reader.waiting());  // an odd count of digits: the last one waits
    }
}

TEST(AesWindowLogic, StreamedDecryptionRefusesAPartBlock) {
    cRijndael cipher;
    const Bytes key(16, 1);
    cipher.SetCipherKey(key, 128);
    TextBlockStream decrypt(cipher, TextBlockStream::Direction::Decrypt);
    // The two whole blocks decrypt at once, and the 8 bytes left over are held.
    const Bytes ciphered(40, 7);  // two blocks and half of one
    Bytes out;
    decrypt.add(ciphered, out);
    EXPECT_EQ(out.size(), 32u);
    // finish fails on the 8 held bytes and outputs nothing, while added still counts all 40 bytes
    // taken in.
    EXPECT_FALSE(decrypt.finish(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(decrypt.added(), 40u);
}

// Copies the view's bytes as they are; with the sv literals below, embedded NULs are kept.
Bytes ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The fill is the zero bytes ending the last block, at most 15; the text's own zero bytes before
// other text stay, and those ending its last block cannot be told from the fill.
TEST(AesWindowLogic, ZeroFillOfTheLastBlockIsDropped) {
    using namespace std::string_view_literals;
    struct Case {
        Bytes plaintext, expected;
    } cases[] = {
        {ascii("hello\0\0\0\0\0\0\0\0\0\0\0"sv), ascii("hello")},
        {ascii("0123456789abcdef"), ascii("0123456789abcdef")},
        {ascii("a\0b\0\0\0\0\0\0\0\0\0\0\0\0\0"sv), ascii("a\0b"sv)},
        {Bytes(16, 0), Bytes(1, 0)},  // a text of one NUL character
        {[] {
             Bytes b = ascii("abc");
             b.resize(32, 0);
             return b;
         }(),
         [] {
             // Of 29 zeros after abc only 15 are dropped, leaving abc and 14 zeros, 17 bytes.
             Bytes b = ascii("abc");
             b.resize(17, 0);
             return b;
         }()},  // a whole block of zeros at the end was the text's own, and one more of the next
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plaintext.size() << " bytes");
        EXPECT_EQ(withoutZeroFill(c.plaintext), c.expected);
        // In pieces, cut anywhere, and byte by byte: the same.
        for (std::size_t cut = 0; cut <= c.plaintext.size(); ++cut) {
            // A fresh trimmer for each cut. Zeros at the end of a piece cannot be judged until a
            // later non-zero byte or finish arrives, so add has to hold them back.
            ZeroFillTrimmer trimmer;
            Bytes joined, out;
            const std::span<const std::uint8_t> all(c.plaintext);
            for (const auto piece : {all.first(cut), all.subspan(cut)}) {
                trimmer.add(piece, out);
                joined.insert(joined.end(), out.begin(), out.end());
            }
            trimmer.finish(out);
            joined.insert(joined.end(), out.begin(), out.end());
            EXPECT_EQ(joined, c.expected) << "cut at " << cut;
        }
        ZeroFillTrimmer trimmer;
        Bytes joined, out;
        // Byte by byte, every zero waits on what comes after it.
        for (const std::uint8_t byte : c.plaintext) {
            trimmer.add(std::span(&byte, 1), out);
            joined.insert(joined.end(), out.begin(), out.end());
        }
        trimmer.finish(out);
        joined.insert(joined.end(), out.begin(), out.end());
        EXPECT_EQ(joined, c.expected);
    }
}

TEST(AesWindowLogic, KeyBytesFromHexOrPassPhrase) {
    // 32 digits, the bytes 0 to 15.
    const Text hex32 = u"000102030405060708090a0b0c0d0e0f";
    Bytes raw16;
    for (std::uint8_t i = 0; i < 16; ++i) raw16.push_back(i);
    // Exactly key size / 8 bytes in hex mode: the raw key (a lone 33rd digit is ignored).
    EXPECT_EQ(GetKeyBytes(hex32, 128, true), raw16);
    EXPECT_EQ(GetKeyBytes(hex32 + u"f", 128, true), raw16);
    // Otherwise the GBK bytes of the text, cut or zero-filled to 32 bytes.
    for (const Text& password : {hex32.substr(0, 31), hex32 + u"ff", hex32}) {
        // The three rows are 31 digits in hex mode (15 bytes), 34 digits in hex mode (17 bytes),
        // neither the 16 a 128-bit key needs, and 32 digits with hex mode off at 192 bits. Each
        // falls back to the text's bytes, which for these ASCII digits equal its characters,
        // padded to 32.
        const bool hexMode = password.size() != hex32.size();
        const int bits = password.size() == hex32.size() ? 192 : 128;
        SCOPED_TRACE(toUtf8(password));
        Bytes expected(password.begin(), password.end());
        expected.resize(32, 0);
        EXPECT_EQ(GetKeyBytes(password, bits, hexMode), expected);
    }
    // 中 gives two bytes, then zeros up to 32.
    EXPECT_EQ(GetKeyBytes(u"中", 256, false), (Bytes{0xD6, 0xD0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AesWindowLogic, ProposedDestinationNames) {
    // Encryption appends ".aes". Decryption removes one lower-case ".aes" ending the name and
    // proposes an empty name otherwise, including for ".AES" and for a folder named with .aes.
    EXPECT_EQ(proposedEncryptedName(u"/home/u/x"), u"/home/u/x.aes");
    EXPECT_EQ(proposedDecryptedName(u"/home/u/x.aes"), u"/home/u/x");
    EXPECT_EQ(proposedDecryptedName(u"/home/u/x.aes.aes"), u"/home/u/x.aes");
    EXPECT_EQ(proposedDecryptedName(u"/home/u/x.AES"), u"");
    EXPECT_EQ(proposedDecryptedName(u"/home/u.aes/x"), u"");
}

// The window over plain data; file dialogs are answered from a queue, file jobs run at once.
class FakePanel final : public AesPanel {
public:
    // Starts with kDefaultPassPhrase, a 128-bit key, hex mode off and the sealed format off.
    Text text, pass = Text(kDefaultPassPhrase);
    int bits = 128;
    bool hex = false;
    bool sealed = false;
    // Every message, information message and status the commands send, in order.
    std::vector<Text> messages, information, statuses;
    // Each dialog request, kept so tests can check its title, filter, save flag and initial name.
    std::vector<FileChoice> dialogs;
    // Answers for chooseFile, taken from the front; when the queue is empty, the dialog counts as
    // cancelled.
    std::deque<Text> answers;
    // The destinations passed to suspectResultName, one per question.
    std::vector<Text> suspectQuestions;
    Text suspectName;  // empty: the window's default 否
    // Counts runFileJob calls, so tests can tell whether a job was started.
    int jobs = 0;

    Text data() override { return text; }
    void setData(Text t) override { text = std::move(t); }
    Text password() override { return pass; }
    int keySize() override { return bits; }
    int blockSize() override { return 128; }
    bool hexMode() override { return hex; }
    bool sealedFormat() override { return sealed; }
    void message(const Text& body) override { messages.push_back(body); }
    void informationMessage(const Text& body) override { information.push_back(body); }
    void setStatus(TextView status) override { statuses.emplace_back(status); }
    Text chooseFile(const FileChoice& choice) override {
        dialogs.push_back(choice);
        // An empty path stands for a cancelled dialog.
        if (answers.empty()) return {};
        Text answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Text suspectResultName(TextView destination) override {
        suspectQuestions.emplace_back(destination);
        return suspectName;
    }
    // Runs the job synchronously. The fresh cipher's message sink forwards into messages, so job
    // messages are recorded like the commands' own.
    void runFileJob(const FileJob& job, std::function<void(int)> done) override {
        ++jobs;
        cRijndael cipher;
        cipher.SetMessageSink([this](const Text& body) { message(body); });
        done(job.run(cipher));
    }
};

class AesWindowCommands : public ::testing::Test {
protected:
    FakePanel panel;
    // Declared after panel, so panel is built before commands is made from it.
    AesCommands commands{panel};
};

TEST_F(AesWindowCommands, OneCharacterIsOneBlockAndComesBackWithoutTheFill) {
    panel.text = u"中";
    commands.EncryptText();
    // The one character is zero-filled into one 16-byte block, shown as 32 digits with no group
    // break.
    ASSERT_EQ(panel.text.size(), 32u);
    EXPECT_EQ(HexToBytes(panel.text).size(), 16u);
    // The statuses run converting, encrypting, converting again, and then an empty status that
    // clears the line.
    EXPECT_EQ(panel.statuses, (std::vector<Text>{Text(kStatusConverting), Text(kStatusEncryptingData),
                                                 Text(kStatusConverting), u""}));
    panel.statuses.clear();
    commands.DecryptText();
    EXPECT_EQ(panel.text, u"中");
    EXPECT_EQ(panel.statuses, (std::vector<Text>{Text(kStatusConverting), Text(kStatusDecryptingData),
                                                 Text(kStatusConverting), u""}));
    EXPECT_TRUE(panel.messages.empty());
}

TEST_F(AesWindowCommands, TextsComeBackExactly) {
    // Texts of 16 and 17 characters (one block and one more), an inner NUL, and Chinese with CR LF
    // must all come back exactly.
    const Text texts[] = {u"hello", u"0123456789abcdef", u"0123456789abcdefg", Text(u"a\0b", 3),
                          u"中文 secret text of more than one block\r\n第二行"};
    for (const Text& text : texts) {
        SCOPED_TRACE(toUtf8(text));
        panel.text = text;
        commands.EncryptText();
        commands.DecryptText();
        EXPECT_EQ(panel.text, text);
    }
    // NUL characters ending a text are the one loss: the format has no length to tell them from the fill.
    panel.text = Text(u"x\0", 2);
    commands.EncryptText();
    commands.DecryptText();
    EXPECT_EQ(panel.text, u"x");
    EXPECT_TRUE(panel.messages.empty());
}

TEST_F(AesWindowCommands, SeventeenBytesShowAsTwoGroups) {
    panel.text = u"0123456789abcdefg";
    commands.EncryptText();
    // 17 bytes take two blocks. With 16 bytes per group that is 32 digits, two spaces, then 32
    // more: 66 characters, with the first space at 32.
    ASSERT_EQ(panel.text.size(), 66u);
    EXPECT_EQ(panel.text.substr(32, 2), u"  ");
    EXPECT_EQ(panel.text.find(u' '), 32u);
    // The key size changes the key: a 256-bit key gives another ciphertext.
    const Text with128 = panel.text;
    panel.text = u"0123456789abcdefg";
    // Same pass phrase; only the key size differs.
    panel.bits = 256;
    commands.EncryptText();
    EXPECT_NE(panel.text, with128);
}

TEST_F(AesWindowCommands, HexModeUsesRawBytesAndRawKey) {
    panel.hex = true;
    // In hex mode the spaces are skipped, so the key is the 16 raw bytes 00 to 0f, and the text is
    // read as 16 raw bytes.
    panel.pass = u"00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f";
    panel.text = u"00112233445566778899aabbccddeeff";
    commands.EncryptText();
    EXPECT_EQ(panel.text, u"69C4E0D86A7B0430D8CDB78070B4C55A");
    commands.DecryptText();
    // Decrypted hex is shown in upper case, so it differs from the input only in case.
    EXPECT_EQ(panel.text, u"00112233445566778899AABBCCDDEEFF");
}

TEST_F(AesWindowCommands, RefusalsLeaveTheTextAlone) {
    // The rows cover empty text, an empty password, text that is not hex (when encrypting in hex
    // mode, and when decrypting), and 34 digits, that is 17 bytes, which is not a whole number of
    // blocks.
    struct Case {
        void (AesCommands::*command)();
        Text text, password;
        bool hex;
        TextView message;
    } cases[] = {
        {&AesCommands::EncryptText, u"", u"k", false, u"No Plaintext"},
        {&AesCommands::DecryptText, u"", u"k", false, u"No Ciphertext"},
        {&AesCommands::EncryptText, u"abc", u"", false, u"口令为空 No Password"},
        {&AesCommands::DecryptText, u"abc", u"", false, u"口令为空 No Password"},
        {&AesCommands::EncryptText, u"xyz", u"k", true, u"Text not Hex data"},
        {&AesCommands::DecryptText, u"xyz", u"k", false, u"Text not Hex data"},
        {&AesCommands::DecryptText, u"00112233445566778899aabbccddeeff00", u"k", false,
         u"ciphertext size not a multiple of block size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.message));
        panel.text = c.text;
        panel.pass = c.password;
        panel.hex = c.hex;
        panel.messages.clear();
        panel.statuses.clear();
        (commands.*c.command)();
        EXPECT_EQ(panel.messages, std::vector<Text>{Text(c.message)});
        EXPECT_EQ(panel.text, c.text);
        if (!panel.statuses.empty()) {
            EXPECT_EQ(panel.statuses.back(), u"");
        }
    }
}

TEST_F(AesWindowCommands, LongResultsReachThePanelWhole) {
    // The data box's limit belongs to the window; the commands hand over any length.
    panel.text = Text(20000, u'中');  // 40000 bytes: 80000 digits and more
    commands.EncryptText();
    EXPECT_GT(panel.text.size(), 80000u);
    EXPECT_TRUE(panel.information.empty());
    EXPECT_EQ(panel.statuses.back(), u"");
}

class AesWindowFiles : public AesWindowCommands {
protected:
    void SetUp() override {
        // The process id keeps separate test runs from sharing a folder; anything left by an
        // earlier run is removed first.
        folder = fs::temp_directory_path() / ("xf-aes-window-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // "secret text" is 11 bytes, less than one block.
        std::ofstream(folder / "x") << "secret text";
    }
    void TearDown() override { fs::remove_all(folder); }
    // Gives paths as Text for the panel; contents reads the raw bytes back.
    Text path(const char* name) const { return fromUtf8((folder / name).string()); }
    std::string contents(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path folder;
};

TEST_F(AesWindowFiles, EncryptAndDecryptThroughTheDialogs) {
    // The first answer is the file to encrypt, the second its destination.
    panel.answers = {path("x"), path("x.aes")};
    commands.EncryptFile();
    ASSERT_EQ(panel.dialogs.size(), 2u);
    EXPECT_FALSE(panel.dialogs[0].save);
    EXPECT_EQ(panel.dialogs[0].title, u"File to Encrypt");
    EXPECT_EQ(panel.dialogs[0].filter, u"*.*|*.*");
    EXPECT_TRUE(panel.dialogs[1].save);
    EXPECT_EQ(panel.dialogs[1].title, u"Save Encrypted Data As ...");
    EXPECT_EQ(panel.dialogs[1].filter, u"*.aes|*.aes|*.*|*.*");
    // The save dialog proposes proposedEncryptedName of the file chosen first.
    EXPECT_EQ(panel.dialogs[1].initialName, path("x.aes"));
    EXPECT_EQ(panel.statuses,
              (std::vector<Text>{Text(kStatusEncryptingFile), u"已加密：" + path("x.aes") + u"（16 字节）"}));
    // The legacy format puts the 11 bytes in one 16-byte block.
    EXPECT_EQ(fs::file_size(folder / "x.aes"), 16u);

    panel.dialogs.clear();
    panel.answers = {path("x.aes"), path("y")};
    commands.DecryptFile();
    ASSERT_EQ(panel.dialogs.size(), 2u);
    EXPECT_EQ(panel.dialogs[0].title, u"File to Decrypt");
    EXPECT_EQ(panel.dialogs[0].filter, u"*.aes|*.aes|*.*|*.*");
    EXPECT_EQ(panel.dialogs[1].title, u"Save Decrypted Data As ...");
    EXPECT_EQ(panel.dialogs[1].filter, u"*.*|*.*");
    // The decrypt save dialog proposes the chosen name without ".aes".
    EXPECT_EQ(panel.dialogs[1].initialName, path("x"));
    // The file holds 16 bytes, yet decryption gives back exactly the 11 original bytes.
    EXPECT_EQ(contents("y"), "secret text");
    EXPECT_EQ(panel.statuses.back(), u"已解密：" + path("y") + u"（11 字节）");
    EXPECT_TRUE(panel.messages.empty());
}

// A decrypted file is the original byte for byte, in either format, at the edges of a block and
// past one buffer of the legacy format (and so many chunks of the sealed one).
TEST_F(AesWindowFiles, DecryptedFilesHaveTheirOriginalSize) {
    // Sizes around one block, and 17 bytes past one legacy buffer, in both formats.
    const std::size_t sizes[] = {0, 1, 15, 16, 17, cRijndael::kFileBufferSize + 17};
    for (const bool sealed : {false, true}) {
        for (const std::size_t size : sizes) {
            SCOPED_TRACE(testing::Message() << (sealed ? "sealed " : "legacy ") << size);
            std::string original(size, '\0');
            for (std::size_t i = 0; i < size; ++i) original[i] = static_cast<char>(i * 131 + 7);
            std::ofstream(folder / "original", std::ios::binary) << original;
            panel.sealed = sealed;
            panel.answers = {path("original"), path("original.aes")};
            commands.EncryptFile();
            panel.answers = {path("original.aes"), path("back")};
            commands.DecryptFile();
            ASSERT_TRUE(panel.messages.empty()) << toUtf8(panel.messages.front());
            EXPECT_EQ(fs::file_size(folder / "back"), size);
            // Compared as a boolean so that a large mismatch is not printed in full.
            EXPECT_TRUE(contents("back") == original);
            EXPECT_EQ(panel.statuses.back(),
                      u"已解密：" + path("back") + u"（" + asciiText(std::to_string(size)) + u" 字节）");
        }
    }
}

TEST_F(AesWindowFiles, CancelledDialogsAndMissingPasswordStop) {
    panel.pass = u"";
    // With no password, both commands stop with a message before opening any dialog.
    commands.EncryptFile();
    commands.DecryptFile();
    EXPECT_EQ(panel.messages, (std::vector<Text>{u"口令为空 No Password", u"口令为空 No Password"}));
    EXPECT_TRUE(panel.dialogs.empty());

    panel.pass = u"k";
    // No answers are queued, so the first dialog is cancelled.
    commands.EncryptFile();  // first dialog cancelled
    panel.answers = {path("x")};
    commands.EncryptFile();  // second dialog cancelled
    // One dialog from the first attempt, two from the second, and no job from either.
    EXPECT_EQ(panel.dialogs.size(), 3u);
    EXPECT_EQ(panel.jobs, 0);
    EXPECT_FALSE(fs::exists(folder / "x.aes"));
}

TEST_F(AesWindowFiles, SealedFormatIsChosenForEncryptionAndRecognisedForDecryption) {
    panel.sealed = true;
    panel.answers = {path("x"), path("x.sealed")};
    commands.EncryptFile();
    EXPECT_EQ(contents("x.sealed").substr(0, 6), "XFSEAL");
    // The sealed header is recognised on its own, even with the check box off.
    panel.sealed = false;  // the header, not the check box, decides how to decrypt
    panel.answers = {path("x.sealed"), path("back")};
    commands.DecryptFile();
    EXPECT_EQ(contents("back"), "secret text");
    EXPECT_TRUE(panel.messages.empty());
    // A wrong pass phrase is refused without the legacy format's question.
    panel.pass = u"wrong";
    panel.answers = {path("x.sealed"), path("back")};
    commands.DecryptFile();
    // back still holds the earlier result: the refused decryption wrote nothing.
    EXPECT_EQ(contents("back"), "secret text");
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_NE(panel.messages[0].find(u"口令不对"), Text::npos);
    EXPECT_TRUE(panel.suspectQuestions.empty());
}

// The save dialog asked about an existing destination; the commands take its answer as given.
TEST_F(AesWindowFiles, ExistingDestinationChosenInTheSaveDialogIsReplaced) {
    panel.answers = {path("x"), path("x.aes")};
    commands.EncryptFile();
    std::ofstream(folder / "keep") << "precious";
    panel.answers = {path("x.aes"), path("keep")};
    // keep exists already; the save dialog's answer stands, so the job replaces it without another
    // question.
    commands.DecryptFile();
    EXPECT_EQ(panel.jobs, 2);
    EXPECT_EQ(contents("keep"), "secret text");
    EXPECT_TRUE(panel.messages.empty());
}

TEST(AesWindowLogic, DoneStatusNamesTheFileAndItsSize) {
    FileJob job;
    // The first call gives the encrypted wording without setting direction, so encryption is
    // FileJob's default.
    job.destination = u"/tmp/报告.txt.aes";
    EXPECT_EQ(fileDoneStatus(job, 4016), u"已加密：/tmp/报告.txt.aes（4016 字节）");
    job.direction = FileJob::Direction::Decrypt;
    job.destination = u"/tmp/报告.txt";
    EXPECT_EQ(fileDoneStatus(job, 0), u"已解密：/tmp/报告.txt（0 字节）");
    // With no size, the byte count in brackets is left out.
    EXPECT_EQ(fileDoneStatus(job, std::nullopt), u"已解密：/tmp/报告.txt");
    job.keepSuspect = true;
    // keepSuspect switches the prefix to the wording for a kept suspect result.
    EXPECT_EQ(fileDoneStatus(job, 32), u"已保存可疑的解密结果：/tmp/报告.txt（32 字节）");
}

TEST_F(AesWindowFiles, WrongKeyKeepsTheDestinationAndOffersANewName) {
    panel.answers = {path("x"), path("x.aes")};
    commands.EncryptFile();
    std::ofstream(folder / "y") << "precious";
    // Same pass phrase, other key sizes: the framing comes out wrong, the destination is kept.
    for (const int bits : {192, 256}) {
        SCOPED_TRACE(bits);
        panel.bits = bits;
        panel.messages.clear();
        panel.suspectQuestions.clear();
        panel.answers = {path("x.aes"), path("y")};
        // suspectName is empty, so no suspect result is kept and y is untouched.
        commands.DecryptFile();
        EXPECT_EQ(contents("y"), "precious");
        ASSERT_EQ(panel.messages.size(), 1u);
        EXPECT_NE(panel.messages[0].find(u"密钥或密钥长度可能不对"), Text::npos);
        // The question names the destination chosen in the save dialog.
        EXPECT_EQ(panel.suspectQuestions, std::vector<Text>{path("y")});
    }
    // Keeping the suspect result puts it under the name the user gives, the destination still kept.
    panel.messages.clear();
    panel.suspectName = path("y.suspect");
    panel.answers = {path("x.aes"), path("y")};
    commands.DecryptFile();
    EXPECT_EQ(contents("y"), "precious");
    // The kept result is the whole decrypted block, 16 bytes, with nothing trimmed.
    EXPECT_EQ(fs::file_size(folder / "y.suspect"), 16u);
    EXPECT_EQ(panel.messages.size(), 2u);  // the refusal, then the warning on the kept result
    EXPECT_EQ(panel.statuses.back(), u"已保存可疑的解密结果：" + path("y.suspect") + u"（16 字节）");
    // The proposed name appends ".可疑" to the destination.
    EXPECT_EQ(proposedSuspectName(path("y")), path("y.可疑"));
}

}  // namespace
}  // namespace xf
