/*
 * Tests turning outside bytes into the program's UTF-16 text. Input is decoded as strict UTF-8,
 * lossy UTF-8 or GBK, lone LFs are widened to CR LF, and ill-formed UTF-8 is refused with the byte
 * offset where it starts. The main test reads every case whole with readInputText, then cut in two
 * at each byte through one InputReader, and compares both results to one expected Read. So reading
 * in pieces must keep cut characters, CR LF pairs and surrogate pairs together. Smaller tests
 * check the error messages, the bit-mask LF rule, the UTF-8 check and how many bytes of a piece
 * form whole characters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/base/InputText.hpp"

namespace xf {
namespace {

// What reading gave: the text, or the offset of the ill-formed UTF-8 that stopped it.
struct Read {
    Text text;
    std::optional<std::uint64_t> refusedAt;
    bool operator==(const Read&) const = default;
};

Read gives(Text text) {
    return {std::move(text), std::nullopt};
}

Read refusedAt(std::uint64_t offset) {
    return {{}, offset};
}

// Lets gtest print a Read in failure messages, either as its text in UTF-8 or as the refusal
// offset.
void PrintTo(const Read& read, std::ostream* out) {
    *out << (read.refusedAt ? "refused at " + std::to_string(*read.refusedAt)
                            : testing::PrintToString(toUtf8(read.text)));
}

// A refusal becomes a Read holding only the offset, so it compares equal to the same refusal from
// readInTwo.
Read readWhole(const std::string& bytes, InputCoding coding) {
    try {
        return gives(readInputText(bytes, coding));
    } catch (const IllFormedUtf8& bad) {
        return refusedAt(bad.offset);
    }
}

// Reads the bytes cut at `cut`, as add() gives them or, where a piece is all ASCII, as addAscii()
// gives them. The two pieces of text never cut a CR LF pair or a surrogate pair.
Read readInTwo(const std::string& bytes, InputCoding coding, std::size_t cut, bool units) {
    InputReader reader(coding);
    Text texts[2];
    const std::string_view pieces[] = {std::string_view(bytes).substr(0, cut),
                                       std::string_view(bytes).substr(cut)};
    try {
        for (std::size_t k = 0; k < 2; ++k) {
            std::string ascii;
            // addAscii is tried only when units is set, and a piece it declines goes through add
            // instead. The second argument is true only for the second and final piece.
            if (units && reader.addAscii(pieces[k], k == 1, ascii)) {
                texts[k].assign(ascii.begin(), ascii.end());
            } else {
                reader.add(pieces[k], k == 1, texts[k]);
            }
        }
    } catch (const IllFormedUtf8& bad) {
        return refusedAt(bad.offset);
    }
    // The seam is checked only when both pieces gave text. A unit from 0xD800 to 0xDBFF is the
    // first half of a surrogate pair and must not end the first piece.
    if (!texts[0].empty() && !texts[1].empty()) {
        EXPECT_FALSE(texts[0].back() == CR && texts[1].front() == LF) << "a CR LF pair cut at " << cut;
        EXPECT_FALSE(texts[0].back() >= 0xD800 && texts[0].back() < 0xDC00)
            << "a surrogate pair cut at " << cut;
    }
    // Comparing the joined text with the whole reading shows the cut changed nothing.
    return gives(texts[0] + texts[1]);
}

TEST(InputText, ReadsLineBreaksUtf8AndGbkTheSameWayWholeOrInPieces) {
    constexpr auto Utf8 = InputCoding::Utf8, Lossy = InputCoding::Utf8Lossy, Gbk = InputCoding::Gbk;
    const struct {
        std::string bytes;
        InputCoding coding;
        Read read;
    } cases[] = {
        // clang-format off
        {"a\nb",                   Utf8,  gives(u"a\r\nb")},          // a lone LF becomes CR LF
        {"a\r\nb\r\n",             Utf8,  gives(u"a\r\nb\r\n")},      // CR LF stays
        {"a\rb\r",                 Utf8,  gives(u"a\rb\r")},          // a lone CR stays
        {"\n\n\r\r\n",             Gbk,   gives(u"\r\n\r\n\r\r\n")},
        {"\xE4\xB8\xAD\n\xF0\x9F\x98\x80", Utf8, gives(u"中\r\n\U0001F600")},
        {"a\xED\xA0\x80",          Utf8,  refusedAt(1)},               // an encoded surrogate
        {"a\xED\xA0\x80",          Lossy, gives(u"a\uFFFD\uFFFD\uFFFD")},  // each maximal ill-formed subpart
        {"a\xE4\xB8",              Utf8,  refusedAt(1)},               // cut short at the end
        {"a\xE4\xB8",              Lossy, gives(u"a\uFFFD")},
        {"\xE4\xB8" "a",           Lossy, gives(u"\uFFFDa")},
        {"ab\xC0\xAF",             Utf8,  refusedAt(2)},               // an overlong "/"
        {"\xE0\x80\xAF",           Lossy, gives(u"\uFFFD\uFFFD\uFFFD")},
        {"\xF4\x90\x80\x80",       Utf8,  refusedAt(0)},               // beyond U+10FFFF
        {"\xF4\x90\x80\x80",       Lossy, gives(u"\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"a\xFF\n",                Lossy, gives(u"a\uFFFD\r\n")},
        {"\xD6\xD0\xCE\xC4\n",     Gbk,   gives(u"中文\r\n")},
        {"\x80\xFF\x81\x30\xD6",   Gbk,   gives(u"€??0?")},           // bytes that spell no character: "?"
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes) + " coding " +
                     std::to_string(static_cast<int>(c.coding)));
        EXPECT_EQ(readWhole(c.bytes, c.coding), c.read);
        // cut runs from 0 to the size inclusive, so an empty first or an empty second piece is
        // tried too.
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            EXPECT_EQ(readInTwo(c.bytes, c.coding, cut, false), c.read) << "cut at " << cut;
            EXPECT_EQ(readInTwo(c.bytes, c.coding, cut, true), c.read)
                << "cut at " << cut << ", ASCII as units";
        }
    }
}

TEST(InputText, ARefusalNamesTheByteAndTheCommandLineNamesTheArgument) {
    try {
        // The bad sequence starts at byte 2 counted from 0, which the message names as byte 3
        // counted from 1.
        readInputText("ab\xED\xA0\x80", InputCoding::Utf8);
        ADD_FAILURE() << "not refused";
    } catch (const IllFormedUtf8& bad) {
        EXPECT_EQ(bad.offset, 2u);
        EXPECT_EQ(bad.description, "第 3 个字节起的 ED 不是有效的 UTF-8 编码");
    }
    try {
        // The message for an argument counts from 0 and points to the lossy option. With the flag
        // set, the same bytes give one replacement for each ill-formed byte, and line breaks are
        // widened as in files.
        inputArgumentText("6\xED\xA0\x80", false);
        ADD_FAILURE() << "not refused";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description,
                  "参数的第 1 字节（从 0 起）不是有效的 UTF-8；可用 --lossy 以 U+FFFD 代替");
        EXPECT_NE(failure.english.find("byte 1 of an argument"), std::string::npos) << failure.english;
    }
    EXPECT_EQ(inputArgumentText("6\xED\xA0\x80", true), u"6\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(inputArgumentText("a\nb", false), u"a\r\nb");
    // What the program wrote itself keeps its lone surrogate; from outside the same bytes are refused.
    EXPECT_EQ(fromUtf8("\xED\xA0\x80"), Text(1, char16_t(0xD800)));
}

TEST(InputText, TheRuleOnBitsIsTheRuleOnUnits) {
    // Applies the single-unit rule isLoneLf to each unit to build the expected mask. It then
    // checks that loneLfs on the whole LF and CR masks gives the same, with and without a CR
    // carried in from before bit 0.
    const std::string units = "\n\r\nab\r\r\n\n\rx\n";
    for (const bool crBefore : {false, true}) {
        std::uint64_t lf = 0, cr = 0, expected = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            lf |= std::uint64_t{units[i] == '\n'} << i;
            cr |= std::uint64_t{units[i] == '\r'} << i;
            const bool afterCr = i > 0 ? units[i - 1] == '\r' : crBefore;
            expected |= std::uint64_t{isLoneLf(static_cast<unsigned char>(units[i]), afterCr)} << i;
        }
        EXPECT_EQ(loneLfs(lf, cr, crBefore ? 1 : 0), expected) << crBefore;
    }
    EXPECT_EQ(inputLineBreaks(u"a\nb\r\nc\r"), u"a\r\nb\r\nc\r");
}

TEST(InputText, WellFormedUtf8IsTold) {
    // No offset comes back for well-formed input; otherwise the offset of the first bad sequence,
    // and a sequence cut short at the end counts as bad.
    EXPECT_EQ(firstIllFormedUtf8("plain ascii text, long enough\n\xE4\xB8\xAD"), std::nullopt);
    EXPECT_EQ(firstIllFormedUtf8("0123456789\xED\xA0\x80"), 10u);
    EXPECT_EQ(firstIllFormedUtf8("\xE4\xB8"), 0u);
}

TEST(InputText, WholeCharactersKeepACutCharacterForTheNextPiece) {
    // The count is the number of leading bytes that form complete characters, and a trailing
    // partial sequence is held for the next piece. For example, ab plus two bytes of a three-byte
    // sequence gives 2, and the third byte completes it to 5. In GBK a lead byte left alone at the
    // end is held back.
    EXPECT_EQ(wholeCharacters("ab\xE4\xB8", InputCoding::Utf8), 2u);
    EXPECT_EQ(wholeCharacters("ab\xE4\xB8\xAD", InputCoding::Utf8), 5u);
    EXPECT_EQ(wholeCharacters("a\xF0\x9F\x98", InputCoding::Utf8Lossy), 1u);
    EXPECT_EQ(wholeCharacters("a\xD6", InputCoding::Gbk), 1u);
    EXPECT_EQ(wholeCharacters("a\xD6\xD0", InputCoding::Gbk), 3u);
    EXPECT_EQ(wholeCharacters("\xD6\x30\xD6", InputCoding::Gbk), 2u);
}

}  // namespace
}  // namespace xf
