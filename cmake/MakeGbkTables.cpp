// Build-time generator of the code page 936 (GBK) tables compiled into the program.
//
// Asks the build machine's C library converter (iconv, "CP936") for the GBK form of every UTF-16
// unit and the character of every GBK byte and byte pair, and writes them as C++ arrays, so that
// the program neither depends on the converter at run time nor fills tables at start.
//
// Usage: MakeGbkTables OUTPUT

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

constexpr std::uint16_t kUnmapped = u'?';

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            std::cerr << "MakeGbkTables: iconv cannot convert " << from << " to " << to << "\n";
            std::exit(1);
        }
    }
    ~Converter() { iconv_close(handle_); }

    // The converted bytes, or 0 bytes when the input has no form in the target.
    std::size_t convert(const char* in, std::size_t inSize, unsigned char* out, std::size_t outSize) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* input = const_cast<char*>(in);
        char* output = reinterpret_cast<char*>(out);
        std::size_t inLeft = inSize, outLeft = outSize;
        if (iconv(handle_, &input, &inLeft, &output, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return 0;
        return outSize - outLeft;
    }

private:
    iconv_t handle_;
};

void writeTable(std::ostream& out, const char* name, const std::uint16_t* values, std::size_t count) {
    out << "constexpr std::array<std::uint16_t, " << count << "> " << name << " = {{\n";
    for (std::size_t i = 0; i < count; ++i) {
        out << "0x" << std::hex << std::setw(4) << std::setfill('0') << values[i] << std::dec
            << (i % 16 == 15 ? ",\n" : ",");
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeGbkTables OUTPUT\n";
        return 2;
    }
    Converter toGbk("CP936", "UTF-16LE");
    Converter fromGbk("UTF-16LE", "CP936");

    // UTF-16 unit -> GBK value (lead × 256 + trail for two bytes); '?' when there is none.
    static std::array<std::uint16_t, 65536> encode;
    for (std::uint32_t u = 0; u < 65536; ++u) {
        encode[u] = kUnmapped;
        if (u >= 0xD800 && u < 0xE000) continue;  // a lone surrogate has no GBK form
        const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        unsigned char b[8];
        const std::size_t n = toGbk.convert(in, 2, b, sizeof b);
        if (n == 1) encode[u] = b[0];
        if (n == 2) encode[u] = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
    }

    // GBK value -> UTF-16 unit, for the single bytes 0 … 0x80 and every lead/trail pair
    // (lead 0x81 … 0xFE, trail 0x40 … 0xFE); '?' when the bytes name no character.
    const auto decodeOne = [&](const char* bytes, std::size_t size) -> std::uint16_t {
        unsigned char b[8];
        if (fromGbk.convert(bytes, size, b, sizeof b) != 2) return kUnmapped;
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    };
    static std::array<std::uint16_t, 0x81> single;
    for (unsigned byte = 0; byte < 0x81; ++byte) {
        const char in = static_cast<char>(byte);
        single[byte] = decodeOne(&in, 1);
    }
    static std::array<std::uint16_t, 0x7E * 0xBF> pairs;  // 126 leads × 191 trails
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs[(lead - 0x81) * 0xBF + (trail - 0x40)] = trail == 0x7F ? kUnmapped : decodeOne(in, 2);
        }
    }

    std::ostringstream text;
    text << "// Generated at build time by cmake/MakeGbkTables.cpp from the build machine's CP936\n"
            "// converter. Do not edit.\n\n";
    writeTable(text, "kEncode", encode.data(), encode.size());
    writeTable(text, "kDecodeSingle", single.data(), single.size());
    writeTable(text, "kDecodePairs", pairs.data(), pairs.size());

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text.str();
    return out ? 0 : 1;
}
