#include "core/base/InputText.hpp"

#include <unicode/utf16.h>

#include <algorithm>

#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

// The most bytes a character takes: four in UTF-8, two in GBK.
constexpr std::size_t kLongestCharacter = 4;

// Units are decoded into a small buffer and appended from it, into memory reserved but not
// filled: a big text costs one write of its result, not a zero-fill first.
constexpr std::size_t kBufferUnits = 4096;

bool isGbkLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool isGbkTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Whether every byte is below 0x80, read a word at a time.
bool isAscii(std::string_view bytes) {
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i) seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

// "ED A0": the bytes as a message shows them.
std::string spelledBytes(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        if (!shown.empty()) shown.push_back(' ');
        hex::appendByte(shown, static_cast<unsigned char>(byte));
    }
    return shown;
}

}  // namespace

Text inputLineBreaks(TextView text) {
    Text out;
    out.reserve(text.size() + text.size() / 32);
    LineBreaks().append(text, out);
    return out;
}

std::optional<std::size_t> firstIllFormedUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        if (i + 8 <= bytes.size() && isAscii(bytes.substr(i, 8))) {
            i += 8;
        } else if (s[i] < 0x80) {
            ++i;
        } else {
            const Utf8Character c = utf8CharacterAt(bytes, i);
            if (c.point < 0) return i;
            i = c.end;
        }
    }
    return std::nullopt;
}

std::size_t wholeCharacters(std::string_view bytes, InputCoding coding) {
    const std::size_t n = bytes.size();
    if (coding == InputCoding::Gbk) {
        // A lead byte as the very last byte waits for its trail byte.
        for (std::size_t i = 0; i < n;) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (!isGbkLead(c)) {
                ++i;
            } else if (i + 1 == n) {
                return i;
            } else {
                i += isGbkTrail(static_cast<unsigned char>(bytes[i + 1])) ? 2 : 1;
            }
        }
        return n;
    }
    // A sequence whose lead byte announces more bytes than are left waits.
    for (std::size_t back = 1; back <= kLongestCharacter && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return back < length ? n - back : n;
    }
    return n;
}

IllFormedUtf8::IllFormedUtf8(std::uint64_t at, std::string_view sequence)
    : Failure(
          kInvalidArgument,
          "第 " + std::to_string(at + 1) + " 个字节起的 " + spelledBytes(sequence) + " 不是有效的 UTF-8 编码",
          "invalid UTF-8 at byte " + std::to_string(at) + " (from 0)"),
      offset(at) {}

Failure commandLineUtf8Failure(const std::string& whose, const std::string& whoseEnglish,
                               std::uint64_t offset) {
    const std::string at = std::to_string(offset);
    return Failure(
        Failure::kInvalidArgument,
        whose + "的第 " + at + " 字节（从 0 起）不是有效的 UTF-8；可用 --lossy 以 U+FFFD 代替",
        "invalid UTF-8 at byte " + at + " of " + whoseEnglish + " (use --lossy to replace it with U+FFFD)");
}

// --- InputReader ---------------------------------------------------------------------------------

void InputReader::add(std::string_view bytes, bool last, Text& out) {
    const std::size_t start = out.size();
    if (heldCr_) {
        out.push_back(CR);
        heldCr_ = false;
    }
    if (!carry_.empty()) {
        // The character cut by the end of the last piece, completed from the first bytes of this one.
        const std::size_t carried = carry_.size();
        const std::size_t take = std::min(bytes.size(), kLongestCharacter);
        carry_.append(bytes.substr(0, take));
        const std::size_t used = addWhole(carry_, last && take == bytes.size(), out);
        if (used < carried) {
            // This piece held too few bytes to complete it: it goes on waiting.
            carry_.erase(0, used);
            carry_.append(bytes.substr(take));
            return holdFinalCr(start, last, out);
        }
        carry_.clear();
        bytes.remove_prefix(used - carried);
    }
    const std::size_t used = addWhole(bytes, last, out);
    carry_.assign(bytes.substr(used));
    holdFinalCr(start, last, out);
}

bool InputReader::addAscii(std::string_view bytes, bool last, std::string& units) {
    if (!carry_.empty() || !isAscii(bytes)) return false;
    units.clear();
    if (heldCr_) units.push_back('\r');
    heldCr_ = false;
    breaks_.append(bytes, units);
    offset_ += bytes.size();
    if (!last && !units.empty() && units.back() == '\r') {
        units.pop_back();
        heldCr_ = true;
    }
    return true;
}

// Reads the whole characters at the start of `bytes` (all of them when `last`); returns how many
// bytes they took.
std::size_t InputReader::addWhole(std::string_view bytes, bool last, Text& out) {
    std::size_t used = 0;
    if (coding_ == InputCoding::Gbk) {
        gbkText_.clear();
        used = gbk::appendText(bytes, last, gbkText_);
        breaks_.append(gbkText_, out);
    } else {
        used = last ? bytes.size() : wholeCharacters(bytes, coding_);
        addUtf8(bytes.substr(0, used), out);
    }
    offset_ += used;
    return used;
}

// UTF-8 of whole characters, with the line-break rule on the way.
void InputReader::addUtf8(std::string_view bytes, Text& out) {
    const bool lossy = coding_ == InputCoding::Utf8Lossy;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    out.reserve(out.size() + n);
    char16_t buffer[kBufferUnits];
    std::size_t used = 0;
    bool afterCr = breaks_.afterCr();
    for (std::size_t i = 0; i < n;) {
        if (used + 8 > kBufferUnits) {
            out.append(buffer, used);
            used = 0;
        }
        if (i + 8 <= n && plainAsciiWord(s + i)) {
            for (std::size_t k = 0; k < 8; ++k) buffer[used + k] = s[i + k];
            used += 8;
            i += 8;
            afterCr = s[i - 1] == '\r';
        } else if (s[i] < 0x80) {
            if (isLoneLf(s[i], afterCr)) buffer[used++] = CR;
            afterCr = s[i] == '\r';
            buffer[used++] = s[i++];
        } else {
            const Utf8Character c = inputCharacterAt(bytes, i, lossy);
            if (c.point < 0) throw IllFormedUtf8(offset_ + i, bytes.substr(i, c.end - i));
            if (c.point > 0xFFFF) {
                buffer[used++] = U16_LEAD(c.point);
                buffer[used++] = U16_TRAIL(c.point);
            } else {
                buffer[used++] = static_cast<char16_t>(c.point);
            }
            afterCr = false;
            i = c.end;
        }
    }
    out.append(buffer, used);
    breaks_.setAfterCr(afterCr);
}

// A CR that ends what this piece gave waits for the next piece, which may begin with its LF: a
// CR LF pair is never cut between two pieces of text.
void InputReader::holdFinalCr(std::size_t start, bool last, Text& out) {
    if (last || out.size() <= start || out.back() != CR) return;
    out.pop_back();
    heldCr_ = true;
}

Text readInputText(std::string_view bytes, InputCoding coding) {
    InputReader reader(coding);
    Text out;
    reader.add(bytes, true, out);
    return out;
}

Text inputArgumentText(std::string_view utf8, bool lossy) {
    try {
        return readInputText(utf8, lossy ? InputCoding::Utf8Lossy : InputCoding::Utf8);
    } catch (const IllFormedUtf8& bad) {
        throw commandLineUtf8Failure("参数", "an argument", bad.offset);
    }
}

}  // namespace xf
