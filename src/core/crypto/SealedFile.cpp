/*
 * Implements the sealed file format. A header holds the magic, then from byte 6 the version, the
 * key-derivation id, log2 N, r, p and the chunk-size exponent, followed by a random salt. After it
 * come records, each an AES-256-GCM encrypted chunk followed by its tag. The key comes from the
 * pass phrase through scrypt over the salt. Each chunk's nonce holds its index and a last flag,
 * and the whole header is authenticated with every chunk, so a moved chunk, a cut file or an
 * altered header fails its tag check. Every failure reaches the caller as a Result through
 * guarded.
 */
#include "core/crypto/SealedFile.hpp"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/FileReader.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Files.hpp"

namespace xf::sealed {

namespace {

using Header = std::array<std::uint8_t, kHeaderSize>;
using Key = std::array<std::uint8_t, 32>;
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kScrypt = 1;
constexpr std::size_t kSaltAt = 12, kSaltSize = 32;
// Every record except the last has exactly this size.
constexpr std::size_t kRecordSize = kChunkSize + kTagSize;

// A failing step of a sealed operation; becomes a refused Result with its text.
struct Problem {
    Text text;
};

Text named(const std::string& path) {
    return u"“" + displayPath(path) + u"”";
}

// Frees the OpenSSL context on every exit from transformChunk, including the exits through a
// thrown Problem.
struct CipherContext {
    CipherContext() : context(EVP_CIPHER_CTX_new()) {
        if (!context) throw Problem{u"无法初始化加密算法（内存不足）。"};
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
    EVP_CIPHER_CTX* context;
};

// Room for the ceiling's scrypt (128 · r · (N + 2) + 128 · r · p bytes, about 32 MiB) and no
// more: a check of OpenSSL's own behind the header's.
constexpr std::uint64_t kDerivationMemory = 64ull << 20;

// The salt is read from the header, so sealFile must store it before this call. n, r, p and
// maxMemory are non-const locals because the parameter constructors take their addresses. The
// context is freed before a failed derivation throws.
Key deriveKey(TextView passPhrase, const Header& header, const KdfInfo& kdf) {
    const std::string phrase = toUtf8(passPhrase);
    std::uint64_t n = std::uint64_t{1} << kdf.log2N;
    std::uint32_t r = kdf.r, p = kdf.p;
    std::uint64_t maxMemory = kDerivationMemory;
    EVP_KDF* algorithm = EVP_KDF_fetch(nullptr, "SCRYPT", nullptr);
    EVP_KDF_CTX* context = algorithm ? EVP_KDF_CTX_new(algorithm) : nullptr;
    EVP_KDF_free(algorithm);
    if (!context) throw Problem{u"无法使用密钥派生算法 scrypt。"};
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char*>(phrase.data()),
                                          phrase.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT,
                                          const_cast<std::uint8_t*>(header.data() + kSaltAt), kSaltSize),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &n),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &r),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &p),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_MAXMEM, &maxMemory),
        OSSL_PARAM_construct_end(),
    };
    Key key{};
    const bool derived = EVP_KDF_derive(context, key.data(), key.size(), parameters) == 1;
    EVP_KDF_CTX_free(context);
    if (!derived) throw Problem{u"密钥派生失败（scrypt 参数不被接受）。"};
    return key;
}

// Bytes 0 to 7 hold the big-endian index, bytes 8 to 10 stay zero and byte 11 holds the last flag;
// example: index 1 of the last chunk gives 00 00 00 00 00 00 00 01 00 00 00 01.
std::array<std::uint8_t, 12> nonceOf(std::uint64_t index, bool last) {
    std::array<std::uint8_t, 12> nonce{};
    for (std::size_t i = 0; i < 8; ++i) nonce[i] = static_cast<std::uint8_t>(index >> (56 - 8 * i));
    nonce[11] = last ? 1 : 0;
    return nonce;
}

// Encrypts or decrypts one chunk in place; decryption checks `tag` and returns false on a mismatch.
bool transformChunk(bool encrypt, const Key& key, const Header& header, std::uint64_t index, bool last,
                    std::uint8_t* data, std::size_t size, std::uint8_t* tag) {
    CipherContext c;
    const auto nonce = nonceOf(index, last);
    int length = 0;
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    if (init(c.context, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1)
        throw Problem{u"无法初始化 AES-256-GCM。"};
    const auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    // A null output buffer makes this pass the header in as authenticated data only.
    if (update(c.context, nullptr, &length, header.data(), static_cast<int>(header.size())) != 1)
        throw Problem{u"无法初始化 AES-256-GCM。"};
    // An empty chunk, which comes from an empty file or one that is a whole number of chunks,
    // skips the data step; its tag still covers the header and the nonce.
    if (size > 0 && update(c.context, data, &length, data, static_cast<int>(size)) != 1)
        throw Problem{u"AES-256-GCM 处理失败。"};
    if (encrypt) {
        if (EVP_EncryptFinal_ex(c.context, data + size, &length) != 1 ||
            EVP_CIPHER_CTX_ctrl(c.context, EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
            throw Problem{u"AES-256-GCM 处理失败。"};
        return true;
    }
    // A tag mismatch returns false instead of throwing, so the caller can report a wrong phrase or
    // an altered file and say what was already sent.
    if (EVP_CIPHER_CTX_ctrl(c.context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1) return false;
    return EVP_DecryptFinal_ex(c.context, data + size, &length) == 1;
}

std::string quoted(const std::string& path) {
    return "“" + path + "”";
}

// A text in Chinese and, for the command line, in English.
struct Words {
    Text text;
    std::string english;
};

Result refused(Words words) {
    return {Outcome::Refused, std::move(words.text), std::move(words.english)};
}

Text decimal(std::uint64_t n) {
    return asciiText(std::to_string(n));
}

// What became of the destination when an opening stops: a file is kept; a pipe or device may have
// received the chunks that authenticated before the stop.
Words outputState(const std::string& destination, std::uint64_t sent) {
    // When nothing was sent, the text says the destination was kept.
    if (sent == 0)
        return {u"目标文件" + named(destination) + u"保持原样，没有写入任何内容。",
                "the destination " + quoted(destination) + " was kept, nothing was written"};
    return {u"已向" + named(destination) + u"写出 " + decimal(sent) + u" 字节（都已通过认证），输出不完整。",
            std::to_string(sent) + " authenticated bytes went to " + quoted(destination) +
                " before the failure; the output is incomplete"};
}

// GCM cannot tell a wrong key from altered data, so one message covers both cases.
Result alteredOrWrongPhrase(const std::string& source, const std::string& destination, std::uint64_t sent) {
    const Words state = outputState(destination, sent);
    return refused({u"无法打开安全格式文件" + named(source) + u"：口令不对，或文件已被改动、截断。" +
                        Text(CRLF) + state.text,
                    "cannot open the sealed file " + quoted(source) +
                        ": wrong pass phrase, or the file was altered or cut; " + state.english});
}

Result cancelledAfter(const std::string& destination, std::uint64_t sent) {
    // A cancel before anything was sent carries no text at all.
    if (sent == 0) return {Outcome::Cancelled, {}, {}};
    const Words state = outputState(destination, sent);
    return {Outcome::Cancelled, u"已取消。" + state.text, "cancelled; " + state.english};
}

Result sameFile(const std::string& source) {
    return refused({u"目标文件就是源文件" + named(source) + u"，不能覆盖正在读取的文件。",
                    "the destination is the source " + quoted(source) + " itself"});
}

// Example: log2N 14, r 8 and p 1 with the comma ", " give "N = 2^14, r = 8, p = 1".
std::string kdfWords(const KdfInfo& kdf, std::string_view comma) {
    return "N = 2^" + std::to_string(kdf.log2N) + std::string(comma) + "r = " + std::to_string(kdf.r) +
           std::string(comma) + "p = " + std::to_string(kdf.p);
}

// One parameter's accepted values: "r 为 1 至 8" and "r from 1 to 8", or "p = 1" when there is one.
Words acceptedRange(const std::string& name, unsigned low, unsigned high, const std::string& prefix = {}) {
    const std::string lowest = prefix + std::to_string(low), highest = prefix + std::to_string(high);
    // When the lowest and highest values are the same, the range is written as a single value.
    if (low == high) return {fromUtf8(name + " = " + lowest), name + " = " + lowest};
    return {fromUtf8(name + " 为 " + lowest + " 至 " + highest), name + " from " + lowest + " to " + highest};
}

// The accepted parameters, in the user's words.
Words acceptedKdf() {
    // N is written as powers of two through the "2^" prefix, from kWeakestLog2N up to the
    // strongest setting.
    const Words parts[] = {acceptedRange("N", kWeakestLog2N, kStrongestKdf.log2N, "2^"),
                           acceptedRange("r", 1, kStrongestKdf.r), acceptedRange("p", 1, kStrongestKdf.p)};
    return {parts[0].text + u"，" + parts[1].text + u"，" + parts[2].text,
            parts[0].english + ", " + parts[1].english + ", " + parts[2].english};
}

// Returned rather than thrown, so that each caller decides where to throw it.
Failure notSealed(const std::string& source) {
    return {Failure::kInvalidArgument, toUtf8(named(source) + u"不是完整的安全格式文件。"),
            quoted(source) + " is not a complete sealed file"};
}

// Without a cancel callback the operation never stops early.
bool stop(const Progress& progress) {
    return progress.cancelled && progress.cancelled();
}

void report(const Progress& progress, std::uint64_t done, std::uint64_t total) {
    if (progress.report) progress.report(done, total);
}

// Problem carries no English text, so Results built from it have an empty English part.
template <typename Work>
Result guarded(Work&& work) {
    try {
        return work();
    } catch (const Problem& problem) {
        return {Outcome::Refused, problem.text};
    } catch (const Failure& failure) {
        return {Outcome::Refused, fromUtf8(failure.description), failure.english};
    }
}

}  // namespace

// All the bounds are inclusive, and r and p may not be zero.
bool kdfAccepted(const KdfInfo& kdf) {
    return kdf.log2N >= kWeakestLog2N && kdf.log2N <= kStrongestKdf.log2N && kdf.r >= 1 &&
           kdf.r <= kStrongestKdf.r && kdf.p >= 1 && kdf.p <= kStrongestKdf.p;
}

KdfInfo headerKdf(std::string_view header, const std::string& source) {
    // The size and magic are checked first; a header that fails here is reported as not a sealed
    // file at all.
    if (header.size() != kHeaderSize || header.substr(0, kMagic.size()) != kMagic) throw notSealed(source);
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(header[at]); };
    // The version, the derivation id and the chunk exponent must match exactly. The scrypt
    // parameters are then bounded before any key derivation, so a header that asks for too much
    // memory or work is refused without running scrypt.
    if (byte(6) != kVersion || byte(7) != kScrypt || byte(11) != kChunkLog2)
        throw Failure(Failure::kInvalidArgument, toUtf8(named(source) + u"的安全格式版本或参数不受支持。"),
                      "the version, key derivation or chunk size of the sealed file " + quoted(source) +
                          " is not supported");
    const KdfInfo kdf{byte(8), byte(9), byte(10)};
    if (!kdfAccepted(kdf)) {
        const Words accepted = acceptedKdf();
        throw Failure(Failure::kInvalidArgument,
                      toUtf8(named(source) + u"要求的密钥派生参数（" + fromUtf8(kdfWords(kdf, "，")) +
                             u"）不在本程序接受的范围内（" + accepted.text + u"），没有尝试解密。"),
                      "the key derivation of the sealed file " + quoted(source) + " (" + kdfWords(kdf, ", ") +
                          ") is outside the accepted range (" + accepted.english + "); not tried");
    }
    return kdf;
}

bool isSealedFile(const std::string& path) {
    try {
        FileReader reader(path);
        std::array<char, 7> start{};
        // Only the magic and the version byte are read; a short file, or any Failure while opening
        // or reading, gives false.
        if (reader.read(start.data(), start.size()) != start.size()) return false;
        return std::string_view(start.data(), kMagic.size()) == kMagic && start[6] == kVersion;
    } catch (const Failure&) {
        return false;
    }
}

Result sealFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress, const KdfInfo& kdf) {
    return guarded([&]() -> Result {
        // Checked before the source is opened, so out-of-range settings touch no file.
        if (!kdfAccepted(kdf))
            return refused({u"安全格式的密钥派生参数（" + fromUtf8(kdfWords(kdf, "，")) +
                                u"）不在本程序接受的范围内（" + acceptedKdf().text + u"）。",
                            "the key derivation (" + kdfWords(kdf, ", ") +
                                ") is outside the accepted range (" + acceptedKdf().english + ")"});
        FileReader reader(source);
        if (reader.sameFileAs(destination)) return sameFile(source);
        Header header{};
        std::memcpy(header.data(), kMagic.data(), kMagic.size());
        header[6] = kVersion;
        header[7] = kScrypt;
        header[8] = static_cast<std::uint8_t>(kdf.log2N);
        header[9] = static_cast<std::uint8_t>(kdf.r);
        header[10] = static_cast<std::uint8_t>(kdf.p);
        header[11] = kChunkLog2;
        // A fresh salt gives each file its own key; the nonces start again at index 0 in every
        // file and depend on that.
        if (RAND_bytes(header.data() + kSaltAt, kSaltSize) != 1) throw Problem{u"无法取得随机数。"};
        // Called before the scrypt run, which can take a noticeable time.
        if (progress.derivingKey) progress.derivingKey();
        const Key key = deriveKey(passPhrase, header, kdf);
        // The destination is opened only after the key is derived, and its new-file mode is masked
        // by the source's mode.
        FileWriter writer(destination, reader.mode() & FileWriter::kNewFileMode);
        writer.write(header.data(), header.size());
        const std::uint64_t total = reader.size();
        std::vector<std::uint8_t> record(kRecordSize);
        std::uint64_t done = 0;
        report(progress, 0, total);
        // Example: a source of exactly two chunks gives three records, the third holding only a
        // tag; an empty source gives one tag-only record.
        for (std::uint64_t index = 0;; ++index) {
            if (stop(progress)) return {Outcome::Cancelled, {}, {}};
            const std::size_t size = reader.read(record.data(), kChunkSize);
            // The chunk is the last when the file ends here (an exact multiple ends with an empty one).
            const bool last = size < kChunkSize;
            // The tag goes directly after the data inside the record buffer, which has room for a
            // full chunk plus its tag.
            transformChunk(true, key, header, index, last, record.data(), size, record.data() + size);
            writer.write(record.data(), size + kTagSize);
            done += size;
            report(progress, done, total);
            if (last) break;
        }
        writer.commit();
        return {Outcome::Done, {}, {}};
    });
}

namespace {

// The header of an opened source, refused before any key derivation when it asks for what the
// format does not accept.
std::pair<Header, KdfInfo> readHeader(FileReader& reader, const std::string& source) {
    Header header{};
    // Even an empty source seals to a header plus one tag, so anything shorter is refused as not
    // sealed.
    if (reader.size() < kHeaderSize + kTagSize || reader.read(header.data(), header.size()) != header.size())
        throw notSealed(source);
    const KdfInfo kdf = headerKdf({reinterpret_cast<const char*>(header.data()), header.size()}, source);
    return {header, kdf};
}

}  // namespace

Result openFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress) {
    return guarded([&]() -> Result {
        FileReader reader(source);
        if (reader.sameFileAs(destination)) return sameFile(source);
        const auto [header, kdf] = readHeader(reader, source);
        if (progress.derivingKey) progress.derivingKey();
        const Key key = deriveKey(passPhrase, header, kdf);
        // The records: every one full but the last, which holds the rest (at least its tag).
        const std::uint64_t body = reader.size() - kHeaderSize;
        // records is the body length divided by the record size, rounded up, and lastRecord is
        // what remains. sealFile always ends with a short record, so a body that ends on a full
        // record fails the tag check of its final chunk, which was sealed without the last flag.
        const std::uint64_t records = (body + kRecordSize - 1) / kRecordSize;
        const std::uint64_t lastRecord = body - (records - 1) * kRecordSize;
        // A final piece shorter than a tag cannot hold one, so the file was cut inside a record.
        if (lastRecord < kTagSize) return alteredOrWrongPhrase(source, destination, 0);
        // The plaintext length, which is what progress reports count up to.
        const std::uint64_t total = body - records * kTagSize;
        FileWriter writer(destination, reader.mode() & FileWriter::kNewFileMode);
        // A file gets nothing before commit; what a pipe or device got is out of reach.
        std::uint64_t done = 0;
        // A file destination has received nothing before commit, so it counts as zero sent bytes.
        const auto sent = [&] { return writer.writesDirectly() ? done : 0; };
        std::vector<std::uint8_t> record(kRecordSize);
        report(progress, 0, total);
        for (std::uint64_t index = 0; index < records; ++index) {
            if (stop(progress)) return cancelledAfter(destination, sent());
            const bool last = index + 1 == records;
            const auto recordSize = static_cast<std::size_t>(last ? lastRecord : kRecordSize);
            // A short read means the file ended early and is reported the same way as a failed
            // tag.
            if (reader.read(record.data(), recordSize) != recordSize)
                return alteredOrWrongPhrase(source, destination, sent());
            const std::size_t chunk = recordSize - kTagSize;
            // Only a chunk that authenticates goes anywhere.
            if (!transformChunk(false, key, header, index, last, record.data(), chunk, record.data() + chunk))
                return alteredOrWrongPhrase(source, destination, sent());
            // Written only after its tag has been checked, so no unauthenticated byte reaches the
            // destination.
            writer.write(record.data(), chunk);
            done += chunk;
            report(progress, done, total);
        }
        writer.commit();
        return {Outcome::Done, {}, {}};
    });
}

}  // namespace xf::sealed
