#pragma once

#include "core/base/Text.hpp"

namespace xf {

// Full-width and half-width forms, following the Unicode wide and narrow compatibility
// mappings: the space and printable ASCII have full-width forms (U+3000, U+FF01 … U+FF5E),
// and so do ¢ £ ¬ ¯ ¦ ¥ ₩ ⦅ ⦆; the half-width katakana, Hangul and symbols of U+FF61 …
// U+FFEE have full-width counterparts. Every other character stays as it is; line breaks are
// kept and neither conversion fails.

// Every character that has a full-width form replaced by it.
Text ToFullWidth(TextView text);

// Every character that has a half-width form replaced by it.
Text ToHalfWidth(TextView text);

}  // namespace xf
