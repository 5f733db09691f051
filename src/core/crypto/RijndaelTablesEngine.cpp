/*
 * Implements key expansion, decryption-key derivation and the block rounds on top of the
 * compile-time tables. Each block is read as four little-endian column words and XORed with the
 * first round key. It then goes through rounds - 1 inner rounds, each made of four table lookups
 * per column plus the next round key, and ends with a last round that uses only the S-box. One
 * template serves both directions: its row offset picks ShiftRows or InvShiftRows, and the table
 * pair passed in picks the forward or inverse transforms. Decryption expects keys that
 * deriveDecryptionKeys produced from the output of expandKey.
 */
#include <cstring>

#include "core/crypto/RijndaelEngines.hpp"
#include "core/crypto/RijndaelTables.hpp"

namespace xf::aes_detail {

namespace {

constexpr const auto& T = kRijndaelTables;

// Byte 0 of the four goes into the low bits, which is the row order the tables use.
inline std::uint32_t loadWord(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

inline void storeWord(std::uint8_t* p, std::uint32_t w) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

inline std::uint8_t byteOf(std::uint32_t w, int row) {
    return static_cast<std::uint8_t>(w >> (8 * row));
}

// SubWord for key expansion: each byte goes through the S-box and keeps its position in the word.
inline std::uint32_t subWord(std::uint32_t w) {
    return column(T.sbox[byteOf(w, 0)], T.sbox[byteOf(w, 1)], T.sbox[byteOf(w, 2)], T.sbox[byteOf(w, 3)]);
}

// InvMixColumns of one column: the inverse tables hold InvSubBytes too, which the S-box undoes.
inline std::uint32_t inverseMixColumn(std::uint32_t w) {
    // inverse[r][sbox[x]] is built from inverseSbox[sbox[x]], which is x itself, so the lookup
    // yields the InvMixColumns term of the original byte x.
    return T.inverse[0][T.sbox[byteOf(w, 0)]] ^ T.inverse[1][T.sbox[byteOf(w, 1)]] ^
           T.inverse[2][T.sbox[byteOf(w, 2)]] ^ T.inverse[3][T.sbox[byteOf(w, 3)]];
}

using RoundTable = std::array<std::array<std::uint32_t, 256>, 4>;

// One column of an inner round: row r comes from the r-th argument, which the caller picks by
// ShiftRows (column j + r) or InvShiftRows (column j - r).
inline std::uint32_t roundColumn(const RoundTable& table, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                 std::uint32_t d, std::uint32_t k) {
    return table[0][byteOf(a, 0)] ^ table[1][byteOf(b, 1)] ^ table[2][byteOf(c, 2)] ^ table[3][byteOf(d, 3)] ^
           k;
}

// The final round has no MixColumns, so the plain box gives the substituted bytes and no table is
// needed.
inline std::uint32_t lastColumn(const std::array<std::uint8_t, 256>& box, std::uint32_t a, std::uint32_t b,
                                std::uint32_t c, std::uint32_t d, std::uint32_t k) {
    return column(box[byteOf(a, 0)], box[byteOf(b, 1)], box[byteOf(c, 2)], box[byteOf(d, 3)]) ^ k;
}

// One block through all rounds. Row r of column j comes from column j + r × Step (mod 4): Step 1
// is ShiftRows (encryption), Step 3 is InvShiftRows (decryption).
template <int Step>
void cipherBlock(const RoundTable& table, const std::array<std::uint8_t, 256>& box, const std::uint32_t* rk,
                 int rounds, std::uint8_t* block) {
    std::uint32_t s[4];
    for (int j = 0; j < 4; ++j) s[j] = loadWord(block + 4 * j) ^ rk[j];
    // Example: with Step 3, column 1 takes row 2 from column (1 + 6) mod 4 = 3, so each row is
    // shifted right; with Step 1, it takes it from column 3 too, through (1 + 2) mod 4.
    auto at = [&s](int j, int r) { return s[(j + r * Step) % 4]; };
    for (int round = 1; round < rounds; ++round) {
        rk += 4;
        // Every new column reads all four old columns, so the results go into t first; writing
        // them into s directly would feed updated words to the later columns.
        std::uint32_t t[4];
        for (int j = 0; j < 4; ++j) t[j] = roundColumn(table, at(j, 0), at(j, 1), at(j, 2), at(j, 3), rk[j]);
        for (int j = 0; j < 4; ++j) s[j] = t[j];
    }
    // After the loop rk points at the key of round rounds - 1; one more step of four words reaches
    // the final key.
    rk += 4;
    for (int j = 0; j < 4; ++j)
        storeWord(block + 4 * j, lastColumn(box, at(j, 0), at(j, 1), at(j, 2), at(j, 3), rk[j]));
}

void encryptBlock(const std::uint32_t* rk, int rounds, std::uint8_t* block) {
    cipherBlock<1>(T.forward, T.sbox, rk, rounds, block);
}

void decryptBlock(const std::uint32_t* rk, int rounds, std::uint8_t* block) {
    cipherBlock<3>(T.inverse, T.inverseSbox, rk, rounds, block);
}

}  // namespace

int expandKey(const std::uint8_t* key, int words, std::uint32_t* w) {
    // Example: 4, 6 or 8 key words give 10, 12 or 14 rounds and 44, 52 or 60 key words.
    const int rounds = words + 6;
    const int total = 4 * (rounds + 1);
    for (int i = 0; i < words; ++i) w[i] = loadWord(key + 4 * i);
    for (int i = words; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        // The index into the round constants is i / words - 1; for a 128-bit key, i = 40 uses
        // index 9, the last of the ten constants.
        if (i % words == 0) {
            // RotWord moves byte 1 to byte 0; the round constant goes into byte 0.
            temp = subWord(rotateLeft32(temp, 24)) ^ T.roundConstants[i / words - 1];
        } else if (words > 6 && i % words == 4) {
            // Only 256-bit keys take this extra SubWord, at word 4 of each eight-word group.
            temp = subWord(temp);
        }
        w[i] = w[i - words] ^ temp;
    }
    return rounds;
}

// Decryption round k uses the key of encryption round rounds - k. Example with 10 rounds: dk round
// 0 is ek round 10 copied unchanged, and dk round 1 is ek round 9 with InvMixColumns applied to
// each column.
void deriveDecryptionKeys(const std::uint32_t* ek, int rounds, std::uint32_t* dk) {
    for (int round = 0; round <= rounds; ++round) {
        const std::uint32_t* from = ek + 4 * (rounds - round);
        std::uint32_t* to = dk + 4 * round;
        const bool outer = round == 0 || round == rounds;
        for (int j = 0; j < 4; ++j) to[j] = outer ? from[j] : inverseMixColumn(from[j]);
    }
}

void encryptWithTables(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    // Blocks lie 16 bytes apart and are processed one after another, each independently of the
    // others.
    for (std::size_t i = 0; i < count; ++i) encryptBlock(keys, rounds, data + 16 * i);
}

void decryptWithTables(const std::uint32_t* keys, int rounds, std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) decryptBlock(keys, rounds, data + 16 * i);
}

}  // namespace xf::aes_detail
