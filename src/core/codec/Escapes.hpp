#pragma once

#include <cstddef>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"

namespace xf {

// HTML character references and JavaScript string escapes, both ways where a page author needs
// them. Linear in the text.

// Decodes HTML character references as a browser reads them in text: every HTML5 named
// reference (&lt; &nbsp; &NotEqualTilde; …, and the legacy names a browser accepts without ";",
// longest first: "&notit;" → "¬it;"), decimal (&#20013;) and hexadecimal (&#x4E2D;) references
// with or without ";", by HTML5's rules for numbers: 0, a surrogate and a number above U+10FFFF
// (any number of digits) give U+FFFD, &#x80; … &#x9F; go through the windows-1252 table
// (&#x80; → "€", &#x81; stays U+0081), noncharacters and other controls are read as they are.
// An unknown name, and "&#" or "&#x" without digits, are kept as they stand.
Text HtmlDecode(TextView text);

// HtmlDecode of a text that comes in pieces (see HeldUnits): decodes the start of `text` up to
// an "&" whose reference may still change with the text after it, unless `last`; returns the
// units used. A reference's digits are held until their end; a name, a few units.
std::size_t HtmlDecodePart(TextView text, bool last, Text& out);

// A JavaScript (and JSON) string body: " \ LF CR tab become \" \\ \n \r \t, every other control
// character and every character from U+007F up becomes \uXXXX (lower-case digits; a character
// beyond U+FFFF as its surrogate pair \uD83D\uDE00); printable ASCII stays.
Text JsEscape(TextView text);

// Reads JavaScript escapes: \uXXXX, \u{X…} (up to U+10FFFF), \xHH, \0 and the one-letter
// escapes \n \r \t \b \f \v; a backslash before any other character (" ' \ / and the rest)
// stands for that character. A malformed escape (\u without four hexadecimal digits, \u{…}
// unclosed, empty or too large, \x without two digits, a backslash ending the text) throws
// Failure naming its position (the first character is 1) and the escape.
Text JsUnescape(TextView text);

// JsUnescape of a text that comes in pieces: an escape cut by the end of a piece waits for the
// next one (a \u{…} escape until its closing brace); a failure names its place in the whole text.
class JsUnescapeStream : public TextStream {
public:
    void add(TextView piece, bool last, Text& out) override;

private:
    std::size_t part(TextView text, bool last, Text& out) const;

    HeldUnits held_;
};

}  // namespace xf
