#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf {

// Simplified/traditional Chinese mapping through the converter library's phrase tables.

// The traditional standards a simplified text can be written in (and read back from).
enum class ChineseVariant { Traditional, Taiwan, TaiwanPhrases, HongKong };

struct ChineseVariantInfo {
    ChineseVariant variant;
    TextView label;             // as the main window lists it
    std::string_view name;      // as the command line takes it
    const char* toTraditional;  // the converter library's configuration, simplified → variant
    const char* toSimplified;   // variant → simplified
};

// clang-format off
inline constexpr ChineseVariantInfo ChineseVariants[] = {
    {ChineseVariant::Traditional,   u"繁体",                 "t",   "s2t.json",   "t2s.json"},
    {ChineseVariant::Taiwan,        u"台湾正体",             "tw",  "s2tw.json",  "tw2s.json"},
    {ChineseVariant::TaiwanPhrases, u"台湾正体（台湾用词）", "twp", "s2twp.json", "tw2sp.json"},
    {ChineseVariant::HongKong,      u"香港繁体",             "hk",  "s2hk.json",  "hk2s.json"},
};
// clang-format on

const ChineseVariantInfo& variantInfo(ChineseVariant variant);

// Simplified → traditional and traditional → simplified Chinese, phrase-aware (头发 → 頭髮;
// 乾隆 stays 乾隆 in ToSimplified): the converter library's own result for the variant's
// configuration, phrases of another length included (软件用户 → 軟體使用者 in Taiwan's
// phrasing), with one rule of our own that keeps the text in GBK: a character GBK cannot
// represent (a character outside GBK, a lone surrogate) is kept as it is and ends phrases, and a
// table's writing is used only in its GBK characters (朱鹮 stays 朱鹮 where the tables write 朱䴉),
// so a text in GBK's repertoire stays in it. ASCII is unchanged. Thread-safe; each converter is
// created once, when first used. Throws Failure when the converter's data cannot be loaded.
Text ToVariant(TextView text, ChineseVariant variant);
Text FromVariant(TextView text, ChineseVariant variant);

// The same in the default standard (繁体).
Text ToTraditional(TextView text);
Text ToSimplified(TextView text);

// A conversion of a text that arrives in pieces, with memory bounded by the piece size rather
// than the text size: the text is cut after a character that no key of the converter's tables
// holds (a line break, a space, most punctuation), where no phrase can span the cut, so the
// pieces' results joined are the whole text's result. A stretch of 256 Ki characters without
// one is cut anyway.
class ChineseStream {
public:
    ChineseStream(ChineseVariant variant, bool toTraditional)
        : variant_(variant), toTraditional_(toTraditional) {}

    // The converted text up to the last safe cut in what has arrived so far.
    Text feed(TextView piece);
    // The converted rest, at the end of the text.
    Text finish();

private:
    Text convert(TextView text) const;

    ChineseVariant variant_;
    bool toTraditional_;
    Text pending_;
};

// The same conversion made straight from UTF-8 bytes that arrive in pieces (a file read as it
// is), with no UTF-16 text between: the bytes written are the UTF-8 of ChineseStream's result for
// the text the bytes spell. Line breaks pass as they are. Ill-formed UTF-8 reads as U+FFFD when
// `lossy`, as the input box would hold it; otherwise the conversion stops at it and reports its
// offset in the whole input (the first byte is 0).
class ChineseUtf8Stream {
public:
    ChineseUtf8Stream(ChineseVariant variant, bool toTraditional, bool lossy)
        : variant_(variant), toTraditional_(toTraditional), lossy_(lossy) {}

    // Appends to `out` the converted bytes up to the last safe cut in what has arrived so far.
    std::optional<std::uint64_t> feed(std::string_view bytes, std::string& out);
    // Appends the converted rest, at the end of the input.
    std::optional<std::uint64_t> finish(std::string& out);

private:
    std::optional<std::uint64_t> convert(std::size_t length, std::string& out);

    ChineseVariant variant_;
    bool toTraditional_;
    bool lossy_;
    std::string pending_;
    std::uint64_t before_ = 0;  // the input bytes converted before pending_
};

}  // namespace xf
