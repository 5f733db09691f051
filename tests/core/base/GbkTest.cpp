/*
 * Tests the GBK helpers: codes of single characters in signed and unsigned form, reading codes
 * back, conversion between text and bytes with ? for anything GBK cannot hold, and direct
 * GBK-to-UTF-8 output, whole or streamed in pieces. Every character with a GBK form is
 * round-tripped, and where the C library offers a CP936 converter through iconv, both tables are
 * compared with it code by code.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "core/base/Gbk.hpp"

namespace xf {
namespace {

TEST(Gbk, CodesOfCharacters) {
    // ansiCode gives the signed 16-bit reading of the GBK code: 0xD6D0 is 54992, and 54992 - 65536
    // = -10544.
    EXPECT_EQ(gbk::ansiCode(u'中'), -10544);
    EXPECT_EQ(gbk::gbkCode(u'中'), 0xD6D0u);
    EXPECT_EQ(gbk::ansiCode(u'a'), 97);
    // € has the one-byte code 0x80, which is why it is not double-byte below.
    EXPECT_EQ(gbk::gbkCode(u'€'), 0x80u);
    EXPECT_EQ(gbk::ansiCode(u'\0'), 0);
    EXPECT_TRUE(gbk::isDoubleByte(u'中'));
    EXPECT_FALSE(gbk::isDoubleByte(u'€'));
    // Characters GBK cannot represent read as "?": a lone surrogate, a Korean syllable.
    for (char16_t c : {char16_t(0xD83D), char16_t(0xAC00)}) {
        EXPECT_EQ(gbk::ansiCode(c), 63);
        EXPECT_FALSE(gbk::hasGbkForm(c));
    }
    // A real ? has a GBK form, so hasGbkForm tells it apart from a character replaced by ?.
    EXPECT_TRUE(gbk::hasGbkForm(u'?'));
    for (char16_t c = 0; c < 0x80; ++c) EXPECT_EQ(gbk::gbkCode(c), c);
}

TEST(Gbk, FromAnsiCodeAcceptsSignedAndUnsignedForms) {
    EXPECT_EQ(gbk::fromAnsiCode(-10544), u'中');
    EXPECT_EQ(gbk::fromAnsiCode(0xD6D0), u'中');
    EXPECT_EQ(gbk::fromAnsiCode(65), u'A');
    EXPECT_EQ(gbk::fromAnsiCode(63), u'?');
    // 0xFFFF is refused, and so is 70000, which is above any 16-bit code.
    EXPECT_FALSE(gbk::fromAnsiCode(0xFFFF).has_value());
    EXPECT_FALSE(gbk::fromAnsiCode(70000).has_value());
}

TEST(Gbk, BytesBothWays) {
    const Text text = u"中A€\U0001F600";
    const std::string bytes = gbk::toBytes(text);
    // The emoji is a surrogate pair in UTF-16, and each unit becomes its own ?, so the six bytes
    // are 2 for 中, 1 for A, 1 for € and 2 question marks.
    EXPECT_EQ(bytes, std::string("\xD6\xD0"
                                 "A"
                                 "\x80"
                                 "??"));
    EXPECT_EQ(gbk::byteLength(text), 6u);
    EXPECT_EQ(gbk::toText(bytes), u"中A€??");
    // Broken sequences: a lead byte at the end, a lead byte before an ASCII byte, 0xFF.
    EXPECT_EQ(gbk::toText(std::string("\xD6")), u"?");
    EXPECT_EQ(gbk::toText(std::string("\xD6"
                                      "\x31")),
              u"?1");
    EXPECT_EQ(gbk::toText(std::string("\xFF"
                                      "a")),
              u"?a");
}

// GBK bytes straight to UTF-8 give the UTF-8 of their text: every byte, every lead byte with
// every byte after it, and broken sequences cut at every place.
TEST(Gbk, Utf8OfBytesIsTheUtf8OfTheirText) {
    const auto utf8Of = [](std::string_view bytes) {
        // Starting with x checks that appendUtf8 appends instead of overwriting; the call must
        // report every byte consumed, and true marks the input as ending, as in the last
        // stream.add call below.
        std::string out = "x";  // appended to
        EXPECT_EQ(gbk::appendUtf8(bytes, true, out), bytes.size());
        return out.substr(1);
    };
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(utf8Of(one), toUtf8(gbk::toText(one))) << std::hex << first;
        // Bytes below 0x81 are not lead bytes, so only bytes from 0x81 up are tried with every
        // second byte.
        if (first < 0x81) continue;
        for (unsigned second = 0; second < 256; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(utf8Of(pair), toUtf8(gbk::toText(pair))) << std::hex << first << " " << second;
        }
    }
    const std::string broken = "\xD6\xD0" "a\xD6" "1\x80\xFF\xD6\xD0\x81\x40\xD6";
    const std::string whole = toUtf8(gbk::toText(broken));
    // Every cut from 0 to the full size is tried, so a two-byte character split across two add()
    // calls must be joined, and a lead byte left at the end is settled only by the final call.
    for (std::size_t cut = 0; cut <= broken.size(); ++cut) {
        gbk::Utf8Stream stream;
        std::string out;
        stream.add(std::string_view(broken).substr(0, cut), false, out);
        stream.add(std::string_view(broken).substr(cut), false, out);
        stream.add("", true, out);
        EXPECT_EQ(out, whole) << "cut at " << cut;
    }
}

TEST(Gbk, EveryDoubleByteCharacterRoundTrips) {
    int doubleByte = 0;
    // Characters below 0x80 are skipped here; the count of double-byte characters that round-trip
    // must pass 21000.
    for (unsigned u = 0x80; u < 0x10000; ++u) {
        const auto c = static_cast<char16_t>(u);
        if (!gbk::hasGbkForm(c)) continue;
        const Text one(1, c);
        ASSERT_EQ(gbk::toText(gbk::toBytes(one)), one) << std::hex << u;
        if (gbk::isDoubleByte(c)) ++doubleByte;
    }
    EXPECT_GT(doubleByte, 21000);
}

// The compiled-in tables agree with the C library's CP936 converter of this machine.
TEST(Gbk, TablesAgreeWithTheSystemConverter) {
    const iconv_t toGbk = iconv_open("CP936", "UTF-16LE");
    const iconv_t fromGbk = iconv_open("UTF-16LE", "CP936");
    if (toGbk == reinterpret_cast<iconv_t>(-1) || fromGbk == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "this machine has no CP936 converter";
    const auto convert = [](iconv_t handle, const char* in, std::size_t size, unsigned char* out) -> std::size_t {
        // Calling iconv with null pointers resets the converter's state so no earlier conversion
        // affects this one.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char* input = const_cast<char*>(in);
        char* output = reinterpret_cast<char*>(out);
        std::size_t inLeft = size, outLeft = 8;
        // A failed conversion returns 0 bytes, which the callers read as ?.
        if (iconv(handle, &input, &inLeft, &output, &outLeft) == static_cast<std::size_t>(-1)) return 0;
        return 8 - outLeft;
    };
    int mismatches = 0;
    for (unsigned u = 0; u < 0x10000; ++u) {
        // Surrogate units are skipped because a lone one is not valid UTF-16 for iconv.
        if (u >= 0xD800 && u < 0xE000) continue;
        const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        unsigned char b[8];
        const std::size_t n = convert(toGbk, in, 2, b);
        // A two-byte result is joined as lead << 8 | trail, the form gbkCode returns, and anything
        // not converted to one or two bytes is expected as ?.
        const unsigned expected = n == 1 ? b[0] : n == 2 ? (b[0] << 8 | b[1]) : '?';
        if (gbk::gbkCode(static_cast<char16_t>(u)) != expected) ++mismatches;
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is skipped as a trail byte; the loops cover leads 0x81 to 0xFE and trails 0x40
            // to 0xFE.
            if (trail == 0x7F) continue;
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char b[8];
            const std::size_t n = convert(fromGbk, in, 2, b);
            // Only a result of exactly one UTF-16LE unit is taken as the character; any other
            // length is expected as ?.
            const char16_t expected = n == 2 ? static_cast<char16_t>(b[0] | b[1] << 8) : u'?';
            if (gbk::toText(std::string_view(in, 2)) != Text(1, expected)) ++mismatches;
        }
    }
    iconv_close(toGbk);
    iconv_close(fromGbk);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace xf
