#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf {

// MD5 message digest (RFC 1321), computed by libcrypto. The functions keep no shared state,
// so they are re-entrant and thread-safe.

// The 16 digest bytes of a byte string.
std::array<uint8_t, 16> md5Digest(std::string_view bytes);

// The digest of the text's GBK bytes as 32 upper-case hexadecimal digits, in the standard byte
// order ("" → "D41D8CD98F00B204E9800998ECF8427E", "abc" → "900150983CD24FB0D6963F7D28E17F72").
// For ASCII text the message is one byte per character; a double-byte character contributes its
// two GBK bytes and a character GBK cannot represent the byte "?" (3F). Never fails. The 16-digit
// form callers show is characters 9 to 24 of the result (substr(8, 16)).
Text Md5Hash(TextView text);

}  // namespace xf
