#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// Base64 (RFC 4648 alphabet and "=" padding) of a text's GBK bytes. The class keeps no state;
// one instance may serve any number of calls, from any thread.
class base64 {
public:
    // The text's GBK bytes as one unbroken line of Base64 with "=" padding ("abc" → "YWJj",
    // "a" → "YQ==", 中 → "1tA="). A character GBK cannot represent counts as "?". Never fails.
    Text Base64Encode(TextView text) const;

    // The GBK text the Base64 text spells ("YWJj" → abc, "1tA=" → 中). CR, LF, space and tab are
    // skipped wherever they stand, so wrapped Base64 decodes. A final incomplete group of two or
    // three characters gives its whole bytes ("YQ" → a); a single character left over is
    // ignored ("YWJjZ" → abc). Padding "=" may only close the text. Any other character outside
    // the alphabet throws Failure{5, …} whose description names its position (first character
    // is 1) and the character; nothing is guessed. A lead byte without its trail byte gives "?".
    Text Base64Decode(TextView encoded) const;

    // The same on raw bytes: encoding never fails; decoding follows Base64Decode's rules and
    // failures (positions count the bytes of `encoded`).
    static std::string encodeBytes(std::string_view bytes);
    static std::string decodeBytes(std::string_view encoded);

    // Base64Encode and Base64Decode in another encoding (GBK gives the results above). Outside
    // GBK a character the encoding cannot hold, or decoded bytes it cannot read, throw Failure
    // naming the character or byte offset.
    static Text encodeText(TextView text, Encoding encoding);
    static Text decodeText(TextView encoded, Encoding encoding);
};

// The bytes of a Base64 text that comes in pieces, by base64::Base64Decode's rules: a group not
// yet whole waits for the next piece; a failure names its place in the whole text.
class Base64Bytes : public BytesOfText {
public:
    void add(TextView piece, bool last, std::string& bytes) override;
    void addAscii(std::string_view units, bool last, std::string& bytes) override;

    // The group being read: its bits so far, how many alphabet characters and "=" it has, and
    // how many characters came before.
    struct Group {
        std::uint32_t bits = 0;
        int count = 0;
        int padding = 0;
        std::size_t before = 0;
    };

private:
    Group group_;
};

// base64::decodeText of a Base64 text that comes in pieces.
using Base64DecodeStream = DecodedTextStream<Base64Bytes>;

}  // namespace xf
