#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Escapes.hpp"
#include "core/codec/Gb2Utf8.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/ToolText.hpp"

namespace xf {
namespace {

// What a rule gives for a text: its result, or the description of its failure.
struct Outcome {
    Text text;
    std::string failure;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os) {
    *os << (outcome.failure.empty() ? "text \"" + toUtf8(outcome.text) + "\"" : "failure " + outcome.failure);
}

template <typename Run>
Outcome outcomeOf(Run&& run) {
    Outcome outcome;
    try {
        run(outcome.text);
    } catch (const Failure& failure) {
        return {{}, failure.description};
    }
    return outcome;
}

// A streamed rule: the whole-text rule, how to make its stream, and texts that put its carried
// tails to work (a token cut anywhere, odd counts, malformed and unfinished tokens, failures).
struct StreamedRule {
    const char* name;
    std::function<Text(TextView)> whole;
    std::function<std::unique_ptr<TextStream>()> make;
    std::vector<Text> texts;
};

template <typename Stream, typename... Arguments>
std::function<std::unique_ptr<TextStream>()> maker(Arguments... arguments) {
    return [=] { return std::make_unique<Stream>(arguments...); };
}

std::vector<StreamedRule> rules() {
    const auto gbk = [](Text (*rule)(TextView, Encoding)) {
        return [rule](TextView text) { return rule(text, Encoding::Gbk); };
    };
    const auto utf8 = [](Text (*rule)(TextView, Encoding)) {
        return [rule](TextView text) { return rule(text, Encoding::Utf8); };
    };
    return {
        {"from-hex",
         gbk(textOfHex),
         maker<HexToTextStream>(Encoding::Gbk),
         {u"D6D041", u"D6D", u"4GG4中4", u"D6\r\nD0", u"81", u"8140D6", u"FFD6D0", u"81818141", u"", u"d6d0"}},
        {"from-hex utf-8",
         utf8(textOfHex),
         maker<HexToTextStream>(Encoding::Utf8),
         {u"E4B8AD41", u"E4B8", u"41FF42", u"C3A9C3", u"F09F9880E4B8AD"}},
        {"base64-decode",
         gbk(base64::decodeText),
         maker<Base64DecodeStream>(Encoding::Gbk),
         {u"1tA=", u"YWJjZ", u"YQ", u"Y Q=\r\n=", u"YQ==YQ", u"YW!J", u"1tA", u"gQ==", u"1tDW0NbQ1tA=", u"YQ=x"}},
        {"base64-decode utf-8",
         utf8(base64::decodeText),
         maker<Base64DecodeStream>(Encoding::Utf8),
         {u"5Lit5paH", u"5Li", u"/w==", u"YeS4rWI="}},
        {"url-gb-decode",
         gbk(urlDecodeBytes),
         maker<UrlDecodeBytesStream>(Encoding::Gbk),
         {u"%D6%D0", u"%D6a%D0", u"%D6", u"%", u"%4", u"%41%", u"+%2B+", u"%G1%%41", u"%81%7F", u"%d6%d0%"}},
        {"url-gb-decode utf-8",
         utf8(urlDecodeBytes),
         maker<UrlDecodeBytesStream>(Encoding::Utf8),
         {u"%E4%B8%AD", u"%E4%B8", u"%E4%B8x", u"a%FF", u"a%E4%B8%ADb%C3%A9+", u"%E4%B8%AD%41%", u"%%E4%B8%AD%4"}},
        {"url-utf8-decode",
         UrlDecodeUtf8,
         maker<PartStream<UrlDecodeUtf8Part>>(),
         {u"%E4%B8%AD", u"%E4%B8%A", u"%E4%B8%ADx%", u"%%E4%B8%AD", u"%C4%80%41", u"%41%42%43", u"a%E4%B8%AD%E6%96%87b"}},
        {"html-decode",
         HtmlDecode,
         maker<PartStream<HtmlDecodePart>>(),
         {u"&lt;&gt", u"&notit;", u"&not", u"&#20013;&#x4E2D", u"&#x110000;", u"&", u"&#", u"&#x", u"&NotEqualTilde;x",
          u"&amp&amp;", u"&bogus;", u"&#0000000065;", u"a&&lt;", u"&#X4e2d;&#65"}},
        {"html",
         HtmlEncodeText,
         maker<HtmlEncodeStream>(),
         {u" a  b ", u"\tx\t", u" ", u"  ", u"<a href=\"x\">&</a>\r\n", u"a b", u"a \t b", u"a b c"}},
        {"wap-decode",
         wapToGb2312,
         maker<WapToGb2312Stream>(),
         {u"&#x4E2D;", u"&#x4e2d;&#x", u"&#x00000041;", u"&#x10000;", u"&#xG;", u"&#x;", u"&&#x41;", u"&#&#x41;",
          u"encoding=\"utf-8\"?", u"encoding=&#x22;utf-8&#x22;", u"&#x41", u"a&#x4E2D;b&#X4E2D;&#"}},
    };
}

// The outcome of the stream given the pieces in turn, the last one marked as such.
Outcome streamed(const StreamedRule& rule, const std::vector<TextView>& pieces) {
    return outcomeOf([&](Text& out) {
        const auto stream = rule.make();
        for (std::size_t i = 0; i < pieces.size(); ++i) stream->add(pieces[i], i + 1 == pieces.size(), out);
    });
}

TEST(TextStreams, GiveTheWholeTextResultWhereverThePiecesEnd) {
    for (const StreamedRule& rule : rules()) {
        for (const Text& text : rule.texts) {
            SCOPED_TRACE(std::string(rule.name) + " of \"" + toUtf8(text) + "\"");
            const Outcome whole = outcomeOf([&](Text& out) { out = rule.whole(text); });
            const TextView view = text;
            // Two pieces cut at every place, then an empty last piece.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                EXPECT_EQ(streamed(rule, {view.substr(0, cut), view.substr(cut), u""}), whole) << "cut at " << cut;
            }
            // Pieces of every size, the last one carrying text.
            for (std::size_t size = 1; size < text.size(); ++size) {
                std::vector<TextView> pieces;
                for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(view.substr(at, size));
                EXPECT_EQ(streamed(rule, pieces), whole) << "pieces of " << size;
            }
        }
    }
}

TEST(TextStreams, FailNamingThePlaceInTheWholeText) {
    // A failure in a later piece counts the units and bytes of the pieces before it.
    struct Case {
        std::function<std::unique_ptr<TextStream>()> make;
        Text text;
        std::string place;
    };
    const Case cases[] = {
        {maker<Base64DecodeStream>(Encoding::Gbk), u"YWJj YW!J", "第 8 个字符"},
        {maker<HexToTextStream>(Encoding::Utf8), u"4142FF42", "第 3 个字节"},
        {maker<UrlDecodeBytesStream>(Encoding::Utf8), u"ab%41%E4%B8", "从第 3 个字符起"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        std::vector<TextView> pieces;
        for (std::size_t at = 0; at < c.text.size(); ++at) pieces.push_back(TextView(c.text).substr(at, 1));
        const Outcome outcome = streamed({"", {}, c.make, {}}, pieces);
        EXPECT_NE(outcome.failure.find(c.place), std::string::npos) << outcome.failure;
    }
}

}  // namespace
}  // namespace xf
