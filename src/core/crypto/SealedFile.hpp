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

// The key derivation a file may ask of its reader. The ceiling is what the encryptor writes by
// default, its strongest (N = 2^15, r = 8, p = 1: 32 MiB and a fraction of a second); the header is
// read before the pass phrase is, so a crafted file asking for more (up to minutes and gigabytes)
// is refused before any derivation runs. Below the floor a pass phrase is too cheap to guess.
inline constexpr KdfInfo kStrongestKdf{15, 8, 1};
inline constexpr unsigned kWeakestLog2N = 10;

// Whether the parameters lie between the floor and the ceiling (r and p at least 1).
bool kdfAccepted(const KdfInfo& kdf);

// The key derivation of a 48-byte sealed header. A header without the magic, of another version,
// key derivation or chunk size, or with parameters kdfAccepted refuses, throws a Failure that names
// `source` (Chinese, and English for the command line).
KdfInfo headerKdf(std::string_view header, const std::string& source);

// What a sealed file operation came to.
enum class Outcome { Done, Refused, Cancelled };
struct Result {
    Outcome outcome = Outcome::Done;
    Text problem;              // Chinese, naming the file; empty when done
    std::string english = {};  // the same for the command line, where it has one
};

struct Progress {
    std::function<void(std::uint64_t done, std::uint64_t total)> report;
    std::function<bool()> cancelled;
    // Called as the key derivation starts (it takes a moment), after the header was accepted.
    std::function<void()> derivingKey = {};
};

// Whether the file begins with the sealed header's magic and version (never fails).
bool isSealedFile(const std::string& path);

// Seals `source` into `destination` (written through the FileWriter: replaced only when complete).
// Parameters kdfAccepted refuses are refused: no reader would open the file.
Result sealFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress = {}, const KdfInfo& kdf = {});
// Opens a sealed file. A wrong pass phrase or any alteration is refused. A file destination gets
// nothing unless the whole file authenticates. A pipe, FIFO, device or terminal, which cannot wait
// for the end, gets each chunk once it has authenticated, and a refusal after some of them says
// how many bytes went out and that the output is incomplete.
Result openFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress = {});

}  // namespace sealed
}  // namespace xf
