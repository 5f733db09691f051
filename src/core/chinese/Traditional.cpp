#include "core/chinese/Traditional.hpp"

#include <opencc/opencc.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"

namespace xf {

namespace {

constexpr size_t kVariantCount = std::size(ChineseVariants);

constexpr bool variantsInEnumOrder() {
    for (size_t i = 0; i < kVariantCount; ++i) {
        if (static_cast<size_t>(ChineseVariants[i].variant) != i) return false;
    }
    return true;
}
static_assert(variantsInEnumOrder(), "variantInfo indexes the table by the enum");

// One converter per configuration, created on first use.
struct ConverterSlot {
    std::once_flag once;
    std::unique_ptr<opencc::SimpleConverter> converter;
};

const opencc::SimpleConverter& converter(ChineseVariant variant, bool toTraditional) {
    static std::array<ConverterSlot, 2 * kVariantCount> slots;
    const ChineseVariantInfo& info = variantInfo(variant);
    ConverterSlot& slot = slots[static_cast<size_t>(variant) * 2 + (toTraditional ? 1 : 0)];
    std::call_once(slot.once, [&] {
        try {
            slot.converter = std::make_unique<opencc::SimpleConverter>(toTraditional ? info.toTraditional
                                                                                      : info.toSimplified);
        } catch (const std::exception&) {
            // Left empty: every use reports the missing data.
        }
    });
    if (!slot.converter) {
        throw Failure(Failure::kInvalidArgument,
                      std::string("简繁转换数据无法加载：") + (toTraditional ? info.toTraditional : info.toSimplified));
    }
    return *slot.converter;
}

// A character the mapping may touch: it has a GBK form and is not NUL (which would end the
// converter's input).
bool isMappable(char16_t c) {
    return c != 0 && gbk::hasGbkForm(c);
}

// The code points of the converter's output, which is well-formed UTF-8, read straight from
// its bytes.
std::u32string codePoints(const std::string& utf8) {
    std::u32string points;
    points.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 point = 0;
        U8_NEXT(bytes, i, length, point);
        points.push_back(point < 0 ? U'\uFFFD' : static_cast<char32_t>(point));
    }
    return points;
}

// The mapped form of one position: the converter's character when it is a GBK character,
// else the original one, so the result stays in the GBK repertoire and keeps its length.
char16_t pick(char16_t original, char32_t mapped) {
    if (mapped < 0x10000 && mapped != 0 && gbk::hasGbkForm(static_cast<char16_t>(mapped)))
        return static_cast<char16_t>(mapped);
    return original;
}

void mapRun(const opencc::SimpleConverter& cc, TextView run, Text& out) {
    const std::u32string mapped = codePoints(cc.Convert(toUtf8(run)));
    if (mapped.size() == run.size()) {
        for (size_t i = 0; i < run.size(); ++i) out.push_back(pick(run[i], mapped[i]));
        return;
    }
    // The phrase mapping changed the length: fall back to one character at a time, so every
    // character keeps its place.
    for (char16_t c : run) {
        const std::u32string one = codePoints(cc.Convert(toUtf8(TextView(&c, 1))));
        out.push_back(one.size() == 1 ? pick(c, one[0]) : c);
    }
}

Text mapChinese(TextView text, ChineseVariant variant, bool toTraditional) {
    const opencc::SimpleConverter& cc = converter(variant, toTraditional);
    Text out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && isMappable(text[end])) ++end;
        if (end > i) {
            mapRun(cc, text.substr(i, end - i), out);
            i = end;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// A line longer than this is cut at a character outside Chinese rather than held whole.
constexpr size_t kLongestHeldLine = size_t{1} << 18;

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

// Characters no phrase of the tables contains: ASCII, Latin and the other alphabets, and the
// general, CJK and full-width punctuation.
bool endsPhrases(char16_t c) {
    return c < 0x2E80 || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Where to cut the held text: after its last line break; in a very long line, after its last
// character that ends phrases, else anywhere but inside a surrogate pair. 0: hold everything.
size_t safeCut(TextView held) {
    for (size_t i = held.size(); i > 0; --i) {
        if (isLineBreak(held[i - 1])) return i;
    }
    if (held.size() < kLongestHeldLine) return 0;
    for (size_t i = held.size(); i > 0; --i) {
        if (endsPhrases(held[i - 1])) return i;
    }
    const char16_t last = held.back();
    return (last >= 0xD800 && last < 0xDC00) ? held.size() - 1 : held.size();
}

// --- The same from UTF-8 bytes -----------------------------------------------------------------

// The UTF-8 bytes of U+FFFD, which ill-formed input reads as.
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

// A character of a UTF-8 text: its code point (negative when ill-formed) and where it ends.
struct Utf8Character {
    UChar32 point;
    std::size_t end;
};

Utf8Character characterAt(std::string_view bytes, std::size_t at) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto i = static_cast<std::int64_t>(at);
    UChar32 point = 0;
    U8_NEXT(s, i, static_cast<std::int64_t>(bytes.size()), point);
    return {point, static_cast<std::size_t>(i)};
}

bool isMappablePoint(UChar32 point) {
    return point > 0 && point < 0x10000 && gbk::hasGbkForm(static_cast<char16_t>(point));
}

// pick() on code points: the converter's character when it is a GBK character, else the original.
void appendPicked(std::string_view original, std::string_view mapped, UChar32 mappedPoint, std::string& out) {
    out.append(mappedPoint > 0 && mappedPoint < 0x10000 && gbk::hasGbkForm(static_cast<char16_t>(mappedPoint))
                   ? mapped
                   : original);
}

// mapRun on the bytes of a run of mappable characters.
void mapRunBytes(const opencc::SimpleConverter& cc, std::string_view run, std::string& out) {
    const std::string mapped = cc.Convert(run.data(), run.size());
    // The mapped characters, position by position.
    const std::size_t start = out.size();
    out.reserve(start + mapped.size());
    std::size_t i = 0, j = 0;
    while (i < run.size() && j < mapped.size()) {
        const std::size_t next = characterAt(run, i).end;
        const Utf8Character m = characterAt(mapped, j);
        if (next - i == m.end - j && run.compare(i, next - i, mapped, j, m.end - j) == 0) {
            out.append(run, i, next - i);  // mapped to itself
        } else {
            appendPicked(run.substr(i, next - i), std::string_view(mapped).substr(j, m.end - j), m.point, out);
        }
        i = next;
        j = m.end;
    }
    if (i == run.size() && j == mapped.size()) return;
    out.resize(start);
    i = 0;
    // The phrase mapping changed the length: one character at a time.
    while (i < run.size()) {
        const std::size_t next = characterAt(run, i).end;
        const std::string_view original = run.substr(i, next - i);
        const std::string one = cc.Convert(original.data(), original.size());
        const Utf8Character m = one.empty() ? Utf8Character{-1, 0} : characterAt(one, 0);
        if (!one.empty() && m.end == one.size()) {
            appendPicked(original, one, m.point, out);
        } else {
            out.append(original);
        }
        i = next;
    }
}

// Where to cut held bytes: after the last line break; in a very long line, after the last
// character that ends phrases, else before the last character (which may be incomplete).
// 0: hold everything.
constexpr std::size_t kLongestHeldBytes = std::size_t{1} << 20;

std::size_t safeByteCut(std::string_view held) {
    const std::size_t lineBreak = held.find_last_of("\r\n");
    if (lineBreak != std::string_view::npos) return lineBreak + 1;
    if (held.size() < kLongestHeldBytes) return 0;
    std::size_t end = held.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<std::uint8_t>(held[start]) & 0xC0) == 0x80) --start;
        const Utf8Character c = characterAt(held.substr(0, end), start);
        if (c.point >= 0 && c.end == end && endsPhrases(static_cast<char16_t>(c.point < 0x10000 ? c.point : 0x4E00))) {
            return end;
        }
        end = start;
    }
    std::size_t last = held.size() - 1;
    while (last > 0 && held.size() - last < 4 && (static_cast<std::uint8_t>(held[last]) & 0xC0) == 0x80) --last;
    return last;
}

}  // namespace

std::optional<std::uint64_t> ChineseUtf8Stream::convert(std::size_t length, std::string& out) {
    const opencc::SimpleConverter& cc = converter(variant_, toTraditional_);
    const std::string_view bytes = std::string_view(pending_).substr(0, length);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A run of mappable characters goes to the converter whole.
        const std::size_t runStart = i;
        Utf8Character c{};
        while (i < bytes.size()) {
            c = characterAt(bytes, i);
            if (!isMappablePoint(c.point)) break;
            i = c.end;
        }
        if (i > runStart) mapRunBytes(cc, bytes.substr(runStart, i - runStart), out);
        if (i == bytes.size()) break;
        if (c.point < 0) {
            if (!lossy_) return before_ + i;
            out.append(kReplacementBytes);
        } else {
            out.append(bytes, i, c.end - i);
        }
        i = c.end;
    }
    pending_.erase(0, length);
    before_ += length;
    return std::nullopt;
}

std::optional<std::uint64_t> ChineseUtf8Stream::feed(std::string_view bytes, std::string& out) {
    pending_.append(bytes);
    const std::size_t cut = safeByteCut(pending_);
    return cut == 0 ? std::nullopt : convert(cut, out);
}

std::optional<std::uint64_t> ChineseUtf8Stream::finish(std::string& out) {
    return convert(pending_.size(), out);
}

const ChineseVariantInfo& variantInfo(ChineseVariant variant) {
    return ChineseVariants[static_cast<size_t>(variant)];
}

Text ToVariant(TextView text, ChineseVariant variant) {
    return mapChinese(text, variant, true);
}
Text FromVariant(TextView text, ChineseVariant variant) {
    return mapChinese(text, variant, false);
}
Text ToTraditional(TextView text) {
    return ToVariant(text, ChineseVariant::Traditional);
}
Text ToSimplified(TextView text) {
    return FromVariant(text, ChineseVariant::Traditional);
}

Text ChineseStream::convert(TextView text) const {
    return mapChinese(text, variant_, toTraditional_);
}

Text ChineseStream::feed(TextView piece) {
    pending_.append(piece);
    const size_t cut = safeCut(pending_);
    if (cut == 0) return {};
    Text out = convert(TextView(pending_).substr(0, cut));
    pending_.erase(0, cut);
    return out;
}

Text ChineseStream::finish() {
    Text out = convert(pending_);
    pending_.clear();
    return out;
}

}  // namespace xf
