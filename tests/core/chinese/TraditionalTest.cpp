#include <gtest/gtest.h>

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
