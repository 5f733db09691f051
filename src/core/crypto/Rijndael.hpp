#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

using Bytes = std::vector<std::uint8_t>;

// The two implementations of the AES rounds. Both give identical results; the instructions are
// used by default wherever the processor has them.
enum class AesEngine { Tables, Instructions };

// AES (FIPS-197: 16-byte blocks, keys of 128, 192 or 256 bits) used block by block with one key
// (no chaining, no initialisation vector), with the program's framing around it: zero filling to
// whole blocks, an optional final length byte, and the headerless encrypted file format.
//
// Error code 1 is an xf::Failure with number 1 and the classic text. Problems meant for the user
// (size and length-field problems, file errors) go to the message sink the owner supplies, in
// Chinese for the file operations.
class cRijndael final {
public:
    using MessageSink = std::function<void(const Text& body)>;
    // Called after every buffer of a file operation with the source bytes done and their total.
    using ProgressSink = std::function<void(std::uint64_t done, std::uint64_t total)>;
    // Asked before every buffer of a file operation; true abandons the operation.
    using CancelCheck = std::function<bool()>;

    // The message of a ciphertext that is not a whole number of blocks.
    static constexpr TextView kNotWholeBlocks = u"ciphertext size not a multiple of block size";
    // The bytes of one block.
    static constexpr std::size_t kBlock = 16;
    // Files are processed in buffers of this size (a whole number of blocks).
    static constexpr std::size_t kFileBufferSize = 4'000'000;

    // Results of the operations.
    static constexpr int kDone = 0;
    static constexpr int kWarned = 1;         // ArrayDecrypt: bad length field (all bytes kept)
    static constexpr int kSizeError = -1;     // ArrayDecrypt: not a whole number of blocks
    static constexpr int kFileRefused = 1;    // file operations: nothing was written
    static constexpr int kFileCancelled = 2;  // file operations: cancelled, nothing was written
    static constexpr int kFileSuspect = 3;    // FileDecrypt: framing wrong (wrong key?), nothing written

    // Ready to use the fastest engine of this processor; no key yet.
    cRijndael();

    // Whether this processor has the AES instructions.
    static bool instructionsAvailable();
    // Chooses the engine; asking for the instructions where they are missing keeps the tables
    // and returns false.
    bool useEngine(AesEngine engine);
    AesEngine engine() const { return engine_; }

    void SetMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }
    const MessageSink& messageSink() const { return messageSink_; }
    void SetProgressSink(ProgressSink sink) { progressSink_ = std::move(sink); }
    void SetCancelCheck(CancelCheck check) { cancelCheck_ = std::move(check); }
    const ProgressSink& progressSink() const { return progressSink_; }
    const CancelCheck& cancelCheck() const { return cancelCheck_; }
    // Whether FileDecrypt writes a result whose framing is wrong (with a warning) instead of
    // refusing it with kFileSuspect. Off unless the user asked for the suspect result.
    void SetKeepSuspectResult(bool keep) { keepSuspectResult_ = keep; }

    // Takes the first KeyBits/8 bytes of `pass` as the key and prepares the round keys of both
    // directions. Returns 0. KeyBits other than 128, 192, 256 throws error code 1 and keeps the
    // previous key; a `pass` shorter than the key throws Failure 9 (subscript).
    int SetCipherKey(std::span<const std::uint8_t> pass, int KeyBits);
    // The GBK bytes of the pass phrase, cut or zero-filled to 32 bytes, as the key.
    int SetCipherKeyString(TextView PassPhrase, int KeyBits);
    bool hasKey() const { return rounds_ != 0; }

    // Encrypts plaintext[p .. p+15] into ciphertext[q .. q+15]; the two may be the same array.
    // A block outside an array throws Failure 9; no key set throws Failure 5.
    void BlockEncrypt(std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> ciphertext,
                      std::size_t p, std::size_t q) const;
    // Decrypts ciphertext[q .. q+15] into plaintext[p .. p+15]; the two may be the same array.
    void BlockDecrypt(std::span<std::uint8_t> plaintext, std::span<const std::uint8_t> ciphertext,
                      std::size_t p, std::size_t q) const;

    // Encrypts `count` consecutive blocks in place (the bulk form the framing uses).
    void encryptBlocks(std::uint8_t* data, std::size_t count) const;
    void decryptBlocks(std::uint8_t* data, std::size_t count) const;

    // Zero-fills to whole blocks and encrypts. With `appendsize` non-zero one more block than
    // the whole blocks of the input is written and its last byte holds the input length mod 16.
    // Returns 0.
    int ArrayEncrypt(const Bytes& plaintext, Bytes& ciphertext, int appendsize) const;
    // Decrypts and, with `appendsize` non-zero, cuts the plaintext to the length the final byte
    // gives. Returns 0; -1 (message, plaintext untouched) when the ciphertext is not a whole
    // number of blocks; 1 (message, all bytes kept) when the length byte is above 15.
    int ArrayDecrypt(Bytes& plaintext, const Bytes& ciphertext, int appendsize) const;

    // Encrypts a file into the encrypted file format: the blocks of the source bytes, zero
    // filled, and a final byte holding the source length mod 16, always one block more than
    // the whole blocks of the source. The destination is written through the FileWriter, so a
    // failure or a cancel leaves the old destination as it was. Returns 0, 1 (a message told why,
    // nothing written) or 2 (cancelled, nothing written). Only a regular file is a source; a
    // destination that is the source itself is refused.
    int FileEncrypt(TextView PlaintextFileName, TextView CiphertextFileName);
    // Decrypts a file of the encrypted file format into PlaintextFileName. A source that is
    // empty or not a whole number of blocks is refused with a message. The final block's framing
    // (length byte below 16, zero fill before it) is checked before the destination is replaced:
    // when it is wrong (wrong key or key size) the result is 3 with a message and nothing is
    // written, unless SetKeepSuspectResult(true), which writes every decrypted byte with a
    // warning. Other results as for FileEncrypt.
    int FileDecrypt(TextView PlaintextFileName, TextView CiphertextFileName);

private:
    enum class FileOutcome { Done, Refused, Cancelled, Suspect };
    // The outcome of a file operation and what the user is told about it (Chinese; may be empty).
    struct FileResult {
        FileOutcome outcome = FileOutcome::Done;
        Text problem;
    };
    // The one streaming loop of both file operations.
    FileResult streamFile(bool encrypt, const std::string& sourcePath, const std::string& destinationPath);
    int fileResultCode(const FileResult& result);

    void requireKey() const;
    void message(const Text& body) const;
    bool cancelled() const { return cancelCheck_ && cancelCheck_(); }
    void progress(std::uint64_t done, std::uint64_t total) const {
        if (progressSink_) progressSink_(done, total);
    }

    AesEngine engine_ = AesEngine::Tables;
    int rounds_ = 0;  // Nr: 10, 12 or 14 once a key is set
    // Round keys as little-endian words: byte 0 of a round key is the low byte of its word 0.
    alignas(16) std::array<std::uint32_t, 60> encryptionKeys_{};
    alignas(16) std::array<std::uint32_t, 60> decryptionKeys_{};

    MessageSink messageSink_;
    ProgressSink progressSink_;
    CancelCheck cancelCheck_;
    bool keepSuspectResult_ = false;
};

}  // namespace xf
