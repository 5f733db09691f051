#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// Message digests from the maintained libraries: MD5, SHA-1, SHA-256, SHA-512 and SM3 from
// libcrypto, CRC32 from zlib.
enum class DigestAlgorithm { Md5, Sha1, Sha256, Sha512, Sm3, Crc32 };

struct DigestInfo {
    DigestAlgorithm algorithm;
    std::string_view name;  // as the command line takes it: md5, sha1, …
    TextView label;         // as the lists of the windows show it
};

// Every algorithm, MD5 first.
std::span<const DigestInfo> digestAlgorithms();
const DigestInfo& digestInfo(DigestAlgorithm algorithm);
// The algorithm of a command-line name, in either case ("SHA-256" and "sha256" both name SHA-256).
std::optional<DigestAlgorithm> digestNamed(std::string_view name);

// One running digest: bytes fed in any number of pieces give the digest of their concatenation.
class Digest {
public:
    explicit Digest(DigestAlgorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void update(std::string_view bytes);
    // The digest's bytes (CRC32: four bytes, most significant first). Ends the digest.
    std::string finish();
    // The same in upper-case hexadecimal.
    Text finishHex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digest's bytes of a byte string.
std::string digestOf(std::string_view bytes, DigestAlgorithm algorithm);

// The digest of the text's bytes in the encoding, in upper-case hexadecimal. GBK counts a
// character without a GBK form as "?" (as MD5编码 always has); any other encoding throws Failure
// for a character it cannot hold.
Text hashText(TextView text, DigestAlgorithm algorithm, Encoding encoding = Encoding::Gbk);

// How a long job reports how far it is (bytes done, bytes in all); returning false cancels it.
using ProgressReport = std::function<bool(uint64_t done, uint64_t total)>;

// The digest of a file's own bytes, read in pieces (memory stays small whatever the size), in
// upper-case hexadecimal. Empty when `progress` cancelled. Throws Failure naming the file when
// it cannot be opened or read.
std::optional<Text> hashFile(const std::string& path, DigestAlgorithm algorithm,
                             const ProgressReport& progress = {});

}  // namespace xf
