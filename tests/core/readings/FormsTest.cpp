#include "core/readings/Forms.hpp"

#include <gtest/gtest.h>

#include "core/commands/Registry.hpp"

namespace xf {
namespace {

struct FormCase {
    std::u16string text;
    std::string recipe;  // the reading that must come first
    std::u16string result;
};

class ReadsForms : public testing::TestWithParam<FormCase> {};

TEST_P(ReadsForms, PutsTheRightReadingFirst) {
    const FormCase& c = GetParam();
    const std::vector<FormReading> readings = readForms(c.text);
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(readings[0].recipe, c.recipe);
    EXPECT_EQ(toUtf8(readings[0].result), toUtf8(c.result));
    EXPECT_FALSE(readings[0].description.empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, ReadsForms,
                         testing::Values(FormCase{u"D6D0CEC4", "from-hex", u"中文"},
                                         FormCase{u"E4B8ADE69687", "from-hex --encoding utf-8", u"中文"},
                                         FormCase{u"1tDOxA==", "base64-decode", u"中文"},
                                         FormCase{u"5Lit5paH", "base64-decode --encoding utf-8", u"中文"},
                                         FormCase{u"%D6%D0%CE%C4", "url-gb-decode", u"中文"},
                                         FormCase{u"%E4%B8%AD%E6%96%87", "url-utf8-decode", u"中文"},
                                         FormCase{u"\\u4e2d\\u6587", "js-unescape", u"中文"},
                                         FormCase{u"&#x4E2D;&#x6587;", "html-decode", u"中文"},
                                         FormCase{u"&#20013;&#25991;", "html-decode", u"中文"},
                                         FormCase{u"JUQ2JUQw", "base64-decode | url-gb-decode", u"中"},
                                         FormCase{u"1tDO\r\nxA==\r\n", "strip | base64-decode", u"中文"},
                                         FormCase{u"鍏ㄥ浗", "reread --from gbk --to utf-8", u"全国"},
                                         FormCase{u"ÖÐÎÄ", "reread --from latin1 --to gbk", u"中文"},
                                         FormCase{u"繁體中文", "simplified", u"繁体中文"},
                                         FormCase{u"简体中文", "traditional", u"簡體中文"}));

TEST(ReadForms, EveryRecipeRunsThroughTheRegistryToItsResult) {
    for (const FormReading& reading : readForms(u"JUQ2JUQw")) {
        SCOPED_TRACE(reading.recipe);
        Text text = u"JUQ2JUQw";
        std::string rest = reading.recipe;
        while (!rest.empty()) {
            const std::size_t bar = rest.find(" | ");
            const std::string step = rest.substr(0, bar);
            rest = bar == std::string::npos ? "" : rest.substr(bar + 3);
            const Command* command = findCommand(step.substr(0, step.find(' ')));
            ASSERT_NE(command, nullptr);
            const Outcome outcome = runCommand(*command, commandInput(*command, text));
            ASSERT_TRUE(outcome.result.has_value());
            text = *outcome.result;
        }
        EXPECT_EQ(text, reading.result);
    }
}

TEST(ReadForms, FindsNothingInPlainText) {
    EXPECT_TRUE(readForms(u"Hello world").empty());
    EXPECT_TRUE(readForms(u"").empty());
}

TEST(ReadForms, KeepsTheLimitAndLeavesNoDuplicateResults) {
    const std::vector<FormReading> readings = readForms(u"JUQ2JUQw", 1);
    EXPECT_EQ(readings.size(), 1u);
    const std::vector<FormReading> all = readForms(u"%E4%B8%AD%E6%96%87");
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].result, all[j].result);
    }
}

}  // namespace
}  // namespace xf
