#include "core/chinese/FullPinyin.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/base/Gbk.hpp"
#include "core/chinese/PinyinData.hpp"
#include "core/chinese/Initials.hpp"

namespace xf {

namespace {

using pinyin_data::Syllables;

constexpr std::uint16_t kNoReading = 0xFFFF;

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

// The readings of the generated tables, indexed for the walk: characters of the basic plane by
// code, the others by bisection, words by their text.
class Readings {
public:
    static const Readings& instance() {
        static const Readings readings;
        return readings;
    }

    std::uint16_t ofCharacter(char32_t c) const {
        if (c < 0x10000) return basic_[c];
        const auto* end = pinyin_data::Characters + pinyin_data::CharacterCount;
        const auto* at = std::lower_bound(firstAstral_, end, c,
                                          [](const auto& row, char32_t code) { return row.codePoint < code; });
        return (at != end && at->codePoint == c) ? at->syllable : kNoReading;
    }

    // The longest word at the start of the text: its length in units and its first syllable in
    // the word table; length 0 when no word starts there.
    std::pair<size_t, const char16_t*> longestWord(TextView text) const {
        for (size_t n = std::min<size_t>(longestFrom_[text[0]], text.size()); n >= 2; --n) {
            const auto found = words_.find(text.substr(0, n));
            if (found != words_.end()) return {n, found->second};
        }
        return {0, nullptr};
    }

    // The most units a word can reach past the position where it starts.
    size_t longestWord() const { return longestWord_; }

private:
    Readings() : basic_(0x10000, kNoReading), longestFrom_(0x10000, 0) {
        const auto* row = pinyin_data::Characters;
        const auto* end = row + pinyin_data::CharacterCount;
        for (; row != end && row->codePoint < 0x10000; ++row) basic_[row->codePoint] = row->syllable;
        firstAstral_ = row;
        for (size_t at = 0; at < pinyin_data::WordsSize;) {
            const size_t length = pinyin_data::Words[at];
            const TextView word(pinyin_data::Words + at + 1, length);
            words_.emplace(word, word.data() + length);
            longestFrom_[word[0]] = std::max<std::uint8_t>(longestFrom_[word[0]], static_cast<std::uint8_t>(length));
            longestWord_ = std::max(longestWord_, length);
            at += 1 + length + characterCount(word);
        }
    }

    static size_t characterCount(TextView word) {
        return static_cast<size_t>(std::count_if(word.begin(), word.end(), [](char16_t c) { return !isLowSurrogate(c); }));
    }

    std::vector<std::uint16_t> basic_;
    const pinyin_data::CharacterReading* firstAstral_ = nullptr;
    std::vector<std::uint8_t> longestFrom_;  // by first unit: the longest word starting with it
    std::unordered_map<TextView, const char16_t*> words_;
    size_t longestWord_ = 0;
};

Text writtenSyllable(const pinyin_data::SyllableInfo& syllable, PinyinStyle style) {
    if (style.tones == ToneStyle::Marks) return Text(syllable.marked);
    std::string_view numbered(syllable.numbered);
    if (style.tones == ToneStyle::None) numbered.remove_suffix(1);
    const TextView umlaut = UmlautStyles[static_cast<size_t>(style.umlaut)].letters;
    Text out;
    for (const char16_t c : fromUtf8(numbered)) {
        if (c == u'v') {
            out.append(umlaut);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The upper-case first letter of a syllable (ê gives E).
Text syllableInitial(const pinyin_data::SyllableInfo& syllable) {
    const char first = syllable.numbered[0];
    return Text(1, (first >= 'a' && first <= 'z') ? char16_t(first - 'a' + 'A') : u'E');
}

// What a character without a reading gives among initials: the single-byte rule, or the filler.
void appendPlainInitial(TextView character, Text& out) {
    if (character.size() == 1 && gbk::ansiCode(character[0]) >= 0) {
        out.append(CharToInitial(character[0]));
    } else {
        out.append(kInitialFiller);
    }
}

// Converts the text from its start; without atEnd it stops where a word could still reach past
// the text's end. Returns the number of units consumed.
size_t convert(TextView text, bool atEnd, FullPinyinStream::Output output, const std::vector<Text>& written,
               Text& out) {
    const Readings& readings = Readings::instance();
    const bool pinyin = output == FullPinyinStream::Output::Pinyin;
    const size_t reach = readings.longestWord();
    auto writeSyllable = [&](std::uint16_t syllable) {
        out.append(written[syllable]);
        if (pinyin) out.push_back(u' ');
    };
    size_t i = 0;
    while (i < text.size()) {
        if (!atEnd && text.size() - i < reach) break;
        const TextView rest = text.substr(i);
        const auto [wordLength, syllables] = readings.longestWord(rest);
        if (wordLength > 0) {
            const char16_t* syllable = syllables;
            for (size_t k = 0; k < wordLength; k += codePointAt(rest, k).units) writeSyllable(*syllable++);
            i += wordLength;
            continue;
        }
        const auto [code, length] = codePointAt(rest, 0);
        const std::uint16_t syllable = readings.ofCharacter(code);
        if (syllable != kNoReading) {
            writeSyllable(syllable);
        } else if (pinyin) {
            out.append(rest.substr(0, length));
        } else {
            appendPlainInitial(rest.substr(0, length), out);
        }
        i += length;
    }
    return i;
}

std::vector<Text> writtenSyllables(FullPinyinStream::Output output, PinyinStyle style) {
    std::vector<Text> written;
    written.reserve(pinyin_data::SyllableCount);
    for (size_t s = 0; s < pinyin_data::SyllableCount; ++s) {
        written.push_back(output == FullPinyinStream::Output::Pinyin ? writtenSyllable(Syllables[s], style)
                                                                     : syllableInitial(Syllables[s]));
    }
    return written;
}

Text convertWhole(TextView text, FullPinyinStream::Output output, PinyinStyle style) {
    Text out;
    out.reserve(text.size() * (output == FullPinyinStream::Output::Pinyin ? 5 : 1));
    convert(text, true, output, writtenSyllables(output, style), out);
    return out;
}

}  // namespace

Text FullPinyinWithSpaces(TextView text, PinyinStyle style) {
    return convertWhole(text, FullPinyinStream::Output::Pinyin, style);
}

Text FullInitials(TextView text) {
    return convertWhole(text, FullPinyinStream::Output::Initials, {});
}

FullPinyinStream::FullPinyinStream(Output output, PinyinStyle style)
    : output_(output), written_(writtenSyllables(output, style)) {}

Text FullPinyinStream::feed(TextView piece) {
    pending_.append(piece);
    Text out;
    pending_.erase(0, convert(pending_, false, output_, written_, out));
    return out;
}

Text FullPinyinStream::finish() {
    Text out;
    convert(pending_, true, output_, written_, out);
    pending_.clear();
    return out;
}

}  // namespace xf
