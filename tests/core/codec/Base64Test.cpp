/*
 * Exercises the base64 coder, which encodes a text's GBK bytes and decodes Base64 back into GBK
 * text, and the byte-level encodeBytes and decodeBytes helpers. The cases cover padding, wrapped
 * or spaced input, leftovers at the end, failures that name the offending character by position,
 * and round trips over all of GBK and every byte value.
 */
#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/Base64.hpp"

namespace xf {
namespace {

class Base64Coding : public ::testing::Test {
protected:
    base64 coder;
};

TEST_F(Base64Coding, EncodesGbkBytes) {
    struct Case {
        Text text;
        const char16_t* encoded;
    };
    // "中" is two GBK bytes, so one "=" pads its group. "中文" is four bytes and takes two.
    const Case cases[] = {
        {u"", u""},       {u"a", u"YQ=="},        {u"ab", u"YWI="},     {u"abc", u"YWJj"},
        {u"中", u"1tA="}, {u"中文", u"1tDOxA=="}, {u"\uAC00", u"Pw=="},  // GBK cannot hold it: "?"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(coder.Base64Encode(c.text), c.encoded);
    }
    // 57 bytes make 19 groups, which is 76 characters written on a single line.
    const Text long57(57, u'x');
    const Text encoded = coder.Base64Encode(long57);
    EXPECT_EQ(encoded.size(), 76u);
    EXPECT_EQ(encoded.find_first_of(u"\r\n"), Text::npos);
}

TEST_F(Base64Coding, DecodesToGbkText) {
    struct Case {
        Text encoded;
        Text text;
    };
    // Decoding skips spaces, tabs and line breaks and does not require padding. A single leftover
    // character carries only six bits, which is too few for a byte, so "YWJjZ" reads as "abc".
    const Case cases[] = {
        {u"YWJj", u"abc"},    {u"1tA=", u"中"},
        {u"YWJjZ", u"abc"},  // a single character left over is ignored
        {u"YQ", u"a"},       // an incomplete final group gives its whole bytes
        {u"YWI", u"ab"},      {u"YQ=", u"a"},
        {u"", u""},           {u"YW\r\nJj\r\n", u"abc"},  // wrapped text
        {u" 1t A=\t", u"中"}, {u"YQ==\r\n", u"a"},
        {u"1g==", u"?"},  // a lead byte without its trail byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.encoded));
        EXPECT_EQ(coder.Base64Decode(c.encoded), c.text);
    }
}

TEST_F(Base64Coding, RejectsCharactersOutsideTheAlphabetByPosition) {
    struct Case {
        Text encoded;
        const char* description;
    };
    // Positions count from 1 over the text as given. A NUL is shown as U+0000 instead of being
    // printed, and an "=" where no padding can stand is named as a non-Base64 character.
    const Case cases[] = {
        {u"YW#j", "Base64 文本的第 3 个字符“#”不是 Base64 字符"},
        {u"YWJj中", "Base64 文本的第 5 个字符“中”不是 Base64 字符"},
        {Text(u"YW") + char16_t(0) + u"j", "Base64 文本的第 3 个字符（U+0000）不是 Base64 字符"},
        {u"YQ==YQ==", "Base64 文本的第 5 个字符“Y”：“=” 之后还有文字"},  // padding only closes the text
        {u"YW=j", "Base64 文本的第 4 个字符“j”：“=” 之后还有文字"},
        {u"YQ===", "Base64 文本的第 5 个字符“=”不是 Base64 字符"},
        {u"Y===", "Base64 文本的第 2 个字符“=”不是 Base64 字符"},
        {u"YWJj-_", "Base64 文本的第 5 个字符“-”不是 Base64 字符"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.encoded));
        try {
            coder.Base64Decode(c.encoded);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kInvalidArgument);
            EXPECT_EQ(failure.description, c.description);
        }
    }
    // The byte-level decoder also throws when it meets a byte outside the alphabet.
    EXPECT_THROW(base64::decodeBytes("YW\xD6j"), Failure);
}

TEST_F(Base64Coding, RoundTripOverAllOfGbk) {
    Text all;
    for (unsigned u = 0; u < 0x10000; ++u)
        if (gbk::hasGbkForm(static_cast<char16_t>(u))) all.push_back(static_cast<char16_t>(u));
    // Every length modulo 3, so every kind of final group takes part.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}}) {
        const Text text = all.substr(cut);
        SCOPED_TRACE(gbk::byteLength(text) % 3);
        EXPECT_EQ(coder.Base64Decode(coder.Base64Encode(text)), text);
    }
}

TEST_F(Base64Coding, BytesRoundTripEveryByteValue) {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    // A step of 37 makes the lengths 0, 37 and 74 cover each residue mod 3.
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(base64::decodeBytes(base64::encodeBytes(part)), part);
    }
}

}  // namespace
}  // namespace xf
