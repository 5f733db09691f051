#pragma once

#include <vector>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// The rules of the encoding tool windows that are not codec operations of their own: the hex
// listing, the ANSI code list and its reverse, the texts the MD5 and Base64 windows show or hand
// back, and the WAP conversions with their encoding declaration rewrite. Each is linear in its
// input and never fails.

// --- Hex window --------------------------------------------------------------------------------

// The separators the hex window offers between listed characters.
inline constexpr TextView kHexLineBreak = CRLF;
inline constexpr TextView kHexComma = u"\uFF0C";  // full-width comma
inline constexpr TextView kHexSpace = u"\u3000";  // ideographic space

// One item per character: the character, "： " (full-width colon, space), its GBK bytes in
// upper-case hexadecimal, then the separator, which also follows the last item
// (中A with CR LF → "中： D6D0\r\nA： 41\r\n"). A character GBK cannot represent lists as 3F.
Text hexListing(TextView text, TextView separator);

// The same listing with each character's bytes in the encoding (GBK gives the listing above);
// a character beyond U+FFFF is listed whole. Outside GBK a character the encoding cannot hold
// throws Failure naming it; `before` counts the characters that stood before `text` in a longer
// one, so that a piece's failure names its place in the whole.
Text hexListing(TextView text, TextView separator, Encoding encoding, size_t before = 0);

// --- ASCII window ------------------------------------------------------------------------------

// What the window says when the box to convert (or to restore from) is empty.
inline constexpr TextView kAsciiEmptyInputMessage = u"请输入待转换的字符串！";
inline constexpr TextView kAsciiEmptyCodesMessage = u"请输入待还原的字符串！";

// Every character's ANSI code in decimal, each followed by "/" (AB中 → "65/66/-10544/").
Text ansiCodeList(TextView text);

// The characters of a "/"-separated list of ANSI codes. Each piece is read strictly as a number
// (surrounding spaces allowed) and rounded to an integer; a negative code is the double-byte
// character of that signed 16-bit value. A piece that is not a number, or a code that names no
// character of code page 936, adds nothing ("x/65" → "A", "65/" → "A").
Text textFromAnsiCodes(TextView codes);

// --- MD5 window --------------------------------------------------------------------------------

// The 16-digit form: characters 9 to 24 of the 32-digit digest (fewer when the text is shorter).
Text md5ShortForm(TextView digest);

// The digest's letters in upper or lower case (the digits are ASCII hexadecimal).
Text digestInCase(TextView digest, bool upperCase);

// What the MD5 window hands to the main input: the text, CR LF, "32位加密：" and the 32-digit
// digest, CR LF, "16位加密：" and the 16-digit digest.
Text md5HandBack(TextView text, TextView digest32, TextView digest16);

// --- WAP window --------------------------------------------------------------------------------

inline constexpr TextView kDeclarationGb2312 = u"encoding=\"gb2312\"";
inline constexpr TextView kDeclarationUtf8 = u"encoding=\"utf-8\"";

// GB2312 page source to the UTF-8-safe form: every character outside Latin-1 as a hexadecimal
// reference, stray "&" made "&amp;", line breaks kept, a tab as one space, and every
// encoding="gb2312" declaration made encoding="utf-8".
Text wapToUtf8(TextView source);

// wapToUtf8 of a source that comes in pieces, so that a big source never has to be held whole:
// the results of the pieces, in order, are wapToUtf8 of the whole source. What is held between
// pieces is a few units, except an "&#" followed by decimal digits, held until its end is known.
class WapToUtf8Stream : public TextStream {
public:
    WapToUtf8Stream();
    void add(TextView piece, bool last, Text& out) override;

private:
    Text source_;                      // source units whose encoding waits for what follows
    std::vector<ReplaceStream> steps_;  // after the encoding, the replacements in their order
};

// The way back: hexadecimal references decoded, and every encoding="utf-8" declaration made
// encoding="gb2312".
Text wapToGb2312(TextView source);

// wapToGb2312 of a source that comes in pieces. What is held between pieces is a few units,
// except a reference's digits, held until the first unit that is no hexadecimal digit.
class WapToGb2312Stream : public TextStream {
public:
    WapToGb2312Stream();
    void add(TextView piece, bool last, Text& out) override;

private:
    HeldUnits source_;
    ReplaceStream declaration_;
    Text decoded_;
};

// The sample the WAP window shows when it opens: a WML page in GB2312, an XHTML Mobile Profile
// page declared as UTF-8 with its Chinese text as character references, and the server-page
// headers (ASP, PHP, JSP) that serve them with the right content type. CR LF line breaks.
Text wapSamplePages();

}  // namespace xf
