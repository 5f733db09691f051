#pragma once

#include <array>
#include <cstdint>

namespace xf::aes_detail {

// The lookup tables of the table-driven AES rounds, computed at compile time from arithmetic in
// GF(2^8) with the polynomial 0x11B and the generator 3. Words are little-endian: byte r of a
// column (row r of the state) is bits 8r … 8r+7.
struct RijndaelTables {
    std::array<std::uint8_t, 256> log{};
    std::array<std::uint8_t, 256> alog{};
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverseSbox{};
    std::array<std::uint8_t, 10> roundConstants{};
    // SubBytes and MixColumns: forward[r][x] is the column that byte x of row r adds.
    std::array<std::array<std::uint32_t, 256>, 4> forward{};
    // InvSubBytes and InvMixColumns, the same way.
    std::array<std::array<std::uint32_t, 256>, 4> inverse{};
};

constexpr std::uint8_t xtime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t rotateLeft8(std::uint8_t a, int n) {
    return static_cast<std::uint8_t>((a << n) | (a >> (8 - n)));
}

constexpr std::uint32_t rotateLeft32(std::uint32_t a, int n) {
    return (a << n) | (a >> (32 - n));
}

constexpr std::uint32_t column(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
    return std::uint32_t{r0} | (std::uint32_t{r1} << 8) | (std::uint32_t{r2} << 16) |
           (std::uint32_t{r3} << 24);
}

constexpr RijndaelTables makeRijndaelTables() {
    RijndaelTables t;
    // Powers of the generator 3 and their logarithms.
    std::uint8_t power = 1;
    for (int i = 0; i < 256; ++i) {
        t.alog[i] = power;
        if (i < 255) t.log[power] = static_cast<std::uint8_t>(i);
        power = static_cast<std::uint8_t>(power ^ xtime(power));
    }
    const auto multiply = [&t](std::uint8_t a, std::uint8_t b) -> std::uint8_t {
        if (a == 0 || b == 0) return 0;
        return t.alog[(t.log[a] + t.log[b]) % 255];
    };
    // S-box: multiplicative inverse followed by the affine map.
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inv = x == 0 ? 0 : t.alog[(255 - t.log[x]) % 255];
        const auto s = static_cast<std::uint8_t>(inv ^ rotateLeft8(inv, 1) ^ rotateLeft8(inv, 2) ^
                                                 rotateLeft8(inv, 3) ^ rotateLeft8(inv, 4) ^ 0x63);
        t.sbox[x] = s;
        t.inverseSbox[s] = static_cast<std::uint8_t>(x);
    }
    std::uint8_t rc = 1;
    for (auto& constant : t.roundConstants) {
        constant = rc;
        rc = xtime(rc);
    }
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = t.sbox[x];
        const std::uint8_t i = t.inverseSbox[x];
        // MixColumns column (02 01 01 03) and InvMixColumns column (0E 09 0D 0B) for row 0;
        // the other rows are the same column rotated by one byte per row.
        const std::uint32_t f = column(multiply(s, 2), s, s, multiply(s, 3));
        const std::uint32_t v = column(multiply(i, 14), multiply(i, 9), multiply(i, 13), multiply(i, 11));
        for (int r = 0; r < 4; ++r) {
            t.forward[r][x] = r == 0 ? f : rotateLeft32(f, 8 * r);
            t.inverse[r][x] = r == 0 ? v : rotateLeft32(v, 8 * r);
        }
    }
    return t;
}

inline constexpr RijndaelTables kRijndaelTables = makeRijndaelTables();

}  // namespace xf::aes_detail
