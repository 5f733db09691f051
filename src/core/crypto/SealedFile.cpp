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
constexpr std::size_t kRecordSize = kChunkSize + kTagSize;

// A failing step of a sealed operation; becomes a refused Result with its text.
struct Problem {
    Text text;
};

Text named(const std::string& path) {
    return u"“" + displayPath(path) + u"”";
}

struct CipherContext {
    CipherContext() : context(EVP_CIPHER_CTX_new()) {
        if (!context) throw Problem{u"无法初始化加密算法（内存不足）。"};
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
    EVP_CIPHER_CTX* context;
};

Key deriveKey(TextView passPhrase, const Header& header) {
    const std::string phrase = toUtf8(passPhrase);
    const std::uint64_t n = std::uint64_t{1} << header[8];
    std::uint32_t r = header[9], p = header[10];
    std::uint64_t maxMemory = 1ull << 30;
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "SCRYPT", nullptr);
    EVP_KDF_CTX* context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    EVP_KDF_free(kdf);
    if (!context) throw Problem{u"无法使用密钥派生算法 scrypt。"};
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char*>(phrase.data()), phrase.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(header.data() + kSaltAt),
                                          kSaltSize),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, const_cast<std::uint64_t*>(&n)),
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

std::array<std::uint8_t, 12> nonceOf(std::uint64_t index, bool last) {
    std::array<std::uint8_t, 12> nonce{};
    for (int i = 0; i < 8; ++i) nonce[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(index >> (56 - 8 * i));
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
    if (update(c.context, nullptr, &length, header.data(), static_cast<int>(header.size())) != 1)
        throw Problem{u"无法初始化 AES-256-GCM。"};
    if (size > 0 && update(c.context, data, &length, data, static_cast<int>(size)) != 1)
        throw Problem{u"AES-256-GCM 处理失败。"};
    if (encrypt) {
        if (EVP_EncryptFinal_ex(c.context, data + size, &length) != 1 ||
            EVP_CIPHER_CTX_ctrl(c.context, EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
            throw Problem{u"AES-256-GCM 处理失败。"};
        return true;
    }
    if (EVP_CIPHER_CTX_ctrl(c.context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1) return false;
    return EVP_DecryptFinal_ex(c.context, data + size, &length) == 1;
}

Text alteredOrWrongPhrase(const std::string& source, const std::string& destination) {
    return u"无法打开安全格式文件" + named(source) + u"：口令不对，或文件已被改动、截断。" + Text(CRLF) +
           u"目标文件" + named(destination) + u"保持原样，没有写入任何内容。";
}

bool stop(const Progress& progress) {
    return progress.cancelled && progress.cancelled();
}

void report(const Progress& progress, std::uint64_t done, std::uint64_t total) {
    if (progress.report) progress.report(done, total);
}

template <typename Work>
Result guarded(Work&& work) {
    try {
        return work();
    } catch (const Problem& problem) {
        return {Outcome::Refused, problem.text};
    } catch (const Failure& failure) {
        return {Outcome::Refused, fromUtf8(failure.description)};
    }
}

}  // namespace

bool isSealedFile(const std::string& path) {
    try {
        FileReader reader(path);
        std::array<char, 7> start{};
        if (reader.read(start.data(), start.size()) != start.size()) return false;
        return std::string_view(start.data(), kMagic.size()) == kMagic && start[6] == kVersion;
    } catch (const Failure&) {
        return false;
    }
}

Result sealFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress, const KdfInfo& kdf) {
    return guarded([&]() -> Result {
        FileReader reader(source);
        if (reader.sameFileAs(destination))
            return {Outcome::Refused, u"目标文件就是源文件" + named(source) + u"，不能覆盖正在读取的文件。"};
        Header header{};
        std::memcpy(header.data(), kMagic.data(), kMagic.size());
        header[6] = kVersion;
        header[7] = kScrypt;
        header[8] = static_cast<std::uint8_t>(kdf.log2N);
        header[9] = static_cast<std::uint8_t>(kdf.r);
        header[10] = static_cast<std::uint8_t>(kdf.p);
        header[11] = kChunkLog2;
        if (RAND_bytes(header.data() + kSaltAt, kSaltSize) != 1) throw Problem{u"无法取得随机数。"};
        const Key key = deriveKey(passPhrase, header);
        FileWriter writer(destination, reader.mode() & FileWriter::kNewFileMode);
        writer.write(header.data(), header.size());
        const std::uint64_t total = reader.size();
        std::vector<std::uint8_t> record(kRecordSize);
        std::uint64_t done = 0;
        report(progress, 0, total);
        for (std::uint64_t index = 0;; ++index) {
            if (stop(progress)) return {Outcome::Cancelled, {}};
            const std::size_t size = reader.read(record.data(), kChunkSize);
            // The chunk is the last when the file ends here (an exact multiple ends with an empty one).
            const bool last = size < kChunkSize;
            transformChunk(true, key, header, index, last, record.data(), size, record.data() + size);
            writer.write(record.data(), size + kTagSize);
            done += size;
            report(progress, done, total);
            if (last) break;
        }
        writer.commit();
        return {Outcome::Done, {}};
    });
}

Result openFile(const std::string& source, const std::string& destination, TextView passPhrase,
                const Progress& progress) {
    return guarded([&]() -> Result {
        FileReader reader(source);
        if (reader.sameFileAs(destination))
            return {Outcome::Refused, u"目标文件就是源文件" + named(source) + u"，不能覆盖正在读取的文件。"};
        Header header{};
        const std::uint64_t size = reader.size();
        if (size < kHeaderSize + kTagSize || reader.read(header.data(), header.size()) != header.size() ||
            std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0)
            return {Outcome::Refused, named(source) + u"不是完整的安全格式文件。"};
        if (header[6] != kVersion || header[7] != kScrypt || header[11] != kChunkLog2 || header[8] < 10 ||
            header[8] > 22 || header[9] == 0 || header[9] > 32 || header[10] == 0 || header[10] > 16)
            return {Outcome::Refused, named(source) + u"的安全格式版本或参数不受支持。"};
        const Key key = deriveKey(passPhrase, header);
        // The records: every one full but the last, which holds the rest (at least its tag).
        const std::uint64_t body = size - kHeaderSize;
        const std::uint64_t records = (body + kRecordSize - 1) / kRecordSize;
        const std::uint64_t lastRecord = body - (records - 1) * kRecordSize;
        if (lastRecord < kTagSize) return {Outcome::Refused, alteredOrWrongPhrase(source, destination)};
        const std::uint64_t total = body - records * kTagSize;
        FileWriter writer(destination, reader.mode() & FileWriter::kNewFileMode);
        std::vector<std::uint8_t> record(kRecordSize);
        std::uint64_t done = 0;
        report(progress, 0, total);
        for (std::uint64_t index = 0; index < records; ++index) {
            if (stop(progress)) return {Outcome::Cancelled, {}};
            const bool last = index + 1 == records;
            const auto recordSize = static_cast<std::size_t>(last ? lastRecord : kRecordSize);
            if (reader.read(record.data(), recordSize) != recordSize)
                return {Outcome::Refused, alteredOrWrongPhrase(source, destination)};
            const std::size_t chunk = recordSize - kTagSize;
            // Nothing reaches the destination's name unless every record authenticates.
            if (!transformChunk(false, key, header, index, last, record.data(), chunk, record.data() + chunk))
                return {Outcome::Refused, alteredOrWrongPhrase(source, destination)};
            writer.write(record.data(), chunk);
            done += chunk;
            report(progress, done, total);
        }
        writer.commit();
        return {Outcome::Done, {}};
    });
}

}  // namespace xf::sealed
