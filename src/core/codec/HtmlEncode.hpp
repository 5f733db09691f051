#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// Percent-encoding of URLs in the UTF-8 and GB2312 flavours and HTML escaping of plain text.
// Pure functions; none fails, malformed input is handled as each contract says; linear time.

// UTF-8 flavour. The 26 URL special characters (space ` = \ @ # $ % ^ & + | { } [ ] : ; " ' < > ,
// . ? /) become "%" + two upper-case hexadecimal digits of their code; every GBK double-byte
// character becomes its UTF-8 bytes as escapes (a surrogate code unit is written alone as three
// bytes); everything else is kept, "!", "(", ")", "*", "-", "_", "~", control characters and
// characters GBK cannot represent included. 中 a/b → "%E4%B8%AD%20a%2Fb"; "abc-_.~" → "abc-_%2E~".
Text UrlEncodeUtf8(TextView text);

// UrlEncodeUtf8 and UrlEncodeGb made straight from the UTF-8 bytes of a text (a big input read
// as it is), appending the UTF-8 of their result to `out`. `bytes` holds whole characters; an
// ill-formed sequence reads as U+FFFD when `lossy`, otherwise the encoding stops before it and
// the result is its offset in `bytes`.
std::optional<std::size_t> urlEncodeUtf8OfUtf8(std::string_view bytes, bool lossy, std::string& out);
std::optional<std::size_t> urlEncodeGbOfUtf8(std::string_view bytes, bool lossy, std::string& out);

// UTF-8 flavour decoder for the three-byte sequences of Chinese text. A "%" with at least eight
// characters after it starts a nine-character group that is consumed whole: three escapes are
// decoded by their bit patterns ("%E4%B8%AD" → 中; a group whose first byte is ASCII, or whose
// lead byte announces more bytes than the group holds, yields nothing; a two-byte sequence or a
// lone continuation byte gives the character of the ANSI code its bits spell, "?" when there is
// none), anything else is kept as it stands. A "%" with fewer than eight characters after it is
// kept, as is every other character ("+" stays "+"). Nothing beyond a group or the text is read.
Text UrlDecodeUtf8(TextView text);

// UrlDecodeUtf8 of a text that comes in pieces (see HeldUnits): decodes the start of `text` up
// to a "%" with fewer than eight characters after it, unless `last`; returns the units used.
std::size_t UrlDecodeUtf8Part(TextView text, bool last, Text& out);

// GB2312 flavour: every GBK double-byte character becomes "%" lead "%" trail in upper-case
// hexadecimal (中 → "%D6%D0"); every other character, all ASCII included, is kept ("中 a" →
// "%D6%D0 a").
Text UrlEncodeGb(TextView text);

// GB2312 flavour decoder: "+" is a space; "%" and two hexadecimal digits are one byte (a "%"
// without two such digits is kept with the characters after it, up to two); each run of escaped
// bytes with nothing between them reads as GBK bytes do (gbk::toText: a pair that names no
// character, a lead byte without its trail byte and 0xFF each give "?"), in its place among the
// other characters, which are kept ("%D6a%D0" → "?a?", "%D6%D0a" → "中a").
Text UrlDecodeGb(TextView text);

// The code-page flavour in any encoding (GBK gives the results above). Outside GBK every
// character from 128 up becomes its bytes in the encoding as escapes and ASCII is kept; the
// decoder reads each run of "%XX" escapes as bytes of the encoding ("+" is a space, every other
// character is kept). A character the encoding cannot hold, or a run of bytes it cannot read,
// throws Failure naming the character, or the run's place in the text and the bytes.
// `before` counts the characters that stood before `text` in a longer one, so that a slice's
// failure names its place in the whole.
Text urlEncodeBytes(TextView text, Encoding encoding, size_t before = 0);
Text urlDecodeBytes(TextView text, Encoding encoding);

// urlDecodeBytes of a text that comes in pieces: a "%" without its two characters yet, a lead
// byte waiting for its trail byte and the bytes of a run cut by the end of a piece wait for the
// next one; a failure names the same run and bytes.
class UrlDecodeBytesStream : public TextStream {
public:
    explicit UrlDecodeBytesStream(Encoding encoding) : encoding_(encoding), decoder_(encoding) {}
    void add(TextView piece, bool last, Text& out) override;

private:
    std::size_t gbkPart(TextView text, bool last, Text& out);
    // The GBK bytes of the run so far, the run ending here.
    void endGbkRun(Text& out);
    std::size_t runsPart(TextView text, bool last, Text& out);
    // The bytes of the run so far through the decoder; `ends` says the run ends here.
    void decodeRun(bool ends, Text& out);

    Encoding encoding_;
    HeldUnits held_;
    bool inRun_ = false;          // outside GBK: inside a run of escapes
    std::size_t runStart_ = 0;    // where the run started in the whole text
    std::string run_;             // the run's bytes not yet decoded (GBK: a lead byte at most)
    CommandTextDecoder decoder_;  // the run's bytes, decoded as they come
};

// HTML escaping: < > " & become &lt; &gt; &quot; &amp;; CR becomes CR LF (so CR LF becomes
// CR LF LF); a tab becomes four spaces; a space becomes "&nbsp;" when it is the first or last
// character or stands beside a space or tab, and stays a space otherwise; the rest is kept.
Text HtmlEncodeText(TextView text);

// HtmlEncodeText of a text that comes in pieces: the last unit of a piece waits for the next.
class HtmlEncodeStream : public TextStream {
public:
    void add(TextView piece, bool last, Text& out) override;

private:
    std::size_t part(TextView text, bool last, Text& out);

    HeldUnits held_;
    bool started_ = false;        // a unit came before
    bool previousBlank_ = false;  // and it was a space or tab
};

}  // namespace xf
