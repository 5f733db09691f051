#pragma once

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading UTF-8 bytes a character at a time, for the rules that work straight from an input's
// bytes.
namespace xf {

// The UTF-8 bytes of U+FFFD, which an ill-formed sequence of an input reads as.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// A character of UTF-8 bytes: its code point (negative when the sequence is ill-formed: no
// encoded surrogates, no overlong forms) and where its bytes end.
struct Utf8Character {
    UChar32 point;
    std::size_t end;
};

inline Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto i = static_cast<std::int64_t>(at);
    UChar32 point = 0;
    U8_NEXT(s, i, static_cast<std::int64_t>(bytes.size()), point);
    return {point, static_cast<std::size_t>(i)};
}

}  // namespace xf
