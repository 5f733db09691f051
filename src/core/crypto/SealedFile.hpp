#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf {

// The sealed file format: authenticated encryption beside the legacy format, for files that must
// stay secret and unaltered. Layout (all integers big-endian):
//
//   header, 48 bytes
//     0   6  magic "XFSEAL"
//     6   1  format version, 1
//     7   1  key derivation, 1 = scrypt
//     8   1  log2 of scrypt's N (15: N = 32768)
//     9   1  scrypt's r (8)
//    10   1  scrypt's p (1)
//    11   1  log2 of the chunk size (16: 65,536 bytes)
//    12  32  random salt
//    44   4  zero (reserved)
//   records, one per chunk of the plaintext: the chunk encrypted with AES-256-GCM, then its
//   16-byte tag. Every chunk but the last holds exactly the chunk size; the last holds the rest
//   (0 bytes for an empty file, which still has one record).
//
// Key: scrypt(pass phrase as UTF-8, salt, N, r, p) → 32 bytes. Nonce of chunk i (12 bytes): i as
// 8 bytes, three zero bytes, then 1 for the last chunk and 0 for the others. Associated data of
// every chunk: the 48 header bytes. So a changed header, a changed, removed, added or reordered
// record, and a file cut at a record boundary all fail authentication.
namespace sealed {

inline constexpr std::string_view kMagic = "XFSEAL";
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kTagSize = 16;
inline constexpr unsigned kChunkLog2 = 16;
inline constexpr std::size_t kChunkSize = std::size_t{1} << kChunkLog2;

struct KdfInfo {
    unsigned log2N = 15;
    unsigned r = 8;
    unsigned p = 1;
};

// What a sealed file operation came to.
enum class Outcome { Done, Refused, Cancelled };
struct Result {
    Outcome outcome = Outcome::Done;
    Text problem;  // Chinese, naming the file; empty when done
};

struct Progress {
    std::function<void(std::uint64_t done, std::uint64_t total)> report;
    std::function<bool()> cancelled;
};

// Whether the file begins with the sealed header's magic and version (never fails).
bool isSealedFile(const std::string& path);

// Seals `source` into `destination` (written through the FileWriter: replaced only when complete).
Result sealFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress = {}, const KdfInfo& kdf = {});
// Opens a sealed file. A wrong pass phrase or any alteration is refused and nothing is written.
Result openFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress = {});

}  // namespace sealed
}  // namespace xf
