#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf::big5 {

// Big5 as the browsers read and write it: the decoder and the encoder of the web's Encoding
// Standard over its index-big5, so that a page's bytes mean here what they mean in a browser.
// The index (HKSCS included) is generated at build time from a Debian package.

// The code point the index gives a pointer ((lead − 0x81) × 157 + trail − offset); 0 where it
// gives none.
char32_t indexCodePoint(std::size_t pointer);

// The units of `text` that could not be written: where they start and how many (two for a
// surrogate pair).
struct Unencodable {
    std::size_t at;
    std::size_t length;
};

// Appends the Big5 bytes of `text` to `out`, up to the first character the encoder has no
// pointer for (a lone surrogate included), and tells where it stopped. ASCII stays one byte.
// HKSCS characters whose only pointers lie below 0xA140 are read but never written, and of a
// character with two pointers the first is written, but the last for U+2550, U+255E, U+2561,
// U+256A, U+5341 and U+5345.
std::optional<Unencodable> appendBytes(TextView text, std::string& out);

// A byte sequence the decoder refuses: its offset (the first byte is 0) and its bytes.
struct InvalidBytes {
    std::size_t offset;
    std::string bytes;
};

// The decoder, fed bytes in pieces: the text of the pieces is the text of all their bytes. A
// lead byte that ends a piece waits for the next; after the `last` piece the decoder starts
// afresh. The first invalid sequence is told and the decoder starts afresh: a lead byte with a
// trail that names no character (the lead alone when the trail is ASCII, as that byte is read
// again by itself), 0x80, 0xFF, or a lead byte at the very end.
class Decoder {
public:
    std::optional<InvalidBytes> add(std::string_view bytes, bool last, Text& out);

private:
    std::optional<InvalidBytes> refuse(std::size_t offset, std::string bytes);

    unsigned char lead_ = 0;      // a lead byte waiting for its trail byte, 0 for none
    std::size_t leadOffset_ = 0;  // where it stands
    std::size_t before_ = 0;      // the bytes given before this piece
};

}  // namespace xf::big5
