#pragma once

#include "core/base/Text.hpp"

namespace xf::ui {

// Puts text on the system clipboard with the platform's line breaks: every CR LF, lone CR and
// lone LF leaves as LF, so pasting into other programs brings no stray CR. The program's boxes
// keep their CR LF inside.
void putOnClipboard(TextView text);

}  // namespace xf::ui
