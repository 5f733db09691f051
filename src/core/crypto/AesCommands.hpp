#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/base/Text.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf {

// The logic of the AES window, apart from its widgets: key material, hexadecimal display and the
// four commands (encrypt and decrypt the text, encrypt and decrypt a file).

// The pass phrase the window starts with, unless the settings store holds another under this key.
inline constexpr TextView kDefaultPassPhrase = u"Rt Zhkvsoeq";
inline constexpr const char* kPassPhraseSettingKey = "AES/DefaultPassPhrase";
// Whether files are encrypted in the sealed format, remembered between sessions under this key.
inline constexpr const char* kSealedFormatSettingKey = "AES/SealedFormat";

// The two encrypted file formats: the program's own (readable by other programs, no integrity)
// and the sealed one (salted, stretched pass phrase, authenticated; see SealedFile.hpp).
enum class FileFormat { Legacy, Sealed };

// Stages shown by the window's Status while a command runs; empty when done.
inline constexpr TextView kStatusConverting = u"正在转换文字";
inline constexpr TextView kStatusEncryptingData = u"正在加密数据";
inline constexpr TextView kStatusDecryptingData = u"正在解密数据";
inline constexpr TextView kStatusEncryptingFile = u"正在加密文件";
inline constexpr TextView kStatusDecryptingFile = u"正在解密文件";

// The refusals of the text commands, as the window shows them.
inline constexpr TextView kNoPlaintext = u"No Plaintext";
inline constexpr TextView kNoCiphertext = u"No Ciphertext";
inline constexpr TextView kNoPassword = u"口令为空 No Password";
inline constexpr TextView kNotHexData = u"Text not Hex data";

// The first `count` bytes as two uppercase hexadecimal digits each, with two spaces before every
// byte whose index is a non-zero multiple of `groupSize` (0: no separators).
Text HexDisplay(std::span<const std::uint8_t> bytes, std::size_t count, std::size_t groupSize);

// The bytes of the hexadecimal digits in the text (the low 8 bits of each character are read; any
// other character is skipped), two digits per byte, high digit first; a final lone digit is dropped.
Bytes HexToBytes(TextView text);

// HexToBytes of a text that comes in pieces: the bytes of all the pieces, in order, are
// HexToBytes of the whole text (a digit whose pair ends in the next piece waits for it).
class HexBytesReader {
public:
    void add(TextView text, Bytes& out);
    // Whether a lone digit waits for its pair (HexToBytes drops it at the end).
    bool waiting() const { return high_ >= 0; }

private:
    int high_ = -1;
};

// HexDisplay of bytes that come in pieces, as ASCII (its digits and separators are ASCII): the
// pieces' displays joined are HexDisplay of all the bytes.
class HexDisplayWriter {
public:
    explicit HexDisplayWriter(std::size_t groupSize) : groupSize_(groupSize) {}
    void add(std::span<const std::uint8_t> bytes, std::string& out);

private:
    std::size_t groupSize_;
    std::size_t written_ = 0;  // bytes displayed so far
};

// The ciphering of the text commands (each block on its own, the last one zero filled) over
// bytes that come in pieces, so that a text of any size is ciphered in bounded memory: the
// pieces' outputs joined are ArrayEncrypt / ArrayDecrypt (no length field) of all the bytes.
// The cipher must hold its key and outlive the stream.
class TextBlockStream {
public:
    enum class Direction { Encrypt, Decrypt };
    TextBlockStream(const cRijndael& cipher, Direction direction) : cipher_(cipher), direction_(direction) {}

    // Ciphers the whole blocks that have arrived; `out` is replaced by their bytes.
    void add(std::span<const std::uint8_t> bytes, Bytes& out);
    // The rest, at the end: encryption zero-fills a last part block; decryption returns false
    // (and no bytes) when the bytes were not a whole number of blocks.
    bool finish(Bytes& out);
    // The bytes added so far.
    std::uint64_t added() const { return added_; }

private:
    void cipherBlocks(std::uint8_t* data, std::size_t count) const;

    const cRijndael& cipher_;
    Direction direction_;
    Bytes held_;  // the start of a block not complete yet
    std::uint64_t added_ = 0;
};

// The zero fill of the text format, taken off a decrypted text. A text is ciphered as its bytes
// filled with zero bytes to whole blocks and no length field, so the fill is known only as zero
// bytes at the end: what is dropped is the run of zero bytes that ends the last block, at most 15
// of them (the fill never takes a whole block; a text's last block holds at least one of its own
// bytes). A text that itself ended in NUL characters (U+0000, one zero byte each in GBK) loses those
// of them in its last block as well: the format cannot tell them from the fill. Hex mode shows
// every decrypted byte, the fill included.
// The plaintext may come in pieces: the pieces' outputs joined are the plaintext without its fill.
class ZeroFillTrimmer {
public:
    // Passes the bytes on into `out` (replaced), all but a run of zero bytes at the end, which
    // waits to see whether more text follows it.
    void add(std::span<const std::uint8_t> bytes, Bytes& out);
    // At the end of the plaintext (a whole number of blocks): the waiting zero bytes that cannot
    // be fill, into `out` (replaced).
    void finish(Bytes& out);

private:
    std::uint64_t zeros_ = 0;  // zero bytes held back
};

// The plaintext of a whole decrypted text without its zero fill (ZeroFillTrimmer at once).
Bytes withoutZeroFill(std::span<const std::uint8_t> plaintext);

// The key array: in hex mode, the bytes of the password when they are exactly keyBits/8;
// otherwise the password's GBK bytes cut or zero-filled to 32 bytes.
Bytes GetKeyBytes(TextView password, int keyBits, bool hexMode);

// The destination proposed for encrypting `source`: the source path followed by ".aes".
Text proposedEncryptedName(TextView source);
// The destination proposed for decrypting `source`: the path without a final ".aes" (exact
// case); empty when the path does not end so.
Text proposedDecryptedName(TextView source);
// A name for a suspect decryption result beside `destination` that names no existing file.
Text proposedSuspectName(TextView destination);

// The question asked before a suspect decryption result is kept under another name.
inline constexpr TextView kKeepSuspectQuestion =
    u"要把这份可疑的解密结果另存为一个新文件吗？\r\n（原来的目标文件不会被改动。）";
// The message when the name chosen for a suspect result already exists.
Text suspectNameTaken(TextView name);

// A file dialog the window is asked to show.
struct FileChoice {
    bool save = false;
    Text title;
    Text filter;  // description|pattern pairs separated by "|"
    Text initialName;
};

// One file encryption or decryption, ready to run on any thread.
struct FileJob {
    enum class Direction { Encrypt, Decrypt };
    Direction direction = Direction::Encrypt;
    Text source;
    Text destination;
    Bytes key;
    int keyBits = 128;
    // Decryption: write a result whose framing looks wrong instead of refusing it.
    bool keepSuspect = false;
    // Encryption: the format written. Decryption recognises a sealed file by its header, unless
    // the format is demanded: then a source of the other format is refused.
    FileFormat format = FileFormat::Legacy;
    bool formatDemanded = false;
    Text passPhrase;  // the sealed format derives its key from the pass phrase itself

    // Sets the key and runs the file operation; returns its result (cRijndael::kDone, …); the
    // cipher's sinks receive the messages, progress and cancel questions of either format.
    // `english`, when given, receives the English of a refusal for the command line (empty when
    // the refusal has none).
    int run(cRijndael& cipher, std::string* english = nullptr) const;
};

// The status a finished job leaves in the window, naming the file written and its size:
// "已加密：…（N 字节）", "已解密：…（N 字节）", or, for a suspect result kept at the user's word,
// "已保存可疑的解密结果：…（N 字节）". The size is left out when it could not be read.
Text fileDoneStatus(const FileJob& job, std::optional<std::uint64_t> writtenBytes);

// What the commands read and do in their window. The window implements it over its widgets;
// tests implement it over plain data.
class AesPanel {
public:
    virtual ~AesPanel() = default;
    virtual Text data() = 0;  // Text1
    // ShowText: the result into Text1 (the window refuses a text longer than its box holds).
    virtual void setData(Text text) = 0;
    virtual Text password() = 0;      // txtPassword
    virtual int keySize() = 0;        // item data of the chosen cboKeySize item
    virtual int blockSize() = 0;      // item data of the chosen cboBlockSize item
    virtual bool hexMode() = 0;       // Check1
    virtual bool sealedFormat() = 0;  // 安全格式: files are encrypted in the sealed format
    virtual void message(const Text& body) = 0;
    virtual void informationMessage(const Text& body) = 0;
    virtual void setStatus(TextView status) = 0;
    // The chosen path, or empty text when the dialog was cancelled. A save dialog returns an
    // existing file only once the user agreed there to replace it, so the commands do not ask
    // again.
    virtual Text chooseFile(const FileChoice& choice) = 0;
    // Asked when a decryption was refused because its framing looks wrong (the destination was
    // kept, the problem already told): the name of a file to keep the suspect result in anyway,
    // or empty text to keep nothing.
    virtual Text suspectResultName(TextView destination) = 0;
    // Runs the job on a cipher of its own (the window: off its thread, with progress and cancel)
    // and then calls `done` with its result (cRijndael::kDone, … kFileCancelled). Messages of the
    // cipher during the job reach message() once the job is over, before `done`.
    virtual void runFileJob(const FileJob& job, std::function<void(int result)> done) = 0;
};

class AesCommands final {
public:
    explicit AesCommands(AesPanel& panel) : panel_(panel) {}

    void EncryptText();  // cmdEncrypt
    void DecryptText();  // cmdDecrypt
    void EncryptFile();  // cmdFileEncrypt
    void DecryptFile();  // cmdFileDecrypt

    // The cipher, created on the first command that needs it.
    cRijndael& cipher();

private:
    // The key array of the panel's current password, key size and hex mode.
    Bytes keyBytes();
    // The status once a file job is over.
    void showJobEnd(const FileJob& job, int result);

    AesPanel& panel_;
    std::unique_ptr<cRijndael> cipher_;
};

}  // namespace xf
