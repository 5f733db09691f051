// AES of text and files through the command line gives what the AES window's logic gives.

#include <gtest/gtest.h>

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

TEST(AesCommand, DecryptsTextBackWithTheZeroFill) {
    const CliRun encrypted = runCli({"aes", "encrypt"}, "中文\n", kKey);
    ASSERT_EQ(encrypted.status, 0);
    const CliRun decrypted = runCli({"aes", "decrypt"}, encrypted.out, kKey);
    EXPECT_EQ(decrypted.status, 0) << decrypted.err;
    // 中文 CR LF is 6 GBK bytes, filled with zeros to one block of 16.
    EXPECT_EQ(decrypted.out, "中文\n" + std::string(10, '\0'));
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
    const std::size_t fill = (16 - gbk::toBytes(boxText).size() % 16) % 16;
    EXPECT_TRUE(decrypted.out == content + std::string(fill, '\0'));

    // Hex mode: the digits' bytes, the last lone digit dropped.
    const std::string digits = toUtf8(HexDisplay(Bytes(content.begin(), content.end()), content.size(), 7)) + "A";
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
    const std::vector<std::string> wrongKeyRun = {"aes", "decrypt", "--file", folder.path("plain.txt.aes"), "-o",
                                                  folder.path("wrong.txt")};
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

}  // namespace
}  // namespace xf::clitest
