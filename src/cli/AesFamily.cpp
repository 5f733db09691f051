// AES encryption of text (shown as hexadecimal) and of files (the program's encrypted file format),
// with the keys of the AES window: the pass phrase's GBK bytes, or the key in hexadecimal.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Files.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/InputText.hpp"
#include "core/codec/Encodings.hpp"
#include "core/crypto/AesCommands.hpp"

namespace xf::cli {

namespace {

// The pass phrase is a secret: it is never taken from the command line, where other users of the
// machine could read it, but from a file or from the environment.
constexpr const char* kKeyVariable = "XINGFAN_AES_KEY";
// A pass phrase is a line of text; a key file holding more before its first line break is not one.
constexpr std::size_t kKeyFileLimit = 4096;

// The first line of a key file (a regular file, a pipe or a terminal alike), read no further than
// its first line break.
std::string keyFileLine(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw StepError("无法读取密钥文件 cannot read the key file “" + path + "”：" +
                        toUtf8(fileErrorReason(errno)));
    std::string line;
    char c = 0;
    while (true) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw StepError("无法读取密钥文件 cannot read the key file “" + path + "”：" +
                            toUtf8(fileErrorReason(error)));
        }
        if (n == 0 || c == '\n') break;
        if (line.size() == kKeyFileLimit) {
            ::close(fd);
            throw StepError("密钥文件的第一行超过 4096 字节，不是口令 the first line of the key file “" +
                            path + "” is longer than 4096 bytes");
        }
        line.push_back(c);
    }
    ::close(fd);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The offset of the first byte GBK does not read back as itself (a pair that names no character, a
// lone lead byte, 0xFF), or none.
std::optional<std::size_t> firstUnreadableGbk(std::string_view bytes) {
    const std::string readBack = gbk::toBytes(gbk::toText(bytes));
    const auto [at, _] = std::mismatch(bytes.begin(), bytes.end(), readBack.begin(), readBack.end());
    if (at == bytes.end() && readBack.size() == bytes.size()) return std::nullopt;
    return static_cast<std::size_t>(at - bytes.begin());
}

// The key as text. A byte that is not part of a character is refused, never read as U+FFFD or
// "?": keys that differ only there would be one key. --lossy does not apply to a secret.
Text keyText(const std::string& bytes, bool gbkCoding, const std::string& whose,
             const std::string& whoseEnglish) {
    const auto bad = gbkCoding ? firstUnreadableGbk(bytes) : firstIllFormedUtf8(bytes);
    if (bad) {
        const std::string at = std::to_string(*bad);
        const std::string coding = gbkCoding ? "GBK" : "UTF-8";
        throw StepError(whose + "的第 " + at + " 字节（从 0 起）不是有效的 " + coding +
                        "：密钥必须是完整的 " + coding + " 文字 / invalid " + coding + " at byte " + at +
                        " of " + whoseEnglish + ": a key must be well-formed " + coding);
    }
    return gbkCoding ? gbk::toText(bytes) : fromUtf8(bytes);
}

Text passPhrase(const Invocation& call) {
    const bool gbkCoding = call.io().gbk;
    if (call.given("key-file")) {
        const std::string& path = call.option("key-file");
        return keyText(keyFileLine(path), gbkCoding, "密钥文件“" + path + "”", "the key file “" + path + "”");
    }
    if (const char* fromEnvironment = std::getenv(kKeyVariable); fromEnvironment && *fromEnvironment)
        return keyText(fromEnvironment, gbkCoding, std::string("环境变量 ") + kKeyVariable,
                       std::string("the environment variable ") + kKeyVariable);
    throw UsageError(
        "需要密钥：--key-file FILE 或环境变量 XINGFAN_AES_KEY / a key is needed: --key-file "
        "FILE or the environment variable XINGFAN_AES_KEY");
}

// The --format given: what encryption writes, what decryption demands of its source. None given:
// encryption writes the legacy format, decryption recognises the source by its header.
std::optional<FileFormat> fileFormat(const Invocation& call) {
    if (!call.given("format")) return std::nullopt;
    const std::string format = call.option("format");
    if (format == "legacy") return FileFormat::Legacy;
    if (format == "sealed") return FileFormat::Sealed;
    throw UsageError("--format 应为 must be legacy 或 or sealed: " + format);
}

int keySize(const Invocation& call) {
    const std::string size = call.option("key-size");
    if (size == "128") return 128;
    if (size == "192") return 192;
    if (size == "256") return 256;
    throw UsageError("--key-size 应为 must be 128, 192 或 or 256: " + size);
}

// One line for standard error: the message's line breaks become spaces.
std::string oneLine(const Text& message) {
    std::string line = toUtf8(message);
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return line;
}

// The text commands of the AES window, streamed: the input is read and ciphered a piece at a time
// and the result written as it comes, so a text of any size takes bounded memory. The result is
// the one the window shows for the whole text, and the refusals are the window's messages.
// A failure found only at the end (a ciphertext that is not whole blocks) leaves a file
// destination as it was; standard output may have received the blocks before it.

// Ciphertext shown in groups of one block, as the window's 128-bit blocks are.
constexpr std::size_t kDisplayGroup = cRijndael::kBlock;

// What a text command holds while it runs.
struct TextCipherRun {
    TextCipherRun(const Invocation& call, TextBlockStream::Direction direction)
        : hex(call.given("hex")),
          source(call.inputPath(1), call.io().gbk, call.io().lossy),
          sink(call.io()),
          blocks(cipher, direction) {}

    // Keys the cipher with the password when the first piece of the input arrives: the window
    // asks for the text before the password.
    void keyOnFirstPiece(const Text& password, int keyBits) {
        if (keyed) return;
        if (password.empty()) throw StepError(toUtf8(kNoPassword));
        cipher.SetCipherKey(GetKeyBytes(password, keyBits, hex), keyBits);
        keyed = true;
    }

    // Writes bytes as the window shows them in hexadecimal.
    void show(std::span<const std::uint8_t> bytes) {
        shown.clear();
        display.add(bytes, shown);
        sink.writeAscii(shown);
    }

    const bool hex;
    TextSource source;
    TextSink sink;
    cRijndael cipher;
    TextBlockStream blocks;
    HexDisplayWriter display{kDisplayGroup};
    std::string shown;
    bool keyed = false;
};

int encryptText(const Invocation& call, int keyBits, const Text& password) {
    TextCipherRun run(call, TextBlockStream::Direction::Encrypt);
    Bytes ciphered;
    const auto encrypt = [&](std::span<const std::uint8_t> plain) {
        run.keyOnFirstPiece(password, keyBits);
        run.blocks.add(plain, ciphered);
        run.show(ciphered);
    };
    if (run.hex) {
        HexBytesReader reader;
        Text piece;
        Bytes plain;
        while (run.source.next(piece)) {
            plain.clear();
            reader.add(piece, plain);
            encrypt(plain);
        }
    } else {
        std::string_view bytes;
        while (run.source.nextGbkBytes(bytes))
            encrypt({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    if (!run.keyed) throw StepError(toUtf8(kNoPlaintext));
    if (run.blocks.added() == 0) throw StepError(toUtf8(kNotHexData));
    run.blocks.finish(ciphered);
    run.show(ciphered);
    run.sink.writeLine(u"");
    run.sink.commit();
    return kExitOk;
}

int decryptText(const Invocation& call, int keyBits, const Text& password) {
    TextCipherRun run(call, TextBlockStream::Direction::Decrypt);
    HexBytesReader reader;
    CommandTextDecoder decoder(Encoding::Gbk);
    ZeroFillTrimmer trimmer;
    Bytes digits, plain, kept;
    Text text;
    // The plaintext as hexadecimal in hex mode, else as the text its GBK bytes spell, without the
    // zero fill of its last block (see ZeroFillTrimmer), as the window shows it.
    const auto writePlain = [&](bool last) {
        if (run.hex) return run.show(plain);
        trimmer.add(plain, kept);
        if (last) {
            Bytes rest;
            trimmer.finish(rest);
            kept.insert(kept.end(), rest.begin(), rest.end());
        }
        text.clear();
        decoder.add({reinterpret_cast<const char*>(kept.data()), kept.size()}, last, text);
        run.sink.write(text);
    };
    Text piece;
    while (run.source.next(piece)) {
        run.keyOnFirstPiece(password, keyBits);
        digits.clear();
        reader.add(piece, digits);
        run.blocks.add(digits, plain);
        writePlain(false);
    }
    if (!run.keyed) throw StepError(toUtf8(kNoCiphertext));
    if (run.blocks.added() == 0) throw StepError(toUtf8(kNotHexData));
    if (!run.blocks.finish(plain)) throw StepError(toUtf8(cRijndael::kNotWholeBlocks));
    writePlain(true);
    if (run.hex) run.sink.writeLine(u"");
    run.sink.commit();
    return kExitOk;
}

// One file through the cipher into --output. Every message of the cipher is a failure, except the
// warning of a suspect result that --force asked to keep.
int runFileJob(const Invocation& call, bool encrypt, int keyBits, const Text& password) {
    if (call.arguments().size() < 2) throw UsageError("--file 需要源文件 needs the source FILE");
    const std::string& output = call.io().outputPath;
    if (output.empty() || output == "-")
        throw UsageError("--file 需要 --output 目标文件 needs --output FILE");
    if (password.empty()) throw StepError(toUtf8(kNoPassword));
    const bool force = call.given("force");
    if (force && encrypt) throw UsageError("--force 只用于解密 is only for decryption");
    const std::optional<FileFormat> format = fileFormat(call);
    FileJob job{.direction = encrypt ? FileJob::Direction::Encrypt : FileJob::Direction::Decrypt,
                .source = fromUtf8(call.arguments()[1]),
                .destination = fromUtf8(output),
                .key = GetKeyBytes(password, keyBits, call.given("hex")),
                .keyBits = keyBits,
                .keepSuspect = force,
                .format = format.value_or(FileFormat::Legacy),
                .formatDemanded = !encrypt && format.has_value(),
                .passPhrase = password};
    cRijndael cipher;
    std::vector<Text> messages;
    cipher.SetMessageSink([&](const Text& body) { messages.push_back(body); });
    std::string english;
    const int result = job.run(cipher, &english);
    if (result != cRijndael::kDone) {
        const Text why = messages.empty() ? Text(u"文件未写入") : messages.front();
        const std::string hint = result == cRijndael::kFileSuspect
                                     ? " (wrong key or key size? --force writes the result anyway)"
                                     : "";
        throw StepError(oneLine(why) + (english.empty() ? "" : " / " + english) + hint);
    }
    for (const Text& warning : messages) std::cerr << "xingfan-cli aes: " << oneLine(warning) << "\n";
    return kExitOk;
}

int runAes(Invocation& call) {
    const std::string& direction = call.arguments()[0];
    if (direction != "encrypt" && direction != "decrypt") {
        throw UsageError("应为 encrypt 或 decrypt / must be encrypt or decrypt: " + direction);
    }
    const bool encrypt = direction == "encrypt";
    const int keyBits = keySize(call);
    const Text password = passPhrase(call);

    if (call.given("file")) return runFileJob(call, encrypt, keyBits, password);
    if (fileFormat(call) == FileFormat::Sealed)
        throw UsageError("--format sealed 只用于 --file / is only for --file");
    if (call.given("force")) throw UsageError("--force 只用于 --file 解密 is only for --file decryption");

    return encrypt ? encryptText(call, keyBits, password) : decryptText(call, keyBits, password);
}

}  // namespace

std::vector<CommandInfo> aesCommands() {
    return {
        {"aes",
         "<encrypt|decrypt> [FILE]",
         1,
         2,
         "AES 加密解密：文字（十六进制显示，无长度字段）或 --file 文件（本程序的加密文件格式）。\n"
         "解密文字时去掉最后一组末尾补足分组的零字节（最多 15 个）；原文自己以 NUL 字符结尾时，"
         "最后一组里的这些 NUL 与补位无法区分，也会去掉。--hex 时照原样显示全部字节。解密文件得到与原文件"
         "完全相同的字节。\n"
         "密钥取自 --key-file 文件的第一行（最多 4096 字节）或环境变量 XINGFAN_AES_KEY；它必须是完整的 UTF-8 "
         "文字（--gbk 时为 GBK），有不成字符的字节就拒绝并给出其位置，不会以替换字符代替（--lossy "
         "对密钥无效）。\n"
         "解密文件时先检查结尾的长度字段：不对（密钥可能有误）就保留目标文件并以状态 1 退出，除非给出 "
         "--force。\n"
         "安全格式：只接受不超过本程序自己写出的最强密钥派生参数（scrypt N = 2^15、r = 8、p = "
         "1），更高的文件头"
         "在派生密钥之前就被拒绝。目标是文件时，整个文件通过认证才写入；目标是管道、FIFO、设备或标准输出时，"
         "只写出已通过认证的分块，之后的失败会说明已写出多少字节、输出不完整。",
         "AES for text (ciphertext as hexadecimal, no length field) or, with --file, for files (the "
         "program's encrypted file format).\nDecrypted text loses the zero bytes that fill its last block "
         "(at most 15); a text that itself ended in NUL characters loses those of its last block too, as the "
         "format cannot tell them from the fill. --hex shows every byte. A decrypted file has exactly the "
         "bytes of the original.\nThe key is the first line of --key-file FILE or the environment "
         "variable XINGFAN_AES_KEY (at most 4096 bytes). It must be well-formed UTF-8 (GBK with --gbk): a "
         "byte "
         "that is no part of a character is refused with its position, never replaced (--lossy does not "
         "apply to keys).\nA decrypted file's final length field is checked first: when it is wrong (wrong "
         "key?) the destination is kept and the exit status is 1, unless --force is given.\nSealed format: a "
         "header asking for more key derivation than the program itself writes at its strongest (scrypt "
         "N = 2^15, r = 8, p = 1) is refused before any derivation. A file destination is written only when "
         "the whole file authenticates; a pipe, FIFO, device or standard output gets only the chunks that "
         "authenticated, and a later failure tells how many bytes went out and that the output is "
         "incomplete.",
         {{"key-file", "FILE", "", "密钥文件（第一行为密钥）", "file whose first line is the pass phrase"},
          {"key-size", "BITS", "128", "密钥长度: 128、192、256", "key size: 128, 192 or 256"},
          {"hex", "", "", "十六进制：文字和密钥按十六进制读写", "hexadecimal mode for the text and the key",
           true},
          {"file", "", "", "加密或解密文件 FILE 到 --output",
           "encrypt or decrypt the file FILE into --output", true},
          {"format", "FORMAT", "",
           "文件格式：legacy（本程序的兼容格式）或 sealed（安全格式：加盐、scrypt、AES-256-GCM "
           "认证）。加密时默认 "
           "legacy；解密时不给出就按文件头自动识别，给出则源文件必须是该格式，否则拒绝",
           "file format: legacy (the program's own) or sealed (salted, scrypt, authenticated AES-256-GCM). "
           "Encryption writes legacy unless told; decryption recognises the format when none is given, and "
           "refuses a source of the other format when one is"},
          {"force", "", "", "长度字段不对时仍写入解密结果",
           "write a decrypted file even when its length field is wrong", true}},
         runAes},
    };
}

}  // namespace xf::cli
