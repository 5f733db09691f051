#pragma once

#include <cstdint>
#include <span>

namespace xf::detect {

// How often Han characters occur in Chinese text, generated at build time (tools/detect_data.py)
// from a word list with corpus counts. A cost is -ln(p) × 16 rounded, p being the character's
// share of the Han characters of simplified or of traditional text.
struct HanRow {
    char32_t codePoint;
    std::uint16_t simplifiedCost;
    std::uint16_t traditionalCost;
    std::uint8_t flags;  // kSimplifiedOnly, kTraditionalOnly
};

// The character changes when written in traditional characters (设 → 設).
inline constexpr std::uint8_t kSimplifiedOnly = 1;
// The character changes when written in simplified characters (設 → 设).
inline constexpr std::uint8_t kTraditionalOnly = 2;

// Every row, by code point.
std::span<const HanRow> hanRows();

}  // namespace xf::detect
