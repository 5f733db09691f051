#include <gtest/gtest.h>

#include <string>

#include "core/base/Text.hpp"
#include "core/codec/Encodings.hpp"
#include "core/detect/EncodingDetector.hpp"

namespace xf {
namespace {

std::string bytesOf(const char* utf8, Encoding encoding) {
    return encodeText(fromUtf8(utf8), encoding);
}

struct DetectCase {
    const char* text;
    Encoding encoding;
    std::string_view name;
    Script script;
};

// Short Chinese texts in each encoding, the shortest first: two characters must do.
TEST(EncodingDetectorTest, FindsTheEncodingOfShortChineseText) {
    const DetectCase cases[] = {
        {"设计", Encoding::Gbk, "gbk", Script::Simplified},
        {"中", Encoding::Utf8, "utf-8", Script::Common},
        {"你好", Encoding::Big5, "big5", Script::Common},
        {"設計", Encoding::Big5, "big5", Script::Traditional},
        {"設計", Encoding::Gbk, "gbk", Script::Traditional},
        {"我们的产品", Encoding::Gbk, "gbk", Script::Simplified},
        {"中文", Encoding::Gbk, "gbk", Script::Common},
        {"中文", Encoding::Utf16Le, "utf-16le", Script::Common},
        {"你好", Encoding::Utf16Be, "utf-16be", Script::Common},
        {"资讯科技", Encoding::Utf8, "utf-8", Script::Simplified},
        {"請輸入密碼", Encoding::Big5, "big5", Script::Traditional},
        {"请输入密码", Encoding::Gbk, "gbk", Script::Simplified},
        {"用户名或密码错误，请重新输入。", Encoding::Gbk, "gbk", Script::Simplified},
        {"使用者名稱或密碼錯誤，請重新輸入。", Encoding::Big5, "big5", Script::Traditional},
        {"版权所有 © 2024 星帆", Encoding::Utf8, "utf-8", Script::Simplified},
        {"𠀀中文", Encoding::Gb18030, "gb18030", Script::Common},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::string(c.name));
        const EncodingGuess guess = detectEncoding(bytesOf(c.text, c.encoding));
        EXPECT_EQ(guess.name, c.name) << toUtf8(guess.reason);
        EXPECT_EQ(guess.script, c.script);
        EXPECT_FALSE(guess.reason.empty());
    }
}

// Simplified text in the GB2312 range reads as valid Big5 too, as common traditional
// characters: the frequencies still tell it apart.
TEST(EncodingDetectorTest, TakesNoGb2312TextForBig5) {
    for (const char* text : {"我们", "发展", "学习", "工作", "谢谢", "价格", "新闻", "登录", "注册", "文件",
                             "经济建设", "欢迎光临", "电话号码", "网站首页", "我们的生活", "今天天气很好",
                             "今天下午开会", "这个问题我们明天再讨论"}) {
        SCOPED_TRACE(text);
        const std::string bytes = bytesOf(text, Encoding::Gbk);
        ASSERT_NO_THROW(decodeBytes(bytes, Encoding::Big5));  // the case is a real ambiguity
        EXPECT_EQ(detectEncoding(bytes).name, "gbk");
    }
}

TEST(EncodingDetectorTest, ByteOrderMarksDecide) {
    const struct {
        std::string bytes;
        std::string_view name;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "abc",
         "utf-8"},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         "utf-16le"},
        {std::string("\xFE\xFF\0a", 4), "utf-16be"},
        {"\x84\x31\x95\x33"
         "abc",
         "gb18030"},
    };
    for (const auto& c : cases) {
        const EncodingGuess guess = detectEncoding(c.bytes);
        EXPECT_EQ(guess.name, c.name);
        EXPECT_TRUE(guess.byteOrderMark);
        EXPECT_EQ(guess.confidence, 100);
    }
}

TEST(EncodingDetectorTest, AsciiIsAsciiAndLatinTextIsNotUtf16) {
    for (const char* text : {"ab", "test", "hello world", "Hi", "x = 1;"}) {
        SCOPED_TRACE(text);
        const EncodingGuess guess = detectEncoding(text);
        EXPECT_EQ(guess.name, "ascii");
        EXPECT_EQ(guess.encoding, Encoding::Utf8);
    }
    EXPECT_EQ(detectEncoding("hello").script, Script::Latin);
    EXPECT_EQ(detectEncoding("2024").script, Script::None);
}

TEST(EncodingDetectorTest, OnlyValidReadingWinsWithFullConfidence) {
    // GBK and UTF-16 read the three bytes only up to a cut character.
    const EncodingGuess guess = detectEncoding(bytesOf("中", Encoding::Utf8));
    EXPECT_EQ(guess.confidence, 100);
    EXPECT_NE(guess.reason.find(u"只有按 UTF-8 读"), Text::npos) << toUtf8(guess.reason);
}

// A file cut inside its last character still reads in its encoding, and the reason says so.
TEST(EncodingDetectorTest, ACutLastCharacterKeepsTheEncoding) {
    const struct {
        const char* text;
        Encoding encoding;
        std::string_view name;
    } cases[] = {
        {"这是一段被截断的中文文本", Encoding::Utf8, "utf-8"},
        {"这是一段被截断的中文文本", Encoding::Gbk, "gbk"},
        {"這是一段被截斷的中文文字", Encoding::Big5, "big5"},
        {"这是一段被截断的中文文本", Encoding::Utf16Le, "utf-16le"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = bytesOf(c.text, c.encoding);
        bytes.pop_back();
        const EncodingGuess guess = detectEncoding(bytes);
        EXPECT_EQ(guess.name, c.name);
        EXPECT_NE(guess.reason.find(u"末尾的字符不完整"), Text::npos) << toUtf8(guess.reason);
    }
    // Far past the early decision too.
    const std::string line = bytesOf("这是一行很普通的中文，用来测试编码识别。\n", Encoding::Utf8);
    EncodingDetector detector;
    for (int i = 0; i < 20000; ++i) detector.add(line);
    detector.add(std::string_view(line).substr(0, 2));
    EXPECT_EQ(detector.finish().name, "utf-8");
}

TEST(EncodingDetectorTest, AmbiguousShortTextHasLessThanFullConfidence) {
    const EncodingGuess guess = detectEncoding(bytesOf("设计", Encoding::Gbk));
    EXPECT_LT(guess.confidence, 100);
    EXPECT_GT(guess.confidence, 50);
    // The reason quotes what the winning reading gives.
    EXPECT_NE(guess.reason.find(u"设计"), Text::npos) << toUtf8(guess.reason);
}

TEST(EncodingDetectorTest, EmptyAndUnreadableInputsHaveNoConfidence) {
    EXPECT_EQ(detectEncoding("").confidence, 0);
    // 0xFF is invalid in UTF-8, GBK and Big5; UTF-16 meets a lone low surrogate in either byte order.
    const EncodingGuess broken = detectEncoding(std::string("\xFF\xDC\xDC\x00", 4));
    EXPECT_EQ(broken.confidence, 0);
    EXPECT_NE(broken.reason.find(u"没有一种编码"), Text::npos);
}

// Pieces of any size give the guess of the whole, however the pieces cut the characters.
TEST(EncodingDetectorTest, PiecesGiveTheGuessOfTheWhole) {
    const std::string cases[] = {
        bytesOf("星帆字符串处理工具，为中文网页作者而做。𠀀", Encoding::Gb18030),
        bytesOf("星帆字符串處理工具，為中文網頁作者而做。", Encoding::Big5),
        bytesOf("星帆字符串处理工具 😀", Encoding::Utf8),
        bytesOf("星帆字符串处理工具 😀", Encoding::Utf16Le),
        bytesOf("星帆字符串处理工具 😀", Encoding::Utf16Be),
    };
    for (const std::string& bytes : cases) {
        const EncodingGuess whole = detectEncoding(bytes);
        for (std::size_t size : {1, 2, 3, 5}) {
            EncodingDetector detector;
            for (std::size_t i = 0; i < bytes.size(); i += size)
                detector.add(std::string_view(bytes).substr(i, size));
            const EncodingGuess pieces = detector.finish();
            EXPECT_EQ(pieces.name, whole.name);
            EXPECT_EQ(pieces.confidence, whole.confidence);
            EXPECT_EQ(pieces.reason, whole.reason);
        }
    }
}

// A long text is decided early, yet an invalid byte far past that point still changes the answer.
TEST(EncodingDetectorTest, EarlyDecisionStaysRight) {
    const std::string line = bytesOf("这是一行很普通的中文，用来测试编码识别。\n", Encoding::Utf8);
    EncodingDetector detector;
    for (int i = 0; i < 20000; ++i) detector.add(line);
    detector.add("\xB1\xE0");  // 编 in GBK: ill-formed in UTF-8
    const EncodingGuess guess = detector.finish();
    EXPECT_NE(guess.name, "utf-8");

    EncodingDetector clean;
    for (int i = 0; i < 20000; ++i) clean.add(line);
    EXPECT_EQ(clean.finish().name, "utf-8");
}

// Past the decision the leader is checked in blocks: an invalid sequence anywhere in a block, cut
// by a block's edge or not, still ends the leader's reading.
TEST(EncodingDetectorTest, EveryInvalidSequenceAfterTheDecisionCounts) {
    std::string valid;
    while (valid.size() < 300 * 1024)
        valid += bytesOf("这是一行很普通的中文，用来测试编码识别。\n", Encoding::Utf8);
    const std::string tail = valid.substr(0, 4096);
    const std::string invalid[] = {
        "\xC0\xAF",          // an overlong "/"
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\x80",              // a lone continuation byte
        "\xE4\xB8"
        "a",  // a character cut short
        "\xFF",
    };
    for (const std::string& bad : invalid) {
        for (const std::size_t padding : {0, 1, 2, 3, 13, 14, 15, 16, 29, 30, 31}) {
            SCOPED_TRACE(testing::Message() << "padding " << padding);
            EncodingDetector detector;
            detector.add(valid);
            detector.add(std::string(padding, 'x') + bad + tail);
            EXPECT_NE(detector.finish().name, "utf-8");
        }
    }
    std::string gbk;
    while (gbk.size() < 300 * 1024)
        gbk += bytesOf("这是一行很普通的中文，用来测试编码识别。\r\n", Encoding::Gbk);
    for (const std::string bad : {"\x81\x7F", "\xFF", "\x81\x30\x20"}) {
        EncodingDetector detector;
        detector.add(gbk);
        detector.add("ab" + bad + gbk.substr(0, 4096));
        EXPECT_NE(detector.finish().name, "gbk");
    }
}

}  // namespace
}  // namespace xf
