#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/InputText.hpp"

namespace xf {

// The GBK command bytes of an input, made straight from its bytes slice by slice with no UTF-16
// text between: the bytes commandBytes(text, Encoding::Gbk) gives for the text the input reader
// (core/base/InputText) would read, by its rules: every LF that does not follow a CR counts as
// CR LF, ill-formed UTF-8 is refused or read as U+FFFD, and a character without a GBK form counts
// as "?" (one for each UTF-16 unit: two for a character beyond U+FFFF).
// How GBK input is checked for the bytes that stay as they are: 64 bytes at a time with the
// widest vector instructions this processor has (the usual way), with those of a given kind, or
// a character at a time. A kind the processor lacks means a character at a time. Every way gives
// the same bytes; the choice is there for tests and benchmarks.
enum class GbkScan { Widest, Avx512, Sse2, ByCharacter };

class GbkInputBytes {
public:
    explicit GbkInputBytes(InputCoding coding, GbkScan scan = GbkScan::Widest);

    // What one conversion gives: the command bytes, and how many input bytes they came from.
    struct Piece {
        std::string_view bytes;
        std::size_t used = 0;
        // Under strict UTF-8, the offset in the whole input (the first byte is 0) of an
        // ill-formed sequence, which stops the conversion; `bytes` is then unspecified.
        std::optional<std::uint64_t> invalidAt;
    };

    // Converts the whole characters at the start of `input` (the input's bytes not converted
    // yet): a character cut by the end waits for the caller to give it again with the bytes that
    // follow, unless `last` says none follow. The command bytes are `input`'s own when every byte
    // stays as it is (no copy), otherwise held by `out`, which is overwritten; they are valid as
    // long as both are.
    Piece convert(std::string_view input, bool last, std::string& out);

private:
    std::size_t appendFromUtf8(std::string_view bytes, std::string& out);
    // Appends to `out` the command bytes of the whole characters at the start of `bytes` and
    // returns how many bytes they came from; appends nothing and sets `unchanged` instead when
    // all of them stay as they are and `out` is empty.
    std::size_t appendFromGbk(std::string_view bytes, bool last, std::string& out, bool& unchanged);

    InputCoding coding_;
    GbkScan scan_;
    bool afterCr_ = false;      // the last character converted was a CR
    std::uint64_t offset_ = 0;  // bytes of the input converted so far
};

}  // namespace xf
