#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/Command.hpp"

namespace xf {

// A recipe: registry commands with their options, run one into the next.
//
// Its written form is plain UTF-8 text a person can write: one step a line, each in the command
// line's own words (`traditional --variant tw`), `#` starting a comment. Several steps may share a
// line joined by `|`, which is all a chain typed on the command line is. Values are quoted as the
// shell quotes them ('a b', "a b", a\ b); inside double quotes \n, \r, \t, \\ and \" stand for
// themselves. A step the window switched off is kept as a comment that starts with "#~ ".

struct RecipeStep {
    const Command* command = nullptr;
    Options options;
    bool enabled = true;
    std::size_t line = 0;  // where the step stands in its text, from 1
};

struct Recipe {
    std::vector<RecipeStep> steps;

    // The steps that run (those switched on).
    std::vector<const RecipeStep*> runningSteps() const;
};

// The recipe a text spells. Throws Failure naming the line (or, for a text of one line, the
// step) that is wrong: an unknown command or option, a value outside an option's choices, an
// argument where the input comes from the step before.
Recipe parseRecipe(std::string_view utf8);

// The written form of a recipe: parseRecipe gives the same steps back.
std::string recipeText(const Recipe& recipe);

// One step in the command line's words, as recipeText writes it.
std::string stepText(const RecipeStep& step);

// A step of a command with every option at its default.
RecipeStep recipeStep(const Command& command);

}  // namespace xf
