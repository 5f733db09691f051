#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// Conversion between ordinary GB2312 text and the hexadecimal character references ("&#x4E2D;")
// of mobile web pages, and the hexadecimal dump of a text's GBK bytes. None of these operations
// fails: malformed input is handled as each contract says. All are linear in their input.

// Encodes a text for a page declared as UTF-8. First every "&" that does not begin a recognised
// reference is made "&amp;" (recognised up to the next ";": "&#x" + 1–8 hexadecimal digits,
// "&#" + a decimal number, or exactly &lt &gt &apos &quot &amp &nbsp; an "&" with no ";" after
// it is always escaped). Then NUL is dropped, every code unit below 32 or from 256 up becomes
// "&#x" + upper-case hexadecimal without leading zeros + ";" (中文 → "&#x4E2D;&#x6587;", CR LF →
// "&#xD;&#xA;", tab → "&#x9;") and 32 … 255 is kept ("<", ">" and quotes are not escaped).
Text Gb2Utf8(TextView text);

// Gb2Utf8 of a text that comes in pieces: encodes the start of `text` up to an "&" whose fate
// still depends on what follows (no ";" after it yet, and what follows it could still begin a
// recognised reference), appends the result to `out` and returns how many units of `text` it
// encoded; the rest waits to be given again with the next piece after it. `last` says nothing
// follows: then all of `text` is encoded, as by Gb2Utf8.
std::size_t Gb2Utf8Part(TextView text, bool last, Text& out);

// Decodes hexadecimal character references "&#x" digits ";" (a 16-bit hexadecimal number, either
// case, FFFF being 65535) and keeps everything else, including decimal and named references
// (a&#x4E2D;b → a中b). A malformed reference — digits that are not a 16-bit hexadecimal number,
// or no ";" after the "&#x" — is copied unchanged with the text after it, never dropped.
Text Utf82Gb(TextView text);

// Utf82Gb of a text that comes in pieces, as Gb2Utf8Part: decodes the start of `text` up to a
// reference whose fate still depends on what follows (its digits reach the end of `text`, or
// `text` ends with "&" or "&#"), appends the result to `out` and returns how many units it used.
std::size_t Utf82GbPart(TextView text, bool last, Text& out);

// After Gb2Utf8, brings the line structure back: every "&#xD;&#xA;" becomes CR LF, then every
// "&#x9;" becomes one space (not a tab).
Text RestoreLineBreaks(TextView text);

// What RestoreLineBreaks replaces, in the order it replaces it: each reference sequence and the
// text it becomes.
struct Restored {
    TextView references;
    TextView text;
};
inline constexpr Restored kRestoredBreaks[] = {{u"&#xD;&#xA;", CRLF}, {u"&#x9;", u" "}};

// The text's GBK bytes as upper-case hexadecimal pairs without separators (中 → "D6D0",
// A → "41"); a character GBK cannot represent counts as "?" (3F). Empty text yields empty text.
Text TextToHexBytes(TextView text);

// Reads hexadecimal digits two at a time from the left (a final single digit alone); each pair
// is the number its leading hexadecimal digits form ("4G" is 4, either case) and the bytes are
// decoded as GBK ("D6D041" → 中A). A lead byte without a valid trail byte gives "?". A pair that
// does not begin with a hexadecimal digit ("zz", "G4", a line break) throws Failure naming it and
// its place (the first character is 1).
Text HexBytesToText(TextView digits);

// The same in another encoding (GBK gives the results above). Outside GBK a character the
// encoding cannot hold, or digits that spell bytes the encoding cannot read, throw Failure
// naming the character or byte offset.
Text hexOfText(TextView text, Encoding encoding);
// The bytes as upper-case hexadecimal pairs, appended to `out` as ASCII (the streamed form of
// hexOfText, for bytes that come straight from an input).
void appendHexDigits(std::string_view bytes, std::string& out);
Text textOfHex(TextView digits, Encoding encoding);

// The bytes of hexadecimal digits that come in pieces, by HexBytesToText's reading: a digit
// without its partner waits for the next piece.
class HexBytes : public BytesOfText {
public:
    void add(TextView piece, bool last, std::string& bytes) override;
    void addAscii(std::string_view units, bool last, std::string& bytes) override;

private:
    template <typename Unit>
    void read(const Unit* units, std::size_t size, bool last, std::string& bytes);

    std::optional<char16_t> held_;  // a digit waiting for its partner
    std::size_t before_ = 0;        // the characters read before the next pair
};

// textOfHex of digits that come in pieces: a digit without its partner, and the bytes of a
// character cut by the end of a piece, wait for the next one.
using HexToTextStream = DecodedTextStream<HexBytes>;

}  // namespace xf
