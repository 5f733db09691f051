/*
 * Runs the AES rounds with the processor's AES instructions on x86, and falls back to the
 * table-driven rounds on other processors. The round keys are loaded into registers once per call,
 * then each group of eight blocks passes through every round together, and a tail loop handles the
 * remaining blocks one at a time. Encryption and decryption share one template that differs only
 * in which round instructions it calls. Decryption takes the equivalent-inverse-cipher keys,
 * because aesdec applies InvMixColumns before it adds the round key.
 */
#include "core/crypto/RijndaelEngines.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace xf::aes_detail {

#if defined(__x86_64__) || defined(__i386__)

// Computed once per process through the function-local static; sse4.1 is checked along with aes
// because the functions below are compiled for both features.
bool instructionsPresent() {
    static const bool present = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    return present;
}

namespace {

// The round keys are little-endian words, so on this processor their bytes lie in memory in the
// order the instructions expect.
#define XF_AES_TARGET __attribute__((target("aes,sse4.1")))

// Fifteen slots hold the most round keys needed, 14 rounds plus one for a 256-bit key; only the
// first rounds + 1 are filled.
struct alignas(16) KeyRegisters {
    __m128i k[15];
};

// Unaligned loads, so the caller's key array needs no 16-byte alignment.
XF_AES_TARGET inline void loadKeys(const std::uint32_t* keys, int rounds, KeyRegisters& r) {
    for (int i = 0; i <= rounds; ++i)
        r.k[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 4 * i));
}

// Eight blocks go through each round together: the instructions have a latency of several
// cycles but accept a new block every cycle, and blocks of this format do not depend on each other.
constexpr std::size_t kLanes = 8;

template <bool Encrypt>
XF_AES_TARGET inline __m128i oneRound(__m128i block, __m128i key) {
    if constexpr (Encrypt)
        return _mm_aesenc_si128(block, key);
    else
        return _mm_aesdec_si128(block, key);
}

template <bool Encrypt>
XF_AES_TARGET inline __m128i lastRound(__m128i block, __m128i key) {
    if constexpr (Encrypt)
        return _mm_aesenclast_si128(block, key);
    else
        return _mm_aesdeclast_si128(block, key);
}

// Whitening with round key 0, then rounds - 1 full rounds, then a last round without MixColumns,
// all in place.
template <bool Encrypt>
XF_AES_TARGET void run(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    KeyRegisters r;
    loadKeys(keys, rounds, r);
    auto* blocks = reinterpret_cast<__m128i*>(data);
    std::size_t i = 0;
    // Example: 19 blocks run two groups of eight here, and the last three go through the
    // single-block loop below.
    for (; i + kLanes <= count; i += kLanes) {
        __m128i b[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j)
            b[j] = _mm_xor_si128(_mm_loadu_si128(blocks + i + j), r.k[0]);
        for (int round = 1; round < rounds; ++round)
            for (std::size_t j = 0; j < kLanes; ++j) b[j] = oneRound<Encrypt>(b[j], r.k[round]);
        for (std::size_t j = 0; j < kLanes; ++j)
            _mm_storeu_si128(blocks + i + j, lastRound<Encrypt>(b[j], r.k[rounds]));
    }
    for (; i < count; ++i) {
        __m128i b = _mm_xor_si128(_mm_loadu_si128(blocks + i), r.k[0]);
        for (int round = 1; round < rounds; ++round) b = oneRound<Encrypt>(b, r.k[round]);
        _mm_storeu_si128(blocks + i, lastRound<Encrypt>(b, r.k[rounds]));
    }
}

#undef XF_AES_TARGET

}  // namespace

void encryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    run<true>(keys, rounds, data, count);
}

void decryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    run<false>(keys, rounds, data, count);
}

#else

// On other processors the instruction entry points pass the work to the table-driven rounds, and
// this reports false.
bool instructionsPresent() {
    return false;
}
void encryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    encryptWithTables(keys, rounds, data, count);
}
void decryptWithInstructions(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    decryptWithTables(keys, rounds, data, count);
}

#endif

}  // namespace xf::aes_detail
