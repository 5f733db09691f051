// Throughput of the text codecs on mixed Chinese and ASCII text of 1 MB and 16 MB (GBK bytes).
// Bytes per second count the operation's input: GBK bytes for a plain text, code units for an
// encoded text, over CPU time. The glibc iconv cases convert the same text in-process, for
// comparison.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <map>
#include <string>

#include "core/base/Gbk.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/InputBytes.hpp"

namespace {

using xf::Text;

// Sentences of Chinese and ASCII in turn, about half the characters of each kind, repeated
// until the text has `bytes` GBK bytes.
const Text& mixedText(size_t bytes) {
    static std::map<size_t, Text> cache;
    Text& text = cache[bytes];
    if (!text.empty()) return text;
    const Text pieces[] = {
        u"中华人民共和国的软件开发者们，", u"open source tools 2024 ",   u"星帆字符串处理工具把文本转换成",
        u"URL encoding & Base64; ",        u"头发、面条和系统里的后来",  u"<p>Hello, world!</p>\r\n",
        u"繁體中文與簡體中文之間的轉換。", u"MD5 digest of the text = ",
    };
    size_t size = 0;
    for (size_t i = 0; size < bytes; ++i) {
        const Text& piece = pieces[i % std::size(pieces)];
        for (char16_t c : piece) {
            const size_t width = xf::gbk::isDoubleByte(c) ? 2 : 1;
            if (size + width > bytes) break;
            text.push_back(c);
            size += width;
        }
    }
    return text;
}

const std::string& mixedBytes(size_t bytes) {
    static std::map<size_t, std::string> cache;
    std::string& out = cache[bytes];
    if (out.empty()) out = xf::gbk::toBytes(mixedText(bytes));
    return out;
}

size_t size(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0));
}

// Runs `operation` on `input` and counts `processed` bytes per iteration.
template <typename Input, typename Operation>
void run(benchmark::State& state, const Input& input, size_t processed, Operation operation) {
    for (auto _ : state) benchmark::DoNotOptimize(operation(input));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(processed));
}

void TextToHexBytes(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), xf::TextToHexBytes);
}
void HexBytesToText(benchmark::State& s) {
    const Text hex = xf::TextToHexBytes(mixedText(size(s)));
    run(s, hex, hex.size(), xf::HexBytesToText);
}
void UrlEncodeUtf8(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), xf::UrlEncodeUtf8);
}
void UrlDecodeUtf8(benchmark::State& s) {
    const Text encoded = xf::UrlEncodeUtf8(mixedText(size(s)));
    run(s, encoded, encoded.size(), xf::UrlDecodeUtf8);
}
void UrlDecodeGb(benchmark::State& s) {
    const Text encoded = xf::UrlEncodeGb(mixedText(size(s)));
    run(s, encoded, encoded.size(), xf::UrlDecodeGb);
}
void Gb2Utf8(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), xf::Gb2Utf8);
}
void Utf82Gb(benchmark::State& s) {
    const Text encoded = xf::Gb2Utf8(mixedText(size(s)));
    run(s, encoded, encoded.size(), xf::Utf82Gb);
}
void Md5Hash(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s),
        [](const Text& t) { return xf::hashText(t, xf::DigestAlgorithm::Md5); });
}
void Md5OfBytes(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s),
        [](const std::string& b) { return xf::digestOf(b, xf::DigestAlgorithm::Md5); });
}
void Base64Encode(benchmark::State& s) {
    const xf::base64 coder;
    run(s, mixedText(size(s)), size(s), [&](const Text& t) { return coder.Base64Encode(t); });
}
void Base64Decode(benchmark::State& s) {
    const xf::base64 coder;
    const Text encoded = coder.Base64Encode(mixedText(size(s)));
    run(s, encoded, encoded.size(), [&](const Text& t) { return coder.Base64Decode(t); });
}
// The number of GBK command bytes of an input's bytes, fed in slices of 1 MiB as the command line
// reads them.
size_t gbkInputBytes(const std::string& input, xf::InputCoding coding, xf::GbkScan scan = xf::GbkScan::Widest) {
    constexpr size_t kSlice = 1 << 20;
    xf::GbkInputBytes converter(coding, scan);
    std::string pending, out;
    size_t total = 0;
    for (size_t at = 0; at < input.size(); at += kSlice) {
        pending.append(input, at, kSlice);
        const xf::GbkInputBytes::Piece piece = converter.convert(pending, at + kSlice >= input.size(), out);
        total += piece.bytes.size();
        pending.erase(0, piece.used);
    }
    return total;
}
void GbkInputBytesFromUtf8(benchmark::State& s) {
    const std::string utf8 = xf::toUtf8(mixedText(size(s)));
    run(s, utf8, utf8.size(), [](const std::string& in) { return gbkInputBytes(in, xf::InputCoding::Utf8); });
}
// GBK input checked the usual way (the widest vectors), with SSE2 and a character at a time.
void GbkInputBytesFromGbk(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s), [](const std::string& in) { return gbkInputBytes(in, xf::InputCoding::Gbk); });
}
void GbkInputBytesFromGbkSse2(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s),
        [](const std::string& in) { return gbkInputBytes(in, xf::InputCoding::Gbk, xf::GbkScan::Sse2); });
}
void GbkInputBytesFromGbkByCharacter(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s),
        [](const std::string& in) { return gbkInputBytes(in, xf::InputCoding::Gbk, xf::GbkScan::ByCharacter); });
}

void Base64EncodeBytes(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s), xf::base64::encodeBytes);
}
// The byte commands in the encodings beside GBK (through ICU's converters).
void HexOfTextUtf8(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), [](const Text& t) { return xf::hexOfText(t, xf::Encoding::Utf8); });
}
void Base64EncodeGb18030(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s),
        [](const Text& t) { return xf::base64::encodeText(t, xf::Encoding::Gb18030); });
}
void Base64DecodeUtf8(benchmark::State& s) {
    const Text encoded = xf::base64::encodeText(mixedText(size(s)), xf::Encoding::Utf8);
    run(s, encoded, encoded.size(), [](const Text& t) { return xf::base64::decodeText(t, xf::Encoding::Utf8); });
}

// The library digests over bytes.
template <xf::DigestAlgorithm Algorithm>
void DigestOfBytes(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s), [](const std::string& b) { return xf::digestOf(b, Algorithm); });
}

void ToTraditional(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), xf::ToTraditional);
}

// GBK conversion in both directions, ours and glibc's iconv on the same text.
void GbkEncode(benchmark::State& s) {
    run(s, mixedText(size(s)), size(s), [](const Text& t) { return xf::gbk::toBytes(t); });
}
void GbkDecode(benchmark::State& s) {
    run(s, mixedBytes(size(s)), size(s), [](const std::string& b) { return xf::gbk::toText(b); });
}

std::string iconvConvert(iconv_t cd, const char* data, size_t length, size_t capacity) {
    std::string out(capacity, '\0');
    char* in = const_cast<char*>(data);
    char* o = out.data();
    size_t inLeft = length, outLeft = capacity;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &in, &inLeft, &o, &outLeft);
    out.resize(capacity - outLeft);
    return out;
}

void IconvGbkEncode(benchmark::State& s) {
    iconv_t cd = iconv_open("CP936", "UTF-16LE");
    const Text& text = mixedText(size(s));
    run(s, text, size(s), [&](const Text& t) {
        return iconvConvert(cd, reinterpret_cast<const char*>(t.data()), t.size() * 2, t.size() * 2);
    });
    iconv_close(cd);
}
void IconvGbkDecode(benchmark::State& s) {
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    run(s, mixedBytes(size(s)), size(s),
        [&](const std::string& b) { return iconvConvert(cd, b.data(), b.size(), b.size() * 2); });
    iconv_close(cd);
}

constexpr int64_t kOneMB = 1 << 20;
constexpr int64_t kSixteenMB = 16 << 20;

#define XF_CODEC_BENCHMARK(name) BENCHMARK(name)->Arg(kOneMB)->Arg(kSixteenMB)->Unit(benchmark::kMillisecond)

XF_CODEC_BENCHMARK(TextToHexBytes);
XF_CODEC_BENCHMARK(HexBytesToText);
XF_CODEC_BENCHMARK(UrlEncodeUtf8);
XF_CODEC_BENCHMARK(UrlDecodeUtf8);
XF_CODEC_BENCHMARK(UrlDecodeGb);
XF_CODEC_BENCHMARK(Gb2Utf8);
XF_CODEC_BENCHMARK(Utf82Gb);
XF_CODEC_BENCHMARK(Md5Hash);
XF_CODEC_BENCHMARK(Md5OfBytes);
XF_CODEC_BENCHMARK(Base64Encode);
XF_CODEC_BENCHMARK(Base64EncodeBytes);
XF_CODEC_BENCHMARK(GbkInputBytesFromUtf8);
XF_CODEC_BENCHMARK(GbkInputBytesFromGbk);
XF_CODEC_BENCHMARK(GbkInputBytesFromGbkSse2);
XF_CODEC_BENCHMARK(GbkInputBytesFromGbkByCharacter);
XF_CODEC_BENCHMARK(Base64Decode);
XF_CODEC_BENCHMARK(HexOfTextUtf8);
XF_CODEC_BENCHMARK(Base64EncodeGb18030);
XF_CODEC_BENCHMARK(Base64DecodeUtf8);
XF_CODEC_BENCHMARK(DigestOfBytes<xf::DigestAlgorithm::Sha256>);
XF_CODEC_BENCHMARK(DigestOfBytes<xf::DigestAlgorithm::Sm3>);
XF_CODEC_BENCHMARK(DigestOfBytes<xf::DigestAlgorithm::Crc32>);
XF_CODEC_BENCHMARK(ToTraditional);
XF_CODEC_BENCHMARK(GbkEncode);
XF_CODEC_BENCHMARK(IconvGbkEncode);
XF_CODEC_BENCHMARK(GbkDecode);
XF_CODEC_BENCHMARK(IconvGbkDecode);

}  // namespace
