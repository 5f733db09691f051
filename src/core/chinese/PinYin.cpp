#include "core/chinese/PinYin.hpp"

#include <algorithm>
#include <iterator>

#include "core/base/Gbk.hpp"

namespace xf {

namespace {

constexpr bool startsAscending() {
    for (size_t i = 1; i < std::size(PinyinTable); ++i) {
        if (PinyinTable[i - 1].start >= PinyinTable[i].start) return false;
    }
    return true;
}
static_assert(std::size(PinyinTable) == 396);
static_assert(PinyinTable[0].start == kLevel1First);
static_assert(startsAscending(), "a bisection search needs ascending run starts");

// The largest single-byte code that is copied as it is.
constexpr unsigned kLastSingleByte = 159;

}  // namespace

std::string_view SyllableOfCode(unsigned gbkCode) {
    // The last row whose start is not above the code: one before the first row that is.
    const auto after = std::upper_bound(std::begin(PinyinTable), std::end(PinyinTable), gbkCode,
                                        [](unsigned code, const PinyinRow& row) { return code < row.start; });
    return after == std::begin(PinyinTable) ? PinyinTable[0].syllable : std::prev(after)->syllable;
}

Text TextToPinyin(TextView text) {
    Text out;
    out.reserve(text.size() * 2);
    for (const char16_t c : text) {
        const unsigned code = gbk::gbkCode(c);
        if (code >= 1 && code <= kLastSingleByte) {
            out.push_back(gbk::hasGbkForm(c) ? c : u'?');
        } else if (code >= kLevel1First && code <= kLevel1Last) {
            for (const char letter : SyllableOfCode(code)) out.push_back(static_cast<char16_t>(letter));
        }
    }
    return out;
}

}  // namespace xf
