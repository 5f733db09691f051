// Every codec operation on 10,000 random texts: no crash, no hang, no read out of bounds (run
// under the sanitizers), only a Failure where the operation may fail, and the invariants that
// hold for any input.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/codec/Base64.hpp"
#include "core/base/NumberBases.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/StringCipher.hpp"
#include "core/codec/Digests.hpp"

namespace xf {
namespace {

// Each forRandomTexts call runs its check on this many texts.
constexpr int kTexts = 10000;

// Random texts built from the pieces that steer the codecs: escapes, references, hexadecimal
// and Base64 digits, blanks, NUL, Chinese, lone surrogates and any other code unit.
class RandomTexts {
public:
    // A fixed seed makes each test see the same texts on every run.
    explicit RandomTexts(unsigned seed) : engine_(seed) {}

    // Builds 0 to 24 pieces. Each piece is one of ten equally likely choices: a multi-unit piece,
    // a surrogate, any code unit, a CJK unit, a letter or digit, an ASCII unit, or (4 chances in
    // 10) one unit from kSingles.
    Text next() {
        Text text;
        const int pieces = std::uniform_int_distribution<int>(0, 24)(engine_);
        for (int p = 0; p < pieces; ++p) {
            switch (std::uniform_int_distribution<int>(0, 9)(engine_)) {
                case 0:
                    text += kPieces[pick(std::size(kPieces))];
                    break;
                case 1:
                    // 0xD800 plus 0..0x7FF covers both high and low surrogates, D800 through DFFF,
                    // always unpaired on purpose or by chance.
                    text.push_back(static_cast<char16_t>(0xD800 + pick(0x800)));
                    break;  // surrogate
                case 2:
                    text.push_back(static_cast<char16_t>(pick(0x10000)));
                    break;
                case 3:
                    // The range runs from U+4E00 to U+9FFF.
                    text.push_back(static_cast<char16_t>(0x4E00 + pick(0x5200)));
                    break;  // CJK
                case 4:
                    // Mixes hexadecimal digits in both cases with G, x, y and z, which are not
                    // digits.
                    text.push_back(u"0123456789ABCDEFabcdefGxyz"[pick(26)]);
                    break;
                case 5:
                    text.push_back(static_cast<char16_t>(pick(128)));
                    break;
                default:
                    // The size minus one leaves out the array's terminating NUL, but the NUL
                    // written inside the literal can still be picked.
                    text.push_back(kSingles[pick(std::size(kSingles) - 1)]);
                    break;
            }
        }
        return text;
    }

private:
    // Returns a value from 0 to n - 1 inclusive, so n must not be zero.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(engine_); }

    static constexpr const char16_t* kPieces[] = {
        u"&#x",    u"&#x4E2D;", u"&#",       u"&lt;", u"&#xD;&#xA;", u"&#x9;", u"%E4%B8%AD",
        u"%D6%D0", u"%",        u"&#x5173;", u"==",   u"\r\n",       u"&amp",  u"&#x10000;"};
    static constexpr char16_t kSingles[] = u"%&#x;=+ \t\r\n\0/01";
    std::mt19937 engine_;
};

// Runs the operation on each random text; a Failure is accepted where `mayFail` says so.
void forRandomTexts(unsigned seed, bool mayFail, const std::function<void(const Text&)>& check) {
    // The same seed always yields the same sequence of texts, so two calls with one seed check the
    // same inputs.
    RandomTexts texts(seed);
    for (int i = 0; i < kTexts; ++i) {
        const Text text = texts.next();
        try {
            check(text);
        } catch (const Failure&) {
            // The first unexpected Failure ends the run, so one fault gives one report, not
            // thousands. Exceptions other than Failure are not caught here.
            if (!mayFail) {
                ADD_FAILURE() << "failed on " << toUtf8(text);
                return;
            }
        }
    }
}

Text withoutNul(const Text& text) {
    return removeAll(text, u'\0');
}

TEST(CodecRobustness, NumberBases) {
    forRandomTexts(1, true, [](const Text& t) { BinToDec(t); });
    forRandomTexts(2, true, [](const Text& t) { OctToDec(t); });
    forRandomTexts(3, true, [](const Text& t) { HexToDec(t); });
    // These conversions must not fail. Binary output has only 0 and 1 and no leading zero (an
    // empty result passes as well). Hexadecimal and octal conversions must agree with going
    // through binary.
    forRandomTexts(4, false, [](const Text& t) {
        for (const Text& bits : {HexToBin(t), OctToBin(t)}) {
            ASSERT_EQ(bits.find_first_not_of(u"01"), Text::npos);
            ASSERT_NE(bits.substr(0, 1), u"0");
        }
        ASSERT_EQ(BinToHex(t).find_first_not_of(u"0123456789ABCDEF"), Text::npos);
        ASSERT_EQ(BinToOct(t).find_first_not_of(u"01234567"), Text::npos);
        ASSERT_EQ(HexToOct(t), BinToOct(HexToBin(t)));
        ASSERT_EQ(OctToHex(t), BinToHex(OctToBin(t)));
    });
}

TEST(CodecRobustness, ChineseMapping) {
    forRandomTexts(5, false, [](const Text& t) {
        // Traditional and simplified mapping keeps the length unit for unit.
        ASSERT_EQ(ToTraditional(t).size(), t.size());
        ASSERT_EQ(ToSimplified(t).size(), t.size());
    });
}

TEST(CodecRobustness, CharacterReferences) {
    forRandomTexts(6, false, [](const Text& t) {
        // Every encoded unit lies in 32..255. Without '&' in the input, decoding gives the input
        // back minus its NULs. On any other text, Utf82Gb and RestoreLineBreaks must only not
        // fail.
        const Text encoded = Gb2Utf8(t);
        for (char16_t c : encoded) ASSERT_TRUE(c >= 32 && c < 256);
        if (t.find(u'&') == Text::npos) {
            ASSERT_EQ(Utf82Gb(encoded), withoutNul(t));
        }
        Utf82Gb(t);
        RestoreLineBreaks(t);
    });
}

TEST(CodecRobustness, HexBytes) {
    forRandomTexts(7, false,
                   [](const Text& t) { ASSERT_EQ(HexBytesToText(TextToHexBytes(t)), gbk::toText(gbk::toBytes(t))); });
    // The same seed 7 feeds the raw texts to the decoder, where a Failure is allowed.
    forRandomTexts(7, true, [](const Text& t) { HexBytesToText(t); });  // a pair of no digits is refused
}

TEST(CodecRobustness, UrlCoding) {
    forRandomTexts(8, false, [](const Text& t) {
        // Decoding never lengthens a text, since each escape or '+' gives at most one unit.
        ASSERT_LE(UrlDecodeUtf8(t).size(), t.size());
        ASSERT_LE(UrlDecodeGb(t).size(), t.size());
        UrlEncodeUtf8(t);
        // The GBK round trip must be exact only without '%' or '+', which the decoder would read
        // as escapes and a space.
        if (t.find_first_of(u"%+") == Text::npos) {
            ASSERT_EQ(UrlDecodeGb(UrlEncodeGb(t)), t);
        }
    });
}

TEST(CodecRobustness, HtmlEncoding) {
    // Whatever the input, the encoded text keeps no '<', '>', '"' or tab.
    forRandomTexts(9, false,
                   [](const Text& t) { ASSERT_EQ(HtmlEncodeText(t).find_first_of(u"<>\"\t"), Text::npos); });
}

TEST(CodecRobustness, StringCipher) {
    forRandomTexts(10, false, [](const Text& t) {
        // Neither direction may lengthen the text, even with a negative fractional key.
        ASSERT_LE(EncryptString(t, 12345).size(), t.size());
        ASSERT_LE(DecryptString(t, -0.5).size(), t.size());
    });
}

TEST(CodecRobustness, Md5) {
    forRandomTexts(11, false, [](const Text& t) {
        // Any text, surrogates and NULs included, must give 32 uppercase hexadecimal digits.
        const Text digest = hashText(t, DigestAlgorithm::Md5, Encoding::Gbk);
        ASSERT_EQ(digest.size(), 32u);
        ASSERT_EQ(digest.find_first_not_of(u"0123456789ABCDEF"), Text::npos);
    });
}

TEST(CodecRobustness, Base64) {
    const base64 coder;
    forRandomTexts(12, false, [&](const Text& t) {
        // Seed 12 checks the round trip, which must not fail. Seed 13 decodes raw texts, where a
        // Failure is allowed.
        ASSERT_EQ(coder.Base64Decode(coder.Base64Encode(t)), gbk::toText(gbk::toBytes(t)));
    });
    forRandomTexts(13, true, [&](const Text& t) { coder.Base64Decode(t); });
}

}  // namespace
}  // namespace xf
