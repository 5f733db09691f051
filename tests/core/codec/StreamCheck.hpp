#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/TextStream.hpp"

namespace xf::streamtest {

// What a rule gives for a text: its result, or the description of its failure.
struct Outcome {
    Text text;
    std::string failure;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& outcome, std::ostream* os) {
        *os << (outcome.failure.empty() ? "text \"" + toUtf8(outcome.text) + "\"" : "failure " + outcome.failure);
    }
};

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

using StreamMaker = std::function<std::unique_ptr<TextStream>()>;

template <typename Stream, typename... Arguments>
StreamMaker maker(Arguments... arguments) {
    return [=] { return std::make_unique<Stream>(arguments...); };
}

// The outcome of a new stream given the pieces in turn, the last one marked as such.
inline Outcome streamed(const StreamMaker& make, const std::vector<TextView>& pieces) {
    return outcomeOf([&](Text& out) {
        const auto stream = make();
        for (std::size_t i = 0; i < pieces.size(); ++i) stream->add(pieces[i], i + 1 == pieces.size(), out);
    });
}

// A streamed rule: the whole-text rule, how to make its stream, and texts that put its carried
// tails to work (a token cut anywhere, odd counts, malformed and unfinished tokens, failures).
struct StreamedRule {
    const char* name;
    std::function<Text(TextView)> whole;
    StreamMaker make;
    std::vector<Text> texts;
};

// Each text, cut in two at every place (then an empty last piece) and in pieces of every size
// (the last one carrying text), gives the whole-text rule's result or failure.
inline void expectWholeResultAtEveryCut(const std::vector<StreamedRule>& rules) {
    for (const StreamedRule& rule : rules) {
        for (const Text& text : rule.texts) {
            SCOPED_TRACE(std::string(rule.name) + " of \"" + toUtf8(text) + "\"");
            const Outcome whole = outcomeOf([&](Text& out) { out = rule.whole(text); });
            const TextView view = text;
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                EXPECT_EQ(streamed(rule.make, {view.substr(0, cut), view.substr(cut), u""}), whole) << "cut at " << cut;
            }
            for (std::size_t size = 1; size < text.size(); ++size) {
                std::vector<TextView> pieces;
                for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(view.substr(at, size));
                EXPECT_EQ(streamed(rule.make, pieces), whole) << "pieces of " << size;
            }
        }
    }
}

}  // namespace xf::streamtest
