#include "core/detect/EncodingDetector.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/detect/CharacterFrequency.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace xf {

namespace {

// Costs are -ln(p) in sixteenths of a nat, so that whole numbers add up without drift.
constexpr std::uint16_t nats(double n) {
    return static_cast<std::uint16_t>(n * 16 + 0.5);
}

// The models a reading is weighed by: Chinese text in simplified or in traditional characters,
// and Latin text (English, code, numbers), which decides between ASCII and UTF-16 for short
// inputs whose bytes all lie below 0x80.
enum Model { kSimplified, kTraditional, kLatin, kModels };

struct CharCost {
    std::uint16_t cost[kModels];
    CharKind kind;
    std::uint8_t hanFlags;
};

bool inRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// ASCII in the two kinds of text: Chinese text has some Latin words and numbers between its Han
// characters; Latin text is mostly small letters and spaces, and braces or backquotes are rare in
// either (UTF-16 Chinese read as ASCII gives many of them).
CharCost asciiCost(char32_t c) {
    const auto both = [](double chinese, double latin) {
        return CharCost{{nats(chinese), nats(chinese), nats(latin)}, CharKind::Other, 0};
    };
    CharCost cost = both(8, 8);
    if (c == ' ')
        cost = both(4, 2.3);
    else if (c == '\n' || c == '\r' || c == '\t')
        cost = both(4.5, 4);
    else if (inRange(c, 'a', 'z'))
        cost = both(6.5, 3.6);
    else if (inRange(c, 'A', 'Z'))
        cost = both(7, 5.5);
    else if (inRange(c, '0', '9'))
        cost = both(6, 5.5);
    else if (std::u32string_view(U",.:;!?()-'\"/").find(c) != std::u32string_view::npos)
        cost = both(6.5, 5);
    else if (c < 0x20 || c == 0x7F)
        cost = both(25, 25);
    cost.kind = kindOf(c);
    return cost;
}

// Everything that is neither ASCII nor a Han character of the table, by block.
CharCost otherCost(char32_t c) {
    const CharKind kind = kindOf(c);
    const auto both = [kind](double chinese, double latin) {
        return CharCost{{nats(chinese), nats(chinese), nats(latin)}, kind, 0};
    };
    if (kind == CharKind::Han) return both(c > 0xFFFF ? 23 : 21, 22);
    if (inRange(c, 0x80, 0x9F) || c == 0xFFFD || inRange(c, 0xFFF0, 0xFFFF)) return both(25, 25);
    if (inRange(c, 0xE000, 0xF8FF) || c >= 0xF0000) return both(24, 24);
    if (c == 0xB7 || inRange(c, 0x2010, 0x2027) || inRange(c, 0x3001, 0x303F) || inRange(c, 0xFF01, 0xFF0F) ||
        inRange(c, 0xFF1A, 0xFF20) || inRange(c, 0xFF3B, 0xFF40) || inRange(c, 0xFF5B, 0xFF65))
        return both(4.5, 7);
    if (c == 0x3000) return both(7, 9);
    if (inRange(c, 0xFF10, 0xFF19) || inRange(c, 0xFF21, 0xFF5A)) return both(9, 12);
    if (inRange(c, 0x2030, 0x2BFF)) return both(10, 10);
    if (inRange(c, 0x1F300, 0x1FAFF)) return both(12, 12);
    switch (kind) {
        case CharKind::Kana:
            return both(13, 14);
        case CharKind::Hangul:
            return both(inRange(c, 0xAC00, 0xD7A3) ? 16 : 18, 16);
        // Latin text has accented letters among its ASCII ones; two Cyrillic or Greek letters
        // alone are more often a GBK character pair read as UTF-8.
        case CharKind::Latin:
            return both(14, 9);
        case CharKind::Greek:
        case CharKind::Cyrillic:
            return both(13, 12);
        case CharKind::Letter:
            return both(inRange(c, 0xA000, 0xABFF) ? 20 : 16, 12);
        default:
            break;
    }
    return both(c > 0xFFFF ? 22 : 16, c > 0xFFFF ? 22 : 12);
}

// The cost of a Han character of the table: its share of Han characters, and Han characters'
// share of Chinese text (about three quarters, the rest punctuation, digits and Latin words).
CharCost hanCost(const detect::HanRow& row) {
    constexpr std::uint16_t kHanShare = nats(0.29);
    return {{static_cast<std::uint16_t>(row.simplifiedCost + kHanShare),
             static_cast<std::uint16_t>(row.traditionalCost + kHanShare), nats(14)},
            CharKind::Han,
            row.flags};
}

CharCost costOf(char32_t c) {
    if (c < 0x80) return asciiCost(c);
    const auto rows = detect::hanRows();
    const auto row =
        std::lower_bound(rows.begin(), rows.end(), c,
                         [](const detect::HanRow& r, char32_t code) { return r.codePoint < code; });
    if (row != rows.end() && row->codePoint == c) return hanCost(*row);
    return otherCost(c);
}

// The costs of the characters of the Basic Multilingual Plane a detector has met, each worked out
// when first met: a short text meets a few dozen of them, and a detector starts at once. No
// character costs nothing, so a zero cost marks one not yet met.
class CostCache {
public:
    const CharCost& operator[](char32_t c) {
        CharCost& cost = costs_[c];
        if (cost.cost[kSimplified] == 0) cost = costOf(c);
        return cost;
    }

private:
    std::vector<CharCost> costs_ = std::vector<CharCost>(0x10000);
};

constexpr char32_t kInvalid = 0;
// A GB byte pair that GB18030 reads but code page 936 does not.
constexpr char32_t kGb18030Only = 0x80000000;

// The character of a GB lead (0x81 … 0xFE) and trail (0x40 … 0xFE) byte pair, from the workbench's
// code page 936 tables, or GB18030 where code page 936 has none.
char32_t gbPair(unsigned lead, unsigned trail) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const Text text = gbk::toText(std::string_view(bytes, 2));
    if (text.size() == 1 && text[0] != u'?') return text[0];
    try {
        const Text gb = decodeBytes(std::string_view(bytes, 2), Encoding::Gb18030);
        if (gb.size() == 1) return gb[0] | kGb18030Only;
    } catch (const Failure&) {
    }
    return kInvalid;
}

int big5TrailIndex(unsigned trail) {
    if (trail >= 0x40 && trail <= 0x7E) return static_cast<int>(trail - 0x40);
    if (trail >= 0xA1 && trail <= 0xFE) return static_cast<int>(trail - 0xA1 + 63);
    return -1;
}

char32_t firstCodePoint(TextView text) {
    if (text.empty()) return kInvalid;
    if (text.size() >= 2 && text[0] >= 0xD800 && text[0] < 0xDC00)
        return 0x10000 + ((text[0] - 0xD800) << 10) + (text[1] - 0xDC00);
    return text[0];
}

// The character of a Big5 lead (0x81 … 0xFE) and trail byte pair, read by the workbench's Big5
// codec, so that detection and reading never disagree. A pair that reads as a character with a
// combining mark counts as its first character.
char32_t big5Pair(unsigned lead, unsigned trail) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    try {
        return firstCodePoint(decodeBytes(std::string_view(bytes, 2), Encoding::Big5));
    } catch (const Failure&) {
        return kInvalid;
    }
}

// The characters of the byte pairs of a double-byte encoding a detector has met, each read when
// first met.
class PairCache {
public:
    PairCache(std::size_t trails, char32_t (*read)(unsigned, unsigned))
        : pairs_(126 * trails, kUnknown), trails_(trails), read_(read) {}

    char32_t at(unsigned lead, unsigned trailIndex, unsigned trail) {
        char32_t& c = pairs_[(lead - 0x81) * trails_ + trailIndex];
        if (c == kUnknown) c = read_(lead, trail);
        return c;
    }

private:
    static constexpr char32_t kUnknown = 0xFFFFFFFF;
    std::vector<char32_t> pairs_;
    std::size_t trails_;
    char32_t (*read_)(unsigned, unsigned);
};

// A four-byte GB18030 sequence's character, or kInvalid.
char32_t gb18030Four(const unsigned char* bytes) {
    try {
        return firstCodePoint(
            decodeBytes(std::string_view(reinterpret_cast<const char*>(bytes), 4), Encoding::Gb18030));
    } catch (const Failure&) {
        return kInvalid;
    }
}

#if defined(__x86_64__)

// UTF-8 validity 32 bytes at a time by the classification of each byte pair (the lookup method of
// Keiser and Lemire): three table lookups name the errors a byte and the one before it can form,
// and the bytes two and three back say where a continuation byte must stand. Returns how many of
// the bytes, from a character's start, are known valid up to a character's start; the scalar
// decoder reads on from there (and finds the exact place of an error).
__attribute__((target("avx2"))) inline __m256i table16(const std::uint8_t (&t)[16]) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

__attribute__((target("avx2"))) inline __m256i high4(__m256i v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

__attribute__((target("avx2"))) std::size_t validUtf8PrefixAvx2(const unsigned char* p, std::size_t n) {
    constexpr std::uint8_t kTooShort = 1 << 0, kTooLong = 1 << 1, kOverlong3 = 1 << 2, kTooLarge = 1 << 3,
                           kSurrogate = 1 << 4, kOverlong2 = 1 << 5, kTooLarge1000 = 1 << 6,
                           kOverlong4 = 1 << 6, kTwoConts = 1 << 7;
    constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;
    constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
    constexpr std::uint8_t kByte1High[16] = {kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTwoConts,
                                             kTwoConts,
                                             kTwoConts,
                                             kTwoConts,
                                             kTooShort | kOverlong2,
                                             kTooShort,
                                             kTooShort | kOverlong3 | kSurrogate,
                                             kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
    constexpr std::uint8_t kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                            kCarry | kOverlong2,
                                            kCarry,
                                            kCarry,
                                            kCarry | kTooLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge,
                                            kLarge | kSurrogate,
                                            kLarge,
                                            kLarge};
    constexpr std::uint8_t kCont = kTooLong | kOverlong2 | kTwoConts;
    constexpr std::uint8_t kByte2High[16] = {kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kCont | kOverlong3 | kTooLarge1000 | kOverlong4,
                                             kCont | kOverlong3 | kTooLarge,
                                             kCont | kSurrogate | kTooLarge,
                                             kCont | kSurrogate | kTooLarge,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort,
                                             kTooShort};
    const __m256i byte1High = table16(kByte1High), byte1Low = table16(kByte1Low),
                  byte2High = table16(kByte2High);
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    __m256i previous = _mm256_setzero_si256();
    std::size_t done = 0;
    for (; done + 32 <= n; done += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
        const __m256i joined = _mm256_permute2x128_si256(previous, input, 0x21);
        const __m256i prev1 = _mm256_alignr_epi8(input, joined, 15);
        const __m256i prev2 = _mm256_alignr_epi8(input, joined, 14);
        const __m256i prev3 = _mm256_alignr_epi8(input, joined, 13);
        const __m256i special =
            _mm256_and_si256(_mm256_and_si256(_mm256_shuffle_epi8(byte1High, high4(prev1)),
                                              _mm256_shuffle_epi8(byte1Low, _mm256_and_si256(prev1, low4))),
                             _mm256_shuffle_epi8(byte2High, high4(input)));
        const __m256i must23 = _mm256_or_si256(_mm256_subs_epu8(prev2, _mm256_set1_epi8(char(0xE0 - 0x80))),
                                               _mm256_subs_epu8(prev3, _mm256_set1_epi8(char(0xF0 - 0x80))));
        const __m256i error =
            _mm256_xor_si256(_mm256_and_si256(must23, _mm256_set1_epi8(char(0x80))), special);
        if (!_mm256_testz_si256(error, error)) break;
        previous = input;
    }
    // Back to the start of a character the blocks may have cut.
    std::size_t start = done;
    for (std::size_t back = 1; back <= 3 && back <= done; ++back) {
        const unsigned b = p[done - back];
        if ((b & 0xC0) == 0x80) continue;
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (length > back) start = done - back;
        break;
    }
    return start;
}

std::size_t validUtf8Prefix(const unsigned char* p, std::size_t n) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? validUtf8PrefixAvx2(p, n) : 0;
}

#else

std::size_t validUtf8Prefix(const unsigned char*, std::size_t) {
    return 0;
}

#endif

enum ReadingId { kUtf8, kGb, kBig5, kUtf16Le, kUtf16Be, kReadings };

// Priors of the encodings, in nats: GBK is this workbench's own code page, Big5 is rarer among
// its users, and UTF-16 without a byte-order mark is rare in files.
constexpr double kPriors[kReadings] = {0, 0.3, 1.0, 3.0, 3.0};

constexpr std::size_t kPreviewLength = 8;

// The bytes read one way: whether they are still valid, what their characters cost, and the
// first few characters to quote.
struct Reading {
    explicit Reading(ReadingId which) : id(which) {}

    ReadingId id;
    bool alive = true;
    std::uint64_t failedAt = 0;  // the first byte of the invalid sequence, 1-based
    std::uint64_t characters = 0;
    std::uint64_t cost[kModels] = {};
    ScriptCounter script;
    Text preview;
    bool gb18030 = false;    // a GB reading met a sequence that only GB18030 has
    bool truncated = false;  // the bytes end inside a character

    void fail(std::uint64_t offset) {
        if (!alive) return;
        alive = false;
        failedAt = offset;
    }

    // Once the readings are decided (Score false), characters are no longer counted nor weighed.
    template <bool Score>
    void take(char32_t c, CostCache& costs) {
        if constexpr (!Score) return;
        if (characters++ < kPreviewLength) {
            if (c > 0xFFFF) {
                preview.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
                preview.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
            } else {
                preview.push_back(static_cast<char16_t>(c));
            }
        }
        if constexpr (Score) {
            const CharCost cc = c < 0x10000 ? costs[c] : costOf(c);
            for (int m = 0; m < kModels; ++m) cost[m] += cc.cost[m];
            if (cc.kind == CharKind::Han) {
                script.addHan(cc.hanFlags);
            } else {
                script.add(cc.kind);
            }
        }
    }

    // The cost of the reading under the model that suits it best, with its encoding's prior. A
    // character cut by the end of the bytes (a file cut short) costs as much as a rare one.
    std::uint64_t total() const {
        return *std::min_element(cost, cost + kModels) + static_cast<std::uint64_t>(kPriors[id] * 16) +
               (truncated ? nats(14) : 0);
    }
};

}  // namespace

struct EncodingDetector::State {
    std::array<Reading, kReadings> readings{
        {Reading{kUtf8}, Reading{kGb}, Reading{kBig5}, Reading{kUtf16Le}, Reading{kUtf16Be}}};
    std::uint64_t offset = 0;  // bytes read so far
    bool sawHigh = false;      // a byte of 0x80 or above
    bool scoring = true;
    int leader = -1;   // once decided: the one reading still followed, or -1 for every reading
    std::string head;  // the first bytes, for the byte-order mark

    // Each decoder's state between pieces.
    unsigned utf8Need = 0, utf8Low = 0x80, utf8High = 0xBF;
    char32_t utf8Code = 0;
    unsigned char gbBytes[4] = {};
    unsigned gbHave = 0;
    unsigned big5Lead = 0;
    unsigned utf16First[2] = {};
    bool utf16Half[2] = {};
    char32_t utf16High[2] = {};

    CostCache costs;
    PairCache gb{191, gbPair};
    std::vector<std::uint8_t> gbKinds;  // for validateGb, filled when GB leads
    PairCache big5{157, big5Pair};

    template <bool Score>
    void readUtf8(const unsigned char* p, std::size_t n);
    template <bool Score>
    void readGb(const unsigned char* p, std::size_t n);
    template <bool Score>
    void readBig5(const unsigned char* p, std::size_t n);
    template <bool Score>
    void readUtf16(const unsigned char* p, std::size_t n, int which);
    template <bool Score>
    void read(const unsigned char* p, std::size_t n);
    void decideEarly();
    void readOne(int id, const unsigned char* p, std::size_t n);
    void validateUtf8(const unsigned char* p, std::size_t n);
    void validateGb(const unsigned char* p, std::size_t n);
    void followLeader(const unsigned char* p, std::size_t n);
    // Runs `step` on the bytes from p + skip, their offsets counted from there.
    template <typename Step>
    void from(std::size_t skip, Step&& step) {
        const std::uint64_t saved = offset;
        offset += skip;
        step();
        offset = saved;
    }
};

template <bool Score>
void EncodingDetector::State::readUtf8(const unsigned char* p, std::size_t n) {
    Reading& r = readings[kUtf8];
    for (std::size_t i = 0; i < n && r.alive; ++i) {
        const unsigned b = p[i];
        if (utf8Need == 0) {
            if (b < 0x80) {
                r.take<Score>(b, costs);
                continue;
            }
            utf8Low = 0x80, utf8High = 0xBF;
            if (b >= 0xC2 && b <= 0xDF)
                utf8Need = 1, utf8Code = b & 0x1F;
            else if (b >= 0xE0 && b <= 0xEF)
                utf8Need = 2, utf8Code = b & 0x0F;
            else if (b >= 0xF0 && b <= 0xF4)
                utf8Need = 3, utf8Code = b & 0x07;
            else
                r.fail(offset + i + 1);
            // Overlong forms, surrogates and code points past U+10FFFF are refused at the second byte.
            if (b == 0xE0) utf8Low = 0xA0;
            if (b == 0xED) utf8High = 0x9F;
            if (b == 0xF0) utf8Low = 0x90;
            if (b == 0xF4) utf8High = 0x8F;
            continue;
        }
        if (b < utf8Low || b > utf8High) {
            r.fail(offset + i + 1);
            break;
        }
        utf8Low = 0x80, utf8High = 0xBF;
        utf8Code = (utf8Code << 6) | (b & 0x3F);
        if (--utf8Need == 0) r.take<Score>(utf8Code, costs);
    }
}

template <bool Score>
void EncodingDetector::State::readGb(const unsigned char* p, std::size_t n) {
    Reading& r = readings[kGb];
    for (std::size_t i = 0; i < n && r.alive; ++i) {
        const unsigned b = p[i];
        switch (gbHave) {
            case 0:
                if (b < 0x80)
                    r.take<Score>(b, costs);
                else if (b == 0x80)
                    r.take<Score>(0x20AC, costs);  // code page 936's euro sign
                else if (b == 0xFF)
                    r.fail(offset + i + 1);
                else
                    gbBytes[gbHave++] = static_cast<unsigned char>(b);
                break;
            case 1:
                if (b >= 0x30 && b <= 0x39) {
                    gbBytes[gbHave++] = static_cast<unsigned char>(b);
                } else if (b >= 0x40 && b <= 0xFE && b != 0x7F) {
                    const char32_t c = gb.at(gbBytes[0], b - 0x40, b);
                    if (c == kInvalid) r.fail(offset + i);
                    if (c & kGb18030Only) r.gb18030 = true;
                    if (r.alive) r.take<Score>(c & ~kGb18030Only, costs);
                    gbHave = 0;
                } else {
                    r.fail(offset + i);
                }
                break;
            case 2:
                if (b >= 0x81 && b <= 0xFE)
                    gbBytes[gbHave++] = static_cast<unsigned char>(b);
                else
                    r.fail(offset + i - 1);
                break;
            default: {
                gbBytes[3] = static_cast<unsigned char>(b);
                const char32_t c = b >= 0x30 && b <= 0x39 ? gb18030Four(gbBytes) : kInvalid;
                if (c == kInvalid) {
                    r.fail(offset + i - 2);
                } else {
                    r.gb18030 = true;
                    r.take<Score>(c, costs);
                }
                gbHave = 0;
            }
        }
    }
}

template <bool Score>
void EncodingDetector::State::readBig5(const unsigned char* p, std::size_t n) {
    Reading& r = readings[kBig5];
    for (std::size_t i = 0; i < n && r.alive; ++i) {
        const unsigned b = p[i];
        if (big5Lead == 0) {
            if (b < 0x80)
                r.take<Score>(b, costs);
            else if (b == 0x80 || b == 0xFF)
                r.fail(offset + i + 1);
            else
                big5Lead = b;
            continue;
        }
        const int index = big5TrailIndex(b);
        const char32_t c = index < 0 ? kInvalid : big5.at(big5Lead, static_cast<unsigned>(index), b);
        if (c == kInvalid)
            r.fail(offset + i);
        else
            r.take<Score>(c, costs);
        big5Lead = 0;
    }
}

template <bool Score>
void EncodingDetector::State::readUtf16(const unsigned char* p, std::size_t n, int which) {
    Reading& r = readings[kUtf16Le + which];
    const bool little = which == 0;
    for (std::size_t i = 0; i < n && r.alive; ++i) {
        if (!utf16Half[which]) {
            utf16First[which] = p[i];
            utf16Half[which] = true;
            continue;
        }
        utf16Half[which] = false;
        const char32_t unit = little ? utf16First[which] | (p[i] << 8) : (utf16First[which] << 8) | p[i];
        char32_t& high = utf16High[which];
        const bool isHigh = unit >= 0xD800 && unit < 0xDC00, isLow = unit >= 0xDC00 && unit < 0xE000;
        if (high != 0) {
            if (!isLow) {
                r.fail(offset + i - 2);
                break;
            }
            r.take<Score>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), costs);
            high = 0;
        } else if (isHigh) {
            high = unit;
        } else if (isLow) {
            r.fail(offset + i);
        } else {
            r.take<Score>(unit, costs);
        }
    }
}

template <bool Score>
void EncodingDetector::State::read(const unsigned char* p, std::size_t n) {
    readUtf8<Score>(p, n);
    readGb<Score>(p, n);
    readBig5<Score>(p, n);
    readUtf16<Score>(p, n, 0);
    readUtf16<Score>(p, n, 1);
}

// Past a lead of a thousand nats (e to the thousandth power to one) and a few hundred kilobytes,
// no later text changes the order of the readings: the rest is only checked for validity.
void EncodingDetector::State::decideEarly() {
    constexpr std::uint64_t kDecidedAfter = 256 * 1024, kLead = 1000 * 16;
    if (offset < kDecidedAfter) return;
    std::uint64_t best = UINT64_MAX, second = UINT64_MAX;
    for (const Reading& r : readings) {
        if (!r.alive) continue;
        const std::uint64_t t = r.total();
        if (t < best)
            second = best, best = t;
        else if (t < second)
            second = t;
    }
    if (second != UINT64_MAX && second - best < kLead) return;
    scoring = false;
    for (const Reading& r : readings) {
        if (r.alive && r.total() == best) leader = r.id;
    }
}

void EncodingDetector::State::readOne(int id, const unsigned char* p, std::size_t n) {
    switch (id) {
        case kUtf8:
            readUtf8<false>(p, n);
            break;
        case kGb:
            readGb<false>(p, n);
            break;
        case kBig5:
            readBig5<false>(p, n);
            break;
        default:
            readUtf16<false>(p, n, id - kUtf16Le);
    }
}

// Validity of UTF-8 alone, fast over ASCII and the three-byte sequences of Chinese text; every
// other sequence goes through the reading's own decoder.
void EncodingDetector::State::validateUtf8(const unsigned char* p, std::size_t n) {
    const Reading& r = readings[kUtf8];
    const auto continuation = [](unsigned b) { return (b & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < n && r.alive) {
        if (utf8Need == 0 && n - i >= 64) {
            const std::size_t valid = validUtf8Prefix(p + i, n - i);
            i += valid;
            // Whole blocks were valid: the few bytes left before the end go below; else the
            // decoder finds what is wrong in the next block.
            if (valid >= 32) continue;
        }
        if (utf8Need == 0) {
            if (i + 8 <= n) {
                std::uint64_t word;
                std::memcpy(&word, p + i, 8);
                if ((word & 0x8080808080808080ULL) == 0) {
                    i += 8;
                    continue;
                }
            }
            const unsigned b = p[i];
            if (b < 0x80) {
                ++i;
                continue;
            }
            if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 3 <= n && continuation(p[i + 1]) &&
                continuation(p[i + 2])) {
                i += 3;
                continue;
            }
            if (b >= 0xC2 && b <= 0xDF && i + 2 <= n && continuation(p[i + 1])) {
                i += 2;
                continue;
            }
        }
        from(i, [&] { readUtf8<false>(p + i, 1); });
        ++i;
    }
}

// Validity of GB alone, without a branch per byte: a byte below 0x81 stands alone, any other
// starts a pair whose kind a table of every two-byte value gives (0 none, 1 a character, 2 a
// character of GB18030 only). A block with a sequence the table does not pass (a four-byte
// sequence, an invalid pair) is read again by the reading's own decoder.
void EncodingDetector::State::validateGb(const unsigned char* p, std::size_t n) {
    Reading& r = readings[kGb];
    if (gbKinds.empty()) {
        gbKinds.assign(0x10000, 0);
        for (unsigned value = 0; value < 0x81; ++value) gbKinds[value << 8] = 1;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char32_t c = gb.at(lead, trail - 0x40, trail);
                if (c != kInvalid) gbKinds[(lead << 8) | trail] = c & kGb18030Only ? 2 : 1;
            }
        }
    }
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i < n && r.alive) {
        if (gbHave != 0 || i + 2 > n) {
            from(i, [&] { readGb<false>(p + i, 1); });
            ++i;
            continue;
        }
        const std::size_t blockStart = i, blockEnd = std::min(n - 1, i + kBlock);
        unsigned seen = 0, none = 0;
        while (i < blockEnd) {
            const unsigned lead = p[i] >= 0x81;
            const std::uint8_t kind = gbKinds[lead ? (p[i] << 8) | p[i + 1] : p[i] << 8];
            none |= kind == 0;
            seen |= kind;
            i += 1 + lead;
        }
        if (seen & 2) r.gb18030 = true;
        if (none) {
            from(blockStart, [&] { readGb<false>(p + blockStart, i - blockStart); });
        }
    }
}

// After the decision only the leader is followed: its order over the others stands unless its
// bytes turn invalid. Then the others take up the reading at the failing byte, afresh.
void EncodingDetector::State::followLeader(const unsigned char* p, std::size_t n) {
    if (leader == kUtf8) {
        validateUtf8(p, n);
    } else if (leader == kGb) {
        validateGb(p, n);
    } else {
        readOne(leader, p, n);
    }
    const Reading& lead = readings[leader];
    if (lead.alive) return;
    const std::size_t skip =
        lead.failedAt > offset ? std::min<std::size_t>(lead.failedAt - 1 - offset, n) : 0;
    utf8Need = 0, gbHave = 0, big5Lead = 0;
    utf16Half[0] = utf16Half[1] = false;
    utf16High[0] = utf16High[1] = 0;
    leader = -1;
    from(skip, [&] { read<false>(p + skip, n - skip); });
}

EncodingDetector::EncodingDetector() : state_(std::make_unique<State>()) {}
EncodingDetector::~EncodingDetector() = default;

void EncodingDetector::add(std::string_view bytes) {
    State& s = *state_;
    if (s.head.size() < 4) s.head.append(bytes.substr(0, 4 - s.head.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!s.sawHigh) s.sawHigh = std::any_of(p, p + bytes.size(), [](unsigned char b) { return b >= 0x80; });
    if (s.scoring) {
        s.read<true>(p, bytes.size());
    } else if (s.leader >= 0) {
        s.followLeader(p, bytes.size());
    } else {
        s.read<false>(p, bytes.size());
    }
    s.offset += bytes.size();
    if (s.scoring) s.decideEarly();
}

namespace {

struct Mark {
    std::string_view bytes;
    ReadingId reading;
};

constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", kUtf8}, {"\xFF\xFE", kUtf16Le}, {"\xFE\xFF", kUtf16Be}, {"\x84\x31\x95\x33", kGb}};

std::string_view nameOf(const Reading& r, bool ascii) {
    switch (r.id) {
        case kUtf8:
            return ascii ? "ascii" : "utf-8";
        case kGb:
            return r.gb18030 ? "gb18030" : "gbk";
        case kBig5:
            return "big5";
        case kUtf16Le:
            return "utf-16le";
        default:
            break;
    }
    return "utf-16be";
}

Text labelOf(const EncodingGuess& guess) {
    return guess.name == "ascii" ? Text(u"ASCII") : Text(guess.label);
}

// The first characters of a reading as a reason quotes them: control characters as spaces.
Text quoted(const Reading& r) {
    Text shown;
    for (const char16_t c : r.preview)
        shown.push_back(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) ? u' ' : c);
    while (!shown.empty() && shown.back() == u' ') shown.pop_back();
    return u"“" + shown + (r.characters > kPreviewLength ? u"…”" : u"”");
}

// How the characters of a reading look: common ones cost few nats each, mojibake many.
TextView verdict(const Reading& r) {
    const double perCharacter =
        static_cast<double>(r.total()) / 16 / static_cast<double>(std::max<std::uint64_t>(r.characters, 1));
    if (perCharacter < 9) return u"多为常用字";
    if (perCharacter < 14) return u"用字少见";
    return u"像是乱码";
}

Text describe(const EncodingGuess& guess, const Reading& r) {
    return u"按 " + labelOf(guess) + u" 读出" + quoted(r) + u"，" + Text(verdict(r)) +
           (r.truncated ? u"，末尾的字符不完整" : u"");
}

// The guess of one reading: its names and its script.
EncodingGuess guessOf(const Reading& r, bool ascii) {
    EncodingGuess guess;
    guess.name = nameOf(r, ascii);
    guess.encoding = r.id == kUtf8      ? Encoding::Utf8
                     : r.id == kGb      ? (r.gb18030 ? Encoding::Gb18030 : Encoding::Gbk)
                     : r.id == kBig5    ? Encoding::Big5
                     : r.id == kUtf16Le ? Encoding::Utf16Le
                                        : Encoding::Utf16Be;
    guess.label = ascii ? TextView(u"ASCII") : encodingInfo(guess.encoding).label;
    guess.script = r.script.script();
    return guess;
}

Text offsetText(std::uint64_t offset) {
    return fromUtf8(std::to_string(offset));
}

EncodingGuess markedGuess(const Reading& r) {
    EncodingGuess guess = guessOf(r, false);
    if (r.id == kGb) guess.encoding = Encoding::Gb18030, guess.name = "gb18030", guess.label = u"GB18030";
    guess.byteOrderMark = true;
    guess.confidence = r.alive ? 100 : 50;
    guess.reason = u"开头是 " + Text(guess.label) + u" 的字节顺序标记（BOM）";
    if (!r.alive)
        guess.reason += u"，但第 " + offsetText(r.failedAt) + u" 个字节起不是有效的 " + Text(guess.label);
    return guess;
}

// No reading lasted to the end: the one that lasted longest, with no confidence.
EncodingGuess brokenGuess(const std::array<Reading, kReadings>& readings, bool ascii) {
    const Reading* longest = &readings[0];
    for (const Reading& r : readings) {
        if (r.failedAt > longest->failedAt) longest = &r;
    }
    EncodingGuess guess = guessOf(*longest, ascii);
    guess.reason = u"没有一种编码能读通全部字节：读得最远的 " + Text(guess.label) + u" 在第 " +
                   offsetText(longest->failedAt) + u" 个字节出错";
    return guess;
}

// Of several readings that all last, the one whose characters Chinese (or Latin) text is most
// likely to use; the confidence is its share of the likelihood, tempered (halved in the exponent)
// because a frequency model of single characters is surer of itself than it should be.
int confidenceOf(const std::vector<const Reading*>& alive) {
    double others = 0;
    for (std::size_t i = 1; i < alive.size(); ++i) {
        const double lead = static_cast<double>(alive[i]->total() - alive[0]->total()) / 16;
        others += std::exp(-0.5 * lead);
    }
    return std::min(99, static_cast<int>(100 / (1 + others)));
}

}  // namespace

EncodingGuess EncodingDetector::finish() {
    State& s = *state_;
    auto& readings = s.readings;
    readings[kUtf8].truncated = s.utf8Need != 0;
    readings[kGb].truncated = s.gbHave != 0;
    readings[kBig5].truncated = s.big5Lead != 0;
    for (int which : {0, 1}) readings[kUtf16Le + which].truncated = s.utf16Half[which] || s.utf16High[which];
    const bool ascii = !s.sawHigh;
    if (s.offset == 0) {
        EncodingGuess guess;
        guess.reason = u"没有内容";
        return guess;
    }
    for (const Mark& mark : kMarks) {
        if (s.head.starts_with(mark.bytes)) return markedGuess(readings[mark.reading]);
    }
    // Bytes below 0x80 read the same in UTF-8, GBK and Big5: one reading stands for the three.
    if (ascii) readings[kGb].fail(0), readings[kBig5].fail(0);
    std::vector<const Reading*> alive;
    for (const Reading& r : readings) {
        if (r.alive) alive.push_back(&r);
    }
    if (alive.empty()) return brokenGuess(readings, ascii);
    std::stable_sort(alive.begin(), alive.end(),
                     [](const Reading* a, const Reading* b) { return a->total() < b->total(); });
    EncodingGuess guess = guessOf(*alive[0], ascii);
    // A reading cut short at the end still competes, but only a complete one reads every byte.
    const auto complete =
        std::count_if(alive.begin(), alive.end(), [](const Reading* r) { return !r->truncated; });
    if (complete == 1 && !alive[0]->truncated) {
        guess.confidence = 100;
        guess.reason = ascii ? Text(u"全部字节都在 ASCII 范围（0x00–0x7F）内")
                             : u"只有按 " + labelOf(guess) + u" 读，全部字节都有效";
        return guess;
    }
    if (alive.size() == 1) {
        guess.confidence = 90;
        guess.reason = describe(guess, *alive[0]);
        return guess;
    }
    guess.confidence = confidenceOf(alive);
    guess.reason = describe(guess, *alive[0]);
    const EncodingGuess second = guessOf(*alive[1], false);
    guess.reason += u"；" + describe(second, *alive[1]);
    return guess;
}

EncodingGuess detectEncoding(std::string_view bytes) {
    EncodingDetector detector;
    detector.add(bytes);
    return detector.finish();
}

}  // namespace xf
