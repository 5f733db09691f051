/*
 * Checks that the streaming forms of group-mail, pair-spaces and replace, fed an input cut
 * anywhere, give what the whole-text rule gives, using streamtest::expectWholeResultAtEveryCut.
 * Each StreamedRule row holds a label, the whole-text rule, a factory for a fresh stream, and the
 * inputs to cut. ReplaceTextStream is also shown returning null when the text to find holds an
 * unpaired surrogate.
 */
#include <gtest/gtest.h>

#include "codec/StreamCheck.hpp"
#include "core/commands/TextRules.hpp"

namespace xf {
namespace {

using namespace streamtest;

TEST(TextCommandStreams, GiveTheWholeTextResultWhereverThePiecesEnd) {
    // The inputs place separators, doubled separators, runs of spaces and partial matches such as
    // "abcab" and "aab" where a cut can split them.
    const std::vector<Text> mail = {u"a;b;c;d;e", u";;", u"a;;b;", u";", u"", u"a;b"};
    const std::vector<Text> spaces = {u"a  b   c    d", u" ", u"  ", u"   ", u"a b"};
    const std::vector<Text> text = {u"abcabcab", u"aabcbc", u"xx abc yy ab", u"ab c"};
    const std::vector<StreamedRule> rules = {
        {"group-mail 2", [](TextView t) { return GroupMail(t, u";", u"2"); }, [] { return GroupMailStream(u";", u"2"); }, mail},
        {"group-mail ;; 3", [](TextView t) { return GroupMail(t, u" ;; ", u"3"); },
         [] { return GroupMailStream(u" ;; ", u"3"); }, mail},
        {"group-mail 0", [](TextView t) { return GroupMail(t, u";", u"0"); }, [] { return GroupMailStream(u";", u"0"); }, mail},
        {"group-mail without separator", [](TextView t) { return GroupMail(t, u"", u"2"); },
         [] { return GroupMailStream(u"", u"2"); }, mail},
        {"pair-spaces", RemoveSpacePairs, RemoveSpacePairsStream, spaces},
        {"replace abc", [](TextView t) { return ReplaceText(t, u" abc ", u"vbcrlf"); },
         [] { return ReplaceTextStream(u" abc ", u"vbcrlf"); }, text},
        {"replace ab", [](TextView t) { return ReplaceText(t, u"ab", u"x"); }, [] { return ReplaceTextStream(u"ab", u"x"); },
         text},
    };
    expectWholeResultAtEveryCut(rules);
}

TEST(TextCommandStreams, ReplaceNeedsTheWholeTextOnlyForHalfASurrogatePair) {
    EXPECT_NE(ReplaceTextStream(u"中", u"x"), nullptr);
    EXPECT_NE(ReplaceTextStream(u"", u"x"), nullptr);
    // A lead surrogate ending the find text, or a lone trail surrogate, gives no stream, unlike 中
    // and the empty find text.
    EXPECT_EQ(ReplaceTextStream(u"a\xD83D", u"x"), nullptr);
    EXPECT_EQ(ReplaceTextStream(u"\xDE00", u"x"), nullptr);
}

}  // namespace
}  // namespace xf
