#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/codec/Encodings.hpp"
#include "core/detect/Script.hpp"

namespace xf {

// What detection found a text's bytes to be.
struct EncodingGuess {
    // As the command line's --encoding spells it ("utf-8", "gbk", "gb18030", "big5", "utf-16le",
    // "utf-16be"), or "ascii" when every byte is below 0x80 (it then reads the same in UTF-8,
    // GBK, GB18030 and Big5).
    std::string_view name = "ascii";
    TextView label = u"ASCII";           // as the windows show it: "UTF-8", "GBK", …
    Encoding encoding = Encoding::Utf8;  // how to read the bytes (ASCII reads as UTF-8)
    bool byteOrderMark = false;          // the bytes start with the encoding's byte-order mark
    int confidence = 0;                  // 0 … 100
    Text reason;                         // one line in Chinese: why this encoding
    Script script = Script::None;        // the script of the text read in that encoding
};

// Finds the encoding of bytes that come in pieces, in time linear in their number and memory
// that does not grow with them. Every encoding reads the bytes side by side; a reading ends at its
// first invalid byte sequence, and the readings that last are weighed by how likely Chinese (or
// Latin) text is to use the characters each one gives: the frequency of every Han character in
// simplified and in traditional text, and how rare kana, Hangul, private-use characters and
// control characters are in it. That tells even two characters apart (设计 in GBK reads as
// two rare characters in Big5). A byte-order mark decides at once.
//
// Once one reading is far ahead of every other, the rest of the bytes are only checked for
// validity: the leader keeps its place unless its bytes turn out invalid.
class EncodingDetector {
public:
    EncodingDetector();
    ~EncodingDetector();
    EncodingDetector(const EncodingDetector&) = delete;
    EncodingDetector& operator=(const EncodingDetector&) = delete;

    void add(std::string_view bytes);
    // After the last piece: a character cut by the end of the bytes makes its reading invalid.
    EncodingGuess finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The guess for all the bytes at once.
EncodingGuess detectEncoding(std::string_view bytes);

}  // namespace xf
