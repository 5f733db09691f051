#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ConversionCases.hpp"
#include "core/base/Hex.hpp"
#include "core/codec/Big5.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {
namespace {

using codectest::failureOf;

std::string bytesOfHex(std::string_view digits) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// What the bytes read as, or the failure that names them.
std::string decoded(std::string_view digits) {
    std::string shown;
    const std::string failure =
        failureOf([&] { shown = toUtf8(decodeBytes(bytesOfHex(digits), Encoding::Big5)); });
    return failure == "(no failure)" ? shown : failure;
}

// The hexadecimal of the text's bytes, or the failure that names the character.
std::string encoded(TextView text) {
    std::string shown;
    const std::string failure =
        failureOf([&] { shown = toUtf8(hex::ofBytes(encodeText(text, Encoding::Big5))); });
    return failure == "(no failure)" ? shown : failure;
}

TEST(Big5, ReadsAsTheWebStandardSays) {
    struct Case {
        const char* bytes;
        const char* read;
    };
    // clang-format off
    const Case cases[] = {
        {"41A4A4A4E5", "A中文"},                // ASCII passes through, two bytes a character
        {"A140",       "\u3000"},               // the first pointer encoders write
        {"8740",       "\u43F0"},               // HKSCS lead bytes below A1 are read
        {"8862",       "\u00CA\u0304"},         // the four pairs that read as a letter and a mark
        {"8864",       "\u00CA\u030C"},
        {"88A3",       "\u00EA\u0304"},
        {"88A5",       "\u00EA\u030C"},
        {"A241",       "\u2215"},
        {"A2A4F9F9",   "\u2550\u2550"},         // two pointers, one character
        {"FEFD",       "\U0002910D"},           // outside the BMP, as a surrogate pair
        {"FEFE",       "\u79D4"},               // the last pointer of the index
        {"80",         "第 1 个字节起的 80 不是有效的 Big5 编码"},
        {"41FF",       "第 2 个字节起的 FF 不是有效的 Big5 编码"},
        {"41A4",       "第 2 个字节起的 A4 不是有效的 Big5 编码"},     // a lead byte at the end
        {"41A130",     "第 2 个字节起的 A1 不是有效的 Big5 编码"},     // an ASCII byte is read again
        {"8140",       "第 1 个字节起的 81 不是有效的 Big5 编码"},     // by itself: the lead is wrong
        {"A1A0",       "第 1 个字节起的 A1 A0 不是有效的 Big5 编码"},  // not a trail byte
        {"A3E2",       "第 1 个字节起的 A3 E2 不是有效的 Big5 编码"},  // a pointer without a character
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decoded(c.bytes), c.read);
    }
}

TEST(Big5, WritesAsTheWebStandardSays) {
    struct Case {
        Text text;
        const char* written;
    };
    // clang-format off
    const Case cases[] = {
        {u"A中文",        "41A4A4A4E5"},
        {u"\u2550",       "F9F9"},   // the last of two pointers for these six
        {u"\u255E",       "F9E9"},
        {u"\u2561",       "F9EB"},
        {u"\u256A",       "F9EA"},
        {u"\u5341",       "A451"},
        {u"\u5345",       "A4CA"},
        {u"\u256D",       "A27E"},   // the first of two pointers for every other
        {u"\u3003",       "A1B2"},
        {u"\u2215\uFF0F", "A241A1FE"},
        {u"\u20AC",       "A3E1"},
        {u"\U0002910D",   "FEFD"},
        {u"\u43F0",       "第 1 个字符“\u43F0”（U+43F0）不能用 Big5 编码表示"},  // HKSCS below A140: read only
        {u"a\u00CA\u0304", "第 2 个字符“Ê”（U+00CA）不能用 Big5 编码表示"},
        {u"\uE000",       "第 1 个字符“\uE000”（U+E000）不能用 Big5 编码表示"},  // private use
        {u"\u0080",       "第 1 个字符“\u0080”（U+0080）不能用 Big5 编码表示"},
        {u"a\xD800",      "第 2 个字符（U+D800，不成对的代理项）不能用 Big5 编码表示"},
        {u"\U0001F600",   "第 1 个字符“😀”（U+1F600）不能用 Big5 编码表示"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(encoded(c.text), c.written);
    }
}

// Bytes in pieces read as the whole: a lead byte at the end of a piece waits for its trail, and
// a failure names its offset in the whole.
TEST(Big5, PiecesReadAsTheWhole) {
    Text out;
    CommandTextDecoder decoder(Encoding::Big5);
    for (const char* piece : {"A4", "A4A4", "E5", "", "41FE", "FD"})
        decoder.add(bytesOfHex(piece), false, out);
    decoder.add("", true, out);
    EXPECT_EQ(out, u"中文A\U0002910D");
    EXPECT_EQ(failureOf([&] {
                  decoder.add(bytesOfHex("4141"), false, out);
                  decoder.add(bytesOfHex("41A1"), false, out);
                  decoder.add(bytesOfHex("30"), true, out);
              }),
              "第 4 个字节起的 A1 不是有效的 Big5 编码");
    EXPECT_EQ(failureOf([&] { CommandTextDecoder(Encoding::Big5).add(bytesOfHex("41A4"), true, out); }),
              "第 2 个字节起的 A4 不是有效的 Big5 编码");
}

// Where the web's Big5 differs from Python's big5 and cp950 codecs, and why: the rows come from
// tools/big5_vs_python.py, run once; see it for their notation.
struct Difference {
    std::string_view direction, group, first, last, ours, big5, cp950;
};

constexpr Difference kDifferences[] = {
#include "Big5VsPython.inc"
};

const std::map<std::string_view, std::string_view> kReasons = {
    {"two-code-points", "8862 8864 88A3 88A5 read as a letter and a combining mark; Python has no HKSCS"},
    {"hkscs-below-a140",
     "HKSCS lead bytes 87-A0 are read by the Encoding Standard's index (never written); Python refuses"},
    {"symbols",
     "A145…A247 as the Encoding Standard's index has them (A241 → U+2215, U+FF0F → A1FE), like cp950; "
     "Python's big5 keeps its older table (A241 ↔ U+FF0F)"},
    {"a3-control-pictures-euro",
     "A3C0-A3E0 control pictures and A3E1 € are in the index; Python's big5 has "
     "neither, cp950 the euro only"},
    {"c6a1-block",
     "C6A1-C8FE in HKSCS's layout (circled numbers, radicals, kana from C6E7, Cyrillic from "
     "C7F3); Python keeps ETEN's (kana from C6A5, Cyrillic from C7B1)"},
    {"f9d6-eten",
     "F9D6-F9FE, ETEN's extension, are in the index, where Python's big5 has none; cp950 reads "
     "F9FE as U+2593, the Encoding Standard as U+FFED"},
    {"last-pointer",
     "U+2550 U+255E U+2561 U+256A are written at their last pointer (F9xx) as the Encoding Standard says; "
     "Python writes the first (A2xx)"},
    {"hkscs-fa40",
     "FA40-FEFE, Python's user-defined area, hold HKSCS characters in the index, read and "
     "written; Python refuses them"},
};

constexpr std::size_t kTrails = 157;

std::size_t pointerOf(std::string_view pair) {
    const std::string bytes = bytesOfHex(pair);
    const auto lead = static_cast<unsigned char>(bytes[0]), trail = static_cast<unsigned char>(bytes[1]);
    return (lead - 0x81u) * kTrails + trail - (trail < 0x7F ? 0x40u : 0x62u);
}

std::string pairOf(std::size_t pointer) {
    const std::size_t trail = pointer % kTrails;
    const char digits[] = "0123456789ABCDEF";
    const unsigned bytes[] = {static_cast<unsigned>(pointer / kTrails + 0x81),
                              static_cast<unsigned>(trail + (trail < 0x3F ? 0x40 : 0x62))};
    std::string out;
    for (const unsigned b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

char32_t codeOf(std::string_view uPlus) {
    return static_cast<char32_t>(std::stoul(std::string(uPlus.substr(2)), nullptr, 16));
}

Text textOf(char32_t c) {
    return c > 0xFFFF
               ? Text{static_cast<char16_t>(0xD7C0 + (c >> 10)), static_cast<char16_t>(0xDC00 | (c & 0x3FF))}
               : Text(1, static_cast<char16_t>(c));
}

// The `step`th item's text by the row's notation: "U+00CA U+0304", or one code point stepping.
std::string expectedText(std::string_view value, std::size_t step) {
    if (value.find(' ') != std::string_view::npos) {
        return toUtf8(textOf(codeOf(value.substr(0, 6))) + textOf(codeOf(value.substr(7))));
    }
    return toUtf8(textOf(codeOf(value) + static_cast<char32_t>(step)));
}

bool refused(const std::string& result) {
    return result.find("不能用 Big5") != std::string::npos ||
           result.find("不是有效的 Big5") != std::string::npos;
}

void checkDecoding(const Difference& row) {
    for (std::size_t p = pointerOf(row.first), step = 0; p <= pointerOf(row.last); ++p, ++step) {
        SCOPED_TRACE(pairOf(p));
        const std::string read = decoded(pairOf(p));
        if (row.ours == "-") {
            EXPECT_TRUE(refused(read)) << read;
        } else if (row.ours == "+") {
            EXPECT_FALSE(refused(read)) << read;
        } else {
            EXPECT_EQ(read, expectedText(row.ours, step));
        }
    }
}

void checkEncoding(const Difference& row) {
    if (!row.first.starts_with("U+")) {
        // Listed by the bytes the Encoding Standard writes: the character they read is written as them.
        for (std::size_t p = pointerOf(row.first); p <= pointerOf(row.last); ++p) {
            SCOPED_TRACE(pairOf(p));
            EXPECT_EQ(row.ours, "+");
            EXPECT_EQ(encoded(decodeBytes(bytesOfHex(pairOf(p)), Encoding::Big5)), pairOf(p));
        }
        return;
    }
    for (char32_t c = codeOf(row.first), step = 0; c <= codeOf(row.last); ++c, ++step) {
        SCOPED_TRACE(toUtf8(textOf(c)));
        const std::string written = encoded(textOf(c));
        if (row.ours == "-") {
            EXPECT_TRUE(refused(written)) << written;
        } else {
            EXPECT_EQ(written, pairOf(pointerOf(row.ours) + step));
        }
    }
}

TEST(Big5, DiffersFromPythonsCodecsWhereTheStandardSays) {
    std::set<std::string_view> groups;
    for (const Difference& row : kDifferences) {
        const auto reason = kReasons.find(row.group);
        ASSERT_NE(reason, kReasons.end()) << row.group << " has no reason";
        SCOPED_TRACE(std::string(row.direction) + " " + std::string(row.first) + "-" + std::string(row.last) +
                     ": " + std::string(reason->second));
        groups.insert(row.group);
        EXPECT_TRUE(row.big5 != "=" || row.cp950 != "=");
        if (row.direction == "decode") checkDecoding(row);
        if (row.direction == "encode") checkEncoding(row);
    }
    EXPECT_EQ(groups.size(), kReasons.size());  // no reason stands for nothing
}

}  // namespace
}  // namespace xf
