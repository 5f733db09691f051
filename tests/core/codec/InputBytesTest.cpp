#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/Gbk.hpp"
#include "core/codec/InputBytes.hpp"

namespace xf {
namespace {

// The way through the text the input reader gives, which the direct conversion must agree with.
std::string throughText(const std::string& input, InputCoding coding) {
    return gbk::toBytes(readInputText(input, coding));
}

struct Converted {
    std::string bytes;
    std::optional<std::uint64_t> invalidAt;
};

// The input fed to one converter in slices of `slice` bytes (0: all at once).
Converted convertInSlices(const std::string& input, InputCoding coding, std::size_t slice,
                          GbkScan scan = GbkScan::Widest) {
    GbkInputBytes converter(coding, scan);
    Converted result;
    std::string pending;
    std::string out;
    const std::size_t step = slice == 0 ? input.size() + 1 : slice;
    for (std::size_t at = 0;; at += step) {
        const bool last = at + step >= input.size();
        pending.append(std::string_view(input).substr(std::min(at, input.size()), step));
        const GbkInputBytes::Piece piece = converter.convert(pending, last, out);
        result.invalidAt = piece.invalidAt;
        if (result.invalidAt) return result;
        result.bytes.append(piece.bytes);
        pending.erase(0, piece.used);
        if (last) {
            EXPECT_EQ(pending, "") << "the last slice leaves nothing";
            return result;
        }
    }
}

// clang-format off
const std::string kUtf8Inputs[] = {
    "",                                           "plain ASCII only",
    "中文 mixed 字符串 ASCII",                    "line\nbreaks\r\nboth\n\nends\r",
    "\nfirst LF",                                 "CR\r\rLF\n\r\n",
    "€ · — “引号” ①",                             "한국어 and Ελληνικά: no GBK form",
    "emoji 😀 and 𠀀 beyond U+FFFF",             "\xEF\xBF\xBD replacement character",
    std::string("nul\0byte", 8),                  "\x7F\xC2\x80\xC2\xA0 edges of ranges",
    "0123456\n89abcdef\r\n01234567\r\nABCDEFG\nxyz\r", "runs of eight: abcdefgh中ijklmnop\r\n\nqrstuvwx",
};
// clang-format on

class Utf8InputBytes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Utf8InputBytes, AgreesWithTheWayThroughText) {
    for (const std::string& input : kUtf8Inputs) {
        SCOPED_TRACE(input);
        for (const auto coding : {InputCoding::Utf8, InputCoding::Utf8Lossy}) {
            const Converted direct = convertInSlices(input, coding, GetParam());
            EXPECT_FALSE(direct.invalidAt);
            EXPECT_EQ(direct.bytes, throughText(input, coding));
        }
    }
}

// Slices that cut multi-byte sequences in every place, and the whole input at once.
INSTANTIATE_TEST_SUITE_P(Slices, Utf8InputBytes, ::testing::Values(0, 1, 2, 3, 5, 7));

struct IllFormedCase {
    std::string input;
    std::uint64_t offset;  // of the first ill-formed sequence
    std::string lossy;     // the GBK bytes when it reads as U+FFFD ("?"), once per maximal part
};

// clang-format off
const IllFormedCase kIllFormed[] = {
    {"ab\xFF" "c",             2, "ab?c"},                     {"中\x80",              3, "\xD6\xD0?"},
    {"ok \xE4\xB8",            3, "ok ?"},                     {"x\xE4\xB8" "A 中",    1, "x?A \xD6\xD0"},
    {"\xED\xA0\x80 surrogate", 0, "??? surrogate"},            {"\xC0\xAF overlong",   0, "?? overlong"},
    {"中文\xF4\x90\x80\x80",    6, "\xD6\xD0\xCE\xC4????"},    {"line\n\xF0\x9F\x98",  5, "line\r\n?"},
};
// clang-format on

TEST(Utf8InputBytes, IllFormedInputNamesItsOffsetOrReadsAsReplacement) {
    for (const auto& c : kIllFormed) {
        SCOPED_TRACE(c.input);
        for (const std::size_t slice : {0, 1, 2, 3, 4}) {
            EXPECT_EQ(convertInSlices(c.input, InputCoding::Utf8, slice).invalidAt, c.offset) << slice;
            const Converted lossy = convertInSlices(c.input, InputCoding::Utf8Lossy, slice);
            EXPECT_FALSE(lossy.invalidAt);
            EXPECT_EQ(lossy.bytes, c.lossy) << slice;
        }
    }
}

TEST(GbkInputBytes, EveryByteAndPairAgreesWithTheWayThroughText) {
    // Every single byte, every lead/trail pair, lone and truncated lead bytes, LF after CR or not.
    std::string input;
    for (unsigned b = 0; b < 0x100; ++b) input.push_back(static_cast<char>(b));
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x30; trail <= 0xFF; ++trail) {
            input.push_back(static_cast<char>(lead));
            input.push_back(static_cast<char>(trail));
        }
    }
    input += "\xD6\xD0\n\r\n\xB0\r\r\xFF\n\xD6";
    for (const std::size_t slice : {0, 1, 2, 3, 4096}) {
        SCOPED_TRACE(slice);
        const Converted direct = convertInSlices(input, InputCoding::Gbk, slice);
        EXPECT_FALSE(direct.invalidAt);
        EXPECT_EQ(direct.bytes, throughText(input, InputCoding::Gbk));
    }
}

struct GbkEdgeCase {
    std::string input;
    std::string bytes;  // the command bytes
};

// clang-format off
const GbkEdgeCase kGbkEdges[] = {
    {"ab\xD6",            "ab?"},             // a lone lead byte at the end
    {"\x80",              "\x80"},            // the euro sign
    {"a\xFF" "b",         "a?b"},             // 0xFF is no character
    {"\xD6\x30\xD6\xD0",  "?0\xD6\xD0"},       // a lead byte before a byte that is no trail byte
    {"\xD6\x7F",          "?\x7F"},           {"\xD6\xFF",  "??"},
    {"\xD6\xD0\xCE",      "\xD6\xD0?"},       // a pair, then a lone lead byte at the end
    {"\xA2\xA0",          "?"},               // a well-formed pair that names no character
    {"x\r\ny\nz\n",       "x\r\ny\r\nz\r\n"},  // CR LF kept, an LF alone made CR LF
    {"\r\r\n\n",          "\r\r\n\r\n"},
    {"12345678\r\n345678\n", "12345678\r\n345678\r\n"},
};
// clang-format on

TEST(GbkInputBytes, EdgeBytesGiveTheirCommandBytesWhereverTheSlicesEnd) {
    for (const auto& c : kGbkEdges) {
        SCOPED_TRACE(c.input);
        for (const std::size_t slice : {0, 1, 2, 3, 5}) {
            const Converted direct = convertInSlices(c.input, InputCoding::Gbk, slice);
            EXPECT_FALSE(direct.invalidAt);
            EXPECT_EQ(direct.bytes, c.bytes) << slice;
        }
    }
}

TEST(GbkInputBytes, EveryWayAgreesWhereverAnOddByteStands) {
    // Chinese (with 字 of a row that lacks its last trail bytes), punctuation, ASCII and CR LF,
    // long enough for several 64-byte chunks; each odd byte or pair is put at every character
    // boundary of it in turn, so that it falls on every place of a chunk.
    const std::string plain =
        gbk::toBytes(u"中文字符串，处理、工具 the quick brown 汉字编码；简体\r\n繁体 hello world 12345 "
                     u"头发发展软件网络计算机（字）。\r\nURL=http://example/ a+b;c 星帆字符串处理工具\r\n");
    const std::string odd[] = {"\n", "\xD6", "\x80", "\xFF", "\xD6\x30", "\xD7\xFA", "\x81\x40", "\xA2\xA0", "\r"};
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 0; i <= plain.size(); i += static_cast<unsigned char>(plain[i]) >= 0x81 ? 2 : 1)
        boundaries.push_back(i);
    for (const std::string& bytes : odd) {
        for (const std::size_t at : boundaries) {
            const std::string input = plain + plain.substr(0, at) + bytes + plain.substr(at) + plain;
            const std::string expected = throughText(input, InputCoding::Gbk);
            for (const auto scan : {GbkScan::Widest, GbkScan::Avx512, GbkScan::Sse2, GbkScan::ByCharacter}) {
                for (const std::size_t slice : {0, 100}) {
                    const Converted direct = convertInSlices(input, InputCoding::Gbk, slice, scan);
                    ASSERT_EQ(direct.bytes, expected) << "odd bytes at " << at << ", way " << static_cast<int>(scan)
                                                      << ", slice " << slice;
                }
            }
        }
    }
}

}  // namespace
}  // namespace xf
