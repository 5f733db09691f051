#include "core/chinese/FullPinyin.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include "core/base/Gbk.hpp"
#include "core/chinese/Initials.hpp"
#include "core/chinese/PinyinData.hpp"

namespace xf {

namespace {

using pinyin_data::Syllables;
using pinyin_data::WordEntry;

constexpr std::uint16_t kNoReading = 0xFFFF;

// A run of characters is segmented as a whole; a run longer than this is cut (a text without
// punctuation), so that memory stays small and a stream gives the same cuts as the whole text.
constexpr size_t kMaxRun = 4096;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

// Digits stand inside a run of Chinese characters like the numeral 一, so that the words of a
// number read as such (第0行 reads 行 as in 第一行, háng).
bool isDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// The readings of the generated tables, indexed for the segmentation: characters of the basic
// plane by code, the others by bisection, words by their first unit and then by bisection.
class Readings {
public:
    static const Readings& instance() {
        static const Readings readings;
        return readings;
    }

    const pinyin_data::CharacterReading* ofCharacter(char32_t c) const {
        const auto* rows = pinyin_data::Characters;
        if (c < 0x10000) return basic_[c] == kNoReading ? nullptr : rows + basic_[c];
        const auto* end = rows + pinyin_data::CharacterCount;
        const auto* at = std::lower_bound(
            firstAstral_, end, c, [](const auto& row, char32_t code) { return row.codePoint < code; });
        return (at != end && at->codePoint == c) ? at : nullptr;
    }

    // Calls found(word) for every word that the text starts with, shortest first.
    template <typename Found>
    void wordsAt(TextView text, Found found) const {
        const WordEntry* first = pinyin_data::Words + firstStart_[text[0]];
        const WordEntry* last = pinyin_data::Words + firstStart_[text[0] + 1];
        for (size_t n = 1; n < text.size() && first != last; ++n) {
            // The words from first to last share their first n units; the one exactly n long
            // comes first and cannot match a longer text.
            if (first->length == n) ++first;
            const char16_t unit = text[n];
            const auto unitOf = [n](const WordEntry& word) { return pinyin_data::WordText[word.text + n]; };
            first = std::lower_bound(first, last, unit,
                                     [&](const WordEntry& w, char16_t u) { return unitOf(w) < u; });
            last = std::upper_bound(first, last, unit,
                                    [&](char16_t u, const WordEntry& w) { return u < unitOf(w); });
            if (first != last && first->length == n + 1) found(*first);
        }
    }

    std::uint16_t syllable(std::string_view numbered) const {
        const auto found = syllables_.find(numbered);
        return found == syllables_.end() ? kNoReading : found->second;
    }

private:
    Readings() : basic_(0x10000, kNoReading), firstStart_(0x10001, 0) {
        const auto* row = pinyin_data::Characters;
        const auto* end = row + pinyin_data::CharacterCount;
        for (; row != end && row->codePoint < 0x10000; ++row)
            basic_[row->codePoint] = static_cast<std::uint16_t>(row - pinyin_data::Characters);
        firstAstral_ = row;
        // firstStart_[u] is the first word whose first unit is u or above.
        std::vector<std::uint32_t> counts(0x10000, 0);
        for (size_t w = 0; w < pinyin_data::WordCount; ++w)
            ++counts[pinyin_data::WordText[pinyin_data::Words[w].text]];
        for (size_t u = 0; u < 0x10000; ++u) firstStart_[u + 1] = firstStart_[u] + counts[u];
        for (size_t s = 0; s < pinyin_data::SyllableCount; ++s)
            syllables_.emplace(Syllables[s].numbered, static_cast<std::uint16_t>(s));
    }

    std::vector<std::uint16_t> basic_;  // row in Characters, or kNoReading
    const pinyin_data::CharacterReading* firstAstral_ = nullptr;
    std::vector<std::uint32_t> firstStart_;
    std::unordered_map<std::string_view, std::uint16_t> syllables_;
};

// One character of a run, as segmented.
struct Piece {
    char32_t code;
    std::uint8_t units;
    std::uint16_t syllable;  // kNoReading for a digit
    bool wordStart;
    bool wordEnd;
};

bool joinsRun(char32_t c) {
    return isDigit(c) || Readings::instance().ofCharacter(c) != nullptr;
}

// The segmentation of least total cost, found from the end of the run back to its start (each
// position's best continuation is known once the positions after it are); linear in the run
// times the few words that start at each position.
std::vector<Piece> segment(TextView run) {
    const Readings& readings = Readings::instance();
    std::vector<Piece> pieces;
    std::vector<size_t> pieceAt(run.size() + 1, 0);  // by unit offset
    Text key(run);
    for (size_t at = 0; at < run.size();) {
        const auto [code, units] = codePointAt(run, at);
        const auto* row = readings.ofCharacter(code);
        pieceAt[at] = pieces.size();
        pieces.push_back(
            {code, static_cast<std::uint8_t>(units), row ? row->syllable : kNoReading, true, true});
        if (isDigit(code)) key[at] = u'一';
        at += units;
    }
    pieceAt[run.size()] = pieces.size();
    const std::uint32_t digitCost = readings.ofCharacter(U'一')->cost;

    const size_t count = pieces.size();
    std::vector<std::uint32_t> best(count + 1, 0);
    std::vector<const WordEntry*> choice(count, nullptr);
    std::vector<size_t> starts(count);
    for (size_t p = 0, at = 0; p < count; at += pieces[p].units, ++p) starts[p] = at;
    for (size_t p = count; p-- > 0;) {
        const auto* row = readings.ofCharacter(pieces[p].code);
        best[p] = (row ? row->cost : digitCost) + best[p + 1];
        readings.wordsAt(TextView(key).substr(starts[p]), [&](const WordEntry& word) {
            const std::uint32_t total = word.cost + best[pieceAt[starts[p] + word.length]];
            if (total < best[p]) {
                best[p] = total;
                choice[p] = &word;
            }
        });
    }
    for (size_t p = 0; p < count;) {
        const WordEntry* word = choice[p];
        if (!word) {
            ++p;
            continue;
        }
        const size_t end = pieceAt[starts[p] + word->length];
        for (size_t k = p; k < end; ++k) {
            // A digit keeps no reading: it only stood for a numeral.
            if (!isDigit(pieces[k].code))
                pieces[k].syllable = pinyin_data::WordReadings[word->readings + (k - p)];
            pieces[k].wordStart = k == p;
            pieces[k].wordEnd = k + 1 == end;
        }
        p = end;
    }
    return pieces;
}

// --- The tone changes of 一 and 不 (the sandhi), as a rule list. ---

// 一 stays yī as a number: after 第 or a numeral (十一, 第一), and before a digit or 月 (一二三, 一月).
constexpr std::u32string_view kNumeralsBefore = U"第〇零一二三四五六七八九十百千万亿两";
constexpr std::u32string_view kNumeralsAfter = U"〇零一二三四五六七八九月";

int toneOf(std::uint16_t syllable) {
    return syllable == kNoReading ? 0 : std::string_view(Syllables[syllable].numbered).back() - '0';
}

bool countsAsNumber(const std::vector<Piece>& pieces, size_t at) {
    const auto numeralBefore = [&] {
        return at > 0 && (isDigit(pieces[at - 1].code) ||
                          kNumeralsBefore.find(pieces[at - 1].code) != std::u32string_view::npos);
    };
    const auto numeralAfter = [&] {
        return at + 1 < pieces.size() &&
               (isDigit(pieces[at + 1].code) ||
                kNumeralsAfter.find(pieces[at + 1].code) != std::u32string_view::npos);
    };
    return numeralBefore() || numeralAfter();
}

// Between a verb and its repetition 一 and 不 lose their tone (看一看 kàn yi kàn, 好不好 hǎo bu hǎo).
bool betweenRepeats(const std::vector<Piece>& pieces, size_t at) {
    return at > 0 && at + 1 < pieces.size() && pieces[at - 1].code == pieces[at + 1].code &&
           pieces[at - 1].syllable != kNoReading;
}

// 一 before a fourth (or neutral) tone reads yí, before the others yì; 不 before a fourth tone
// reads bú. Neither changes at the end of a word (统一 tǒng yī) or where nothing follows.
void applySandhi(std::vector<Piece>& pieces) {
    const Readings& readings = Readings::instance();
    static const std::uint16_t yi1 = readings.syllable("yi1"), yi2 = readings.syllable("yi2"),
                               yi4 = readings.syllable("yi4"), yi5 = readings.syllable("yi5"),
                               bu2 = readings.syllable("bu2"), bu4 = readings.syllable("bu4"),
                               bu5 = readings.syllable("bu5");
    for (size_t at = 0; at + 1 < pieces.size(); ++at) {
        Piece& piece = pieces[at];
        if (piece.wordEnd && !piece.wordStart) continue;
        const int next = toneOf(pieces[at + 1].syllable);
        if (next == 0) continue;
        const bool yi = piece.code == U'一' && piece.syllable == yi1;
        const bool bu = piece.code == U'不' && piece.syllable == bu4;
        if ((yi || bu) && betweenRepeats(pieces, at)) {
            const std::uint16_t neutral = yi ? yi5 : bu5;
            if (neutral != kNoReading) piece.syllable = neutral;
        } else if (yi && !countsAsNumber(pieces, at)) {
            piece.syllable = (next == 4 || next == 5) ? yi2 : yi4;
        } else if (bu && next == 4) {
            piece.syllable = bu2;
        }
    }
}

// --- Surnames. No Debian package lists how surnames read, so the list is kept here. ---

struct SurnameRow {
    std::u32string_view surname;
    std::string_view syllables;  // numbered, one per character
};
// clang-format off
constexpr SurnameRow Surnames[] = {
    {U"尉迟", "yu4 chi2"}, {U"万俟", "mo4 qi2"}, {U"单于", "chan2 yu2"}, {U"长孙", "zhang3 sun1"},
    {U"令狐", "ling2 hu2"}, {U"澹台", "tan2 tai2"},
    {U"单", "shan4"}, {U"曾", "zeng1"}, {U"解", "xie4"}, {U"仇", "qiu2"}, {U"区", "ou1"}, {U"查", "zha1"},
    {U"朴", "piao2"}, {U"盖", "ge3"}, {U"乐", "yue4"}, {U"缪", "miao4"}, {U"翟", "zhai2"}, {U"覃", "qin2"},
    {U"华", "hua4"}, {U"任", "ren2"}, {U"秘", "bi4"}, {U"种", "chong2"}, {U"黑", "he4"}, {U"员", "yun4"},
    {U"召", "shao4"}, {U"繁", "po2"}, {U"宓", "fu2"}, {U"过", "guo1"}, {U"句", "gou1"}, {U"隗", "wei3"},
    {U"冼", "xian3"}, {U"洗", "xian3"}, {U"莘", "shen1"}, {U"谌", "chen2"}, {U"訾", "zi1"}, {U"薄", "bo2"},
    {U"燕", "yan1"}, {U"阚", "kan4"}, {U"尉", "wei4"}, {U"能", "nai4"}, {U"都", "du1"}, {U"颉", "xie2"},
    {U"柏", "bai3"}, {U"相", "xiang4"}, {U"折", "she2"}, {U"蔚", "yu4"}, {U"郇", "huan2"}, {U"沈", "shen3"},
};
// clang-format on

// The first matching surname (two-character ones are listed first) is read as listed.
void readSurname(std::vector<Piece>& pieces) {
    const Readings& readings = Readings::instance();
    for (const SurnameRow& row : Surnames) {
        if (row.surname.size() > pieces.size()) continue;
        bool matches = true;
        for (size_t k = 0; k < row.surname.size(); ++k) matches = matches && pieces[k].code == row.surname[k];
        if (!matches) continue;
        std::string_view rest = row.syllables;
        for (size_t k = 0; k < row.surname.size(); ++k) {
            const size_t space = rest.find(' ');
            const std::uint16_t syllable = readings.syllable(rest.substr(0, space));
            if (syllable != kNoReading) pieces[k].syllable = syllable;
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            pieces[k].wordStart = k == 0;
            pieces[k].wordEnd = k + 1 == row.surname.size();
        }
        return;
    }
}

// --- Zhuyin, by the correspondence of the two alphabets. ---

struct ZhuyinRow {
    std::string_view pinyin;
    std::u16string_view zhuyin;
};
// clang-format off
constexpr ZhuyinRow ZhuyinInitials[] = {
    {"zh", u"ㄓ"}, {"ch", u"ㄔ"}, {"sh", u"ㄕ"}, {"b", u"ㄅ"}, {"p", u"ㄆ"}, {"m", u"ㄇ"}, {"f", u"ㄈ"},
    {"d", u"ㄉ"}, {"t", u"ㄊ"}, {"n", u"ㄋ"}, {"l", u"ㄌ"}, {"g", u"ㄍ"}, {"k", u"ㄎ"}, {"h", u"ㄏ"},
    {"j", u"ㄐ"}, {"q", u"ㄑ"}, {"x", u"ㄒ"}, {"r", u"ㄖ"}, {"z", u"ㄗ"}, {"c", u"ㄘ"}, {"s", u"ㄙ"},
};
// Finals as written after an initial (y and w spelled out first); longest first.
constexpr ZhuyinRow ZhuyinFinals[] = {
    {"iang", u"ㄧㄤ"}, {"iong", u"ㄩㄥ"}, {"uang", u"ㄨㄤ"}, {"ueng", u"ㄨㄥ"},
    {"ian", u"ㄧㄢ"}, {"iao", u"ㄧㄠ"}, {"ing", u"ㄧㄥ"}, {"iou", u"ㄧㄡ"}, {"uai", u"ㄨㄞ"}, {"uan", u"ㄨㄢ"},
    {"uei", u"ㄨㄟ"}, {"uen", u"ㄨㄣ"}, {"ong", u"ㄨㄥ"}, {"ang", u"ㄤ"}, {"eng", u"ㄥ"}, {"van", u"ㄩㄢ"},
    {"ia", u"ㄧㄚ"}, {"ie", u"ㄧㄝ"}, {"in", u"ㄧㄣ"}, {"ua", u"ㄨㄚ"}, {"uo", u"ㄨㄛ"}, {"ve", u"ㄩㄝ"},
    {"vn", u"ㄩㄣ"}, {"ai", u"ㄞ"}, {"ei", u"ㄟ"}, {"ao", u"ㄠ"}, {"ou", u"ㄡ"}, {"an", u"ㄢ"}, {"en", u"ㄣ"},
    {"er", u"ㄦ"}, {"a", u"ㄚ"}, {"o", u"ㄛ"}, {"e", u"ㄜ"}, {"ê", u"ㄝ"}, {"i", u"ㄧ"}, {"u", u"ㄨ"},
    {"v", u"ㄩ"}, {"m", u"ㄇ"}, {"n", u"ㄋ"}, {"ng", u"ㄫ"},
};
// y and w spell i, u and ü at the start of a syllable; iu, ui and un are short for iou, uei and uen.
struct SpellingRow {
    std::string_view written;
    std::string_view meant;
};
constexpr SpellingRow ZhuyinSpellings[] = {
    {"yuan", "van"}, {"yue", "ve"}, {"yun", "vn"}, {"you", "iou"}, {"yu", "v"}, {"yi", "i"},
    {"y", "i"}, {"wu", "u"}, {"w", "u"},
};
constexpr std::u16string_view kZhuyinTones[] = {u"", u"", u"ˊ", u"ˇ", u"ˋ", u""};
// clang-format on

// After j, q and x a written u is ü.
std::string zhuyinFinal(std::string final, bool afterJqx) {
    if (afterJqx && !final.empty() && final[0] == 'u') final[0] = 'v';
    if (final == "iu") return "iou";
    if (final == "ui") return "uei";
    if (final == "un") return "uen";
    return final;
}

}  // namespace

Text ZhuyinOf(std::string_view numbered) {
    if (numbered.empty()) return {};
    const int tone = numbered.back() - '0';
    std::string letters(numbered.substr(0, numbered.size() - 1));
    Text out;
    for (const SpellingRow& row : ZhuyinSpellings) {
        if (letters.starts_with(row.written)) {
            letters = std::string(row.meant) + letters.substr(row.written.size());
            break;
        }
    }
    bool afterJqx = false;
    for (const ZhuyinRow& row : ZhuyinInitials) {
        if (letters.starts_with(row.pinyin) && letters != "m" && letters != "n" && letters != "ng") {
            out.append(row.zhuyin);
            afterJqx = row.pinyin == "j" || row.pinyin == "q" || row.pinyin == "x";
            letters = letters.substr(row.pinyin.size());
            break;
        }
    }
    // zhi, chi, shi, ri, zi, ci and si are their initials alone.
    const bool buzzed =
        !out.empty() && letters == "i" && std::u16string_view(u"ㄓㄔㄕㄖㄗㄘㄙ").find(out[0]) != Text::npos;
    if (!buzzed && !letters.empty()) {
        const std::string final = zhuyinFinal(letters, afterJqx);
        const auto row = std::find_if(std::begin(ZhuyinFinals), std::end(ZhuyinFinals),
                                      [&](const ZhuyinRow& r) { return r.pinyin == final; });
        if (row == std::end(ZhuyinFinals)) return {};
        out.append(row->zhuyin);
    }
    if (tone < 1 || tone > 5) return {};
    return tone == 5 ? u"˙" + out : out + Text(kZhuyinTones[tone]);
}

namespace {

Text writtenSyllable(const pinyin_data::SyllableInfo& syllable, PinyinStyle style) {
    if (style.tones == ToneStyle::Marks) return Text(syllable.marked);
    if (style.tones == ToneStyle::Zhuyin) {
        Text zhuyin = ZhuyinOf(syllable.numbered);
        return zhuyin.empty() ? Text(syllable.marked) : zhuyin;
    }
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

// A slug writes syllables in ASCII: no tones, ü as v (ê as e).
Text slugSyllable(const pinyin_data::SyllableInfo& syllable) {
    Text out;
    for (const char16_t c : fromUtf8(syllable.numbered))
        if (c >= u'a' && c <= u'z')
            out.push_back(c);
        else if (c == u'ê')
            out.push_back(u'e');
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

void appendEscaped(TextView character, Text& out) {
    if (character == u"&")
        out.append(u"&amp;");
    else if (character == u"<")
        out.append(u"&lt;");
    else if (character == u">")
        out.append(u"&gt;");
    else if (character == u"\"")
        out.append(u"&quot;");
    else
        out.append(character);
}

std::vector<Text> writtenSyllables(PinyinOutput output, PinyinStyle style) {
    std::vector<Text> written;
    written.reserve(pinyin_data::SyllableCount);
    for (size_t s = 0; s < pinyin_data::SyllableCount; ++s) {
        switch (output) {
            case PinyinOutput::Initials:
                written.push_back(syllableInitial(Syllables[s]));
                break;
            case PinyinOutput::Slug:
                written.push_back(slugSyllable(Syllables[s]));
                break;
            default:
                written.push_back(writtenSyllable(Syllables[s], style));
                break;
        }
    }
    return written;
}

bool isLineBreak(TextView character) {
    return character == u"\r" || character == u"\n";
}

bool isAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

// Writes characters in the chosen output; holds what a slug carries from one character to the
// next.
struct FullPinyinStream::Writer {
    FullPinyinStream& stream;
    Text& out;

    void syllable(TextView character, std::uint16_t syllable) {
        const Text& written = stream.written_[syllable];
        switch (stream.output_) {
            case Output::Spaces:
                out.append(written).push_back(u' ');
                break;
            case Output::Initials:
                out.append(written);
                break;
            case Output::Ruby:
                out.append(u"<ruby>").append(character).append(u"<rt>").append(written).append(
                    u"</rt></ruby>");
                break;
            case Output::Slug:
                slugPart(written, true);
                break;
        }
    }

    void other(TextView character) {
        stream.lineStart_ = isLineBreak(character);
        switch (stream.output_) {
            case Output::Spaces:
                out.append(character);
                break;
            case Output::Initials:
                appendPlainInitial(character, out);
                break;
            case Output::Ruby:
                appendEscaped(character, out);
                break;
            case Output::Slug:
                if (isLineBreak(character)) {
                    out.append(character);
                    stream.slugWritten_ = stream.slugGap_ = false;
                } else if (character.size() == 1 && isAsciiAlnum(character[0])) {
                    slugPart(Text(1, asciiLower(character[0])), false);
                } else {
                    stream.slugGap_ = true;
                }
                break;
        }
    }

    // A syllable always stands apart; a Latin letter or digit joins the letters before it.
    void slugPart(TextView part, bool isSyllable) {
        if (stream.slugWritten_ && (stream.slugGap_ || isSyllable || stream.slugAfterSyllable_))
            out.push_back(u'-');
        out.append(part);
        stream.slugWritten_ = true;
        stream.slugGap_ = false;
        stream.slugAfterSyllable_ = isSyllable;
    }

    void run(TextView text) {
        std::vector<Piece> pieces = segment(text);
        if (stream.style_.surname && stream.lineStart_) readSurname(pieces);
        if (stream.style_.sandhi) applySandhi(pieces);
        size_t at = 0;
        for (const Piece& piece : pieces) {
            const TextView character = text.substr(at, piece.units);
            if (piece.syllable != kNoReading)
                syllable(character, piece.syllable);
            else
                other(character);
            at += piece.units;
        }
        stream.lineStart_ = false;
    }
};

FullPinyinStream::FullPinyinStream(Output output, PinyinStyle style)
    : output_(output), style_(style), written_(writtenSyllables(output, style)) {}

// Writes the runs of characters that can no longer grow (all of them at the end) and the
// characters between them; keeps the rest for the next piece.
Text FullPinyinStream::convert(bool atEnd) {
    Text out;
    Writer writer{*this, out};
    const TextView text = pending_;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        bool incomplete = false;
        while (end < text.size() && end - at < kMaxRun) {
            if (!atEnd && end + 1 == text.size() && isHighSurrogate(text[end])) {
                incomplete = true;  // its other half is still to come
                break;
            }
            const auto [code, units] = codePointAt(text, end);
            if (!joinsRun(code)) break;
            end += units;
        }
        if (!atEnd && (incomplete || end == text.size()) && end - at < kMaxRun) break;
        if (end > at) {
            writer.run(text.substr(at, end - at));
            at = end;
            continue;
        }
        const size_t units = codePointAt(text, at).units;
        writer.other(text.substr(at, units));
        at += units;
    }
    pending_.erase(0, at);
    return out;
}

Text FullPinyinStream::feed(TextView piece) {
    pending_.append(piece);
    return convert(false);
}

Text FullPinyinStream::finish() {
    Text out = convert(true);
    pending_.clear();
    return out;
}

Text FullPinyin(TextView text, PinyinOutput output, PinyinStyle style) {
    FullPinyinStream stream(output, style);
    Text out = stream.feed(text);
    out.append(stream.finish());
    return out;
}

Text FullPinyinWithSpaces(TextView text, PinyinStyle style) {
    return FullPinyin(text, PinyinOutput::Spaces, style);
}

Text FullInitials(TextView text) {
    return FullPinyin(text, PinyinOutput::Initials, {});
}

}  // namespace xf
