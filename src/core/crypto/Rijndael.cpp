/*
 * Implements cRijndael's engine choice, key setup and the block and array framing around the AES
 * rounds. The constructor picks an engine, and SetCipherKey must succeed before any ciphering,
 * since requireKey throws until a key has set rounds_. Every path that ciphers data, from single
 * blocks to whole arrays, goes through encryptBlocks or decryptBlocks, which dispatch on engine_.
 * Problems meant for the user go to the message sink when one is set.
 */
#include "core/crypto/Rijndael.hpp"

#include <algorithm>
#include <cstring>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/crypto/RijndaelEngines.hpp"

namespace xf {

namespace {

constexpr std::size_t kBlock = cRijndael::kBlock;

}  // namespace

cRijndael::cRijndael() {
    // The processor instructions are the default where present; otherwise the table engine is
    // used.
    engine_ = aes_detail::instructionsPresent() ? AesEngine::Instructions : AesEngine::Tables;
}

bool cRijndael::instructionsAvailable() {
    return aes_detail::instructionsPresent();
}

bool cRijndael::useEngine(AesEngine engine) {
    // A request that cannot be met leaves the table engine in place rather than the previous
    // choice.
    if (engine == AesEngine::Instructions && !instructionsAvailable()) {
        engine_ = AesEngine::Tables;
        return false;
    }
    engine_ = engine;
    return true;
}

int cRijndael::SetCipherKey(std::span<const std::uint8_t> pass, int KeyBits) {
    // The check comes before any state changes, so a bad size keeps the previous key and round
    // count.
    if (KeyBits != 128 && KeyBits != 192 && KeyBits != 256)
        throw Failure{1, "cRijndael.SetCipherKey - Illegal KeyBits Value"};
    const auto keyBytes = static_cast<std::size_t>(KeyBits / 8);
    if (pass.size() < keyBytes) throw Failure::subscript();
    // KeyBits/32 is the key length in words (128 gives 4), and the round count expandKey returns
    // also marks the cipher as keyed.
    rounds_ = aes_detail::expandKey(pass.data(), KeyBits / 32, encryptionKeys_.data());
    aes_detail::deriveDecryptionKeys(encryptionKeys_.data(), rounds_, decryptionKeys_.data());
    return 0;
}

int cRijndael::SetCipherKeyString(TextView PassPhrase, int KeyBits) {
    std::string bytes = gbk::toBytes(PassPhrase);
    // Cutting or zero-filling to 32 bytes gives SetCipherKey enough bytes for any key size; a
    // 5-byte phrase becomes its 5 bytes plus 27 zeros, of which a 128-bit key uses the first 16.
    bytes.resize(32, '\0');
    Bytes key(bytes.begin(), bytes.end());
    return SetCipherKey(key, KeyBits);
}

void cRijndael::requireKey() const {
    if (!hasKey()) throw Failure::invalidArgument();
}

void cRijndael::message(const Text& body) const {
    if (messageSink_) messageSink_(body);
}

void cRijndael::encryptBlocks(std::uint8_t* data, std::size_t count) const {
    requireKey();
    if (engine_ == AesEngine::Instructions)
        aes_detail::encryptWithInstructions(encryptionKeys_.data(), rounds_, data, count);
    else
        aes_detail::encryptWithTables(encryptionKeys_.data(), rounds_, data, count);
}

void cRijndael::decryptBlocks(std::uint8_t* data, std::size_t count) const {
    requireKey();
    if (engine_ == AesEngine::Instructions)
        aes_detail::decryptWithInstructions(decryptionKeys_.data(), rounds_, data, count);
    else
        aes_detail::decryptWithTables(decryptionKeys_.data(), rounds_, data, count);
}

void cRijndael::BlockEncrypt(std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> ciphertext,
                             std::size_t p, std::size_t q) const {
    // Comparing remaining lengths rather than p + kBlock keeps a huge p from wrapping past the
    // check.
    if (p > plaintext.size() || plaintext.size() - p < kBlock || q > ciphertext.size() ||
        ciphertext.size() - q < kBlock)
        throw Failure::subscript();
    // Ciphering a local copy makes the same array work as both source and destination.
    std::uint8_t block[kBlock];
    std::memcpy(block, plaintext.data() + p, kBlock);
    encryptBlocks(block, 1);
    std::memcpy(ciphertext.data() + q, block, kBlock);
}

void cRijndael::BlockDecrypt(std::span<std::uint8_t> plaintext, std::span<const std::uint8_t> ciphertext,
                             std::size_t p, std::size_t q) const {
    if (p > plaintext.size() || plaintext.size() - p < kBlock || q > ciphertext.size() ||
        ciphertext.size() - q < kBlock)
        throw Failure::subscript();
    std::uint8_t block[kBlock];
    std::memcpy(block, ciphertext.data() + q, kBlock);
    decryptBlocks(block, 1);
    std::memcpy(plaintext.data() + p, block, kBlock);
}

int cRijndael::ArrayEncrypt(const Bytes& plaintext, Bytes& ciphertext, int appendsize) const {
    requireKey();
    const std::size_t n = plaintext.size();
    const std::size_t whole = n / kBlock * kBlock;
    const std::size_t r = n % kBlock;
    // With appendsize, 20 bytes give 32 (whole 16 plus one block, last byte 4) and 32 bytes give
    // 48 (last byte 0); without it 20 bytes are zero-filled to 32 and 32 stay 32.
    Bytes out(appendsize != 0 ? whole + kBlock : (r == 0 ? n : whole + kBlock), 0);
    std::copy(plaintext.begin(), plaintext.end(), out.begin());
    // The length byte takes the last byte of the final block; since r is at most 15, it never
    // overwrites input.
    if (appendsize != 0) out.back() = static_cast<std::uint8_t>(r);
    encryptBlocks(out.data(), out.size() / kBlock);
    ciphertext = std::move(out);
    return kDone;
}

int cRijndael::ArrayDecrypt(Bytes& plaintext, const Bytes& ciphertext, int appendsize) const {
    requireKey();
    const std::size_t n = ciphertext.size();
    if (n % kBlock != 0) {
        message(Text(kNotWholeBlocks));
        return kSizeError;
    }
    Bytes out(ciphertext);
    decryptBlocks(out.data(), n / kBlock);
    // An empty ciphertext has no final block to read, so it decrypts to an empty plaintext.
    if (appendsize != 0 && n != 0) {
        const std::uint8_t lengthField = out.back();
        // A length byte above 15 cannot be a remainder mod 16; every decrypted byte is returned
        // with the warning.
        if (lengthField > 15) {
            message(u"warning - incorrect length field");
            plaintext = std::move(out);
            return kWarned;
        }
        // A frame of one block with length 0 is the empty array and gives it back.
        out.resize(n - kBlock + lengthField);
    }
    plaintext = std::move(out);
    return kDone;
}

}  // namespace xf
