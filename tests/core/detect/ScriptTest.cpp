#include <gtest/gtest.h>

#include "core/base/Text.hpp"
#include "core/detect/Script.hpp"

namespace xf {
namespace {

struct ScriptCase {
    const char* text;
    Script script;
};

TEST(ScriptTest, NamesTheWritingOfAText) {
    const ScriptCase cases[] = {
        {"设计软件", Script::Simplified},
        {"設計軟體", Script::Traditional},
        {"中文", Script::Common},
        {"设计軟體", Script::Mixed},
        // One traditional name in a simplified text leaves it simplified.
        {"这是我们的设计，请参考東西", Script::Simplified},
        {"ひらがなとカタカナ", Script::Japanese},
        {"日本語のテキスト", Script::Japanese},
        {"한국어", Script::Korean},
        {"hello world", Script::Latin},
        {"Привет", Script::Cyrillic},
        {"12345 +-*/", Script::None},
        {"", Script::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scriptOf(fromUtf8(c.text)), c.script);
    }
}

TEST(ScriptTest, ScriptNamesAreChinese) {
    EXPECT_EQ(Text(scriptName(Script::Simplified)), u"简体");
    EXPECT_EQ(Text(scriptName(Script::Traditional)), u"繁体");
    EXPECT_EQ(Text(scriptName(Script::None)), u"无汉字");
    EXPECT_EQ(Text(scriptName(Script::Latin)), u"拉丁文字");
}

}  // namespace
}  // namespace xf
