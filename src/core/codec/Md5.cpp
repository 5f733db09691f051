/*
 * Thin MD5 wrappers over the shared digest code: md5Digest copies the first 16 digest bytes into
 * an array, and Md5Hash returns hashText's digits.
 */
#include "core/codec/Md5.hpp"

#include <algorithm>
#include <string>

#include "core/codec/Digests.hpp"

namespace xf {

std::array<uint8_t, 16> md5Digest(std::string_view bytes) {
    const std::string digest = digestOf(bytes, DigestAlgorithm::Md5);
    std::array<uint8_t, 16> out{};
    std::copy_n(digest.begin(), out.size(), out.begin());
    return out;
}

Text Md5Hash(TextView text) {
    return hashText(text, DigestAlgorithm::Md5);
}

}  // namespace xf
