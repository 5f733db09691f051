#include "core/codec/InputBytes.hpp"

#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/base/Gbk.hpp"

namespace xf {

namespace {

// Appends a GBK value as its one or two bytes.
inline char* putValue(char* p, std::uint16_t value) {
    if (value > 0xFF) *p++ = static_cast<char>(value >> 8);
    *p++ = static_cast<char>(value & 0xFF);
    return p;
}

bool isGbkLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool isGbkTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Whether every ASCII byte is its own GBK value and reads back as itself, so that a run of
// ASCII bytes can be copied as it is.
bool asciiIsItself() {
    static const bool same = [] {
        const auto codes = gbk::codeTable();
        const auto singles = gbk::recodedSingles();
        for (unsigned b = 0; b < 0x80; ++b) {
            if (codes[b] != b || singles[b] != b) return false;
        }
        return true;
    }();
    return same;
}

// Which single bytes are characters whose GBK value is the byte itself (ASCII other than LF, the
// euro sign 0x80), to be copied as they are. Lead bytes and 0xFF are not: they begin a pair or
// spell no character.
const std::array<bool, 256>& bytesThatStayThemselves() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> stays{};
        const auto singles = gbk::recodedSingles();
        for (unsigned b = 0; b < singles.size(); ++b) stays[b] = b != '\n' && singles[b] == b;
        return stays;
    }();
    return table;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define XF_PLAIN_CHUNKS 1

// The common case of GBK text is recognised 64 bytes at a time as bytes that stay as they are:
// ASCII without an LF alone, and pairs of a lead byte from a range of rows and a trail byte that
// the row holds, rows where every trail byte from 0xA1 up to a last one spells a character that
// reads back as the same pair (the Chinese characters and most punctuation). Anything else goes
// a character at a time.

// Ranges of lead bytes whose rows stay from the trail byte 0xA1 to a last one, found in the
// recoding table: those that hold the most pairs, of whole rows (up to 0xFE) and of rows that stay
// nearly whole.
struct PlainRows {
    // The ranges not found hold no lead byte (from 1 to 0), so that the checks can go over every
    // range without a count.
    struct Range {
        unsigned char first = 1, last = 0;  // lead bytes
        unsigned char lastTrail = 0;
    };
    static constexpr unsigned char kTrailFirst = 0xA1, kTrailLast = 0xFE, kNearlyWhole = 0xF0;
    static constexpr std::size_t kWholeRanges = 4, kPartRanges = 2;
    std::array<Range, kWholeRanges> whole{};
    std::array<Range, kPartRanges> part{};
    std::size_t wholeCount = 0, partCount = 0;

    static const PlainRows& instance() {
        static const PlainRows rows = [] {
            const auto pairs = gbk::recodedPairs();
            // The last trail byte up to which the row of `lead` stays, or 0.
            const auto lastTrailOf = [&](unsigned lead) {
                unsigned trail = kTrailFirst;
                while (trail <= kTrailLast &&
                       pairs[(lead - 0x81u) * 0xBFu + (trail - 0x40u)] == (lead << 8 | trail))
                    ++trail;
                return trail - 1 >= kNearlyWhole ? trail - 1 : 0u;
            };
            std::vector<Range> ranges;
            for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
                const unsigned lastTrail = lastTrailOf(lead);
                if (lastTrail == 0) continue;
                if (!ranges.empty() && ranges.back().last + 1u == lead &&
                    ranges.back().lastTrail == lastTrail) {
                    ranges.back().last = static_cast<unsigned char>(lead);
                } else {
                    ranges.push_back({static_cast<unsigned char>(lead), static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(lastTrail)});
                }
            }
            // The ranges that hold the most pairs first.
            const auto pairCount = [](const Range& r) {
                return (r.last - r.first + 1) * (r.lastTrail - kTrailFirst + 1);
            };
            std::stable_sort(ranges.begin(), ranges.end(),
                             [&](const Range& a, const Range& b) { return pairCount(a) > pairCount(b); });
            PlainRows found;
            for (const Range& range : ranges) {
                if (range.lastTrail == kTrailLast && found.wholeCount < kWholeRanges) {
                    found.whole[found.wholeCount++] = range;
                } else if (range.lastTrail != kTrailLast && found.partCount < kPartRanges) {
                    found.part[found.partCount++] = range;
                }
            }
            return found;
        }();
        return rows;
    }
};

// Each bit one byte of a chunk, the first byte the lowest bit.
struct ChunkMasks {
    std::uint64_t high = 0;  // 0x80 and above
    std::uint64_t lf = 0, cr = 0;
    std::uint64_t goodTrails = 0;  // 0xA1 … 0xFE
    std::uint64_t wholeRows = 0;   // lead bytes of whole rows
    std::uint64_t partPairs = 0;   // lead bytes of nearly whole rows followed by a trail byte they hold
};

constexpr std::size_t kChunk = 64;

// A walk over chunks from the start of a character. Each step is given the chunk's masks and
// tells whether the whole chunk stays as it is; the steps carry no branch on the data, so that
// the next chunk can be read while this one is checked.
class ChunkWalk {
public:
    // `afterCr` says the character before the first chunk is a CR.
    explicit ChunkWalk(bool afterCr) : crBefore_(afterCr ? 1u : 0u) {}

    // Whether every byte of the chunk stays as it is; when not, plain() says how many of its
    // first bytes do.
    bool step(const ChunkMasks& m) {
        // The first byte is the trail byte of an open pair: it must be one its row holds.
        std::uint64_t bad = loneLfs(m.lf, m.cr, crBefore_) | (open_ & ~m.goodTrails);
        const std::uint64_t high = m.high & ~open_;
        // The bytes of a run of high bytes pair up from its first byte: a run that starts at an
        // even place has its lead bytes at even places, one that starts at an odd place at odd
        // ones (adding a run's first bit to the run clears the run).
        constexpr std::uint64_t kEven = 0x5555555555555555;
        const std::uint64_t starts = high & ~(high << 1);
        const std::uint64_t evenRuns = high & ~(high + (starts & kEven));
        const std::uint64_t leads = (evenRuns & kEven) | (high & ~evenRuns & ~kEven);
        // A lead byte stays with its trail byte when the row holds the trail byte; the last lead
        // byte's trail byte is in the next chunk (and only a whole row's is left open).
        bad |= leads & ~((m.wholeRows & (m.goodTrails >> 1 | std::uint64_t{1} << 63)) | m.partPairs);
        if (bad != 0) {
            plain_ = static_cast<std::size_t>(std::countr_zero(bad));
            return false;
        }
        open_ = leads >> 63;
        crBefore_ = m.cr >> 63;
        return true;
    }

    // Where the walk ends, at the start of a character, given the start of the chunk that did not
    // stay (or that the walk did not reach): an open pair goes on from its lead byte.
    std::size_t end(std::size_t chunkStart) const {
        if (plain_ > 0) return chunkStart + plain_;
        return chunkStart - static_cast<std::size_t>(open_);
    }

private:
    std::uint64_t crBefore_;
    std::uint64_t open_ = 0;  // the chunk starts with the trail byte of a lead byte checked before
    std::size_t plain_ = 0;   // the bytes of the last chunk that stay, when not all do
};

// Each walk returns where the chunks that stay as they are end, at the start of a character: a
// pair left open goes on the character-by-character way from its lead byte.

std::size_t skipPlainChunksSse2(const unsigned char* b, std::size_t i, std::size_t stop, bool afterCr) {
    const PlainRows& rows = PlainRows::instance();
    const auto all = [](unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
    const auto bits = [](__m128i v) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v)));
    };
    const auto inRange = [&](__m128i v, unsigned char from, unsigned char to) {
        return bits(_mm_cmpeq_epi8(_mm_min_epu8(_mm_max_epu8(v, all(from)), all(to)), v));
    };
    ChunkWalk walk(i > 0 ? b[i - 1] == '\r' : afterCr);
    for (; i + kChunk <= stop; i += kChunk) {
        ChunkMasks m;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 16 * part));
            const unsigned shift = 16 * part;
            m.high |= bits(v) << shift;
            m.lf |= bits(_mm_cmpeq_epi8(v, all('\n'))) << shift;
            m.cr |= bits(_mm_cmpeq_epi8(v, all('\r'))) << shift;
            m.goodTrails |= inRange(v, PlainRows::kTrailFirst, PlainRows::kTrailLast) << shift;
            for (std::size_t r = 0; r < PlainRows::kWholeRanges; ++r)
                m.wholeRows |= inRange(v, rows.whole[r].first, rows.whole[r].last) << shift;
        }
        for (std::size_t r = 0; r < PlainRows::kPartRanges; ++r) {
            std::uint64_t leads = 0, trails = 0;
            for (unsigned part = 0; part < 4; ++part) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 16 * part));
                leads |= inRange(v, rows.part[r].first, rows.part[r].last) << 16 * part;
                trails |= inRange(v, PlainRows::kTrailFirst, rows.part[r].lastTrail) << 16 * part;
            }
            m.partPairs |= leads & trails >> 1;
        }
        if (!walk.step(m)) break;
    }
    return walk.end(i);
}

__attribute__((target("avx512f,avx512bw"))) std::size_t skipPlainChunksAvx512(const unsigned char* b,
                                                                              std::size_t i, std::size_t stop,
                                                                              bool afterCr) {
    const PlainRows& rows = PlainRows::instance();
    __m512i wholeFirst[PlainRows::kWholeRanges], wholeLast[PlainRows::kWholeRanges];
    for (std::size_t r = 0; r < PlainRows::kWholeRanges; ++r) {
        wholeFirst[r] = _mm512_set1_epi8(static_cast<char>(rows.whole[r].first));
        wholeLast[r] = _mm512_set1_epi8(static_cast<char>(rows.whole[r].last));
    }
    __m512i partFirst[PlainRows::kPartRanges], partLast[PlainRows::kPartRanges],
        partLastTrail[PlainRows::kPartRanges];
    for (std::size_t r = 0; r < PlainRows::kPartRanges; ++r) {
        partFirst[r] = _mm512_set1_epi8(static_cast<char>(rows.part[r].first));
        partLast[r] = _mm512_set1_epi8(static_cast<char>(rows.part[r].last));
        partLastTrail[r] = _mm512_set1_epi8(static_cast<char>(rows.part[r].lastTrail));
    }
    const __m512i lf = _mm512_set1_epi8('\n'), cr = _mm512_set1_epi8('\r');
    const __m512i trailFirst = _mm512_set1_epi8(static_cast<char>(PlainRows::kTrailFirst));
    const __m512i trailLast = _mm512_set1_epi8(static_cast<char>(PlainRows::kTrailLast));
    ChunkWalk walk(i > 0 ? b[i - 1] == '\r' : afterCr);
    for (; i + kChunk <= stop; i += kChunk) {
        const __m512i v = _mm512_loadu_si512(b + i);
        ChunkMasks m;
        m.high = _mm512_movepi8_mask(v);
        m.lf = _mm512_cmpeq_epi8_mask(v, lf);
        m.cr = _mm512_cmpeq_epi8_mask(v, cr);
        const __mmask64 trails = _mm512_cmpge_epu8_mask(v, trailFirst);
        m.goodTrails = _mm512_mask_cmple_epu8_mask(trails, v, trailLast);
        for (std::size_t r = 0; r < PlainRows::kWholeRanges; ++r)
            m.wholeRows |=
                _mm512_mask_cmple_epu8_mask(_mm512_cmpge_epu8_mask(v, wholeFirst[r]), v, wholeLast[r]);
        for (std::size_t r = 0; r < PlainRows::kPartRanges; ++r) {
            const std::uint64_t leads =
                _mm512_mask_cmple_epu8_mask(_mm512_cmpge_epu8_mask(v, partFirst[r]), v, partLast[r]);
            const std::uint64_t held = _mm512_mask_cmple_epu8_mask(trails, v, partLastTrail[r]);
            m.partPairs |= leads & held >> 1;
        }
        if (!walk.step(m)) break;
    }
    return walk.end(i);
}

// The way of the kind asked for, or the character-by-character way (none) where this processor
// lacks it.
using SkipPlainChunks = std::size_t (*)(const unsigned char*, std::size_t, std::size_t, bool);
SkipPlainChunks skipPlainChunks(GbkScan scan) {
    static const bool avx512 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0;
    }();
    switch (scan) {
        case GbkScan::Widest:
            return avx512 ? skipPlainChunksAvx512 : skipPlainChunksSse2;
        case GbkScan::Avx512:
            return avx512 ? skipPlainChunksAvx512 : nullptr;
        case GbkScan::Sse2:
            return skipPlainChunksSse2;
        case GbkScan::ByCharacter:
            break;
    }
    return nullptr;
}

#endif

// Bytes are converted through a buffer of this many input bytes at a time (at most two output
// bytes each: LF gives CR LF, and no other character gives more GBK bytes than UTF-8 ones).
constexpr std::size_t kBlock = 16 * 1024;

}  // namespace

GbkInputBytes::GbkInputBytes(InputCoding coding, GbkScan scan) : coding_(coding), scan_(scan) {}

GbkInputBytes::Piece GbkInputBytes::convert(std::string_view input, bool last, std::string& out) {
    out.clear();
    Piece piece;
    if (coding_ == InputCoding::Gbk) {
        bool unchanged = false;
        piece.used = appendFromGbk(input, last, out, unchanged);
        piece.bytes = unchanged ? input.substr(0, piece.used) : std::string_view(out);
    } else {
        const std::size_t whole = last ? input.size() : wholeCharacters(input, coding_);
        piece.used = appendFromUtf8(input.substr(0, whole), out);
        if (piece.used < whole) piece.invalidAt = offset_ + piece.used;
        piece.bytes = out;
    }
    offset_ += piece.used;
    return piece;
}

std::size_t GbkInputBytes::appendFromUtf8(std::string_view bytes, std::string& out) {
    const auto codes = gbk::codeTable();
    const bool lossy = coding_ == InputCoding::Utf8Lossy;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const bool copyAscii = asciiIsItself();
    char buffer[2 * kBlock + 8];
    std::size_t i = 0;
    while (i < n) {
        const std::size_t end = std::min(n, i + kBlock);
        char* p = buffer;
        while (i < end) {
            if (copyAscii && i + 8 <= end && plainAsciiWord(s + i)) {
                std::memcpy(p, s + i, 8);
                p += 8;
                i += 8;
                afterCr_ = s[i - 1] == '\r';
                continue;
            }
            if (s[i] < 0x80) {
                const unsigned char c = s[i++];
                if (isLoneLf(c, afterCr_)) *p++ = '\r';
                afterCr_ = c == '\r';
                *p++ = static_cast<char>(codes[c]);
                continue;
            }
            const Utf8Character c = inputCharacterAt(bytes, i, lossy);
            if (c.point < 0) {
                out.append(buffer, static_cast<std::size_t>(p - buffer));
                return i;
            }
            if (c.point > 0xFFFF) {
                p = putValue(p, codes[U16_LEAD(c.point)]);
                p = putValue(p, codes[U16_TRAIL(c.point)]);
            } else {
                p = putValue(p, codes[static_cast<char16_t>(c.point)]);
            }
            i = c.end;
            afterCr_ = false;
        }
        out.append(buffer, static_cast<std::size_t>(p - buffer));
    }
    return n;
}

std::size_t GbkInputBytes::appendFromGbk(std::string_view bytes, bool last, std::string& out,
                                         bool& unchanged) {
    const auto singles = gbk::recodedSingles();
    const auto pairs = gbk::recodedPairs();
    const auto& itself = bytesThatStayThemselves();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // A lead byte as the very last byte waits for its trail byte, unless nothing follows.
    const std::size_t n = bytes.size();
    const std::size_t stop = !last && n > 0 && isGbkLead(b[n - 1]) ? n - 1 : n;
    const bool copyAscii = asciiIsItself();
    // Whether the character before byte i was a CR: a CR byte is never the trail of a pair.
    const auto followsCr = [&](std::size_t i) { return i > 0 ? b[i - 1] == '\r' : afterCr_; };
    // Most bytes are their own command bytes: they are copied a run at a time, and only the bytes
    // that change (an LF alone, a byte or pair that spells no character, or one that reads back
    // as another value) are converted one by one.
    std::size_t run = 0;  // where the run of bytes to copy as they are starts
    std::size_t i = 0;
#if defined(XF_PLAIN_CHUNKS)
    const SkipPlainChunks skipPlain = copyAscii ? skipPlainChunks(scan_) : nullptr;
    std::size_t slowUntil = 0;  // after a chunk that did not stay, a few characters one by one
#endif
    while (i < stop) {
#if defined(XF_PLAIN_CHUNKS)
        if (skipPlain != nullptr && i >= slowUntil && i + kChunk <= stop) {
            const std::size_t plainEnd = skipPlain(b, i, stop, afterCr_);
            if (plainEnd > i) {
                i = plainEnd;
                continue;
            }
            slowUntil = i + 16;
        }
#endif
        if (copyAscii) {
            while (i + 8 <= stop && plainAsciiWord(b + i)) i += 8;
            if (i >= stop) break;
        }
        const unsigned char lead = b[i];
        if (itself[lead] || (lead == '\n' && !isLoneLf(lead, followsCr(i)))) {
            ++i;
            continue;
        }
        std::uint16_t value = u'?';
        std::size_t length = 1;
        if (isGbkLead(lead) && i + 1 < n && isGbkTrail(b[i + 1])) {
            const unsigned trail = b[i + 1];
            value = pairs[(lead - 0x81u) * 0xBFu + (trail - 0x40u)];
            if (value == (lead << 8 | trail)) {
                i += 2;
                continue;
            }
            length = 2;
        } else if (lead < singles.size()) {
            value = singles[lead];
        }
        out.append(bytes.data() + run, i - run);
        char changed[3];
        char* p = changed;
        if (isLoneLf(lead, followsCr(i))) *p++ = '\r';
        p = putValue(p, value);
        out.append(changed, static_cast<std::size_t>(p - changed));
        i += length;
        run = i;
    }
    if (i > 0) afterCr_ = b[i - 1] == '\r';
    // A lead byte whose pair ends beyond `stop` (the one before a waiting lead byte) was
    // converted with it: then nothing waits.
    const std::size_t used = std::max(i, stop);
    unchanged = run == 0 && used == i && out.empty();
    if (!unchanged) out.append(bytes.data() + run, i - run);
    return used;
}

}  // namespace xf
