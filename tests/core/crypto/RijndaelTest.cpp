/*
 * Known-answer and rule tests for cRijndael's block cipher and its array framing. The
 * parameterized suite runs the standard test vectors on the table engine and, where the processor
 * has AES instructions, on the instruction engine. Further tests check that both engines agree,
 * the key-size and pass-phrase rules, and block bounds. The remaining tests cover how ArrayEncrypt
 * and ArrayDecrypt frame data with an optional length byte. Errors come back either as Failure
 * exceptions carrying a number, or as return codes with text on the message sink.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf {
namespace {

// Takes two hex digits per byte; an odd trailing digit is dropped, and stoi throws on a non-hex
// pair.
Bytes hex(std::string_view digits) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(generator());
    return out;
}

// Hex strings, so the key's digit count fixes the key size.
struct Vector {
    const char* key;
    const char* plaintext;
    const char* ciphertext;
};

// FIPS-197 appendix C: one block for each key size.
constexpr Vector kAppendixC[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
};

// SP 800-38A F.1: ECB with four blocks for each key size.
constexpr const char* kEcbPlaintext =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr Vector kEcb[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", kEcbPlaintext,
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", kEcbPlaintext,
     "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", kEcbPlaintext,
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

// Four bits per hex digit: 32 digits give 128, 48 give 192, 64 give 256.
int keyBitsOf(const Vector& v) {
    return static_cast<int>(std::string_view(v.key).size() * 4);
}

// Every known-answer test runs on both engines.
class RijndaelEngine : public ::testing::TestWithParam<AesEngine> {
protected:
    // Skipping first keeps processors without AES instructions from failing the instruction case.
    // useEngine must then report success.
    void SetUp() override {
        if (GetParam() == AesEngine::Instructions && !cRijndael::instructionsAvailable())
            GTEST_SKIP() << "this processor has no AES instructions";
        ASSERT_TRUE(cipher.useEngine(GetParam()));
    }
    cRijndael cipher;
};

// The plaintext sits at offset 7 of a 40-byte array of 0xEE. It is first encrypted out of place to
// offset 3, then in place. Bytes 6 and 23 prove exactly 16 bytes were written.
TEST_P(RijndaelEngine, Fips197AppendixC) {
    for (const Vector& v : kAppendixC) {
        SCOPED_TRACE(v.key);
        cipher.SetCipherKey(hex(v.key), keyBitsOf(v));
        // The block sits at an offset inside a larger array, and is worked in place.
        Bytes data(40, 0xEE);
        const Bytes plain = hex(v.plaintext);
        std::copy(plain.begin(), plain.end(), data.begin() + 7);
        Bytes out(20, 0);
        cipher.BlockEncrypt(data, out, 7, 3);
        EXPECT_EQ(Bytes(out.begin() + 3, out.begin() + 19), hex(v.ciphertext));
        cipher.BlockEncrypt(data, data, 7, 7);
        EXPECT_EQ(Bytes(data.begin() + 7, data.begin() + 23), hex(v.ciphertext));
        EXPECT_EQ(data[6], 0xEE);
        EXPECT_EQ(data[23], 0xEE);
        cipher.BlockDecrypt(data, data, 7, 7);
        EXPECT_EQ(Bytes(data.begin() + 7, data.begin() + 23), plain);
    }
}

// With framing 0, a 64-byte input gives exactly 64 bytes of ciphertext: no length block is added.
TEST_P(RijndaelEngine, Sp80038aEcb) {
    for (const Vector& v : kEcb) {
        SCOPED_TRACE(v.key);
        cipher.SetCipherKey(hex(v.key), keyBitsOf(v));
        Bytes ciphertext;
        EXPECT_EQ(cipher.ArrayEncrypt(hex(v.plaintext), ciphertext, 0), 0);
        EXPECT_EQ(ciphertext, hex(v.ciphertext));
        Bytes plaintext;
        EXPECT_EQ(cipher.ArrayDecrypt(plaintext, ciphertext, 0), 0);
        EXPECT_EQ(plaintext, hex(v.plaintext));
        // Many blocks at once (the bulk path works several blocks side by side, then the rest).
        Bytes many, expected;
        for (int i = 0; i < 17; ++i) {
            const Bytes p = hex(v.plaintext), c = hex(v.ciphertext);
            many.insert(many.end(), p.begin(), p.end());
            expected.insert(expected.end(), c.begin(), c.end());
        }
        // 17 copies make 68 blocks, so the bulk path handles both its grouped blocks and a
        // remainder. Decryption is then checked 64 bytes at a time.
        cipher.encryptBlocks(many.data(), many.size() / 16);
        EXPECT_EQ(many, expected);
        cipher.decryptBlocks(many.data(), many.size() / 16);
        for (std::size_t i = 0; i < many.size(); i += 64)
            EXPECT_EQ(Bytes(many.begin() + i, many.begin() + i + 64), hex(v.plaintext));
    }
}

// The name generator gives readable suffixes, such as RijndaelEngine.X/Tables.
INSTANTIATE_TEST_SUITE_P(Engines, RijndaelEngine,
                         ::testing::Values(AesEngine::Tables, AesEngine::Instructions), [](const auto& info) {
                             return info.param == AesEngine::Tables ? "Tables" : "Instructions";
                         });

// One random 32-byte key serves every size, since only its first KeyBits/8 bytes are used. The
// counts 1, 7, 8, 9 and 33 land around the grouping of the bulk path. EXPECT_NE makes sure the
// engines did not both leave the data unchanged.
TEST(Rijndael, EnginesGiveIdenticalResults) {
    if (!cRijndael::instructionsAvailable()) GTEST_SKIP() << "this processor has no AES instructions";
    cRijndael tables, instructions;
    tables.useEngine(AesEngine::Tables);
    instructions.useEngine(AesEngine::Instructions);
    for (int bits : {128, 192, 256}) {
        const Bytes key = randomBytes(32, static_cast<unsigned>(bits));
        tables.SetCipherKey(key, bits);
        instructions.SetCipherKey(key, bits);
        for (std::size_t blocks : {1u, 7u, 8u, 9u, 33u}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(blocks) + " blocks");
            const Bytes plain = randomBytes(16 * blocks, static_cast<unsigned>(blocks));
            Bytes a = plain, b = plain;
            tables.encryptBlocks(a.data(), blocks);
            instructions.encryptBlocks(b.data(), blocks);
            EXPECT_EQ(a, b);
            EXPECT_NE(a, plain);
            tables.decryptBlocks(a.data(), blocks);
            instructions.decryptBlocks(b.data(), blocks);
            EXPECT_EQ(a, plain);
            EXPECT_EQ(b, plain);
        }
    }
}

// The first 16 bytes of this 32-byte key equal the first 128-bit test key, so a 128-bit key must
// reproduce that vector's ciphertext.
TEST(Rijndael, KeySizesAndKeyRules) {
    cRijndael cipher;
    const Bytes block = hex("00112233445566778899aabbccddeeff");
    const Bytes key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // The key is the first KeyBits/8 bytes of the array.
    cipher.SetCipherKey(key, 128);
    Bytes out(16);
    cipher.BlockEncrypt(block, out, 0, 0);
    EXPECT_EQ(out, hex(kAppendixC[0].ciphertext));

    // An illegal size fails with error code 1 and keeps the key in force.
    for (int bits : {0, 64, 129, 512}) {
        // Each illegal size throws Failure number 1 with a fixed description. The encryption after
        // the loop shows the earlier key is still in force.
        try {
            cipher.SetCipherKey(key, bits);
            ADD_FAILURE() << bits << " bits accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, 1);
            EXPECT_EQ(failure.description, "cRijndael.SetCipherKey - Illegal KeyBits Value");
        }
    }
    cipher.BlockEncrypt(block, out, 0, 0);
    EXPECT_EQ(out, hex(kAppendixC[0].ciphertext));

    // A key array shorter than the key size is an index out of range.
    EXPECT_THROW(cipher.SetCipherKey(hex("0001"), 128), Failure);
}

// The pass phrase becomes its GBK bytes, zero-filled to 32, and each key size uses the first 16,
// 24 or 32 of them.
TEST(Rijndael, PassPhraseIsItsGbkBytesZeroFilled) {
    cRijndael byPhrase, byBytes;
    Bytes key(32, 0);
    key[0] = 0xD6;  // 中
    key[1] = 0xD0;
    key[2] = 'a';
    Bytes seen[3];
    int i = 0;
    for (int bits : {128, 192, 256}) {
        byPhrase.SetCipherKeyString(u"中a", bits);
        byBytes.SetCipherKey(key, bits);
        Bytes a, b;
        byPhrase.ArrayEncrypt(Bytes(16, 7), a, 0);
        byBytes.ArrayEncrypt(Bytes(16, 7), b, 0);
        EXPECT_EQ(a, b) << bits;
        seen[i++] = a;
    }
    // The three sizes give three different ciphertexts for the same pass phrase.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    // A pass phrase longer than 32 bytes is cut.
    byPhrase.SetCipherKeyString(u"0123456789abcdef0123456789abcdefXYZ", 256);
    byBytes.SetCipherKeyString(u"0123456789abcdef0123456789abcdef", 256);
    Bytes a, b;
    byPhrase.ArrayEncrypt(Bytes(16, 1), a, 0);
    byBytes.ArrayEncrypt(Bytes(16, 1), b, 0);
    EXPECT_EQ(a, b);
}

// Encrypting with no key set fails with kInvalidArgument.
TEST(Rijndael, BlocksOutsideTheArrayAndMissingKeyFail) {
    cRijndael cipher;
    Bytes data(32);
    try {
        cipher.BlockEncrypt(data, data, 0, 0);
        ADD_FAILURE() << "no key accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, Failure::kInvalidArgument);
    }
    cipher.SetCipherKeyString(u"k", 128);
    // On a 32-byte array, a block at offset 17 would end at 33, so 17, 32 and 100 each fail with
    // kSubscript. Offset 16 ends exactly at 32 and is allowed.
    for (std::size_t offset : {17u, 32u, 100u}) {
        try {
            cipher.BlockEncrypt(data, data, offset, 0);
            ADD_FAILURE() << offset;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kSubscript);
        }
        EXPECT_THROW(cipher.BlockDecrypt(data, data, 0, offset), Failure);
    }
    EXPECT_NO_THROW(cipher.BlockEncrypt(data, data, 16, 16));
}

// ---- framing of arrays ----

class ArrayFraming : public ::testing::Test {
protected:
    // Uses the same pass phrase as the file tests.
    void SetUp() override {
        cipher.SetCipherKeyString(u"Rt Zhkvsoeq", 128);
        cipher.SetMessageSink([this](const Text& body) { messages.push_back(body); });
    }
    // The decryption of the ciphertext without removing any framing.
    Bytes raw(const Bytes& ciphertext) {
        Bytes plain;
        cipher.ArrayDecrypt(plain, ciphertext, 0);
        return plain;
    }
    cRijndael cipher;
    std::vector<Text> messages;
};

// A whole 16-byte block under framing 1 still needs a block for its length byte, so 32 bytes come
// out.
TEST_F(ArrayFraming, WholeBlockWithLengthFieldGetsAnExtraBlock) {
    const Bytes input = randomBytes(16, 1);
    Bytes ciphertext;
    EXPECT_EQ(cipher.ArrayEncrypt(input, ciphertext, 1), 0);
    ASSERT_EQ(ciphertext.size(), 32u);
    Bytes expected = input;
    expected.resize(32, 0);  // fifteen zeros and a final 0
    EXPECT_EQ(raw(ciphertext), expected);
    Bytes plaintext;
    EXPECT_EQ(cipher.ArrayDecrypt(plaintext, ciphertext, 1), 0);
    EXPECT_EQ(plaintext, input);
    EXPECT_TRUE(messages.empty());
}

// Framing 0 pads with zeros and records no length, so decryption returns all 16 bytes.
TEST_F(ArrayFraming, ShortArrayWithoutLengthFieldIsZeroFilled) {
    const Bytes input = {1, 2, 3, 4, 5};
    Bytes ciphertext;
    cipher.ArrayEncrypt(input, ciphertext, 0);
    ASSERT_EQ(ciphertext.size(), 16u);
    Bytes plaintext;
    EXPECT_EQ(cipher.ArrayDecrypt(plaintext, ciphertext, 0), 0);
    EXPECT_EQ(plaintext, (Bytes{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Size is 16*(n/16+1): n=15 gives 16, n=16 gives 32 and n=40 gives 48. The last raw byte is n%16.
TEST_F(ArrayFraming, RoundTripsWithLengthField) {
    for (std::size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const Bytes input = randomBytes(n, static_cast<unsigned>(n));
        Bytes ciphertext, plaintext;
        cipher.ArrayEncrypt(input, ciphertext, 1);
        EXPECT_EQ(ciphertext.size(), 16 * (n / 16 + 1));
        EXPECT_EQ(raw(ciphertext).back(), n % 16);
        EXPECT_EQ(cipher.ArrayDecrypt(plaintext, ciphertext, 1), 0);
        EXPECT_EQ(plaintext, input);
    }
    EXPECT_TRUE(messages.empty());
}

// Returns -1, leaves the output array untouched and sends one message.
TEST_F(ArrayFraming, CiphertextOfPartialBlocksIsRefused) {
    Bytes plaintext = {9, 9};
    EXPECT_EQ(cipher.ArrayDecrypt(plaintext, Bytes(17, 0), 1), -1);
    EXPECT_EQ(plaintext, (Bytes{9, 9}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"ciphertext size not a multiple of block size");
}

// Encrypted with framing 0, so the length byte is 200. Decrypting with framing 1 returns 1, keeps
// all 32 bytes and warns.
TEST_F(ArrayFraming, LengthFieldAboveFifteenWarnsAndKeepsEveryByte) {
    Bytes block(32, 0);
    block[31] = 200;
    Bytes ciphertext, plaintext;
    cipher.ArrayEncrypt(block, ciphertext, 0);
    EXPECT_EQ(cipher.ArrayDecrypt(plaintext, ciphertext, 1), 1);
    EXPECT_EQ(plaintext, block);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"warning - incorrect length field");
}

}  // namespace
}  // namespace xf
