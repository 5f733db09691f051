// AES of text and files through the command line gives what the AES window's logic gives.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "RunCli.hpp"
#include "core/base/Gbk.hpp"
#include "core/crypto/AesCommands.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf::clitest {
namespace {

const std::map<std::string, std::string> kKey = {{"XINGFAN_AES_KEY", "Rt Zhkvsoeq"}};

// The ciphertext the AES window shows for a text: the GBK bytes, zero filled, in hexadecimal
// groups of one block.
std::string windowCiphertext(TextView text, TextView password, int keyBits, bool hex) {
    cRijndael cipher;
    cipher.SetCipherKey(GetKeyBytes(password, keyBits, hex), keyBits);
    const std::string bytes = gbk::toBytes(text);
    const Bytes plaintext = hex ? HexToBytes(text) : Bytes(bytes.begin(), bytes.end());
    Bytes ciphertext;
    cipher.ArrayEncrypt(plaintext, ciphertext, 0);
    return toUtf8(HexDisplay(ciphertext, ciphertext.size(), 16));
}

TEST(AesCommand, EncryptsTextAsTheWindowDoes) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string expected;
    } cases[] = {
        {{"aes", "encrypt"},
         "中文 secret text of more than one block",
         windowCiphertext(u"中文 secret text of more than one block", u"Rt Zhkvsoeq", 128, false)},
        {{"aes", "encrypt", "--key-size", "256"}, "a", windowCiphertext(u"a", u"Rt Zhkvsoeq", 256, false)},
        {{"aes", "encrypt", "--hex"},
         "00 11 22 33",
         windowCiphertext(u"00 11 22 33", u"Rt Zhkvsoeq", 128, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const CliRun run = runCli(c.arguments, c.input, kKey);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected + "\n");
    }
}

// The zero fill of the last block is no part of the text: what went in comes out, byte for byte.
TEST(AesCommand, DecryptsTextBackExactly) {
    const struct {
        std::string input, key;
    } cases[] = {
        {"hello", "k"},
        {"中文\n", "Rt Zhkvsoeq"},  // 中文 CR LF: 6 GBK bytes, filled to 16
        {"0123456789abcdef", "k"},  // a whole block, no fill
        {"0123456789abcdefg", "k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::map<std::string, std::string> key = {{"XINGFAN_AES_KEY", c.key}};
        const CliRun encrypted = runCli({"aes", "encrypt"}, c.input, key);
        ASSERT_EQ(encrypted.status, 0) << encrypted.err;
        const CliRun decrypted = runCli({"aes", "decrypt"}, encrypted.out, key);
        EXPECT_EQ(decrypted.status, 0) << decrypted.err;
        EXPECT_EQ(decrypted.out, c.input);
        EXPECT_EQ(decrypted.out.find('\0'), std::string::npos);
    }
    // Hex mode shows every byte: the fill too.
    const CliRun hexEncrypted = runCli({"aes", "encrypt", "--hex"}, "41 42", kKey);
    ASSERT_EQ(hexEncrypted.status, 0) << hexEncrypted.err;
    const CliRun hexDecrypted = runCli({"aes", "decrypt", "--hex"}, hexEncrypted.out, kKey);
    EXPECT_EQ(hexDecrypted.out, "4142" + std::string(28, '0') + "\n");
}

TEST(AesCommand, TakesTheKeyFromAFile) {
    TempFolder folder;
    writeFile(folder.path("key"), "another pass phrase\n");
    const CliRun run = runCli({"aes", "encrypt", "--key-file", folder.path("key")}, "abc");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, windowCiphertext(u"abc", u"another pass phrase", 128, false) + "\n");
}

TEST(AesCommand, RefusesWhatTheWindowRefuses) {
    const CliRun notHex = runCli({"aes", "decrypt"}, "xyz", kKey);
    EXPECT_EQ(notHex.status, 1);
    EXPECT_EQ(notHex.err, "xingfan-cli aes: Text not Hex data\n");
    const CliRun partBlock = runCli({"aes", "decrypt"}, "0011", kKey);
    EXPECT_EQ(partBlock.status, 1);
    EXPECT_EQ(partBlock.out, "");
    const CliRun empty = runCli({"aes", "encrypt"}, "", kKey);
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "xingfan-cli aes: No Plaintext\n");
    TempFolder folder;
    writeFile(folder.path("empty key"), "\n");
    const CliRun noPassword = runCli({"aes", "encrypt", "--key-file", folder.path("empty key")}, "abc");
    EXPECT_EQ(noPassword.status, 1);
    EXPECT_EQ(noPassword.err, "xingfan-cli aes: 口令为空 No Password\n");
}

// A text of megabytes is read and ciphered a piece at a time; the pieces' blocks must join to
// what the window shows for the whole text, both ways and in hex mode.
TEST(AesCommand, BigTextsStreamToTheWindowsResult) {
    std::string content;
    for (const char c : mixedText(3'000'000)) {
        if (c == '\n') content += '\r';
        content += c;
    }
    content += "末尾";  // 3 000 000-odd GBK bytes that do not end on a block
    const Text boxText = fromUtf8(content);

    const CliRun encrypted = runCli({"aes", "encrypt", "--crlf"}, content, kKey);
    ASSERT_EQ(encrypted.status, 0) << encrypted.err;
    EXPECT_TRUE(encrypted.out == windowCiphertext(boxText, u"Rt Zhkvsoeq", 128, false) + "\r\n");

    const CliRun decrypted = runCli({"aes", "decrypt", "--crlf"}, encrypted.out, kKey);
    ASSERT_EQ(decrypted.status, 0) << decrypted.err;
    ASSERT_NE(gbk::toBytes(boxText).size() % 16, 0u);  // there is a fill to drop
    EXPECT_TRUE(decrypted.out == content);

    // Hex mode: the digits' bytes, the last lone digit dropped.
    const std::string digits =
        toUtf8(HexDisplay(Bytes(content.begin(), content.end()), content.size(), 7)) + "A";
    const CliRun hexEncrypted = runCli({"aes", "encrypt", "--hex"}, digits, kKey);
    ASSERT_EQ(hexEncrypted.status, 0) << hexEncrypted.err;
    EXPECT_TRUE(hexEncrypted.out == windowCiphertext(fromUtf8(digits), u"Rt Zhkvsoeq", 128, true) + "\n");
    const CliRun hexDecrypted = runCli({"aes", "decrypt", "--hex"}, hexEncrypted.out, kKey);
    ASSERT_EQ(hexDecrypted.status, 0) << hexDecrypted.err;
    Bytes filled(content.begin(), content.end());
    filled.resize((filled.size() + 15) / 16 * 16, 0);
    EXPECT_TRUE(hexDecrypted.out == toUtf8(HexDisplay(filled, filled.size(), 16)) + "\n");

    // A ciphertext cut inside its last block fails at its end and leaves the destination as it was.
    TempFolder folder;
    writeFile(folder.path("kept.txt"), "kept");
    const std::string cut = encrypted.out.substr(0, encrypted.out.size() - 2 - 6);
    const CliRun refused = runCli({"aes", "decrypt", "-o", folder.path("kept.txt")}, cut, kKey);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "xingfan-cli aes: ciphertext size not a multiple of block size\n");
    EXPECT_EQ(readFile(folder.path("kept.txt")), "kept");
}

TEST(AesCommand, EncryptsAndDecryptsFilesInTheProgramsFormat) {
    TempFolder folder;
    const std::string content = mixedText(100000);
    writeFile(folder.path("plain.txt"), content);

    const CliRun encrypted = runCli(
        {"aes", "encrypt", "--file", folder.path("plain.txt"), "-o", folder.path("plain.txt.aes")}, "", kKey);
    EXPECT_EQ(encrypted.status, 0) << encrypted.err;

    cRijndael cipher;
    cipher.SetCipherKey(GetKeyBytes(u"Rt Zhkvsoeq", 128, false), 128);
    ASSERT_EQ(cipher.FileEncrypt(fromUtf8(folder.path("plain.txt")), fromUtf8(folder.path("core.aes"))), 0);
    EXPECT_TRUE(readFile(folder.path("plain.txt.aes")) == readFile(folder.path("core.aes")));

    const CliRun decrypted = runCli(
        {"aes", "decrypt", "--file", folder.path("plain.txt.aes"), "-o", folder.path("back.txt")}, "", kKey);
    EXPECT_EQ(decrypted.status, 0) << decrypted.err;
    EXPECT_TRUE(readFile(folder.path("back.txt")) == content);

    // A wrong key fails and keeps the destination byte for byte; --force writes the suspect bytes.
    writeFile(folder.path("wrong.txt"), "precious");
    const std::vector<std::string> wrongKeyRun = {
        "aes", "decrypt", "--file", folder.path("plain.txt.aes"), "-o", folder.path("wrong.txt")};
    const CliRun wrongKey = runCli(wrongKeyRun, "", {{"XINGFAN_AES_KEY", "wrong"}});
    EXPECT_EQ(wrongKey.status, 1);
    EXPECT_NE(wrongKey.err.find("密钥或密钥长度可能不对"), std::string::npos) << wrongKey.err;
    EXPECT_NE(wrongKey.err.find("--force"), std::string::npos) << wrongKey.err;
    EXPECT_EQ(readFile(folder.path("wrong.txt")), "precious");
    std::vector<std::string> forced = wrongKeyRun;
    forced.push_back("--force");
    const CliRun force = runCli(forced, "", {{"XINGFAN_AES_KEY", "wrong"}});
    EXPECT_EQ(force.status, 0) << force.err;
    EXPECT_NE(force.err.find("长度字段不正确"), std::string::npos) << force.err;
    EXPECT_EQ(readFile(folder.path("wrong.txt")).size(), readFile(folder.path("plain.txt.aes")).size());

    // A source that is not a whole number of blocks is refused and nothing is written.
    writeFile(folder.path("short.aes"), "12345");
    const CliRun refused = runCli(
        {"aes", "decrypt", "--file", folder.path("short.aes"), "-o", folder.path("none.txt")}, "", kKey);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("不是本程序的加密文件"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(folder.path("none.txt")), "");
}

// Keys that differ only in bytes that spell no character would be one key (each read as U+FFFD):
// such a key is refused with the byte's position, in either format, from a file or the environment.
TEST(AesCommand, KeyThatIsNotUtf8IsRefusedWithItsPosition) {
    TempFolder folder;
    writeFile(folder.path("plain"), "secret");
    writeFile(folder.path("ff fe"), "\xff\xfe\n");
    writeFile(folder.path("80 81"), "ab\x80\x81\n");
    const std::pair<std::string, std::string> keys[] = {{folder.path("ff fe"), "0"},
                                                        {folder.path("80 81"), "2"}};
    for (const auto& [key, at] : keys) {
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"aes", "encrypt"},
              std::vector<std::string>{"aes", "encrypt", "--file", folder.path("plain"), "-o",
                                       folder.path("out")},
              std::vector<std::string>{"aes", "encrypt", "--file", folder.path("plain"), "-o",
                                       folder.path("out"), "--format", "sealed"}}) {
            SCOPED_TRACE(key + " " + words.back());
            std::vector<std::string> arguments = words;
            arguments.insert(arguments.end(), {"--key-file", key});
            const CliRun run = runCli(arguments, "abc");
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("第 " + at + " 字节"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("invalid UTF-8 at byte " + at + " of the key file"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(folder.entries().size(), 3u);  // no "out"
        }
    }
    const CliRun fromEnvironment = runCli({"aes", "encrypt"}, "abc", {{"XINGFAN_AES_KEY", "k\xff"}});
    EXPECT_EQ(fromEnvironment.status, 1);
    EXPECT_NE(fromEnvironment.err.find("XINGFAN_AES_KEY"), std::string::npos) << fromEnvironment.err;
    EXPECT_NE(fromEnvironment.err.find("byte 1"), std::string::npos) << fromEnvironment.err;
}

// On decryption --format is a demand: the other format, or a sealed file whose header was altered,
// is refused instead of being deciphered into noise.
TEST(AesCommand, FormatOnDecryptionIsADemand) {
    TempFolder folder;
    writeFile(folder.path("plain"), mixedText(1000));
    for (const char* format : {"legacy", "sealed"}) {
        const CliRun run = runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o",
                                   folder.path(std::string(format) + ".aes"), "--format", format},
                                  "", kKey);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    std::string altered = readFile(folder.path("sealed.aes"));
    altered[0] = 'Y';  // the magic: no longer recognised as sealed
    writeFile(folder.path("altered.aes"), altered);
    const struct {
        std::string source, format, zh, en;
    } refusals[] = {
        {"legacy.aes", "sealed", "不是完整的安全格式文件", "is not a complete sealed file"},
        {"altered.aes", "sealed", "不是完整的安全格式文件", "is not a complete sealed file"},
        {"sealed.aes", "legacy", "是安全格式的加密文件", "is a sealed file"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.source + " as " + c.format);
        writeFile(folder.path("kept"), "kept");
        const CliRun run = runCli({"aes", "decrypt", "--file", folder.path(c.source), "-o",
                                   folder.path("kept"), "--format", c.format},
                                  "", kKey);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.zh), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.en), std::string::npos) << run.err;
        EXPECT_EQ(readFile(folder.path("kept")), "kept");
    }
    // Demanded rightly, or not at all, each file opens.
    for (const auto& words :
         {std::vector<std::string>{"legacy.aes", "--format", "legacy"},
          std::vector<std::string>{"sealed.aes", "--format", "sealed"},
          std::vector<std::string>{"legacy.aes"}, std::vector<std::string>{"sealed.aes"}}) {
        SCOPED_TRACE(words.front() + " " + std::to_string(words.size()));
        std::vector<std::string> arguments = {"aes", "decrypt",          "--file", folder.path(words.front()),
                                              "-o",  folder.path("back")};
        arguments.insert(arguments.end(), words.begin() + 1, words.end());
        const CliRun run = runCli(arguments, "", kKey);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(readFile(folder.path("back")) == readFile(folder.path("plain")));
    }
}

// A header crafted to ask for minutes of key derivation is refused from its bytes, in both languages.
TEST(AesCommand, SealedHeaderBeyondTheCeilingIsRefused) {
    TempFolder folder;
    writeFile(folder.path("plain"), "secret");
    ASSERT_EQ(runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o", folder.path("s.aes"),
                      "--format", "sealed"},
                     "", kKey)
                  .status,
              0);
    std::string crafted = readFile(folder.path("s.aes"));
    crafted.replace(8, 3, "\x16\x20\x10");  // N = 2^22, r = 32, p = 16
    writeFile(folder.path("crafted.aes"), crafted);
    const CliRun run =
        runCli({"aes", "decrypt", "--file", folder.path("crafted.aes"), "-o", folder.path("back")}, "", kKey);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("密钥派生参数（N = 2^22，r = 32，p = 16）不在本程序接受的范围内"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("is outside the accepted range (N from 2^10 to 2^15, r from 1 to 8, p = 1)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(folder.path("back")), "");
}

// A pipe gets the chunks that authenticated before the altered one, and the message says how many
// bytes went out and that the output is incomplete, never that nothing was written.
TEST(AesCommand, TamperedSealedFileToAPipeSaysWhatWentOut) {
    TempFolder folder;
    const std::string plain = mixedText(3 * 65536 - 1000);  // three chunks
    writeFile(folder.path("plain"), plain);
    ASSERT_EQ(runCli({"aes", "encrypt", "--file", folder.path("plain"), "-o", folder.path("s.aes"),
                      "--format", "sealed"},
                     "", kKey)
                  .status,
              0);
    std::string tampered = readFile(folder.path("s.aes"));
    tampered.back() = static_cast<char>(tampered.back() ^ 0x01);  // the last tag
    writeFile(folder.path("tampered.aes"), tampered);
    ASSERT_EQ(::mkfifo(folder.path("pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFile(folder.path("pipe")); });
    const CliRun run = runCli(
        {"aes", "decrypt", "--file", folder.path("tampered.aes"), "-o", folder.path("pipe")}, "", kKey);
    reader.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(received.size(), 131072u);
    EXPECT_TRUE(received == plain.substr(0, 131072));
    EXPECT_NE(run.err.find("写出 131072 字节"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("输出不完整"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the output is incomplete"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("没有写入任何内容"), std::string::npos) << run.err;

    // A file destination still gets nothing at all.
    const CliRun toFile = runCli(
        {"aes", "decrypt", "--file", folder.path("tampered.aes"), "-o", folder.path("back")}, "", kKey);
    EXPECT_EQ(toFile.status, 1);
    EXPECT_NE(toFile.err.find("没有写入任何内容"), std::string::npos) << toFile.err;
    EXPECT_EQ(readFile(folder.path("back")), "");
}

}  // namespace
}  // namespace xf::clitest
