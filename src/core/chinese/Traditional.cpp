#include "core/chinese/Traditional.hpp"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MaxMatchSegmentation.hpp>
#include <opencc/Segments.hpp>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Utf8Bytes.hpp"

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

// The converter library's conversion of one configuration: its segmentation cuts a text into
// phrases and stretches of characters no phrase starts with, then its chain of tables converts
// each segment on its own.
class PhraseConverter {
public:
    explicit PhraseConverter(const char* configuration)
        : converter_(opencc::Config().NewFromFile(configuration)), inKeys_(charactersOfKeys(*converter_)) {}

    // Whether a character of the Basic Multilingual Plane is in a key of one of the
    // configuration's tables. A character in none (and a line break) stays as it is and is never
    // part of a phrase, so the text between such characters can be converted on its own.
    bool inKeys(std::uint32_t c) const { return c < inKeys_.size() && inKeys_[c]; }

    // Calls visit(original, converted) for each segment of the UTF-8 text (which holds no NUL),
    // in order.
    template <typename Visit>
    void forEachSegment(std::string_view utf8, Visit&& visit) const {
        const opencc::SegmentsPtr original = converter_->GetSegmentation()->Segment(std::string(utf8));
        const opencc::SegmentsPtr converted = converter_->GetConversionChain()->Convert(original);
        if (converted->Length() != original->Length()) {
            // Not one converted segment for each: the text counts as one segment.
            visit(utf8, std::string_view(converted->ToString()));
            return;
        }
        for (std::size_t k = 0; k < original->Length(); ++k)
            visit(std::string_view(original->At(k)), std::string_view(converted->At(k)));
    }

    // `out` is replaced by the conversion of the UTF-8 text.
    void convert(std::string_view utf8, std::string& out) const {
        out.clear();
        forEachSegment(utf8, [&](std::string_view, std::string_view converted) { out.append(converted); });
    }

private:
    using CharacterSet = std::bitset<0x10000>;

    static void addKeys(const opencc::DictPtr& dict, CharacterSet& set) {
        if (const auto group = std::dynamic_pointer_cast<opencc::DictGroup>(dict)) {
            for (const opencc::DictPtr& member : group->GetDicts()) addKeys(member, set);
            return;
        }
        for (const std::unique_ptr<opencc::DictEntry>& entry : *dict->GetLexicon()) {
            const std::string key = entry->Key();
            for (std::size_t i = 0; i < key.size();) {
                const Utf8Character c = utf8CharacterAt(key, i);
                if (c.point >= 0 && c.point < 0x10000) set.set(static_cast<std::size_t>(c.point));
                i = c.end;
            }
        }
    }

    static CharacterSet charactersOfKeys(const opencc::Converter& converter) {
        CharacterSet set;
        try {
            const auto segmentation =
                std::dynamic_pointer_cast<opencc::MaxMatchSegmentation>(converter.GetSegmentation());
            if (!segmentation) throw std::invalid_argument("segmentation without a table");
            addKeys(segmentation->GetDict(), set);
            for (const opencc::ConversionPtr& conversion : converter.GetConversionChain()->GetConversions())
                addKeys(conversion->GetDict(), set);
        } catch (const std::exception&) {
            set.set();  // tables that cannot be listed are taken to hold every character
        }
        set.reset('\n');
        set.reset('\r');
        return set;
    }

    opencc::ConverterPtr converter_;
    CharacterSet inKeys_;
};

// One converter per configuration, created on first use.
struct ConverterSlot {
    std::once_flag once;
    std::unique_ptr<PhraseConverter> converter;
};

const PhraseConverter& converter(ChineseVariant variant, bool toTraditional) {
    static std::array<ConverterSlot, 2 * kVariantCount> slots;
    const ChineseVariantInfo& info = variantInfo(variant);
    ConverterSlot& slot = slots[static_cast<size_t>(variant) * 2 + (toTraditional ? 1 : 0)];
    std::call_once(slot.once, [&] {
        try {
            slot.converter = std::make_unique<PhraseConverter>(toTraditional ? info.toTraditional : info.toSimplified);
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

// A character the mapping may touch or give: it has a GBK form and is not NUL (which would end
// the converter's input).
bool isMappable(UChar32 point) {
    return point > 0 && point < 0x10000 && gbk::hasGbkForm(static_cast<char16_t>(point));
}

// A character of a piece that goes to the converter (see mapChinese).
bool inPiece(const PhraseConverter& cc, UChar32 point) {
    return isMappable(point) && cc.inKeys(static_cast<std::uint32_t>(point));
}

// The code points of the converter's output, which is well-formed UTF-8, read straight from
// its bytes.
std::u32string codePoints(std::string_view utf8) {
    std::u32string points;
    points.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = utf8CharacterAt(utf8, i);
        points.push_back(c.point < 0 ? U'\uFFFD' : static_cast<char32_t>(c.point));
        i = c.end;
    }
    return points;
}

// The characters of UTF-8 bytes.
std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char b) { return (static_cast<std::uint8_t>(b) & 0xC0) != 0x80; }));
}

// The mapped form of one position: the converter's character when it is a GBK character,
// else the original one, so the result stays in the GBK repertoire and keeps its length.
char16_t pick(char16_t original, char32_t mapped) {
    return isMappable(static_cast<UChar32>(mapped)) ? static_cast<char16_t>(mapped) : original;
}

// The characters of one configuration mapped each on its own (pick of the converter's answer for
// the character alone), asked of the converter once per character and remembered.
class CharacterPicks {
public:
    explicit CharacterPicks(const PhraseConverter& cc) : cc_(cc) {}

    char16_t operator()(char16_t c) {
        if (!picked_) picked_ = std::make_unique<char16_t[]>(0x10000);  // zero: not asked yet
        char16_t& slot = picked_[c];
        if (slot == 0) {
            cc_.convert(toUtf8(TextView(&c, 1)), one_);
            const std::u32string points = codePoints(one_);
            slot = points.size() == 1 ? pick(c, points[0]) : c;
        }
        return slot;
    }

private:
    const PhraseConverter& cc_;
    std::unique_ptr<char16_t[]> picked_;
    std::string one_;
};

// Each segment is mapped position by position; a segment whose conversion has another length
// (a phrase of another length in the tables) is mapped one character at a time instead, so
// every character keeps its place and the other segments keep their phrases.
void mapRun(const PhraseConverter& cc, TextView run, CharacterPicks& alone, Text& out) {
    std::size_t at = 0;
    cc.forEachSegment(toUtf8(run), [&](std::string_view original, std::string_view converted) {
        const TextView part = run.substr(at, characterCount(original));
        at += part.size();
        const std::u32string mapped = codePoints(converted);
        if (mapped.size() == part.size()) {
            for (size_t i = 0; i < part.size(); ++i) out.push_back(pick(part[i], mapped[i]));
            return;
        }
        for (char16_t c : part) out.push_back(alone(c));
    });
}

// The text is converted a piece at a time, each piece on its own: the stretches of characters
// that are in the tables' keys. Every other character stays as it is and ends phrases, so a text
// converted whole and the same text converted in pieces of any size give the same result.
Text mapChinese(TextView text, ChineseVariant variant, bool toTraditional) {
    const PhraseConverter& cc = converter(variant, toTraditional);
    CharacterPicks alone(cc);
    Text out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && inPiece(cc, text[end])) ++end;
        if (end > i) {
            mapRun(cc, text.substr(i, end - i), alone, out);
            i = end;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// A stream holds what follows the last character that ends pieces (see mapChinese), so that its
// results joined are the whole text's. A text without such a character is held up to this many
// characters, then cut anywhere but inside a surrogate pair.
constexpr size_t kLongestHeld = size_t{1} << 18;

// Where to cut the held text: after its last character that ends pieces; 0: hold everything.
size_t safeCut(TextView held, const PhraseConverter& cc) {
    for (size_t i = held.size(); i > 0; --i) {
        const char16_t c = held[i - 1];
        if (!U16_IS_LEAD(c) && !inPiece(cc, c)) return i;
    }
    if (held.size() < kLongestHeld) return 0;
    return U16_IS_LEAD(held.back()) ? held.size() - 1 : held.size();
}

// --- The same from UTF-8 bytes -----------------------------------------------------------------

// Where the character whose bytes end at `end` (or hold bytes[end - 1]) starts.
std::size_t characterStart(std::string_view bytes, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<std::uint8_t>(bytes[start]) & 0xC0) == 0x80) --start;
    return start;
}

// pick() on code points: the converter's character when it is a GBK character, else the original.
void appendPicked(std::string_view original, std::string_view mapped, UChar32 mappedPoint, std::string& out) {
    out.append(isMappable(mappedPoint) ? mapped : original);
}

// mapRun on the bytes of a run of mappable characters.
void mapRunBytes(const PhraseConverter& cc, std::string_view run, CharacterPicks& alone, std::string& out) {
    out.reserve(out.size() + run.size());
    cc.forEachSegment(run, [&](std::string_view original, std::string_view converted) {
        if (original == converted) {
            out.append(original);
            return;
        }
        const std::size_t start = out.size();
        std::size_t i = 0, j = 0;
        while (i < original.size() && j < converted.size()) {
            const std::size_t next = utf8CharacterAt(original, i).end;
            const Utf8Character m = utf8CharacterAt(converted, j);
            appendPicked(original.substr(i, next - i), converted.substr(j, m.end - j), m.point, out);
            i = next;
            j = m.end;
        }
        if (i == original.size() && j == converted.size()) return;
        out.resize(start);
        for (i = 0; i < original.size();) {
            const Utf8Character c = utf8CharacterAt(original, i);  // mappable, so in the BMP
            const char16_t picked = alone(static_cast<char16_t>(c.point));
            if (picked == c.point) {
                out.append(original, i, c.end - i);
            } else {
                char bytes[3];
                std::int32_t length = 0;
                U8_APPEND_UNSAFE(bytes, length, picked);
                out.append(bytes, static_cast<std::size_t>(length));
            }
            i = c.end;
        }
    });
}

// safeCut on bytes: after the last whole character that ends pieces; without one, a text of
// kLongestHeld characters or more (at least as many bytes) is cut before its last character,
// which may be incomplete.
std::size_t safeByteCut(std::string_view held, const PhraseConverter& cc) {
    std::size_t end = held.size();
    while (end > 0) {
        const std::size_t start = characterStart(held, end);
        const Utf8Character c = utf8CharacterAt(held.substr(0, end), start);
        if (c.point >= 0 && c.end == end && !inPiece(cc, c.point)) return end;
        end = start;
    }
    return held.size() < kLongestHeld ? 0 : characterStart(held, held.size());
}

}  // namespace

std::optional<std::uint64_t> ChineseUtf8Stream::convert(std::size_t length, std::string& out) {
    const PhraseConverter& cc = converter(variant_, toTraditional_);
    const std::string_view bytes = std::string_view(pending_).substr(0, length);
    CharacterPicks alone(cc);
    std::size_t i = 0;
    // The pieces of mapChinese: stretches of characters in the tables' keys.
    while (i < bytes.size()) {
        const std::size_t runStart = i;
        Utf8Character c{};
        while (i < bytes.size()) {
            if (const auto byte = static_cast<std::uint8_t>(bytes[i]); byte < 0x80) {
                if (!inPiece(cc, byte)) break;
                ++i;
                continue;
            }
            c = utf8CharacterAt(bytes, i);
            if (!inPiece(cc, c.point)) break;
            i = c.end;
        }
        if (i > runStart) mapRunBytes(cc, bytes.substr(runStart, i - runStart), alone, out);
        if (i == bytes.size()) break;
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            // ASCII no key holds, copied as it is.
            const std::size_t from = i;
            while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) < 0x80 &&
                   !inPiece(cc, static_cast<std::uint8_t>(bytes[i])))
                ++i;
            out.append(bytes, from, i - from);
            continue;
        }
        if (c.point < 0) {
            if (!lossy_) return before_ + i;
            out.append(kReplacementUtf8);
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
    const std::size_t cut = safeByteCut(pending_, converter(variant_, toTraditional_));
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
    const size_t cut = safeCut(pending_, converter(variant_, toTraditional_));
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
