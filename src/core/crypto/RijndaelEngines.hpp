#pragma once

#include <cstddef>
#include <cstdint>

namespace xf::aes_detail {

// The AES rounds over round keys stored as little-endian words (4 words per round key,
// rounds + 1 round keys). Decryption uses the equivalent inverse cipher: the decryption keys are
// the encryption keys in reverse order of rounds with InvMixColumns applied to the inner ones.
// Every function works on `count` consecutive 16-byte blocks in place.

// Key expansion for a key of `words` (4, 6 or 8) 32-bit words; returns the number of rounds.
int expandKey(const std::uint8_t* key, int words, std::uint32_t* encryptionKeys);
void deriveDecryptionKeys(const std::uint32_t* encryptionKeys, int rounds, std::uint32_t* decryptionKeys);

// The classic table-driven rounds: four table lookups per column.
void encryptWithTables(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count);
void decryptWithTables(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count);

// The processor's AES instructions (present only where instructionsPresent() says so).
bool instructionsPresent();
void encryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count);
void decryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count);

}  // namespace xf::aes_detail
