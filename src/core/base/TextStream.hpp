#pragma once

#include <cstddef>
#include <utility>

#include "core/base/Text.hpp"

namespace xf {

// A rule applied to a text that comes in pieces, so that a big text never has to be held whole:
// the results of the pieces, in order, are the rule's result for the whole text, and a failure
// names the same place in the whole.
class TextStream {
public:
    virtual ~TextStream() = default;

    // Appends to `out` the result of the text given so far, as far as it is settled; `last` says
    // this piece ends the text (then everything is written).
    virtual void add(TextView piece, bool last, Text& out) = 0;

    // The rule on a whole text: one piece that is the last.
    Text whole(TextView text) {
        Text out;
        add(text, true, out);
        return out;
    }
};

// The units a rule could not settle yet, waiting in front of the next piece. The rule's part
// function `part(text, last, out)` writes the result of the start of `text` it can settle and
// returns how many units that start has; the rest is given again with the next piece.
// Held units are read again by every call, so the part is called again only once the units held
// have doubled (or the text ends): a token that runs on for megabytes costs time in proportion to
// its length, not to its square. Giving a rule its text in bigger pieces never changes its result.
class HeldUnits {
public:
    template <typename Out, typename Part>
    void add(TextView piece, bool last, Out& out, Part&& part) {
        if (held_.empty()) {  // the usual case: no copy of the piece
            const std::size_t used = std::forward<Part>(part)(piece, last, out);
            held_.assign(piece.substr(used));
            before_ += used;
            waitFor_ = 2 * held_.size();
            return;
        }
        held_.append(piece);
        if (!last && held_.size() < waitFor_) return;
        const std::size_t used = std::forward<Part>(part)(TextView(held_), last, out);
        held_.erase(0, used);
        before_ += used;
        waitFor_ = 2 * held_.size();
    }

    // The number of units settled before the text the next part call is given.
    std::size_t before() const { return before_; }

private:
    Text held_;
    std::size_t before_ = 0;
    std::size_t waitFor_ = 0;  // the part is called again once this many units are held
};

// The stream of a rule that is a part function alone (see HeldUnits).
template <std::size_t (*Part)(TextView, bool, Text&)>
class PartStream : public TextStream {
public:
    void add(TextView piece, bool last, Text& out) override { held_.add(piece, last, out, Part); }

private:
    HeldUnits held_;
};

// One text replaced by another throughout a text that comes in pieces, left to right without
// overlap, as replaceAll does: the units that may begin the text to find wait for the next piece.
// An empty text to find copies the text. The views must outlive the stream.
class ReplaceStream : public TextStream {
public:
    ReplaceStream(TextView find, TextView with) : find_(find), with_(with) {}
    void add(TextView piece, bool last, Text& out) override;

protected:
    // What replaces the occurrence numbered `index` (the first is 0).
    virtual TextView replacement(std::size_t /*index*/) const { return with_; }
    // The occurrences replaced so far.
    std::size_t found() const { return found_; }

private:
    TextView find_;
    TextView with_;
    Text held_;
    std::size_t found_ = 0;
};

}  // namespace xf
