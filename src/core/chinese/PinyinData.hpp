#pragma once

#include <cstddef>
#include <cstdint>

// The pinyin tables, generated at build time by tools/pinyin_data.py from Unihan (characters)
// and pyim-basedict (words).
namespace xf::pinyin_data {

struct SyllableInfo {
    const char16_t* marked;  // tone marks: zhōng, lǜ, de
    const char* numbered;    // ASCII, ü as v, tone 1 … 5 (5 the neutral tone): zhong1, lv4, de5
};

struct CharacterReading {
    char32_t codePoint;
    std::uint16_t syllable;  // its customary reading, an index into Syllables
};

// Every syllable that some character or word reads.
extern const SyllableInfo Syllables[];
extern const std::size_t SyllableCount;

// Every character with a reading, by ascending code point.
extern const CharacterReading Characters[];
extern const std::size_t CharacterCount;

// The words that read otherwise than their characters' customary readings, one after the
// other: the word's length n in UTF-16 units, its n units, then the syllable of each character.
extern const char16_t Words[];
extern const std::size_t WordsSize;

}  // namespace xf::pinyin_data
