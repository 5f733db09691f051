#include "core/codec/Md5.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <string>

#include "core/base/Gbk.hpp"
#include "core/codec/Hex.hpp"

namespace xf {

namespace {

// One running digest (RFC 1321). Lives on the caller's stack, so digests never share state.
class Md5Context {
public:
    void update(const unsigned char* data, size_t size) {
        size_t used = static_cast<size_t>(length_ % 64);
        length_ += size;
        if (used > 0) {
            const size_t take = std::min(size, 64 - used);
            std::memcpy(buffer_ + used, data, take);
            data += take;
            size -= take;
            if (used + take < 64) return;
            compress(buffer_);
        }
        for (; size >= 64; data += 64, size -= 64) compress(data);
        std::memcpy(buffer_, data, size);
    }

    std::array<uint8_t, 16> finish() {
        const uint64_t bitLength = length_ * 8;
        static constexpr unsigned char kPadding[64] = {0x80};
        const size_t used = static_cast<size_t>(length_ % 64);
        update(kPadding, used < 56 ? 56 - used : 120 - used);
        unsigned char lengthBytes[8];
        for (int k = 0; k < 8; ++k) lengthBytes[k] = static_cast<unsigned char>(bitLength >> (8 * k));
        update(lengthBytes, 8);
        std::array<uint8_t, 16> digest{};
        for (int w = 0; w < 4; ++w)
            for (int k = 0; k < 4; ++k)
                digest[static_cast<size_t>(4 * w + k)] = static_cast<uint8_t>(state_[w] >> (8 * k));
        return digest;
    }

private:
    static uint32_t rotate(uint32_t x, int s) { return x << s | x >> (32 - s); }
    static uint32_t load(const unsigned char* p) {
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }

    void compress(const unsigned char* block) {
        uint32_t x[16];
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(x, block, sizeof x);
        } else {
            for (int k = 0; k < 16; ++k) x[k] = load(block + 4 * k);
        }
        uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

        // The four rounds with RFC 1321's functions F, G, H, I, shifts and sine constants.
#define XF_MD5_STEP(f, a, b, c, d, k, s, t) \
    a += x[k] + t;                          \
    a += f(b, c, d);                        \
    a = rotate(a, s) + b;
#define XF_MD5_F(b, c, d) (d ^ (b & (c ^ d)))
// G's two terms have disjoint bits, so their sum is G; the first one needs no new value.
#define XF_MD5_G(b, c, d) ((~d & c) + (d & b))
#define XF_MD5_H(b, c, d) (b ^ (c ^ d))  // c ^ d needs no new value
#define XF_MD5_I(b, c, d) (c ^ (b | ~d))

        XF_MD5_STEP(XF_MD5_F, a, b, c, d, 0, 7, 0xd76aa478)
        XF_MD5_STEP(XF_MD5_F, d, a, b, c, 1, 12, 0xe8c7b756)
        XF_MD5_STEP(XF_MD5_F, c, d, a, b, 2, 17, 0x242070db)
        XF_MD5_STEP(XF_MD5_F, b, c, d, a, 3, 22, 0xc1bdceee)
        XF_MD5_STEP(XF_MD5_F, a, b, c, d, 4, 7, 0xf57c0faf)
        XF_MD5_STEP(XF_MD5_F, d, a, b, c, 5, 12, 0x4787c62a)
        XF_MD5_STEP(XF_MD5_F, c, d, a, b, 6, 17, 0xa8304613)
        XF_MD5_STEP(XF_MD5_F, b, c, d, a, 7, 22, 0xfd469501)
        XF_MD5_STEP(XF_MD5_F, a, b, c, d, 8, 7, 0x698098d8)
        XF_MD5_STEP(XF_MD5_F, d, a, b, c, 9, 12, 0x8b44f7af)
        XF_MD5_STEP(XF_MD5_F, c, d, a, b, 10, 17, 0xffff5bb1)
        XF_MD5_STEP(XF_MD5_F, b, c, d, a, 11, 22, 0x895cd7be)
        XF_MD5_STEP(XF_MD5_F, a, b, c, d, 12, 7, 0x6b901122)
        XF_MD5_STEP(XF_MD5_F, d, a, b, c, 13, 12, 0xfd987193)
        XF_MD5_STEP(XF_MD5_F, c, d, a, b, 14, 17, 0xa679438e)
        XF_MD5_STEP(XF_MD5_F, b, c, d, a, 15, 22, 0x49b40821)

        XF_MD5_STEP(XF_MD5_G, a, b, c, d, 1, 5, 0xf61e2562)
        XF_MD5_STEP(XF_MD5_G, d, a, b, c, 6, 9, 0xc040b340)
        XF_MD5_STEP(XF_MD5_G, c, d, a, b, 11, 14, 0x265e5a51)
        XF_MD5_STEP(XF_MD5_G, b, c, d, a, 0, 20, 0xe9b6c7aa)
        XF_MD5_STEP(XF_MD5_G, a, b, c, d, 5, 5, 0xd62f105d)
        XF_MD5_STEP(XF_MD5_G, d, a, b, c, 10, 9, 0x02441453)
        XF_MD5_STEP(XF_MD5_G, c, d, a, b, 15, 14, 0xd8a1e681)
        XF_MD5_STEP(XF_MD5_G, b, c, d, a, 4, 20, 0xe7d3fbc8)
        XF_MD5_STEP(XF_MD5_G, a, b, c, d, 9, 5, 0x21e1cde6)
        XF_MD5_STEP(XF_MD5_G, d, a, b, c, 14, 9, 0xc33707d6)
        XF_MD5_STEP(XF_MD5_G, c, d, a, b, 3, 14, 0xf4d50d87)
        XF_MD5_STEP(XF_MD5_G, b, c, d, a, 8, 20, 0x455a14ed)
        XF_MD5_STEP(XF_MD5_G, a, b, c, d, 13, 5, 0xa9e3e905)
        XF_MD5_STEP(XF_MD5_G, d, a, b, c, 2, 9, 0xfcefa3f8)
        XF_MD5_STEP(XF_MD5_G, c, d, a, b, 7, 14, 0x676f02d9)
        XF_MD5_STEP(XF_MD5_G, b, c, d, a, 12, 20, 0x8d2a4c8a)

        XF_MD5_STEP(XF_MD5_H, a, b, c, d, 5, 4, 0xfffa3942)
        XF_MD5_STEP(XF_MD5_H, d, a, b, c, 8, 11, 0x8771f681)
        XF_MD5_STEP(XF_MD5_H, c, d, a, b, 11, 16, 0x6d9d6122)
        XF_MD5_STEP(XF_MD5_H, b, c, d, a, 14, 23, 0xfde5380c)
        XF_MD5_STEP(XF_MD5_H, a, b, c, d, 1, 4, 0xa4beea44)
        XF_MD5_STEP(XF_MD5_H, d, a, b, c, 4, 11, 0x4bdecfa9)
        XF_MD5_STEP(XF_MD5_H, c, d, a, b, 7, 16, 0xf6bb4b60)
        XF_MD5_STEP(XF_MD5_H, b, c, d, a, 10, 23, 0xbebfbc70)
        XF_MD5_STEP(XF_MD5_H, a, b, c, d, 13, 4, 0x289b7ec6)
        XF_MD5_STEP(XF_MD5_H, d, a, b, c, 0, 11, 0xeaa127fa)
        XF_MD5_STEP(XF_MD5_H, c, d, a, b, 3, 16, 0xd4ef3085)
        XF_MD5_STEP(XF_MD5_H, b, c, d, a, 6, 23, 0x04881d05)
        XF_MD5_STEP(XF_MD5_H, a, b, c, d, 9, 4, 0xd9d4d039)
        XF_MD5_STEP(XF_MD5_H, d, a, b, c, 12, 11, 0xe6db99e5)
        XF_MD5_STEP(XF_MD5_H, c, d, a, b, 15, 16, 0x1fa27cf8)
        XF_MD5_STEP(XF_MD5_H, b, c, d, a, 2, 23, 0xc4ac5665)

        XF_MD5_STEP(XF_MD5_I, a, b, c, d, 0, 6, 0xf4292244)
        XF_MD5_STEP(XF_MD5_I, d, a, b, c, 7, 10, 0x432aff97)
        XF_MD5_STEP(XF_MD5_I, c, d, a, b, 14, 15, 0xab9423a7)
        XF_MD5_STEP(XF_MD5_I, b, c, d, a, 5, 21, 0xfc93a039)
        XF_MD5_STEP(XF_MD5_I, a, b, c, d, 12, 6, 0x655b59c3)
        XF_MD5_STEP(XF_MD5_I, d, a, b, c, 3, 10, 0x8f0ccc92)
        XF_MD5_STEP(XF_MD5_I, c, d, a, b, 10, 15, 0xffeff47d)
        XF_MD5_STEP(XF_MD5_I, b, c, d, a, 1, 21, 0x85845dd1)
        XF_MD5_STEP(XF_MD5_I, a, b, c, d, 8, 6, 0x6fa87e4f)
        XF_MD5_STEP(XF_MD5_I, d, a, b, c, 15, 10, 0xfe2ce6e0)
        XF_MD5_STEP(XF_MD5_I, c, d, a, b, 6, 15, 0xa3014314)
        XF_MD5_STEP(XF_MD5_I, b, c, d, a, 13, 21, 0x4e0811a1)
        XF_MD5_STEP(XF_MD5_I, a, b, c, d, 4, 6, 0xf7537e82)
        XF_MD5_STEP(XF_MD5_I, d, a, b, c, 11, 10, 0xbd3af235)
        XF_MD5_STEP(XF_MD5_I, c, d, a, b, 2, 15, 0x2ad7d2bb)
        XF_MD5_STEP(XF_MD5_I, b, c, d, a, 9, 21, 0xeb86d391)

#undef XF_MD5_STEP
#undef XF_MD5_F
#undef XF_MD5_G
#undef XF_MD5_H
#undef XF_MD5_I

        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    uint32_t state_[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    uint64_t length_ = 0;  // bytes fed so far
    unsigned char buffer_[64] = {};
};

// Big texts are converted to GBK bytes a slice at a time, so the digest needs no copy of the
// whole message.
constexpr size_t kSliceUnits = 8 * 1024;

// Texts above this size are converted and hashed in a two-thread pipeline of slices this long.
constexpr size_t kPipelineUnits = 512 * 1024;

}  // namespace

std::array<uint8_t, 16> md5Digest(std::string_view bytes) {
    Md5Context context;
    context.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return context.finish();
}

Text Md5Hash(TextView text) {
    Md5Context context;
    auto feed = [&](const std::string& bytes) {
        context.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    if (text.size() <= kPipelineUnits) {
        std::string bytes;
        bytes.reserve(2 * kSliceUnits);
        for (size_t start = 0; start < text.size(); start += kSliceUnits) {
            gbk::toBytes(text.substr(start, kSliceUnits), bytes);
            feed(bytes);
        }
    } else {
        // A big text: the next slice is converted to GBK on a second thread while this one is
        // hashed, so the digest costs about as much as hashing the bytes alone.
        std::string current = gbk::toBytes(text.substr(0, kPipelineUnits));
        for (size_t start = kPipelineUnits;; start += kPipelineUnits) {
            std::future<std::string> next;
            if (start < text.size())
                next = std::async(std::launch::async,
                                  [text, start] { return gbk::toBytes(text.substr(start, kPipelineUnits)); });
            feed(current);
            if (!next.valid()) break;
            current = next.get();
        }
    }
    Text digits;
    digits.reserve(32);
    for (uint8_t byte : context.finish()) hex::appendByte(digits, byte);
    return digits;
}

}  // namespace xf
