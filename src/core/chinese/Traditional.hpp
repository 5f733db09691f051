#pragma once

#include "core/base/Text.hpp"

namespace xf {

// Simplified/traditional Chinese mapping through the converter library's phrase tables.

// Simplified → traditional and traditional → simplified Chinese, phrase-aware (头发 → 頭髮;
// 乾隆 stays 乾隆 in ToSimplified). Only runs of characters that GBK can represent are mapped,
// character for character in GBK terms; every other character (a character outside GBK, a lone
// surrogate) is kept as it is. ASCII is unchanged. Thread-safe; the converters are created once.
Text ToTraditional(TextView text);
Text ToSimplified(TextView text);

}  // namespace xf
