#include "core/chinese/Initials.hpp"

#include <array>
#include <iterator>

#include "core/base/Gbk.hpp"

namespace xf {

namespace {

constexpr size_t kSpans = std::size(InitialBoundaries);

// The boundaries are held as characters; their signed codes come from the same code page
// conversion as the input, once.
const std::array<int, kSpans>& boundaryCodes() {
    static const std::array<int, kSpans> codes = [] {
        std::array<int, kSpans> signedCodes{};
        for (size_t i = 0; i < kSpans; ++i) signedCodes[i] = gbk::ansiCode(InitialBoundaries[i].boundary);
        return signedCodes;
    }();
    return codes;
}

// A single-byte character: its upper-case form when that is a Latin letter, else nothing.
char16_t latinInitial(char16_t c) {
    const char16_t upper = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
    return (upper >= u'A' && upper <= u'Z') ? upper : char16_t{0};
}

// A double-byte character (negative signed code): the letter of the span holding the code.
char16_t chineseInitial(int code) {
    const auto& codes = boundaryCodes();
    if (code < codes[0]) return 0;
    for (size_t i = 0; i + 1 < kSpans; ++i) {
        if (code >= codes[i] && code < codes[i + 1]) return InitialBoundaries[i].letter;
    }
    return InitialBoundaries[kSpans - 1].letter;
}

char16_t initialOf(char16_t c) {
    const int code = gbk::ansiCode(c);
    if (code >= 0) return gbk::hasGbkForm(c) ? latinInitial(c) : char16_t{0};
    return chineseInitial(code);
}

}  // namespace

Text CharToInitial(char16_t c) {
    const char16_t letter = initialOf(c);
    return letter ? Text(1, letter) : Text(kInitialFiller);
}

Text TextToInitials(TextView text) {
    Text out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        const char16_t letter = initialOf(c);
        if (letter) {
            out.push_back(letter);
        } else {
            out.append(kInitialFiller);
        }
    }
    return out;
}

}  // namespace xf
