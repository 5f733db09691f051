/*
 * Checks that each text stream gives exactly the whole-text function's result or failure however
 * its input is split into pieces. It also checks that a failure in a later piece names its place
 * in the whole text, and that the byte decoders read ASCII given as bytes just as they read it
 * given as text. `rules()` pairs each whole-text function with a maker for its stream and with
 * texts that cut tokens, leave them unfinished or make them fail. The shared checks come from
 * StreamCheck.hpp.
 */
#include <gtest/gtest.h>

#include "codec/StreamCheck.hpp"
#include "core/base/Hex.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Escapes.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/ToolText.hpp"

namespace xf {
namespace {

using namespace streamtest;

std::vector<StreamedRule> rules() {
    // Adapts a function that takes an Encoding into the one-argument form StreamedRule::whole
    // expects, fixing GBK; the next adapter fixes UTF-8.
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
         {u"%D6%D0", u"%D6a%D0", u"%D6", u"%", u"%4", u"%41%", u"+%2B+", u"%G1%%41", u"%81%7F", u"%d6%d0%",
          u"%D6x%D0", u"a%D6b", u"%D6+%D0%D6", u"%D6%GG%D0", u"%80%D6%D0%FF"}},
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
          u"&amp&amp;", u"&bogus;", u"&#0000000065;", u"a&&lt;", u"&#X4e2d;&#65",
          u"&#0;&#xD800", u"&#x80;&#x81&#150;", u"&#99999999999999999999;x", u"&#xFDD0;&#xFFFE"}},
        {"html",
         HtmlEncodeText,
         maker<HtmlEncodeStream>(),
         {u" a  b ", u"\tx\t", u" ", u"  ", u"<a href=\"x\">&</a>\r\n", u"a b", u"a \t b", u"a b c"}},
        {"js-unescape",
         JsUnescape,
         maker<JsUnescapeStream>(),
         {u"\\u4E2D\\x41\\n", u"\\u{1F600}\\u{41}", u"\\u{110000}", u"\\u{}", u"\\u{41", u"\\u4E", u"\\x4G", u"a\\",
          u"\\\\\\\"\\'\\/\\0", u"\\u00410"}},
        {"wap-decode",
         wapToGb2312,
         maker<WapToGb2312Stream>(),
         {u"&#x4E2D;", u"&#x4e2d;&#x", u"&#x00000041;", u"&#x10000;", u"&#xG;", u"&#x;", u"&&#x41;", u"&#&#x41;",
          u"encoding=\"utf-8\"?", u"encoding=&#x22;utf-8&#x22;", u"&#x41", u"a&#x4E2D;b&#X4E2D;&#"}},
    };
}

// Each text is cut in two at every place, then into pieces of every size, and each outcome is
// compared with the whole-text outcome.
TEST(TextStreams, GiveTheWholeTextResultWhereverThePiecesEnd) {
    expectWholeResultAtEveryCut(rules());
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
        {maker<JsUnescapeStream>(), u"ab\\n\\u{41}\\x4", "第 11 个字符起的转义“\\x4”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        std::vector<TextView> pieces;
        // One-unit pieces ensure the failing unit arrives in a later piece than the units counted
        // before it.
        for (std::size_t at = 0; at < c.text.size(); ++at) pieces.push_back(TextView(c.text).substr(at, 1));
        const Outcome outcome = streamed(c.make, pieces);
        EXPECT_NE(outcome.failure.find(c.place), std::string::npos) << outcome.failure;
    }
}

// A decoder to bytes reads a piece of ASCII units, given as bytes, exactly as the text of those
// units: the same bytes, the same failures at the same places, whichever pieces come which way.
TEST(BytesOfText, AsciiUnitsReadAsTheirText) {
    // A byte decoder to test and ASCII texts that put its carried state and failures to work.
    struct Rule {
        const char* name;
        std::function<std::unique_ptr<BytesOfText>()> make;
        std::vector<std::string> texts;
    };
    const Rule rules[] = {
        {"hex",
         [] { return std::make_unique<HexBytes>(); },
         {"D6D041", "D6D", "4GG4", "D6\r\nD0", "d6\x01" "d0", "8", "", "-1+2 3"}},
        {"base64",
         [] { return std::make_unique<Base64Bytes>(); },
         {"1tA=", "YWJjZ", "Y Q=\r\n=", "YQ==YQ", "YW!J", "YQ\x01", "YQ=x", "1tDW\t0NbQ"}},
    };
    // Every piece goes as text, or as ASCII units when `ascii` says so.
    const auto bytesOf = [](const Rule& rule, const std::vector<std::string_view>& pieces, bool ascii) {
        // When `ascii` is set, pieces at even indexes go through addAscii and odd ones through
        // add, so both routes mix within one stream. The bytes are hexed so that results and
        // failure descriptions compare as Outcomes.
        return outcomeOf([&](Text& out) {
            const auto decoder = rule.make();
            std::string bytes;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const bool last = i + 1 == pieces.size();
                if (ascii && i % 2 == 0) {
                    decoder->addAscii(pieces[i], last, bytes);
                } else {
                    decoder->add(fromUtf8(std::string(pieces[i])), last, bytes);
                }
            }
            // Hexing keeps bytes such as 0xD6 comparable as text within an Outcome.
            out = hex::ofBytes(bytes);
        });
    };
    for (const Rule& rule : rules) {
        for (const std::string& text : rule.texts) {
            SCOPED_TRACE(std::string(rule.name) + " of \"" + text + "\"");
            const std::string_view view = text;
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                // A cut in two, then an empty last piece, as the text streams are checked.
                const std::vector<std::string_view> pieces{view.substr(0, cut), view.substr(cut), ""};
                EXPECT_EQ(bytesOf(rule, pieces, true), bytesOf(rule, pieces, false)) << "cut at " << cut;
                // An empty first piece, so that the alternating routes swap which part goes as
                // ASCII.
                const std::vector<std::string_view> textFirst{"", view.substr(0, cut), view.substr(cut)};
                EXPECT_EQ(bytesOf(rule, textFirst, true), bytesOf(rule, textFirst, false))
                    << "cut at " << cut;
            }
        }
    }
}

}  // namespace
}  // namespace xf
