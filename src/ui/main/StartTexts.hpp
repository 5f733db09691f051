#pragma once

#include "core/base/Text.hpp"

namespace xf::ui {

// The greeting banner the input box shows at start.
Text startBanner();

// The help text the result box shows at start.
Text startHelp();

}  // namespace xf::ui
