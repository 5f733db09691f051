#pragma once

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

// The one reader of text that comes from outside the program: standard input, files, command-line
// arguments, dropped and pasted text. Whatever the source, the same bytes give the same text:
// - line breaks: the boxes hold CR LF, so an LF that does not follow a CR is read as CR LF (a CR
//   alone stays as it is);
// - UTF-8, strict (an ill-formed sequence is refused, naming its byte offset) or lossy (each
//   maximal ill-formed subpart reads as U+FFFD, the usual Unicode practice);
// - GBK (code page 936), where bytes that spell no character read as "?".
// The byte paths that never make a text (UTF-8 or GBK bytes straight to GBK or UTF-8 bytes) use
// the rules below as they are: isLoneLf, loneLfs and inputCharacterAt.
namespace xf {

// How the bytes of an input are read as text.
enum class InputCoding { Utf8, Utf8Lossy, Gbk };

// --- Line breaks ---------------------------------------------------------------------------------

// Whether the unit `c` is an LF alone, which is read as CR LF: `afterCr` says the unit before it
// (in this piece or the one before) is a CR.
constexpr bool isLoneLf(char32_t c, bool afterCr) {
    return c == U'\n' && !afterCr;
}

// isLoneLf for 64 units at once: bit i of `lf` and `cr` says unit i is an LF or a CR, `crBefore`
// (0 or 1) that the unit before the first is a CR. Gives the bits of the LFs alone.
constexpr std::uint64_t loneLfs(std::uint64_t lf, std::uint64_t cr, std::uint64_t crBefore) {
    return lf & ~(cr << 1 | crBefore);
}

// The line-break rule over a run of pieces (bytes of an ASCII-compatible encoding, or text): a CR
// that ends one piece pairs with an LF that starts the next.
class LineBreaks {
public:
    // Appends `in` to `out` with a CR before every LF alone.
    template <typename Unit>
    void append(std::basic_string_view<Unit> in, std::basic_string<Unit>& out) {
        if (in.empty()) return;
        std::size_t from = 0;
        for (std::size_t lf = in.find(Unit('\n')); lf != in.npos; lf = in.find(Unit('\n'), lf + 1)) {
            if (!isLoneLf(U'\n', lf > 0 ? in[lf - 1] == Unit('\r') : afterCr_)) continue;
            out.append(in.substr(from, lf - from));
            out.push_back(Unit('\r'));
            from = lf;
        }
        out.append(in.substr(from));
        afterCr_ = in.back() == Unit('\r');
    }
    template <typename Unit>
    void append(const std::basic_string<Unit>& in, std::basic_string<Unit>& out) {
        append(std::basic_string_view<Unit>(in), out);
    }

    // Whether the last unit given was a CR.
    bool afterCr() const { return afterCr_; }
    void setAfterCr(bool afterCr) { afterCr_ = afterCr; }

private:
    bool afterCr_ = false;
};

// A whole text with the line-break rule applied (pasted text, a file another codec decoded).
Text inputLineBreaks(TextView text);

// Whether the eight bytes at `p` are ASCII other than LF: units that every reading leaves as they
// are, checked a word at a time.
inline bool plainAsciiWord(const unsigned char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if ((word & kHighs) != 0) return false;
    const std::uint64_t lf = word ^ (kOnes * '\n');  // a zero byte where an LF stands
    return ((lf - kOnes) & ~lf & kHighs) == 0;
}

// --- UTF-8 ---------------------------------------------------------------------------------------

// The UTF-8 bytes of U+FFFD, which an ill-formed sequence of a lossy input reads as.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A character of UTF-8 bytes: its code point (negative when the sequence is ill-formed: an
// overlong form, an encoded surrogate, beyond U+10FFFF, or cut short) and where its bytes end.
// An ill-formed sequence ends after its maximal ill-formed subpart (at least one byte).
struct Utf8Character {
    UChar32 point;
    std::size_t end;
};

// The one decoder of a UTF-8 character.
inline Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto i = static_cast<std::int64_t>(at);
    UChar32 point = 0;
    U8_NEXT(s, i, static_cast<std::int64_t>(bytes.size()), point);
    return {point, static_cast<std::size_t>(i)};
}

// The character at `at` as an input reads it: an ill-formed sequence is U+FFFD when `lossy`, and
// keeps its negative point (a refusal) when strict.
inline Utf8Character inputCharacterAt(std::string_view bytes, std::size_t at, bool lossy) {
    Utf8Character c = utf8CharacterAt(bytes, at);
    if (c.point < 0 && lossy) c.point = kReplacementCharacter;
    return c;
}

// The offset of the first ill-formed sequence, or none when all the bytes are well-formed UTF-8.
std::optional<std::size_t> firstIllFormedUtf8(std::string_view bytes);

// The length of the leading part of `bytes` that holds only whole characters of the coding: a
// character whose first bytes end the slice waits for the next one.
std::size_t wholeCharacters(std::string_view bytes, InputCoding coding);

// Ill-formed UTF-8 under the strict reading. The description names the byte where the sequence
// starts, counted from 1 as the codecs count ("第 2 个字节起的 ED 不是有效的 UTF-8 编码"); the
// command line words it with the offset from 0 (commandLineUtf8Failure).
struct IllFormedUtf8 : Failure {
    IllFormedUtf8(std::uint64_t offset, std::string_view sequence);
    std::uint64_t offset;  // from 0 in the whole input
};

// The command line's words for ill-formed UTF-8 at `offset` (from 0) of the input `whose` names
// ("输入"、"输入 a.txt "、"参数" and their English "the input", "an argument").
Failure commandLineUtf8Failure(const std::string& whose, const std::string& whoseEnglish,
                               std::uint64_t offset);

// --- The reader ----------------------------------------------------------------------------------

// Reads an input given in pieces of bytes as the text a box would hold. What it appends for the
// pieces, in order, is the text of all the bytes; a piece's text never ends with a character cut
// in two or a CR whose LF may follow: those bytes wait for the next piece (unless it is the last).
class InputReader {
public:
    explicit InputReader(InputCoding coding) : coding_(coding) {}

    // Appends the text of `bytes` to `out`. Under strict UTF-8 an ill-formed sequence throws
    // IllFormedUtf8 with its offset in the whole input.
    void add(std::string_view bytes, bool last, Text& out);

    // add() for ASCII that stays bytes: when no byte of a character waits and every byte of
    // `bytes` is ASCII, writes their units into `units` (one byte each, replacing what it held)
    // and returns true; otherwise reads nothing and returns false.
    bool addAscii(std::string_view bytes, bool last, std::string& units);

private:
    std::size_t addWhole(std::string_view bytes, bool last, Text& out);
    void addUtf8(std::string_view bytes, Text& out);
    void holdFinalCr(std::size_t start, bool last, Text& out);

    InputCoding coding_;
    LineBreaks breaks_;
    std::string carry_;         // the first bytes of a character cut by the end of a piece
    bool heldCr_ = false;       // a CR taken from the end of the last piece
    std::uint64_t offset_ = 0;  // bytes read before carry_
    Text gbkText_;              // GBK: a piece's text before its line breaks
};

// A whole input of bytes as the text a box would hold.
Text readInputText(std::string_view bytes, InputCoding coding);

// A command-line argument or option value (UTF-8) as the program reads it: as an input, with its
// line breaks as CR LF. When not `lossy`, ill-formed UTF-8 throws the Failure that names its byte
// offset in the argument (commandLineUtf8Failure).
Text inputArgumentText(std::string_view utf8, bool lossy);

}  // namespace xf
