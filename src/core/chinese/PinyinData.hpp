#pragma once

#include <cstddef>
#include <cstdint>

// The pinyin tables, generated at build time by tools/pinyin_data.py from Unihan (characters),
// terra_pinyin (words, tones and weights), pyim-basedict and pinyin-database (which readings a
// word has).
namespace xf::pinyin_data {

struct SyllableInfo {
    const char16_t* marked;  // tone marks: zhōng, lǜ, de
    const char* numbered;    // ASCII, ü as v, tone 1 … 5 (5 the neutral tone): zhong1, lv4, de5
};

// A cost is minus the natural logarithm of how often a character or word is used, in
// hundredths: the segmentation of least total cost is the most likely one.
struct CharacterReading {
    char32_t codePoint;
    std::uint16_t syllable;  // what the character reads standing alone, an index into Syllables
    std::uint16_t cost;
};

struct WordEntry {
    std::uint32_t text;      // where its units start in WordText
    std::uint32_t readings;  // where its syllables (one per character) start in WordReadings
    std::uint16_t cost;
    std::uint8_t length;  // in UTF-16 units
};

// Every syllable that some character or word reads.
extern const SyllableInfo Syllables[];
extern const std::size_t SyllableCount;

// Every character with a reading, by ascending code point.
extern const CharacterReading Characters[];
extern const std::size_t CharacterCount;

// Every word of two or more characters, in the order of their UTF-16 units.
extern const WordEntry Words[];
extern const std::size_t WordCount;
extern const char16_t WordText[];
extern const std::uint16_t WordReadings[];

}  // namespace xf::pinyin_data
