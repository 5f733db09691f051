// AES encryption of text (shown as hexadecimal) and of files (the program's encrypted file format),
// with the keys of the AES window: the pass phrase's GBK bytes, or the key in hexadecimal.

#include <cstdlib>
#include <fstream>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Gbk.hpp"
#include "core/crypto/AesCommands.hpp"

namespace xf::cli {

namespace {

// The pass phrase is a secret: it is never taken from the command line, where other users of the
// machine could read it, but from a file or from the environment.
constexpr const char* kKeyVariable = "XINGFAN_AES_KEY";

Text passPhrase(const Invocation& call) {
    std::string phrase;
    if (call.given("key-file")) {
        const std::string path = call.option("key-file");
        std::ifstream file(path, std::ios::binary);
        if (!file) throw StepError("无法读取密钥文件 cannot read the key file: " + path);
        std::getline(file, phrase);
        if (!phrase.empty() && phrase.back() == '\r') phrase.pop_back();
    } else if (const char* fromEnvironment = std::getenv(kKeyVariable); fromEnvironment && *fromEnvironment) {
        phrase = fromEnvironment;
    } else {
        throw UsageError(
            "需要密钥：--key-file FILE 或环境变量 XINGFAN_AES_KEY / a key is needed: --key-file "
            "FILE or the environment variable XINGFAN_AES_KEY");
    }
    return call.io().gbk ? gbk::toText(phrase) : fromUtf8(phrase);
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

// The AES window's panel over the command line: the data is the input, the password the key
// given, the chosen files the command's file arguments, and every message a failure.
class CommandLinePanel final : public AesPanel {
public:
    CommandLinePanel(Text data, Text password, int keyBits, bool hex, std::string source,
                     std::string destination)
        : data_(std::move(data)),
          password_(std::move(password)),
          keyBits_(keyBits),
          hex_(hex),
          source_(std::move(source)),
          destination_(std::move(destination)) {}

    Text data() override { return data_; }
    void setData(Text text) override {
        result_ = std::move(text);
        hasResult_ = true;
    }
    Text password() override { return password_; }
    int keySize() override { return keyBits_; }
    int blockSize() override { return 128; }
    bool hexMode() override { return hex_; }
    void message(const Text& body) override { messages_.push_back(body); }
    void informationMessage(const Text& body) override { messages_.push_back(body); }
    void setStatus(TextView) override {}
    Text chooseFile(const FileChoice& choice) override {
        return fromUtf8(choice.save ? destination_ : source_);
    }
    int runFileJob(const FileJob& job, cRijndael& cipher) override {
        fileResult_ = job.run(cipher);
        return fileResult_;
    }

    // Throws StepError with the first message, if there was one.
    void failOnMessage() const {
        if (!messages_.empty()) throw StepError(oneLine(messages_.front()));
    }
    bool hasResult() const { return hasResult_; }
    const Text& result() const { return result_; }
    int fileResult() const { return fileResult_; }

private:
    Text data_;
    Text password_;
    int keyBits_;
    bool hex_;
    std::string source_;
    std::string destination_;
    std::vector<Text> messages_;
    Text result_;
    bool hasResult_ = false;
    int fileResult_ = -1;
};

int runAes(Invocation& call) {
    const std::string& direction = call.arguments()[0];
    if (direction != "encrypt" && direction != "decrypt") {
        throw UsageError("应为 encrypt 或 decrypt / must be encrypt or decrypt: " + direction);
    }
    const bool encrypt = direction == "encrypt";
    const int keyBits = keySize(call);
    const Text password = passPhrase(call);

    if (call.flag("file")) {
        if (call.arguments().size() < 2) throw UsageError("--file 需要源文件 needs the source FILE");
        if (call.io().outputPath.empty() || call.io().outputPath == "-") {
            throw UsageError("--file 需要 --output 目标文件 needs --output FILE");
        }
        CommandLinePanel panel({}, password, keyBits, call.flag("hex"), call.arguments()[1],
                               call.io().outputPath);
        AesCommands commands(panel);
        encrypt ? commands.EncryptFile() : commands.DecryptFile();
        panel.failOnMessage();
        if (panel.fileResult() != cRijndael::kDone) throw StepError("文件未写入 nothing was written");
        return kExitOk;
    }

    TextSource source(call.inputPath(1), call.io().gbk);
    CommandLinePanel panel(source.readAll(), password, keyBits, call.flag("hex"), {}, {});
    AesCommands commands(panel);
    encrypt ? commands.EncryptText() : commands.DecryptText();
    panel.failOnMessage();
    if (!panel.hasResult()) throw StepError("没有结果 no result");
    // Hexadecimal results end with a line break of their own; a decrypted text is written as it is.
    const bool hexResult = encrypt || call.flag("hex");
    TextSink sink(call.io());
    hexResult ? sink.writeLine(panel.result()) : sink.write(panel.result());
    sink.commit();
    return kExitOk;
}

}  // namespace

std::vector<CommandInfo> aesCommands() {
    return {
        {"aes",
         "<encrypt|decrypt> [FILE]",
         1,
         2,
         "AES 加密解密：文字（十六进制显示，无长度字段）或 --file 文件（本程序的加密文件格式）。\n"
         "密钥取自 --key-file 文件的第一行或环境变量 XINGFAN_AES_KEY。文字结果最多 65535 个字符，大数据请用 "
         "--file。",
         "AES for text (ciphertext as hexadecimal, no length field) or, with --file, for files (the "
         "program's encrypted file format).\nThe key is the first line of --key-file FILE or the environment "
         "variable XINGFAN_AES_KEY. Text results hold at most 65535 characters; use --file for large data.",
         {{"key-file", "FILE", "", "密钥文件（第一行为密钥）", "file whose first line is the pass phrase"},
          {"key-size", "BITS", "128", "密钥长度: 128、192、256", "key size: 128, 192 or 256"},
          {"hex", "", "", "十六进制：文字和密钥按十六进制读写", "hexadecimal mode for the text and the key",
           true},
          {"file", "", "", "加密或解密文件 FILE 到 --output",
           "encrypt or decrypt the file FILE into --output", true}},
         runAes},
    };
}

}  // namespace xf::cli
