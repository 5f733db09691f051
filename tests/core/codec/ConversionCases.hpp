#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf::codectest {

// One input of a text conversion and the text it must give.
struct Case {
    Text input;
    Text expected;
};

// Runs the conversion on every case, naming the input of a case that fails.
inline void expectAll(Text (*convert)(TextView), std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.input));
        EXPECT_EQ(convert(c.input), c.expected);
    }
}

// The description of the Failure the step throws, or "(no failure)".
template <typename Step>
std::string failureOf(Step step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.description;
    }
    return "(no failure)";
}

}  // namespace xf::codectest
