#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/base/Text.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf {

// The logic of the AES window, apart from its widgets: key material, hexadecimal display and the
// four commands (encrypt and decrypt the text, encrypt and decrypt a file).

// The pass phrase the window starts with, unless the settings store holds another under this key.
inline constexpr TextView kDefaultPassPhrase = u"Rt Zhkvsoeq";
inline constexpr const char* kPassPhraseSettingKey = "AES/DefaultPassPhrase";

// Stages shown by the window's Status while a command runs; empty when done.
inline constexpr TextView kStatusConverting = u"Converting Text";
inline constexpr TextView kStatusEncryptingData = u"Encrypting Data";
inline constexpr TextView kStatusDecryptingData = u"Decrypting Data";
inline constexpr TextView kStatusEncryptingFile = u"Encrypting File";
inline constexpr TextView kStatusDecryptingFile = u"Decrypting File";

// The longest text the data box takes, and what the user is told about a longer one.
inline constexpr std::size_t kTextBoxLimit = 65535;
inline constexpr TextView kTextTooLarge =
    u"Can not assign a String larger than 64k \r\n"
    u"to the Text property of a TextBox control.\r\n"
    u"If you need to support Strings longer than 64k,\r\n"
    u"you can use a RichTextBox control instead.";

// The first `count` bytes as two uppercase hexadecimal digits each, with two spaces before every
// byte whose index is a non-zero multiple of `groupSize` (0: no separators).
Text HexDisplay(std::span<const std::uint8_t> bytes, std::size_t count, std::size_t groupSize);

// The bytes of the hexadecimal digits in the text (the low 8 bits of each character are read; any
// other character is skipped), two digits per byte, high digit first; a final lone digit is dropped.
Bytes HexToBytes(TextView text);

// The key array: in hex mode, the bytes of the password when they are exactly keyBits/8;
// otherwise the password's GBK bytes cut or zero-filled to 32 bytes.
Bytes GetKeyBytes(TextView password, int keyBits, bool hexMode);

// The destination proposed for encrypting `source`: the source path followed by ".aes".
Text proposedEncryptedName(TextView source);
// The destination proposed for decrypting `source`: the path without a final ".aes" (exact
// case); empty when the path does not end so.
Text proposedDecryptedName(TextView source);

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

    // Sets the key and runs the file operation; returns its result (cRijndael::kDone, …).
    int run(cRijndael& cipher) const;
};

// What the commands read and do in their window. The window implements it over its widgets;
// tests implement it over plain data.
class AesPanel {
public:
    virtual ~AesPanel() = default;
    virtual Text data() = 0;  // Text1
    virtual void setData(Text text) = 0;
    virtual Text password() = 0;  // txtPassword
    virtual int keySize() = 0;    // item data of the chosen cboKeySize item
    virtual int blockSize() = 0;  // item data of the chosen cboBlockSize item
    virtual bool hexMode() = 0;   // Check1
    virtual void message(const Text& body) = 0;
    virtual void informationMessage(const Text& body) = 0;
    virtual void setStatus(TextView status) = 0;
    // The chosen path, or empty text when the dialog was cancelled.
    virtual Text chooseFile(const FileChoice& choice) = 0;
    // Runs the job (the window: off its thread, with progress and cancel) and returns its result.
    // Messages of the cipher during the job reach message() once the job is over.
    virtual int runFileJob(const FileJob& job, cRijndael& cipher) = 0;
};

class AesCommands final {
public:
    explicit AesCommands(AesPanel& panel) : panel_(panel) {}

    void EncryptText();  // cmdEncrypt
    void DecryptText();  // cmdDecrypt
    void EncryptFile();  // cmdFileEncrypt
    void DecryptFile();  // cmdFileDecrypt

    // Puts the text into the data box unless it is longer than the box takes (then a message).
    bool ShowText(Text text);

    // The cipher, created on the first command that needs it.
    cRijndael& cipher();

private:
    // The key array of the panel's current password, key size and hex mode.
    Bytes keyBytes();

    AesPanel& panel_;
    std::unique_ptr<cRijndael> cipher_;
};

}  // namespace xf
