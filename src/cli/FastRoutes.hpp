#pragma once

#include <optional>
#include <string_view>

#include "cli/Cli.hpp"
#include "core/commands/Command.hpp"

namespace xf::cli {

// Some commands have a faster way through the command line than their rule on UTF-16 text: from
// the input's bytes to the output's, or without holding the whole output. Each gives, byte for
// byte, what the command's own rule gives (the registry agreement test runs both).
// The exit status when the command has such a way for these options and took it, else nothing
// (the command then runs its rule).
std::optional<int> runFastRoute(const Command& command, const Invocation& call, const Options& options);

}  // namespace xf::cli
