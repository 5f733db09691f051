#include "core/chinese/Width.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace xf {

namespace {

// Two 65536-entry tables built once from the decomposition data: a character whose
// decomposition type is <wide> is the full-width form of its decomposition, one whose type is
// <narrow> the half-width form of its decomposition.
struct WidthTables {
    std::array<char16_t, 65536> toFull{};
    std::array<char16_t, 65536> toHalf{};

    WidthTables() {
        for (unsigned c = 0; c < 65536; ++c) {
            toFull[c] = static_cast<char16_t>(c);
            toHalf[c] = static_cast<char16_t>(c);
        }
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
        if (U_FAILURE(status) || nfkd == nullptr) return;
        for (UChar32 c = 0; c < 65536; ++c) {
            const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
            if (type != U_DT_WIDE && type != U_DT_NARROW) continue;
            icu::UnicodeString decomposition;
            if (!nfkd->getRawDecomposition(c, decomposition) || decomposition.length() != 1) continue;
            const char16_t plain = decomposition.charAt(0);
            const auto form = static_cast<char16_t>(c);
            // Wide forms are reached by ToFullWidth, narrow ones by ToHalfWidth; the other
            // direction leads back to the plain character.
            char16_t& towardForm = type == U_DT_WIDE ? toFull[plain] : toHalf[plain];
            char16_t& towardPlain = type == U_DT_WIDE ? toHalf[form] : toFull[form];
            if (towardForm == plain) towardForm = form;  // the first form listed wins
            towardPlain = plain;
        }
    }
};

const WidthTables& widthTables() {
    static const std::unique_ptr<WidthTables> tables = std::make_unique<WidthTables>();
    return *tables;
}

Text mapEach(TextView text, const std::array<char16_t, 65536>& table) {
    Text out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = table[text[i]];
    return out;
}

}  // namespace

Text ToFullWidth(TextView text) {
    return mapEach(text, widthTables().toFull);
}

Text ToHalfWidth(TextView text) {
    return mapEach(text, widthTables().toHalf);
}

}  // namespace xf
