#include <gtest/gtest.h>

#include "ConversionCases.hpp"
#include "core/base/Failure.hpp"
#include "core/codec/TextFiles.hpp"

namespace xf {
namespace {

using namespace std::string_literals;

TEST(TextFiles, DetectsTheEncodingAndLineBreak) {
    struct Case {
        std::string bytes;
        Encoding encoding;
        bool mark;
        LineBreak lineBreak;
    };
    // clang-format off
    const Case cases[] = {
        {"\xEF\xBB\xBF" "a\r\nb",        Encoding::Utf8,    true,  LineBreak::CrLf},
        {"\xFF\xFE" "a\0\n\0"s,          Encoding::Utf16Le, true,  LineBreak::Lf},
        {"\xFE\xFF" "\0a\0\r\0\n"s,      Encoding::Utf16Be, true,  LineBreak::CrLf},
        {"\x84\x31\x95\x33" "\xD6\xD0",  Encoding::Gb18030, true,  LineBreak::CrLf},
        {"\xE4\xB8\xAD\n",               Encoding::Utf8,    false, LineBreak::Lf},
        {"\xD6\xD0\xCE\xC4\r\n",         Encoding::Gb18030, false, LineBreak::CrLf},  // GBK bytes are no UTF-8
        {"",                             Encoding::Utf8,    false, LineBreak::CrLf},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const TextFileInfo found = detectTextFile(c.bytes);
        EXPECT_EQ(found.encoding, c.encoding);
        EXPECT_EQ(found.byteOrderMark, c.mark);
        EXPECT_EQ(found.lineBreak, c.lineBreak);
    }
}

TEST(TextFiles, SaveAndOpenRoundTripEveryEncodingMarkAndLineBreak) {
    const Text text = u"中文 a\r\n第二行\U0001F600\r\n";
    for (const auto& info : byteEncodings()) {
        for (const bool mark : {false, true}) {
            for (const LineBreak lineBreak : {LineBreak::CrLf, LineBreak::Lf}) {
                SCOPED_TRACE(std::string(info.name) + (mark ? " BOM" : "") +
                             (lineBreak == LineBreak::Lf ? " LF" : ""));
                const bool holds = info.encoding != Encoding::Gbk && info.encoding != Encoding::Big5;
                const Text sample = holds ? text : Text(u"中文 a\r\n第二行\r\n");
                const TextFileInfo how{info.encoding, mark && hasByteOrderMark(info.encoding), lineBreak};
                const std::string bytes = textFileBytes(sample, how);
                EXPECT_EQ(bytes.find("\r\n") != std::string::npos ||
                              bytes.find(std::string("\r\0\n", 3)) != std::string::npos ||
                              bytes.find(std::string("\0\r\0\n", 4)) != std::string::npos,
                          lineBreak == LineBreak::CrLf);
                if (how.byteOrderMark) {
                    EXPECT_EQ(detectTextFile(bytes).encoding, info.encoding);
                    EXPECT_EQ(detectTextFile(bytes).lineBreak, lineBreak);
                }
                // Opened again in its encoding, the box holds the same text with CR LF.
                EXPECT_EQ(readTextFile(bytes, info.encoding), sample);
            }
        }
    }
}

TEST(TextFiles, NothingIsLostSilently) {
    EXPECT_EQ(codectest::failureOf([] {
                  textFileBytes(u"a\r\nb한", {Encoding::Gbk, false, LineBreak::Lf});
              }),
              "第 5 个字符“한”（U+D55C）不能用 GBK 编码表示");
    EXPECT_THROW(readTextFile("a\xFF", Encoding::Utf8), Failure);
    // An encoded surrogate is no UTF-8, as on the command line: refused, naming its byte; and
    // a file holding one is not taken for UTF-8.
    EXPECT_EQ(codectest::failureOf([] { readTextFile("a\xED\xA0\x80", Encoding::Utf8); }),
              "第 2 个字节起的 ED 不是有效的 UTF-8 编码");
    EXPECT_EQ(detectTextFile("a\xED\xA0\x80").encoding, Encoding::Gb18030);
    // A lone LF and a lone CR: the LF becomes CR LF, the CR stays.
    EXPECT_EQ(readTextFile("a\nb\rc\r\n", Encoding::Utf8), u"a\r\nb\rc\r\n");
    // The user's choice wins over the guess: GBK bytes read as GBK.
    EXPECT_EQ(readTextFile("\xD6\xD0", Encoding::Gbk), u"中");
}

}  // namespace
}  // namespace xf
