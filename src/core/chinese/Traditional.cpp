#include "core/chinese/Traditional.hpp"

#include <unicode/utf16.h>
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MaxMatchSegmentation.hpp>
#include <opencc/Segments.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A character the mapping may touch or give: it has a GBK form and is not NUL (which would end
// the converter's input).
bool isMappable(UChar32 point) {
    return point > 0 && point < 0x10000 && gbk::hasGbkForm(static_cast<char16_t>(point));
}

// Whether every character of the UTF-8 text is mappable.
bool allMappable(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = utf8CharacterAt(utf8, i);
        if (!isMappable(c.point)) return false;
        i = c.end;
    }
    return true;
}

// What a table entry writes for its key, held to GBK (the one rule of ours that the converter
// library's own result lacks; see Traditional.hpp): its writing when that is all GBK; else, for
// a writing as long as the key, its GBK characters in their places and the key's elsewhere
// (STPhrases writes 朱鹮 as 朱䴉, TSPhrases 二噁英 as 二𫫇英: 鹮 and 噁 stay); else the key
// as it is. Debian's tables write outside GBK only in entries of the key's length.
void appendWriting(std::string_view key, std::string_view writing, std::string& out) {
    if (allMappable(writing)) {
        out.append(writing);
        return;
    }
    const std::size_t start = out.size();
    std::size_t i = 0, j = 0;
    while (i < key.size() && j < writing.size()) {
        const std::size_t next = utf8CharacterAt(key, i).end;
        const Utf8Character w = utf8CharacterAt(writing, j);
        out.append(isMappable(w.point) ? writing.substr(j, w.end - j) : key.substr(i, next - i));
        i = next;
        j = w.end;
    }
    if (i == key.size() && j == writing.size()) return;
    out.resize(start);
    out.append(key);
}

// The converter library's conversion of one configuration, as its own converter makes it: the
// segmentation cuts a text into the phrases of its table and the stretches between them, then
// each table of the chain in turn rewrites each segment by longest keys from its start. A table's
// phrase may be written with another number of characters (用户 → 使用者 in Taiwan's phrasing);
// the result takes it as it is. The one difference is the GBK rule of appendWriting.
class PhraseConverter {
public:
    explicit PhraseConverter(const char* configuration)
        : converter_(opencc::Config().NewFromFile(configuration)), inKeys_(charactersOfKeys(*converter_)) {
        for (const opencc::ConversionPtr& conversion : converter_->GetConversionChain()->GetConversions())
            chain_.push_back(conversion->GetDict());
    }

    // Whether a character of the Basic Multilingual Plane is in a key of one of the
    // configuration's tables. A character in none (and a line break) stays as it is and is never
    // part of a phrase, so the text between such characters can be converted on its own.
    bool inKeys(std::uint32_t c) const { return c < inKeys_.size() && inKeys_[c]; }

    // Appends to `out` the conversion of the UTF-8 text, which holds only mappable characters.
    void convert(std::string_view utf8, std::string& out) const {
        const opencc::SegmentsPtr segments = converter_->GetSegmentation()->Segment(std::string(utf8));
        std::string segment, rewritten;
        for (const char* original : *segments) {
            segment.assign(original);
            for (const opencc::DictPtr& table : chain_) {
                rewritten.clear();
                rewrite(*table, segment, rewritten);
                segment.swap(rewritten);
            }
            out.append(segment);
        }
    }

private:
    using CharacterSet = std::bitset<0x10000>;

    // One step of the chain on one segment: the longest key at each place, or the character
    // itself where no key starts.
    static void rewrite(const opencc::Dict& table, std::string_view segment, std::string& out) {
        for (std::size_t i = 0; i < segment.size();) {
            const opencc::Optional<const opencc::DictEntry*> match =
                table.MatchPrefix(segment.data() + i, segment.size() - i);
            if (match.IsNull()) {
                const std::size_t next = utf8CharacterAt(segment, i).end;
                out.append(segment.substr(i, next - i));
                i = next;
                continue;
            }
            const std::string key = match.Get()->Key();
            appendWriting(key, match.Get()->GetDefault(), out);
            i += key.size();
        }
    }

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
    std::vector<opencc::DictPtr> chain_;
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
            slot.converter =
                std::make_unique<PhraseConverter>(toTraditional ? info.toTraditional : info.toSimplified);
        } catch (const std::exception&) {
            // Left empty: every use reports the missing data.
        }
    });
    if (!slot.converter) {
        throw Failure(
            Failure::kInvalidArgument,
            std::string("简繁转换数据无法加载：") + (toTraditional ? info.toTraditional : info.toSimplified));
    }
    return *slot.converter;
}

// A character of a piece that goes to the converter (see mapChinese).
bool inPiece(const PhraseConverter& cc, UChar32 point) {
    return isMappable(point) && cc.inKeys(static_cast<std::uint32_t>(point));
}

// The converter's UTF-8, which holds only mappable characters (all in the Basic Multilingual
// Plane), appended to `out` one unit a character.
void appendUnits(std::string_view utf8, Text& out) {
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = utf8CharacterAt(utf8, i);
        out.push_back(static_cast<char16_t>(c.point));
        i = c.end;
    }
}

// The text is converted a piece at a time, each piece on its own: the stretches of characters
// that are in the tables' keys. Every other character stays as it is; no key holds it, so the
// converter would pass it alone and no phrase spans it: a text converted whole and the same text
// converted in pieces of any size give the converter's result for the whole text.
Text mapChinese(TextView text, ChineseVariant variant, bool toTraditional) {
    const PhraseConverter& cc = converter(variant, toTraditional);
    Text out;
    out.reserve(text.size());
    std::string converted;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && inPiece(cc, text[end])) ++end;
        if (end > i) {
            converted.clear();
            cc.convert(toUtf8(text.substr(i, end - i)), converted);
            appendUnits(converted, out);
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
        if (i > runStart) cc.convert(bytes.substr(runStart, i - runStart), out);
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
