#include "core/base/Gbk.hpp"

#include <iconv.h>

#include <array>
#include <memory>

namespace xf::gbk {

namespace {

constexpr char16_t kUnmapped = u'?';

struct Tables {
    std::array<uint16_t, 65536> encode{};  // UTF-16 unit -> GBK value ('?' when none)
    std::array<char16_t, 65536> decode{};  // GBK value -> UTF-16 unit ('?' when none)
    std::array<bool, 65536> mapped{};      // encode side: has a GBK form of its own

    Tables() {
        decode.fill(kUnmapped);
        iconv_t toGbk = iconv_open("CP936", "UTF-16LE");
        iconv_t fromGbk = iconv_open("UTF-16LE", "CP936");
        for (uint32_t u = 0; u < 65536; ++u) {
            encode[u] = kUnmapped;
            if (u >= 0xD800 && u < 0xE000) continue;  // a lone surrogate has no GBK form
            char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
            char out[8];
            char* inp = in;
            char* outp = out;
            size_t inLeft = 2, outLeft = sizeof out;
            if (toGbk != reinterpret_cast<iconv_t>(-1) &&
                iconv(toGbk, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1)) {
                const size_t len = sizeof out - outLeft;
                const auto* b = reinterpret_cast<unsigned char*>(out);
                if (len == 1) {
                    encode[u] = b[0];
                    mapped[u] = true;
                } else if (len == 2) {
                    encode[u] = static_cast<uint16_t>(b[0] << 8 | b[1]);
                    mapped[u] = true;
                }
            }
            if (toGbk != reinterpret_cast<iconv_t>(-1)) iconv(toGbk, nullptr, nullptr, nullptr, nullptr);
        }
        // Decode side: every single byte and every lead/trail pair GBK can form.
        auto decodeOne = [&](const char* bytes, size_t len) -> char16_t {
            char in[2] = {bytes[0], len > 1 ? bytes[1] : '\0'};
            char out[8];
            char* inp = in;
            char* outp = out;
            size_t inLeft = len, outLeft = sizeof out;
            char16_t result = kUnmapped;
            if (fromGbk != reinterpret_cast<iconv_t>(-1) &&
                iconv(fromGbk, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) &&
                sizeof out - outLeft == 2) {
                const auto* b = reinterpret_cast<unsigned char*>(out);
                result = static_cast<char16_t>(b[0] | b[1] << 8);
            }
            if (fromGbk != reinterpret_cast<iconv_t>(-1)) iconv(fromGbk, nullptr, nullptr, nullptr, nullptr);
            return result;
        };
        for (unsigned b = 0; b < 0x81; ++b) {
            const char byte = static_cast<char>(b);
            decode[b] = decodeOne(&byte, 1);
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                decode[lead << 8 | trail] = decodeOne(pair, 2);
            }
        }
        if (toGbk != reinterpret_cast<iconv_t>(-1)) iconv_close(toGbk);
        if (fromGbk != reinterpret_cast<iconv_t>(-1)) iconv_close(fromGbk);
    }
};

const Tables& tables() {
    static const std::unique_ptr<Tables> instance = std::make_unique<Tables>();
    return *instance;
}

bool isLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

}  // namespace

unsigned gbkCode(char16_t c) {
    return tables().encode[c];
}

bool hasGbkForm(char16_t c) {
    return tables().mapped[c];
}

bool isDoubleByte(char16_t c) {
    return tables().encode[c] > 0xFF;
}

int ansiCode(char16_t c) {
    const unsigned code = gbkCode(c);
    return code > 0x7FFF ? static_cast<int>(code) - 65536 : static_cast<int>(code);
}

std::optional<char16_t> fromAnsiCode(int code) {
    if (code < -32768 || code > 65535) return std::nullopt;
    const unsigned value = code < 0 ? static_cast<unsigned>(code + 65536) : static_cast<unsigned>(code);
    const char16_t c = tables().decode[value];
    if (c == kUnmapped && value != u'?') return std::nullopt;
    return c;
}

void toBytes(TextView text, std::string& out) {
    const auto& t = tables();
    out.resize(text.size() * 2);
    char* p = out.data();
    for (char16_t c : text) {
        const uint16_t code = t.encode[c];
        if (code > 0xFF) *p++ = static_cast<char>(code >> 8);
        *p++ = static_cast<char>(code & 0xFF);
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string toBytes(TextView text) {
    std::string out;
    toBytes(text, out);
    return out;
}

Text toText(std::string_view bytes) {
    const auto& t = tables();
    // Decoded through a small buffer into reserved (untouched) memory: a big text costs one
    // write of its result, not a zero-fill first.
    Text out;
    out.reserve(bytes.size());
    char16_t buffer[4096];
    size_t used = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = b[i];
        if (lead < 0x81) {
            buffer[used++] = t.decode[lead];
            ++i;
        } else if (isLeadByte(lead) && i + 1 < n && isTrailByte(b[i + 1])) {
            buffer[used++] = t.decode[lead << 8 | b[i + 1]];
            i += 2;
        } else {
            buffer[used++] = kUnmapped;
            ++i;
        }
        if (used == std::size(buffer)) {
            out.append(buffer, used);
            used = 0;
        }
    }
    out.append(buffer, used);
    return out;
}

size_t byteLength(TextView text) {
    const auto& t = tables();
    size_t n = 0;
    for (char16_t c : text) n += t.encode[c] > 0xFF ? 2 : 1;
    return n;
}

}  // namespace xf::gbk
