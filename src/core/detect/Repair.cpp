#include "core/detect/Repair.hpp"

#include "core/detect/CharacterFrequency.hpp"

#include <algorithm>
#include <memory>

namespace xf {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr unsigned char kQuestion = 0x3F;
constexpr std::size_t kRealignCharacters = 8;
constexpr double kOddCharacter = 0.25;

// --- How Chinese a text looks -------------------------------------------------------------------

// How often Chinese text uses each Han character, from the detection module's frequency table
// (generated at build time from a corpus): a cost of -ln(p) in sixteenths of a nat, the cheaper
// of the simplified and traditional shares. Garbled text reads bytes out of step and lands on
// characters Chinese hardly uses (鍏 costs 215, 的 69), so the weight falls with the cost: one
// and a half for the everyday characters, against the text for the rare ones.
constexpr double kEverydayCost = 150;  // weight 0: a character in about five thousand
constexpr double kCostPerWeight = 30;
constexpr double kHighestWeight = 1.5;

const std::vector<float>& hanWeights() {
    static const std::vector<float> weights = [] {
        std::vector<float> table(0x10000, static_cast<float>(-kHighestWeight));
        for (const detect::HanRow& row : detect::hanRows()) {
            if (row.codePoint > 0xFFFF) continue;
            const double cost = std::min(row.simplifiedCost, row.traditionalCost);
            const double weight = (kEverydayCost - cost) / kCostPerWeight;
            table[row.codePoint] = static_cast<float>(std::clamp(weight, -kHighestWeight, kHighestWeight));
        }
        return table;
    }();
    return weights;
}

constexpr std::u16string_view kChinesePunctuation = u"、。〈〉《》「」『』【】〔〕！（），．：；？～";
// Punctuation that Chinese and Western text share: Chinese around Chinese, a sign of a Western
// code page among accented letters.
constexpr std::u16string_view kSharedPunctuation = u"‘’“”—–…·";
// The characters cp1252 has beyond Latin-1 in 80 … 9F (quotes and dashes are above).
constexpr std::u16string_view kCp1252Extras = u"€‚ƒ„†‡ˆ‰Š‹ŒŽ•˜™š›œžŸ";

bool isCjk(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

// A character of the Western code pages' upper half.
bool isWestern(char16_t c) {
    return (c >= 0x80 && c <= 0x24F) || kCp1252Extras.find(c) != TextView::npos ||
           kSharedPunctuation.find(c) != TextView::npos;
}

struct Weight {
    double value;
    bool weighs;
};

Weight westernWeight(char16_t c, char16_t before, char16_t after) {
    if (c >= 0x80 && c <= 0x9F) return {-2, true};  // C1 controls: no text has them
    // Alone between ASCII (an accented letter in a word, "°C", "© 2024") it is Western text;
    // beside another such character it is a code page read out of step.
    const bool inRun = (before >= 0x80 && isWestern(before)) || (after >= 0x80 && isWestern(after));
    if (!inRun) return {0, false};
    return {-1, true};
}

Weight sharedPunctuationWeight(char16_t c, char16_t before, char16_t after) {
    if ((before >= 0x80 && isWestern(before) && kSharedPunctuation.find(before) == TextView::npos) ||
        (after >= 0x80 && isWestern(after) && kSharedPunctuation.find(after) == TextView::npos))
        return westernWeight(c, before, after);
    if (isCjk(before) || isCjk(after)) return {0.5, true};
    return {0, false};
}

// The letters of other writing systems that the GBK and Big5 symbol rows hold.
enum class Letters { None, Greek, Cyrillic, Kana, Hangul };

Letters lettersOf(char16_t c) {
    if (c >= 0x370 && c <= 0x3FF) return Letters::Greek;
    if (c >= 0x400 && c <= 0x4FF) return Letters::Cyrillic;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) return Letters::Kana;
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return Letters::Hangul;
    return Letters::None;
}

// Greek, Russian, Japanese or Korean text keeps its letters together, between spaces and ASCII
// punctuation (kana between kanji too); a code page read out of step scatters them among Han
// characters and symbols, where they count against the text.
Weight letterWeight(Letters letters, char16_t before, char16_t after) {
    const auto fits = [letters](char16_t next) {
        return next < 0x80 || lettersOf(next) == letters ||
               kChinesePunctuation.find(next) != TextView::npos || (letters == Letters::Kana && isCjk(next));
    };
    if (fits(before) && fits(after)) return {0, false};
    return {-1, true};
}

Weight weightOf(char16_t c, char16_t before, char16_t after) {
    if (c < 0x80 || c == kReplacement) return {0, false};  // losses are counted, not weighed
    if (isCjk(c)) return {hanWeights()[c], true};
    if (kChinesePunctuation.find(c) != TextView::npos) return {0.5, true};
    if (kSharedPunctuation.find(c) != TextView::npos) return sharedPunctuationWeight(c, before, after);
    if (isWestern(c)) return westernWeight(c, before, after);
    if (c == 0x3000 || (c >= 0xFF01 && c <= 0xFF5E)) return {0.25, true};  // full-width forms
    if (c >= 0xD800 && c <= 0xDFFF) return {0, false};                     // beyond the BMP (emoji)
    if (c >= 0xE000 && c <= 0xF8FF) return {-2, true};                     // private use
    if (const Letters letters = lettersOf(c); letters != Letters::None)
        return letterWeight(letters, before, after);
    return {-1, true};  // bopomofo, box drawing and the other symbols of the code pages' odd rows
}

// --- Undoing one layer ---------------------------------------------------------------------------

// The garbled text written back in the wrong set: its bytes, and the places (byte offsets) where
// a U+FFFD stands for bytes that reading lost.
struct WrittenBack {
    std::string bytes;
    std::vector<std::size_t> holes;
};

std::optional<WrittenBack> writeBack(TextView text, Charset charset) {
    WrittenBack back;
    back.bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = codePointAt(text, i);
        i += point.units;
        if (point.code == kReplacement) {
            back.holes.push_back(back.bytes.size());
        } else if (!writeChar(charset, point.code, back.bytes)) {
            return std::nullopt;
        }
    }
    return back;
}

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Reads the bytes written back in the right set, taking the holes into account.
class HoleReader {
public:
    HoleReader(const WrittenBack& back, Charset charset, bool partial)
        : bytes_(back.bytes), holes_(back.holes), charset_(charset), partial_(partial) {}

    std::optional<Undone> read() {
        while (true) {
            if (hole_ < holes_.size() && holes_[hole_] == pos_) {
                ++hole_;
                lose(1, 0);
                continue;
            }
            if (pos_ >= bytes_.size()) break;
            const std::size_t limit = hole_ < holes_.size() ? holes_[hole_] : bytes_.size();
            const ReadChar got = readChar(charset_, std::string_view(bytes_).substr(pos_, limit - pos_));
            if (got.status == ReadChar::Char) {
                take(got);
                continue;
            }
            if (got.status == ReadChar::Truncated && hole_ < holes_.size()) {
                // The character's last bytes are in the hole.
                const std::size_t expected = expectedLength(), have = limit - pos_;
                const std::size_t missing = expected > have ? expected - have : 0;
                pos_ = limit;
                ++hole_;
                lose(1, missing);
                continue;
            }
            if (got.status == ReadChar::Truncated && partial_) break;
            if (!questionInside() && !continuesQuestion()) return std::nullopt;
        }
        return std::move(undone_);
    }

private:
    void take(const ReadChar& got) {
        const bool question = got.length == 1 && static_cast<unsigned char>(bytes_[pos_]) == kQuestion;
        pos_ += got.length;
        if (got.code == kReplacement) ++undone_.replaced;
        appendCodePoint(got.code);
        lastQuestion_ = question;
        afterHole_ = false;
    }

    void appendCodePoint(char32_t code) {
        if (code > 0xFFFF) {
            undone_.text.push_back(static_cast<char16_t>(0xD7C0 + (code >> 10)));
            undone_.text.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
        } else {
            undone_.text.push_back(static_cast<char16_t>(code));
        }
    }

    // A character lost in a hole: after it, UTF-8 skips to the next character; the bytes it
    // skips tell whether the hole took a second character with it (`missing` is how many bytes
    // the character cut by the hole still needed).
    void lose(std::size_t characters, std::size_t missing) {
        std::size_t skipped = 0;
        if (charset_ == Charset::Utf8) {
            const std::size_t limit = hole_ < holes_.size() ? holes_[hole_] : bytes_.size();
            while (pos_ < limit && isContinuation(static_cast<unsigned char>(bytes_[pos_]))) {
                ++pos_;
                ++skipped;
            }
        }
        if (missing > 0 && skipped >= missing) ++characters;
        for (std::size_t i = 0; i < characters; ++i) undone_.text.push_back(kReplacement);
        undone_.lost += characters;
        lastQuestion_ = false;
        afterHole_ = true;
        if (charset_ != Charset::Utf8) realign();
    }

    // A double-byte set does not say where its characters start: a reader that gave up on a lead
    // byte may have taken its trail byte with it or read it again. The bytes after the hole are
    // read both ways a little ahead, and the reading that looks more like Chinese goes on.
    void realign() {
        const std::size_t limit = hole_ < holes_.size() ? holes_[hole_] : bytes_.size();
        // An ASCII byte is read again by itself by every reader: it is never a lost trail byte.
        if (pos_ + 1 >= limit || static_cast<unsigned char>(bytes_[pos_]) < 0x80) return;
        // The Chinese score of a few characters read from `from`, less a little for each symbol or
        // letter outside Chinese among them, which a reading out of step keeps meeting.
        const auto ahead = [&](std::size_t from) -> std::optional<double> {
            Text text;
            double odd = 0;
            for (std::size_t at = from; at < limit && text.size() < kRealignCharacters;) {
                const ReadChar got = readChar(charset_, std::string_view(bytes_).substr(at, limit - at));
                if (got.status == ReadChar::Truncated) break;
                if (got.status == ReadChar::Invalid) return std::nullopt;
                const char16_t c = got.code > 0xFFFF ? kReplacement : static_cast<char16_t>(got.code);
                if (c >= 0x80 && !isCjk(c) && kChinesePunctuation.find(c) == TextView::npos)
                    odd += kOddCharacter;
                text.push_back(c);
                at += got.length;
            }
            return chineseScore(text).total - odd;
        };
        const auto stay = ahead(pos_), skip = ahead(pos_ + 1);
        if (skip && (!stay || *skip > *stay)) ++pos_;
    }

    // The bytes a UTF-8 lead byte announces (2 for the double-byte sets).
    std::size_t expectedLength() const {
        if (charset_ != Charset::Utf8) return 2;
        const auto first = static_cast<unsigned char>(bytes_[pos_]);
        return first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    }

    // A "?" inside the character at pos_ (a lead, then "?"): the reader that garbled the text
    // wrote "?" for the bytes it could not read.
    bool questionInside() {
        const std::size_t end = std::min(bytes_.size(), pos_ + 4);
        for (std::size_t q = pos_ + 1; q < end; ++q) {
            if (static_cast<unsigned char>(bytes_[q]) != kQuestion) continue;
            if (readChar(charset_, std::string_view(bytes_).substr(pos_, q - pos_)).status !=
                ReadChar::Truncated)
                return false;
            pos_ = q + 1;
            lose(1, 0);
            return true;
        }
        return false;
    }

    // Bytes that cannot start a character right after a "?" or a hole: the rest of a character
    // whose start was lost there.
    bool continuesQuestion() {
        if (lastQuestion_ && !undone_.text.empty() && undone_.text.back() == u'?') {
            undone_.text.pop_back();
            if (charset_ != Charset::Utf8) ++pos_;
            lose(1, 0);
            return true;
        }
        if (afterHole_ && charset_ != Charset::Utf8) {
            ++pos_;
            afterHole_ = false;
            return true;
        }
        return false;
    }

    const std::string& bytes_;
    const std::vector<std::size_t>& holes_;
    Charset charset_;
    bool partial_;
    std::size_t pos_ = 0;
    std::size_t hole_ = 0;
    bool lastQuestion_ = false;
    bool afterHole_ = false;
    Undone undone_;
};

// --- Choosing the chain ----------------------------------------------------------------------

// The layers worth trying: text that can hold Chinese, read in any other set. GBK and GB18030
// read each other's two-byte characters alike, so they are no layer for each other.
const std::vector<GarbleLayer>& candidateLayers() {
    static const std::vector<GarbleLayer> layers = [] {
        std::vector<GarbleLayer> all;
        for (const CharsetInfo& written : repairCharsets()) {
            if (!holdsChinese(written.charset)) continue;
            for (const CharsetInfo& read : repairCharsets()) {
                if (read.charset == written.charset) continue;
                const auto gb = [](Charset c) { return c == Charset::Gbk || c == Charset::Gb18030; };
                if (gb(read.charset) && gb(written.charset)) continue;
                all.push_back({written.charset, read.charset});
            }
        }
        return all;
    }();
    return layers;
}

constexpr std::size_t kSampleUnits = 2048;
constexpr double kMinimumGain = 1.5;  // a reading must gain this much over the text given
constexpr double kChineseMean = 0.5;  // and its characters must weigh this much on average
constexpr double kMeanGain = 1.0;     // or this much more than the garbled text's
constexpr double kSecondLayerGain = 0.5;
constexpr double kExplainedReplacement = 2;

struct Chain {
    std::vector<GarbleLayer> layers;  // the first garbling first
    Undone undone;
    ChineseScore score;
};

std::size_t countReplacements(TextView text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), kReplacement));
}

bool acceptable(const Chain& chain, const ChineseScore& given, std::size_t length) {
    // Only a text with something wrong in it is garbled: clean text weighs nothing against
    // itself, however well some other reading of its bytes might score (Café read as 茅).
    if (given.total >= 0) return false;
    const ChineseScore& score = chain.score;
    if (score.total - given.total < kMinimumGain) return false;
    // Everyday Chinese reads at kChineseMean and above; classical verse and rare names read lower,
    // which a reading may too when it is still far above the garbled text.
    if (score.weighed > 0 && score.mean() < kChineseMean &&
        (score.mean() < 0 || score.mean() < given.mean() + kMeanGain))
        return false;
    // A reading that has to give up on more than a quarter of its characters is a guess.
    const std::size_t lost = chain.undone.lost;
    return lost <= 1 || lost * 4 <= length;
}

// Whether `a` is a better reading than `b`: a second layer must earn its place.
bool better(const Chain& a, const Chain& b) {
    const double margin = a.layers.size() > b.layers.size()   ? kSecondLayerGain
                          : a.layers.size() < b.layers.size() ? -kSecondLayerGain
                                                              : 0.0;
    return a.score.total > b.score.total + margin;
}

TextView sampleOf(TextView text) {
    if (text.size() <= kSampleUnits) return text;
    std::size_t cut = kSampleUnits;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;  // keep a surrogate pair whole
    return text.substr(0, cut);
}

// Every acceptable chain on the sample, best first.
std::vector<Chain> rankedChains(TextView sample, bool partial) {
    const ChineseScore given = chineseScore(sample);
    std::vector<Chain> chains;
    const auto consider = [&](std::vector<GarbleLayer> layers, Undone undone) {
        Chain chain{std::move(layers), std::move(undone), {}};
        chain.score = chineseScore(chain.undone.text);
        // Replacement characters the right reading gives were written out before the garbling:
        // the reading explains the garbled text exactly (锟斤拷 is two of them).
        chain.score.total += kExplainedReplacement * double(chain.undone.replaced);
        chain.score.weighed += chain.undone.replaced;
        if (acceptable(chain, given, sample.size())) chains.push_back(std::move(chain));
    };
    for (const GarbleLayer& outer : candidateLayers()) {
        auto once = undoLayer(sample, outer, partial);
        if (!once || once->text == sample) continue;
        for (const GarbleLayer& inner : candidateLayers()) {
            auto twice = undoLayer(once->text, inner, partial);
            if (!twice || twice->text == once->text) continue;
            twice->lost += once->lost;
            consider({inner, outer}, std::move(*twice));
        }
        consider({outer}, std::move(*once));
    }
    std::stable_sort(chains.begin(), chains.end(), [](const Chain& a, const Chain& b) {
        if (better(a, b)) return true;
        if (better(b, a)) return false;
        return a.layers.size() < b.layers.size();
    });
    return chains;
}

std::optional<Undone> undoChain(TextView text, const std::vector<GarbleLayer>& layers) {
    Undone result{Text(text), 0, 0};
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        auto undone = undoLayer(result.text, *layer);
        if (!undone) return std::nullopt;
        undone->lost += result.lost;
        result = std::move(*undone);
    }
    return result;
}

Text utf16(std::string_view utf8) {
    return fromUtf8(utf8);
}

Text labelOf(Charset charset) {
    return utf16(charsetInfo(charset).label);
}

Text number(std::size_t n) {
    return asciiText(std::to_string(n));
}

bool isAccentedLetter(char16_t c) {
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// The end of the accented letters that start at `at` when they are part of a Western word: at
// most two together (créé, Größe, ação) beside an ASCII letter. A code page read out of step
// gives longer runs, symbols among them, or runs standing apart from any word (ÖÐÎÄ). `at`
// when they are not.
std::size_t accentedLettersInWord(TextView text, std::size_t at) {
    if (!isAccentedLetter(text[at]) || (at > 0 && isAccentedLetter(text[at - 1]))) return at;
    std::size_t end = at;
    while (end < text.size() && isAccentedLetter(text[end])) ++end;
    const auto asciiLetter = [&](std::size_t i) {
        return i < text.size() && ((text[i] | 0x20) >= u'a' && (text[i] | 0x20) <= u'z');
    };
    if (end - at > 2 || !(asciiLetter(at - 1) || asciiLetter(end))) return at;
    return end;
}

}  // namespace

Text layerWords(GarbleLayer layer) {
    return labelOf(layer.written) + u" 字节被当作 " + labelOf(layer.read) + u" 读出";
}

ChineseScore chineseScore(TextView text) {
    ChineseScore score;
    // 锟斤拷 is U+FFFD U+FFFD written in UTF-8 and read as GBK: a garbling's signature, however
    // common 斤 and 拷 are on their own.
    constexpr TextView kSignature = u"锟斤拷";
    std::size_t signatureEnd = 0;
    std::size_t accentedEnd = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= signatureEnd && text.substr(i, kSignature.size()) == kSignature)
            signatureEnd = i + kSignature.size();
        const char16_t c = text[i];
        if (i < signatureEnd) {
            score.total -= 2;
            ++score.weighed;
            continue;
        }
        if (i >= accentedEnd) accentedEnd = accentedLettersInWord(text, i);
        if (i < accentedEnd) continue;
        const Weight weight =
            weightOf(c, i > 0 ? text[i - 1] : u' ', i + 1 < text.size() ? text[i + 1] : u' ');
        if (!weight.weighs) continue;
        score.total += weight.value;
        ++score.weighed;
        if (weight.value >= 1) ++score.common;
    }
    return score;
}

std::optional<Undone> undoLayer(TextView text, GarbleLayer layer, bool partial) {
    const auto back = writeBack(text, layer.read);
    if (!back) return std::nullopt;
    return HoleReader(*back, layer.written, partial).read();
}

Repaired repairGarbled(TextView text) {
    Repaired unchanged{Text(text), {}, countReplacements(text), 0};
    const TextView sample = sampleOf(text);
    for (const Chain& chain : rankedChains(sample, sample.size() < text.size())) {
        if (sample.size() == text.size()) {
            return {chain.undone.text, chain.layers, countReplacements(chain.undone.text),
                    chain.undone.replaced};
        }
        if (auto whole = undoChain(text, chain.layers)) {
            const std::size_t lost = countReplacements(whole->text);
            return {std::move(whole->text), chain.layers, lost, whole->replaced};
        }
    }
    return unchanged;
}

std::string repairRecipe(const Repaired& repaired) {
    std::string recipe;
    for (auto layer = repaired.layers.rbegin(); layer != repaired.layers.rend(); ++layer) {
        if (!recipe.empty()) recipe += " | ";
        recipe += "reread --from " + std::string(charsetInfo(layer->read).name) + " --to " +
                  std::string(charsetInfo(layer->written).name);
    }
    return recipe;
}

Text repairSummary(const Repaired& repaired) {
    Text line;
    if (!repaired.changed()) {
        line = u"未发现乱码，文字保持原样。";
        if (repaired.lost > 0)
            line += u"文中有 " + number(repaired.lost) + u" 个 U+FFFD（�），原字符已丢失，无法恢复。";
        return line;
    }
    if (repaired.layers.size() == 1) {
        line = layerWords(repaired.layers[0]);
    } else {
        line =
            u"两层乱码：先是 " + layerWords(repaired.layers[0]) + u"，再是 " + layerWords(repaired.layers[1]);
    }
    line += u"，已还原。";
    if (repaired.lost == 0) return line + u"所有字符均已恢复。";
    line += number(repaired.lost) + u" 个字符无法恢复，已以 U+FFFD（�）标出";
    if (repaired.replaced > 0) line += u"，其中 " + number(repaired.replaced) + u" 个在乱码之前就已是 U+FFFD";
    return line + u"。";
}

Text repairStory(const Repaired& repaired) {
    Text story = repairSummary(repaired) + u"\n";
    if (!repaired.changed()) return story;
    for (std::size_t i = 0; i < repaired.layers.size(); ++i) {
        const GarbleLayer& layer = repaired.layers[i];
        story += u"第 " + number(i + 1) + u" 层：文字以 " + labelOf(layer.written) + u" 写成字节，又被当作 " +
                 labelOf(layer.read) + u" 读出。\n";
    }
    for (auto layer = repaired.layers.rbegin(); layer != repaired.layers.rend(); ++layer) {
        story += u"还原：按 " + labelOf(layer->read) + u" 写回字节，再按 " + labelOf(layer->written) +
                 u" 读出。\n";
    }
    story += u"配方：" + utf16(repairRecipe(repaired)) + u"\n";
    if (repaired.lost > repaired.replaced) {
        story +=
            number(repaired.lost - repaired.replaced) +
            u" 个字符的字节在错误的读法中丢失（读不通的字节被换成了 ? 或 U+FFFD，或末尾落单的半个字符），"
            u"无法恢复，已以 U+FFFD 标出。\n";
    }
    if (repaired.replaced > 0) {
        story +=
            number(repaired.replaced) +
            u" 个 U+FFFD 在乱码之前就已存在：原文早先已丢失这些字符。“锟斤拷”就是 U+FFFD U+FFFD 以 UTF-8 "
            u"写出（EF BF BD EF BF BD）又被当作 GBK 读出的样子。\n";
    }
    // A "?" the garbling left between whole characters reads back as a question mark: only the
    // person knows whether one stood there.
    if (const auto questions = std::count(repaired.text.begin(), repaired.text.end(), u'?'); questions > 0) {
        story += u"文中有 " + number(std::size_t(questions)) + u" 个“?”：原文此处若不是问号，就是以 " +
                 labelOf(repaired.layers.front().written) +
                 u" 写出时已丢失的字符（该编码写不出它），无法恢复。\n";
    }
    return story;
}

Text garbleText(TextView text, GarbleLayer layer) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = codePointAt(text, i);
        i += point.units;
        if (!writeChar(layer.written, point.code, bytes)) bytes.push_back('?');
    }
    Text out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const ReadChar got = readChar(layer.read, std::string_view(bytes).substr(pos));
        pos += std::max<std::size_t>(got.length, 1);
        if (got.status != ReadChar::Char) {
            out.push_back(kReplacement);
        } else if (got.code > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD7C0 + (got.code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (got.code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(got.code));
        }
    }
    return out;
}

}  // namespace xf
