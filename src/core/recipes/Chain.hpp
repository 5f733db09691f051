#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Text.hpp"
#include "core/base/TextStream.hpp"
#include "core/recipes/Recipe.hpp"

namespace xf {

// A recipe run as one rule over a text that comes in pieces: each piece goes through every step
// before the next piece is read, so a chain of streaming steps holds only what its steps hold.
// A step that needs its whole input (a digest, sorting) gathers it and gives its result when the
// text ends; the steps after it then run on that result.
//
// What one step hands the next is what the command line would: the chain gives, character for
// character, what running each command and piping its output into the next command gives. So
// between two steps a text is written as the program writes it (CR LF as a line break, an
// unpaired surrogate as U+FFFD) and read back as the program reads it (an LF alone as CR LF), a
// one-value result (a digest, a message) ends with a line break, and a command on values takes
// the lines of its input one by one.
//
// A failing step throws a Failure that names its number and command.
class ChainStream : public TextStream {
public:
    explicit ChainStream(const Recipe& recipe);
    ~ChainStream() override;

    void add(TextView piece, bool last, Text& out) override;

    // Whether every step runs piece by piece (the chain then runs in bounded memory).
    bool streams() const;

    // The whole chain over the pieces `next` gives (false: no more), each step on a thread of its
    // own and the pieces handed on through short queues, so the chain takes about the time of its
    // slowest step where there are processors for them all. The results go to `write` in order, on
    // the calling thread. Gives what add() gives; the first failure of a step, of `next` or of
    // `write` is thrown here once every thread has stopped. Not with add() on the same stream.
    void runPipelined(const std::function<bool(Text&)>& next, const std::function<void(TextView)>& write);

    class Step;

private:
    struct Link {
        const RecipeStep* recipeStep;
        std::size_t number;  // from 1, counting the steps switched off too
    };
    class Joint;

    // Step `index` on a piece, its failure named with its number and command.
    void runStep(std::size_t index, TextView in, bool last, Text& out);

    std::vector<std::unique_ptr<Step>> steps_;
    std::vector<Link> links_;
    std::vector<Joint> joints_;  // between step i and step i + 1
};

// Whether every running step of the recipe gives, on a text cut after any line break, the
// chain's result on the whole: the chain may then run on a big file split at line breaks, the
// parts at once, and their results joined.
bool runsLineByLine(const Recipe& recipe);

// The chain's result for a whole text. Throws Failure as the chain does.
Text runRecipe(const Recipe& recipe, TextView text);

// The chain's result for a text given to it in slices of `sliceUnits` units; `carryOn` is told
// how many units have gone in and may stop the run (then nothing is returned).
std::optional<Text> runRecipe(const Recipe& recipe, TextView text, std::size_t sliceUnits,
                              const std::function<bool(std::size_t done)>& carryOn);

}  // namespace xf
