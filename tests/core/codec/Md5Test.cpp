/*
 * Checks Md5Hash, which hashes a text's GBK bytes and gives the digest as 32 uppercase hexadecimal
 * digits. The cases cover the RFC 1321 suite, lengths around the 64-byte block padding, Chinese
 * and unencodable characters, long texts, and concurrent calls. `Case` pairs a text with its
 * expected digest, and `expectAll` checks a list of them, tracing each case by its first 40 units.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/base/Gbk.hpp"
#include "core/codec/Md5.hpp"

namespace xf {
namespace {

// A text and the digest it must give, in uppercase hexadecimal.
struct Case {
    Text text;
    const char16_t* digest;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        // Only the first 40 units go into the trace, so that long texts keep the failure report
        // short.
        SCOPED_TRACE(toUtf8(c.text.substr(0, 40)));
        EXPECT_EQ(Md5Hash(c.text), c.digest);
    }
}

TEST(Md5Hash, Rfc1321TestSuite) {
    expectAll({
        {u"", u"D41D8CD98F00B204E9800998ECF8427E"},
        {u"a", u"0CC175B9C0F1B6A831C399E269772661"},
        {u"abc", u"900150983CD24FB0D6963F7D28E17F72"},
        {u"message digest", u"F96B697D7CB7938D525A2F31AAF161D0"},
        {u"abcdefghijklmnopqrstuvwxyz", u"C3FCD3D76192E4007DFB496CCA67E13B"},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         u"D174AB98D277D9F5A5611C2C9F419D9F"},
        {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         u"57EDF4A22BE3C955AC49DA2E2107B67A"},
    });
}

// With one-byte ASCII digits: 55 bytes plus the 0x80 marker and the 8-byte length fill exactly one
// 64-byte block. 56 and 57 bytes push the length into a second block, 64 is a whole block before
// padding, and 63 and 65 sit just either side of it.
TEST(Md5Hash, PaddingBoundaries) {
    const Text digits = u"0123456789012345678901234567890123456789012345678901234567890123456789";
    expectAll({
        {digits.substr(0, 55), u"6E7A4FC92EB1C3F6E652425BCC8D44B5"},
        {digits.substr(0, 56), u"8AF270B2847610E742B0791B53648C09"},
        {digits.substr(0, 57), u"C620BACE4CDE41BC45A14CFA62EE3487"},
        {digits.substr(0, 63), u"C5E256437E758092DBFE06283E489019"},
        {digits.substr(0, 64), u"7F7BFD348709DEEAACE19E3F535F8C54"},
        {digits.substr(0, 65), u"BEB9F48BC802CA5CA043BCC15E219A5A"},
    });
}

// The 16-digit digest is the 32-digit one from digit 8 to digit 23, which substr(8, 16) takes.
TEST(Md5Hash, SixteenDigitFormIsTheMiddleHalf) {
    EXPECT_EQ(Md5Hash(u"").substr(8, 16), u"8F00B204E9800998");
}

TEST(Md5Hash, ChineseTextHashesItsGbkBytes) {
    // 中文abc is D6 D0 CE C4 61 62 63 in GBK.
    EXPECT_EQ(Md5Hash(u"中文abc"), u"EBEF11822AAF0AE4E960C880640587D2");
    // The text written directly and the text decoded from its GBK bytes must hash alike, which
    // ties the hash to the GBK conversion.
    EXPECT_EQ(Md5Hash(u"中文abc"), Md5Hash(gbk::toText("\xD6\xD0\xCE\xC4"
                                                       "abc")));
    // A character GBK cannot hold is hashed as "?".
    EXPECT_EQ(Md5Hash(u"\uAC00"), Md5Hash(u"?"));
}

TEST(Md5Hash, LongTextsAcrossSlices) {
    // A million "a": the digest of the well-known long test message.
    EXPECT_EQ(Md5Hash(Text(1000000, u'a')), u"7707D6AE4E027C70EEA2A935C2296F21");
    Text chinese;
    for (int i = 0; i < 250000; ++i) chinese += u"中文abc";  // long enough for the two-thread pipeline
    // The expected value is computed apart from Md5Hash: md5Digest over the GBK bytes, then each
    // byte turned into two digits, high nibble first (0xD6 gives "D6").
    EXPECT_EQ(Md5Hash(chinese), [&] {
        const auto digest = md5Digest(gbk::toBytes(chinese));
        Text hexDigits;
        for (uint8_t byte : digest) {
            hexDigits.push_back(u"0123456789ABCDEF"[byte >> 4]);
            hexDigits.push_back(u"0123456789ABCDEF"[byte & 15]);
        }
        return hexDigits;
    }());
}

// Four threads each hash 200 times. Odd slots hash "abc" and even slots hash "message digest", and
// each thread writes only its own slot in `results`.
TEST(Md5Hash, CallsOnSeveralThreadsDoNotInterfere) {
    std::vector<Text> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&results, t] {
            for (int round = 0; round < 200; ++round)
                results[t] = Md5Hash(t % 2 ? u"abc" : u"message digest");
        });
    }
    // All threads are joined before any result is read.
    for (auto& thread : threads) thread.join();
    for (size_t t = 0; t < results.size(); ++t)
        EXPECT_EQ(results[t],
                  t % 2 ? u"900150983CD24FB0D6963F7D28E17F72" : u"F96B697D7CB7938D525A2F31AAF161D0");
}

}  // namespace
}  // namespace xf
