#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/base/Gbk.hpp"
#include "core/chinese/Traditional.hpp"

namespace xf {
namespace {

TEST(Traditional, ChineseMapping) {
    EXPECT_EQ(ToTraditional(u"头发"), u"頭髮");
    EXPECT_EQ(ToTraditional(u"中国汉字 ABC 123"), u"中國漢字 ABC 123");
    EXPECT_EQ(ToSimplified(u"乾隆"), u"乾隆");
    EXPECT_EQ(ToSimplified(u"中國漢字"), u"中国汉字");
    const Text ascii = u"Hello, world! <a href=\"x\">\r\n\t~";
    EXPECT_EQ(ToTraditional(ascii), ascii);
    EXPECT_EQ(ToSimplified(ascii), ascii);
}

// Words whose writing differs between the regions, in each standard and back.
TEST(Traditional, EachVariantWritesItsOwnStandard) {
    const Text simplified = u"软件 鼠标 信息 打印机 头发 里面";
    const struct {
        ChineseVariant variant;
        const char16_t* written;
        const char16_t* readBack;
    } cases[] = {
        {ChineseVariant::Traditional, u"軟件 鼠標 信息 打印機 頭髮 裏面", u"软件 鼠标 信息 打印机 头发 里面"},
        {ChineseVariant::Taiwan, u"軟件 鼠標 信息 打印機 頭髮 裡面", u"软件 鼠标 信息 打印机 头发 里面"},
        {ChineseVariant::TaiwanPhrases, u"軟體 滑鼠 資訊 印表機 頭髮 裡面",
         u"软件 鼠标 信息 打印机 头发 里面"},
        {ChineseVariant::HongKong, u"軟件 鼠標 信息 打印機 頭髮 裏面", u"软件 鼠标 信息 打印机 头发 里面"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(variantInfo(c.variant).label));
        EXPECT_EQ(ToVariant(simplified, c.variant), c.written);
        EXPECT_EQ(FromVariant(c.written, c.variant), c.readBack);
    }
    EXPECT_EQ(ToVariant(simplified, ChineseVariant::Traditional), ToTraditional(simplified));
    // Taiwan's phrasing is read back only by its own reverse conversion.
    EXPECT_EQ(FromVariant(u"軟體 滑鼠", ChineseVariant::Traditional), u"软体 滑鼠");
}

// Fed in pieces, the stream gives the whole text's result; a phrase split between pieces of a
// line is still found, because lines are converted whole.
TEST(Traditional, StreamGivesTheWholeResult) {
    const Text text = u"我的软件和鼠标\r\n打印机的信息\n头发里面\U0001F600软件";
    for (const auto& info : ChineseVariants) {
        for (size_t size = 1; size <= 5; ++size) {
            SCOPED_TRACE(toUtf8(info.label) + " " + std::to_string(size));
            ChineseStream stream(info.variant, true);
            Text joined;
            for (size_t at = 0; at < text.size(); at += size)
                joined += stream.feed(TextView(text).substr(at, size));
            joined += stream.finish();
            EXPECT_EQ(joined, ToVariant(text, info.variant));
        }
    }
}

// A line without breaks is held only up to a bound, then cut at a character outside Chinese.
TEST(Traditional, StreamCutsVeryLongLines) {
    Text line;
    while (line.size() < 300'000) line += u"软件，头发 ";
    line += u"软件";
    ChineseStream stream(ChineseVariant::TaiwanPhrases, true);
    const Text first = stream.feed(line);
    EXPECT_GT(first.size(), 0U);
    EXPECT_LT(first.size(), line.size());
    EXPECT_EQ(first + stream.finish(), ToVariant(line, ChineseVariant::TaiwanPhrases));
}

// Straight from UTF-8 bytes, fed in pieces that cut characters, the stream writes the UTF-8 of
// the text's result: lone CRs and LFs, NUL, characters outside GBK and phrases across pieces.
TEST(Traditional, Utf8StreamWritesTheTextsResult) {
    const Text text = Text(u"我的软件和鼠标\r\n打印机的信息\n头发\r里面\U0001F600软件\uAC00头发") +
                      char16_t(0) + u"后来 ABC，干净。U盘 SQL注入 字符串软件，头发";
    for (const auto& info : ChineseVariants) {
        for (const bool toTraditional : {true, false}) {
            const Text source = toTraditional ? text : ToVariant(text, info.variant);
            const std::string sourceBytes = toUtf8(source);
            const Text expected =
                toTraditional ? ToVariant(source, info.variant) : FromVariant(source, info.variant);
            for (size_t size : {1, 2, 5, 1000}) {
                SCOPED_TRACE(toUtf8(info.label) + (toTraditional ? " to " : " from ") + std::to_string(size));
                ChineseUtf8Stream stream(info.variant, toTraditional, false);
                std::string joined;
                for (size_t at = 0; at < sourceBytes.size(); at += size)
                    EXPECT_FALSE(stream.feed(std::string_view(sourceBytes).substr(at, size), joined));
                EXPECT_FALSE(stream.finish(joined));
                EXPECT_EQ(joined, toUtf8(expected));
            }
        }
    }
}

// Ill-formed UTF-8 reads as U+FFFD with `lossy`, as the input box would hold it, and otherwise
// stops the conversion at its offset in the whole input.
TEST(Traditional, Utf8StreamReadsIllFormedBytes) {
    const std::string bytes =
        "头发\n\xE4\xB8头发\xFF\n\xED\xA0\x80发\xE5";  // cut, invalid, surrogate, truncated
    ChineseUtf8Stream lossy(ChineseVariant::Traditional, true, true);
    std::string out;
    for (const char c : bytes) EXPECT_FALSE(lossy.feed(std::string_view(&c, 1), out));
    EXPECT_FALSE(lossy.finish(out));
    // Each maximal ill-formed part is one U+FFFD.
    EXPECT_EQ(out, toUtf8(ToTraditional(u"头发\n\uFFFD头发\uFFFD\n\uFFFD\uFFFD\uFFFD发\uFFFD")));

    ChineseUtf8Stream strict(ChineseVariant::Traditional, true, false);
    out.clear();
    std::optional<std::uint64_t> invalid = strict.feed(std::string_view(bytes).substr(0, 8), out);
    if (!invalid) invalid = strict.feed(std::string_view(bytes).substr(8), out);
    if (!invalid) invalid = strict.finish(out);
    EXPECT_EQ(invalid, std::optional<std::uint64_t>(7));
}

// A line without breaks is held only up to a bound, then cut after a character outside Chinese
// (here full-width punctuation), which no phrase spans.
TEST(Traditional, Utf8StreamCutsVeryLongLines) {
    Text line;
    while (line.size() < 500'000) line += u"软件，头发。";
    line += u"软件";
    const std::string bytes = toUtf8(line);
    ChineseUtf8Stream stream(ChineseVariant::TaiwanPhrases, true, false);
    std::string out;
    EXPECT_FALSE(stream.feed(bytes, out));
    EXPECT_GT(out.size(), 0U);
    EXPECT_LT(out.size(), bytes.size());
    EXPECT_FALSE(stream.finish(out));
    EXPECT_EQ(out, toUtf8(ToVariant(line, ChineseVariant::TaiwanPhrases)));
}

TEST(Traditional, ChineseMappingKeepsWhatGbkCannotHold) {
    // A Korean syllable, an emoji (surrogate pair), a lone surrogate and NUL stay as they are,
    // and the Chinese around them is still mapped.
    const Text text = Text(u"头发\uAC00汉\U0001F600语") + char16_t(0xD800) + u"发" + char16_t(0) + u"国";
    const Text expected = Text(u"頭髮\uAC00漢\U0001F600語") + char16_t(0xD800) + u"發" + char16_t(0) + u"國";
    EXPECT_EQ(ToTraditional(text), expected);
    EXPECT_EQ(ToSimplified(expected),
              Text(u"头发\uAC00汉\U0001F600语") + char16_t(0xD800) + u"发" + char16_t(0) + u"国");
}

TEST(Traditional, ChineseMappingKeepsGbkLength) {
    const Text text = u"台湾的头发、里面的后来，干净的面条和系统。我们的软件开发工作！";
    for (const Text& mapped : {ToTraditional(text), ToSimplified(ToTraditional(text))}) {
        EXPECT_EQ(mapped.size(), text.size());
        EXPECT_EQ(gbk::byteLength(mapped), gbk::byteLength(text));
        for (char16_t c : mapped) EXPECT_TRUE(gbk::hasGbkForm(c));
    }
}

TEST(Traditional, ChineseMappingFromSeveralThreads) {
    const Text text = u"头发和面条，后来干净了。";
    const Text expected = ToTraditional(text);
    std::vector<Text> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) results[t] = ToSimplified(ToTraditional(text));
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(expected, u"頭髮和麪條，後來乾淨了。");
    for (const Text& result : results) EXPECT_EQ(result, text);
}

}  // namespace
}  // namespace xf
