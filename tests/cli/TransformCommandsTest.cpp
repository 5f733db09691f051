// The commands that turn the input text into a result text give the core operation's result.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RunCli.hpp"
#include "core/base/Gbk.hpp"
#include "core/chinese/Initials.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/chinese/Width.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Escapes.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/StringCipher.hpp"
#include "core/codec/ToolText.hpp"
#include "core/commands/EncodingRules.hpp"
#include "core/commands/TextRules.hpp"

namespace xf::clitest {
namespace {

struct TransformCase {
    std::vector<std::string> arguments;
    std::function<Text(TextView)> rule;
};

// A fixed input with everything the rules care about: Chinese, ASCII, runs of spaces, a tab,
// separators, LF and CR LF line breaks, an ampersand, full-width letters and a character GBK lacks.
const std::string kInput =
    "中文 abc;def  ghi   j\n头发,乾隆\tTab&x ＡＢＣ;\r\n"
    "url a/b?c=d&e%20  Hello World 한\n<p>\"x\"</p>\n";

TEST(TransformCommands, GiveTheCoreResult) {
    const base64 coder;
    const TransformCase cases[] = {
        {{"remove-breaks"}, [](TextView t) { return ReplaceCarriageReturns(t, u";"); }},
        {{"remove-breaks", "--with", "vbcrlf"},
         [](TextView t) { return ReplaceCarriageReturns(t, u"vbcrlf"); }},
        {{"strip"}, RemoveBreaksAndSpaces},
        {{"group-mail", "--size", "2"}, [](TextView t) { return GroupMail(t, u";", u"2"); }},
        {{"group-mail"}, [](TextView t) { return GroupMail(t, u";", u"20"); }},
        {{"pair-spaces"}, RemoveSpacePairs},
        {{"remove-spaces"}, [](TextView t) { return removeAll(t, u' '); }},
        {{"replace"}, [](TextView t) { return ReplaceText(t, u";", u"vbcrlf"); }},
        {{"replace", "--find", "a", "--with", "  X "},
         [](TextView t) { return ReplaceText(t, u"a", u"  X "); }},
        {{"reverse"}, ReverseText},
        {{"lower"}, ToLowerCase},
        {{"upper"}, ToUpperCase},
        {{"repeat", "--count", "3", "--separator", "VbCrLf"},
         [](TextView t) { return RepeatText(t, u"VbCrLf", u"3"); }},
        {{"repeat"}, [](TextView t) { return RepeatText(t, u";", u"20"); }},
        {{"repeat", "--count", "2.6x"}, [](TextView t) { return RepeatText(t, u";", u"2.6x"); }},
        {{"repeat", "--count", "0"}, [](TextView t) { return RepeatText(t, u";", u"0"); }},
        {{"repeat", "--count", "40000"}, [](TextView t) { return RepeatText(t, u";", u"40000"); }},
        {{"ascii"}, AscTrans},
        {{"url-gb"}, UrlEncodeGb},
        {{"url-gb-decode"}, UrlDecodeGb},
        {{"url-utf8"}, UrlEncodeUtf8},
        {{"url-utf8-decode"}, UrlDecodeUtf8},
        {{"html"}, HtmlEncodeText},
        {{"hex"}, TextToHexBytes},
        {{"base64"}, [&](TextView t) { return coder.Base64Encode(t); }},
        {{"wap-encode"}, wapToUtf8},
        {{"wap-decode"}, wapToGb2312},
        {{"cipher"}, [](TextView t) { return EncryptString(t, 4926); }},
        {{"decipher", "--key", "600"}, [](TextView t) { return DecryptString(t, 600); }},
        {{"simplified"}, ToSimplified},
        {{"traditional"}, ToTraditional},
        {{"pinyin"}, PinyinWithSpaces},
        {{"initials"}, TextToInitials},
        {{"area-code"}, AreaCodeLines},
        {{"full-width"}, ToFullWidth},
        {{"half-width"}, ToHalfWidth},
    };
    const Text box = boxText(kInput);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const CliRun run = runCli(c.arguments, kInput);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, written(c.rule(box)));
        EXPECT_EQ(run.err, "");
    }
}

// Decoding commands read what the encoding commands wrote.
TEST(TransformCommands, DecodeTheirOwnEncodings) {
    const struct {
        const char* encode;
        const char* decode;
        std::string input;
    } cases[] = {
        {"hex", "from-hex", "中文abc"},
        {"base64", "base64-decode", "中文abc"},
        {"url-gb", "url-gb-decode", "中文abc"},
        {"url-utf8", "url-utf8-decode", "中文"},
        {"wap-encode", "wap-decode", "<?xml encoding=\"gb2312\"?>中文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encode);
        const CliRun encoded = runCli({c.encode}, c.input);
        ASSERT_EQ(encoded.status, 0);
        const CliRun decoded = runCli({c.decode}, encoded.out);
        EXPECT_EQ(decoded.status, 0);
        EXPECT_EQ(decoded.out, c.input);
    }
}

TEST(TransformCommands, CountAndMd5WriteOneLine) {
    const Text box = boxText(kInput);
    const CliRun count = runCli({"count"}, kInput);
    EXPECT_EQ(count.status, 0);
    EXPECT_EQ(count.out, written(CountMessage(box, u"")) + "\n");
    const CliRun md5 = runCli({"md5"}, kInput);
    EXPECT_EQ(md5.status, 0);
    EXPECT_EQ(md5.out, written(hashText(box, DigestAlgorithm::Md5, Encoding::Gbk)) + "\n");
}

// Large inputs are read and written in pieces; the result must not show the seams (a character,
// a surrogate pair or a CR LF pair split between pieces, a Base64 group split between pieces).
// The text cut to whole characters and padded with spaces to `size` bytes.
std::string filledTo(std::string text, std::size_t size) {
    text.resize(std::min(text.size(), size));
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    text.resize(size, ' ');
    return text;
}

TEST(TransformCommands, LargeInputsGiveTheWholeResult) {
    // The input is read in pieces that divide a mebibyte, so each mebibyte ends a read: a CR LF
    // and a surrogate pair straddle the first two mebibytes.
    constexpr std::size_t kMiB = 1 << 20;
    std::string input = filledTo(mixedText(kMiB), kMiB - 1) + "\r\n";
    input = filledTo(input + mixedText(kMiB), 2 * kMiB - 2) + "\xF0\x9F\x98\x80";
    input += mixedText(1'300'000);
    input += "\xF0\x9F\x98\x80 end\r";  // a surrogate pair and a lone CR at the very end
    const Text box = boxText(input);
    const base64 coder;
    const TransformCase cases[] = {
        {{"hex"}, TextToHexBytes},      {{"base64"}, [&](TextView t) { return coder.Base64Encode(t); }},
        {{"pinyin"}, PinyinWithSpaces}, {{"full-width"}, ToFullWidth},
        {{"ascii"}, AscTrans},          {{"area-code"}, AreaCodeLines},
        {{"upper"}, ToUpperCase},
        {{"md5"}, [](TextView t) { return hashText(t, DigestAlgorithm::Md5, Encoding::Gbk) + Text(CRLF); }},
        {{"half-width"}, ToHalfWidth},  {{"wap-encode"}, wapToUtf8},
        {{"url-gb"}, UrlEncodeGb},      {{"url-utf8"}, UrlEncodeUtf8},
        {{"cipher"}, [](TextView t) { return EncryptString(t, 4926); }},
        {{"decipher", "--key", "600"}, [](TextView t) { return DecryptString(t, 600); }},
        {{"repeat", "--count", "3", "--separator", "vbcrlf"},
         [](TextView t) { return RepeatText(t, u"vbcrlf", u"3"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CliRun run = runCli(c.arguments, input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out == written(c.rule(box))) << "the output differs from the core's result";
    }
}

TEST(TransformCommands, DecodersGiveTheWholeResultWhereTokensStraddleTheReads) {
    // Each token begins a few bytes before the first seam of the reads, so the seam cuts it; the
    // mixed text after it (not for Base64) puts references and escapes among Chinese text.
    constexpr std::size_t kMiB = 1 << 20;
    const struct {
        std::vector<std::string> arguments;
        std::string token;
        std::function<Text(TextView)> rule;
    } cases[] = {
        {{"from-hex"}, "D6D0D", [](TextView t) { return textOfHex(t, Encoding::Gbk); }},
        {{"base64-decode"}, "aa 1tA=", [](TextView t) { return base64::decodeText(t, Encoding::Gbk); }},
        {{"url-gb-decode"}, "%D6%D0+", [](TextView t) { return urlDecodeBytes(t, Encoding::Gbk); }},
        {{"url-gb-decode", "--encoding", "utf-8"}, "%E4%B8%AD%41", [](TextView t) { return urlDecodeBytes(t, Encoding::Utf8); }},
        {{"url-utf8-decode"}, "%E4%B8%AD", UrlDecodeUtf8},
        {{"html-decode"}, "&#x4E2D;&notit;", HtmlDecode},
        {{"html"}, "  <b> ", HtmlEncodeText},
        {{"wap-decode"}, "&#x4E2D;encoding=\"utf-8\"", wapToGb2312},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.token);
        std::string input = std::string(kMiB - 3, 'a') + c.token;
        // Hexadecimal digits take no other text: a pair that is no digits is refused.
        if (c.arguments.front() != "base64-decode" && c.arguments.front() != "from-hex")
            input += mixedText(4000) + c.token + "\n";
        const CliRun run = runCli(c.arguments, input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out == written(c.rule(boxText(input)))) << "the output differs from the core's result";
    }
}

TEST(TransformCommands, StreamedDecoderFailureNamesItsPlaceAndKeepsTheFile) {
    // A character that is no Base64 after the first read: the message counts every character
    // before it, and the existing destination is left as it was.
    constexpr std::size_t kMiB = 1 << 20;
    const std::string input = std::string(kMiB + 5, 'Q') + "!QQQ";
    TempFolder folder;
    const std::string out = folder.path("out.txt");
    writeFile(out, "before");
    const CliRun run = runCli({"base64-decode", "-o", out}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("第 " + std::to_string(kMiB + 6) + " 个字符"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(out), "before");
}

// The decoders to GBK bytes read ASCII input without widening it: a lone LF still counts as the
// CR LF the box would hold, a CR LF pair cut by the first seam stays one line break, a piece
// holding Chinese reads as text, and a decoded LF stays alone with --crlf.
TEST(TransformCommands, ByteDecodersReadLineBreaksAsTheBoxHoldsThem) {
    constexpr std::size_t kMiB = 1 << 20;
    std::string base64Input(kMiB - 1, 'Q');
    base64Input[101] = '\n';
    base64Input += "\r\nYWJj\n1tAK\r\nYQ";
    const std::string decodedLf = "YQpi";  // "a", LF, "b"
    const auto hexRule = [](TextView t) { return textOfHex(t, Encoding::Gbk); };
    const auto base64Rule = [](TextView t) { return base64::decodeText(t, Encoding::Gbk); };
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::function<Text(TextView)> rule;
    } cases[] = {
        {{"base64-decode"}, base64Input, base64Rule},
        {{"base64-decode"}, decodedLf, base64Rule},
        {{"base64-decode", "--crlf"}, decodedLf, base64Rule},
        {{"from-hex", "--crlf"}, "0A630D0A0D", hexRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back() + " of " + std::to_string(c.input.size()) + " bytes");
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        const Text result = c.rule(boxText(c.input));
        const bool crlf = c.arguments.back() == "--crlf";
        EXPECT_TRUE(run.out == (crlf ? toUtf8(result) : written(result)))
            << "the output differs from the core's result";
    }
    // A failure counts every lone LF as two characters, before and after the first seam.
    const struct {
        std::string input;
        std::string place;
    } failures[] = {
        {"QQQQ\nQQ中", "第 9 个字符“中”"},
        {"QQ\x01", "第 3 个字符（U+0001）"},
        {std::string(kMiB, 'Q') + "\n!", "第 " + std::to_string(kMiB + 3) + " 个字符“!”"},
    };
    for (const auto& f : failures) {
        const CliRun run = runCli({"base64-decode"}, f.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(f.place), std::string::npos) << run.err;
    }
    // Hexadecimal digits cut by a line break: the break is a pair of no digits, named where the
    // box holds it (a lone LF is CR LF there), before and after the first seam.
    const struct {
        std::string input;
        std::string place;
    } hexFailures[] = {
        {"4142\n43", "第 5 个字符起的“U+000DU+000A”"},
        {"41\n42\n4", "第 3 个字符起的“U+000DU+000A”"},
        {std::string(kMiB, '4') + "\n42", "第 " + std::to_string(kMiB + 1) + " 个字符起的“U+000DU+000A”"},
        // "4" and CR begin with a digit, so they are read as 4; the LF begins the next pair.
        {std::string(kMiB + 1, '4') + "\n42", "第 " + std::to_string(kMiB + 3) + " 个字符起的“U+000A4”"},
    };
    for (const auto& f : hexFailures) {
        const CliRun run = runCli({"from-hex"}, f.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(f.place), std::string::npos) << run.err;
    }
}

TEST(TransformCommands, ReadAndWriteGbkBytes) {
    const Text text = u"中文abc\r\n头发";
    const std::string gbkInput = gbk::toBytes(text);
    const CliRun hex = runCli({"hex", "--gbk"}, gbkInput);
    EXPECT_EQ(hex.status, 0);
    EXPECT_EQ(hex.out, toUtf8(TextToHexBytes(text)));
    const CliRun traditional = runCli({"traditional", "--gbk"}, gbkInput);
    EXPECT_EQ(traditional.status, 0);
    EXPECT_EQ(traditional.out, gbk::toBytes(replaceAll(ToTraditional(text), CRLF, u"\n")));
}

// GBK input is read in the same pieces: a pair straddles the first mebibyte, a lone lead byte
// ends the second, and odd bytes and a lone LF stand in between.
TEST(TransformCommands, LargeGbkInputsGiveTheWholeResult) {
    constexpr std::size_t kMiB = 1 << 20;
    const std::string text = gbk::toBytes(fromUtf8(mixedText(kMiB)));
    std::string input = text.substr(0, kMiB - 40);
    while (!input.empty() && static_cast<unsigned char>(input.back()) >= 0x81) input.pop_back();
    input += "a\nb\x80\xFF\xD6\x30";
    input.resize(kMiB - 1, ' ');
    input += "\xD6\xD0";  // 中 across the seam
    input += text;
    input.resize(2 * kMiB - 1, ' ');
    input += "\xD6";  // waits for the next read, where no trail byte follows
    input += "!" + text;
    Text box;
    for (const char16_t c : gbk::toText(input)) {
        if (c == LF && (box.empty() || box.back() != CR)) box.push_back(CR);
        box.push_back(c);
    }
    const base64 coder;
    const TransformCase cases[] = {
        {{"md5", "--gbk"},
         [](TextView t) { return hashText(t, DigestAlgorithm::Md5, Encoding::Gbk) + Text(CRLF); }},
        {{"hex", "--gbk"}, TextToHexBytes},
        {{"base64", "--gbk"}, [&](TextView t) { return coder.Base64Encode(t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CliRun run = runCli(c.arguments, input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out == written(c.rule(box))) << "the output differs from the core's result";
    }
}

TEST(TransformCommands, KeepCrLfWhenAsked) {
    const CliRun lf = runCli({"upper"}, "a\nb\r\nc");
    EXPECT_EQ(lf.out, "A\nB\nC");
    const CliRun crlf = runCli({"upper", "--crlf"}, "a\nb\r\nc");
    EXPECT_EQ(crlf.out, "A\r\nB\r\nC");
    // An empty input gives the rule's result for the empty text.
    const CliRun empty = runCli({"ascii"}, "");
    EXPECT_EQ(empty.out, written(AscTrans(u"")));
}

TEST(TransformCommands, ReadAFileAndWriteAFile) {
    TempFolder folder;
    writeFile(folder.path("in.txt"), "中文\n");
    const CliRun run = runCli({"hex", folder.path("in.txt"), "-o", folder.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(folder.path("out.txt")), "D6D0CEC40D0A");
    // Writing over the input file itself is safe: the result goes to a temporary file first.
    const CliRun inPlace = runCli({"lower", folder.path("out.txt"), "--output=" + folder.path("out.txt")});
    EXPECT_EQ(inPlace.status, 0);
    EXPECT_EQ(readFile(folder.path("out.txt")), "d6d0cec40d0a");
    EXPECT_EQ(folder.entries().size(), 2u);
}

}  // namespace
}  // namespace xf::clitest
