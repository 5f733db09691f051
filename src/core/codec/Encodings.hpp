#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Big5.hpp"

struct UConverter;

namespace xf {

// The encodings the byte commands (hexadecimal, Base64, digests, URL code-page flavour) and the
// file commands read and write text in. GBK is the workbench's own code page and the default.
enum class Encoding { Gbk, Gb18030, Utf8, Big5, Utf16Le, Utf16Be };

struct EncodingInfo {
    Encoding encoding;
    std::string_view name;  // as the command line takes it: gbk, gb18030, utf-8, …
    TextView label;         // as the lists of the windows show it
};

// Every encoding, the default (GBK) first.
std::span<const EncodingInfo> byteEncodings();
const EncodingInfo& encodingInfo(Encoding encoding);

// The encoding a list shows with this label ("UTF-8"); GBK for any other text, as the lists
// start with it.
Encoding encodingLabelled(TextView label);

// The encoding of a command-line name, in either case ("UTF8" and "utf-8" both name UTF-8).
std::optional<Encoding> encodingNamed(std::string_view name);

// Whether two command-line names are the same name: letters in either case, "-" and "_" ignored
// ("UTF8", "utf-8"; "SHA-256", "sha256").
bool sameName(std::string_view a, std::string_view b);

// The text's bytes in the encoding. A character the encoding cannot hold (or a lone surrogate)
// throws Failure naming its position (the first character is 1) and the character; nothing is
// replaced. `before` counts the characters that stood before `text` in a longer one, so that
// a slice's failure names its place in the whole.
std::string encodeText(TextView text, Encoding encoding, size_t before = 0);

// Throws the Failure encodeText throws for the text, without writing its bytes: the check a
// command makes before writing through commandBytes when GBK must not write "?".
void refuseUnheld(TextView text, Encoding encoding, size_t before = 0);

// The text the bytes spell in the encoding. A byte sequence that is not valid in the encoding
// (a truncated one at the end included) throws Failure naming its byte offset (the first byte
// is 1) and the bytes.
Text decodeBytes(std::string_view bytes, Encoding encoding);

// The same two conversions for the byte commands: GBK keeps its classic leniency (a character
// without a GBK form counts as "?", and bytes that spell no GBK character read as "?"), so that
// the default results never change; every other encoding is strict as above.
std::string commandBytes(TextView text, Encoding encoding, size_t before = 0);
Text commandText(std::string_view bytes, Encoding encoding);

// commandText of bytes that come in pieces: the texts of the pieces, in order, are commandText
// of all the bytes, and a failure names the same byte offset. The bytes of a character cut by
// the end of a piece wait for the next one; after the `last` piece the decoder starts afresh.
class CommandTextDecoder {
public:
    explicit CommandTextDecoder(Encoding encoding);
    ~CommandTextDecoder();
    CommandTextDecoder(const CommandTextDecoder&) = delete;
    CommandTextDecoder& operator=(const CommandTextDecoder&) = delete;

    void add(std::string_view bytes, bool last, Text& out);

private:
    Encoding encoding_;
    UConverter* converter_ = nullptr;  // outside GBK and Big5, opened with the first bytes
    big5::Decoder big5_;               // Big5: the web's decoder
    std::string lead_;                 // GBK: a lead byte waiting for its trail byte
    size_t before_ = 0;                // the bytes given before
};

// A decoder from text to bytes that comes in pieces (Base64, hexadecimal digits): the bytes of
// the pieces, in order, are the bytes of the whole text, and a failure names the same place in
// it. A piece whose units are all ASCII may come as those units, one byte each, with the same
// result and the same failures as the text of the same units: encoded text is nearly always
// ASCII, and is then read without being widened first.
class BytesOfText {
public:
    virtual ~BytesOfText() = default;
    virtual void add(TextView piece, bool last, std::string& bytes) = 0;
    virtual void addAscii(std::string_view units, bool last, std::string& bytes) = 0;
};

// A decoder to bytes and the bytes read as text in an encoding (commandText): a TextStream.
template <typename Bytes>
class DecodedTextStream : public TextStream {
public:
    explicit DecodedTextStream(Encoding encoding) : decoder_(encoding) {}
    void add(TextView piece, bool last, Text& out) override {
        bytes_.clear();
        rule_.add(piece, last, bytes_);
        decoder_.add(bytes_, last, out);
    }

private:
    Bytes rule_;
    std::string bytes_;
    CommandTextDecoder decoder_;
};

}  // namespace xf
