/*
 * Reads and writes single characters in the six character sets repair works over, so that a
 * garbling can be undone byte by byte. readChar and writeChar dispatch on the Charset to one
 * reader and one writer per set: GBK, Big5, UTF-8 and cp1252 are coded here over tables, GB18030
 * goes through a strict ICU converter kept per thread, and Latin-1 is the byte value itself. A
 * reader reports a character, bytes cut off at the end, or how many bytes one U+FFFD stands for.
 * The GBK reader and writer borrow the shared GB18030 converter for private-use cells, so every
 * use resets it first.
 */
#include "core/detect/RepairCodecs.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>

#include "core/base/Gbk.hpp"
#include "core/codec/Big5.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

namespace {

// clang-format off
constexpr CharsetInfo kCharsets[] = {
    {Charset::Gbk,     "gbk",     "GBK"},
    {Charset::Utf8,    "utf-8",   "UTF-8"},
    {Charset::Big5,    "big5",    "Big5"},
    {Charset::Gb18030, "gb18030", "GB18030"},
    {Charset::Latin1,  "latin1",  "Latin-1"},
    {Charset::Cp1252,  "cp1252",  "cp1252"},
};
// clang-format on

// An ICU converter that stops at the first byte or character it cannot convert, so that the
// caller decides what a failure means; one per thread, since converters keep state.
struct ConverterClose {
    // Lets the unique_ptr release the converter with ucnv_close when it goes out of scope.
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter openStrict(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    // An unknown converter name or a failed open gives a null converter instead of a half-made
    // one.
    if (U_FAILURE(status)) return nullptr;
    // Stop callbacks turn every illegal or unmappable sequence into an error status instead of a
    // substitute character, and the GB18030 reader and writer branch on that status.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
}

// GB18030 through ICU, one converter per thread (converters keep state).
UConverter* gb18030Converter() {
    // Opened once per thread on the first call and reused after that.
    thread_local Converter gb18030 = openStrict("GB18030");
    return gb18030.get();
}

ReadChar readGb18030(std::string_view bytes) {
    UConverter* converter = gb18030Converter();
    // An earlier call may have left partial bytes or an error in the shared converter; without the
    // reset they would be taken as the start of this character.
    ucnv_resetToUnicode(converter);
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    // Decodes exactly one code point and moves source past its bytes, so the distance is the
    // length: 1 for ASCII, 2 for a two-byte form, 4 for a four-byte GB18030 form.
    const UChar32 code = ucnv_getNextUChar(converter, &source, bytes.data() + bytes.size(), &status);
    if (U_SUCCESS(status))
        return {ReadChar::Char, static_cast<char32_t>(code), std::size_t(source - bytes.data())};
    // The bytes end inside a character, so all of them count as the cut-off piece.
    if (status == U_TRUNCATED_CHAR_FOUND) return {ReadChar::Truncated, 0, bytes.size()};
    char invalid[8];
    int8_t length = sizeof invalid;
    UErrorCode ignored = U_ZERO_ERROR;
    // The converter keeps the bytes it rejected; their count is how many one U+FFFD replaces, and
    // at least 1 so that a caller always moves on.
    ucnv_getInvalidChars(converter, invalid, &length, &ignored);
    // Clears the error so that it does not carry into the next read.
    ucnv_resetToUnicode(converter);
    return {ReadChar::Invalid, 0, std::size_t(length > 0 ? length : 1)};
}

bool writeGb18030(char32_t code, std::string& out) {
    UConverter* converter = gb18030Converter();
    ucnv_resetFromUnicode(converter);
    UChar units[2];
    int32_t count = 0;
    UBool error = false;
    // Turns the code point into one or two UTF-16 units; a value past U+10FFFF sets error.
    U16_APPEND(units, count, 2, static_cast<UChar32>(code), error);
    if (error) return false;
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    // With the stop callback an unmappable character leaves a failure status; eight bytes are room
    // for any GB18030 form, which takes at most four.
    const int32_t length = ucnv_fromUChars(converter, bytes, sizeof bytes, units, count, &status);
    if (U_FAILURE(status) || length <= 0) return false;
    out.append(bytes, std::size_t(length));
    return true;
}

// The user-defined areas of code page 936 (AAA1–AFFE, F8A1–FEFE, A140–A7A0 and a few cells of the
// symbol rows) have no characters in our GBK tables, but the platforms that read GBK map them to
// the private-use area exactly as GB18030 does; a page garbled there keeps those bytes that way.
// Big5 as the rest of the workbench reads and writes it: the web's index, HKSCS included.
ReadChar readBig5(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return {ReadChar::Char, first, 1};
    // 0x80 and 0xFF never lead a Big5 character; leads 0x81 to 0xFE remain.
    if (first == 0x80 || first == 0xFF) return {ReadChar::Invalid, 0, 1};
    if (bytes.size() < 2) return {ReadChar::Truncated, 0, 1};
    const auto second = static_cast<unsigned char>(bytes[1]);
    // A trail is 0x40 to 0x7E (63 values) or 0xA1 to 0xFE (94 values): 157 per lead.
    const bool trail = (second >= 0x40 && second <= 0x7E) || (second >= 0xA1 && second <= 0xFE);
    if (trail) {
        // The index pointer: for A4 40, (0xA4 − 0x81) × 157 + (0x40 − 0x40) = 35 × 157 = 5495; a
        // high trail subtracts 0x62, so 0xA1 lands on 63, right after 0x7E's 62.
        const std::size_t pointer = (first - 0x81) * 157 + (second - (second < 0x7F ? 0x40 : 0x62));
        // A zero code point marks a cell the index leaves empty, which falls through to Invalid.
        if (const char32_t code = big5::indexCodePoint(pointer)) return {ReadChar::Char, code, 2};
    }
    // An ASCII byte after the lead is read again by itself, as the decoder does.
    return {ReadChar::Invalid, 0, second < 0x80 ? std::size_t{1} : std::size_t{2}};
}

bool writeBig5(char32_t code, std::string& out) {
    Text units;
    // A code point past the BMP becomes a surrogate pair: 0xD7C0 is 0xD800 minus 0x10000 >> 10, so
    // U+20000 gives D840 DC00.
    if (code > 0xFFFF) {
        units = {static_cast<char16_t>(0xD7C0 + (code >> 10)),
                 static_cast<char16_t>(0xDC00 | (code & 0x3FF))};
    } else {
        units = {static_cast<char16_t>(code)};
    }
    std::string bytes;
    // Encodes into a scratch string, so out gains bytes only when big5::appendBytes returns false.
    if (big5::appendBytes(units, bytes)) return false;
    out.append(bytes);
    return true;
}

bool isPrivateUse(char32_t code) {
    // The private-use area of the BMP, where the user-defined GBK cells land.
    return code >= 0xE000 && code <= 0xF8FF;
}

ReadChar readGbk(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return {ReadChar::Char, first, 1};
    if (first == 0x80) return {ReadChar::Char, 0x20AC, 1};  // the euro sign of code page 936
    if (first == 0xFF) return {ReadChar::Invalid, 0, 1};
    // A lone lead at the end of the bytes is one byte cut off.
    if (bytes.size() < 2) return {ReadChar::Truncated, 0, 1};
    const auto second = static_cast<unsigned char>(bytes[1]);
    // A byte that cannot trail is not swallowed: only the lead is replaced, and the second byte is
    // read again on its own.
    if (second < 0x40 || second == 0x7F || second == 0xFF) return {ReadChar::Invalid, 0, 1};
    // Lead and trail form one table code: D6 D0 is looked up as 0xD6D0.
    if (const auto c = gbk::fromAnsiCode(first << 8 | second)) return {ReadChar::Char, *c, 2};
    // Only two bytes go to GB18030, so no four-byte GB18030 form can pass for GBK, and only a
    // private-use result is taken.
    const ReadChar userDefined = readGb18030(bytes.substr(0, 2));
    if (userDefined.status == ReadChar::Char && isPrivateUse(userDefined.code)) return userDefined;
    return {ReadChar::Invalid, 0, 2};
}

bool writeGbk(char32_t code, std::string& out) {
    if (isPrivateUse(code)) {
        std::string bytes;
        // GBK has only two-byte forms, so a private-use character GB18030 writes in four bytes is
        // refused.
        if (!writeGb18030(code, bytes) || bytes.size() != 2) return false;
        out.append(bytes);
        return true;
    }
    // The GBK tables hold only BMP characters.
    if (code > 0xFFFF || !gbk::hasGbkForm(static_cast<char16_t>(code))) return false;
    const unsigned value = gbk::gbkCode(static_cast<char16_t>(code));
    // A value up to 0xFF is a single byte; a larger one is written lead byte first.
    if (value > 0xFF) out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
    return true;
}

ReadChar readUtf8(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return {ReadChar::Char, first, 1};
    // C0 and C1 could only start overlong forms, F5 and above code points past U+10FFFF, and 80 to
    // BF are trail bytes; all of them are invalid as leads.
    std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                         : first >= 0xE0 && first <= 0xEF ? 3
                         : first >= 0xF0 && first <= 0xF4 ? 4
                                                          : 0;
    if (length == 0) return {ReadChar::Invalid, 0, 1};
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = first & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        // The bytes end mid-character: the i bytes read so far are the cut-off piece.
        if (i >= bytes.size()) return {ReadChar::Truncated, 0, i};
        const auto next = static_cast<unsigned char>(bytes[i]);
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        const unsigned low = i == 1 && first == 0xE0 ? 0xA0 : i == 1 && first == 0xF0 ? 0x90 : 0x80;
        const unsigned high = i == 1 && first == 0xED ? 0x9F : i == 1 && first == 0xF4 ? 0x8F : 0xBF;
        // The i bytes before the bad one are replaced by one U+FFFD and the bad byte is read
        // again, so a lead followed by ASCII loses only the lead.
        if (next < low || next > high) return {ReadChar::Invalid, 0, i};
        // Six bits per trail: 全 is E5 85 A8, so 0x05, then 0x05 << 6 | 0x05 = 0x145, then 0x145 <<
        // 6 | 0x28 = 0x5168.
        code = code << 6 | (next & 0x3F);
    }
    return {ReadChar::Char, code, length};
}

bool writeUtf8(char32_t code, std::string& out) {
    // Surrogate code points have no UTF-8 form.
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        return false;
    }
    return true;
}

// cp1252 as ICU maps it, with the five bytes it leaves undefined (81 8D 8F 90 9D) read as the C1
// controls of the same number, as browsers read them: a page read that way keeps every byte.
const std::array<char16_t, 256>& cp1252Table() {
    // Built once, on the first call; static local initialization is thread-safe in C++.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> characters{};
        const Converter converter = openStrict("windows-1252");
        for (unsigned byte = 0; byte < 256; ++byte) {
            // Every byte starts as the code point of the same number, so a byte the converter
            // refuses, or every byte when no converter opens, reads as Latin-1.
            characters[byte] = static_cast<char16_t>(byte);
            if (!converter) continue;
            const char in = static_cast<char>(byte);
            const char* source = &in;
            UErrorCode status = U_ZERO_ERROR;
            ucnv_resetToUnicode(converter.get());
            const UChar32 code = ucnv_getNextUChar(converter.get(), &source, &in + 1, &status);
            // With the stop callback an undefined byte fails here and keeps its identity entry.
            if (U_SUCCESS(status) && code >= 0 && code <= 0xFFFF)
                characters[byte] = static_cast<char16_t>(code);
        }
        return characters;
    }();
    return table;
}

bool writeCp1252(char32_t code, std::string& out) {
    const auto& table = cp1252Table();
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return true;
    }
    // A linear search over the 128 upper bytes; the first byte whose entry matches is written.
    for (unsigned byte = 0x80; byte < 256; ++byte) {
        if (table[byte] == code) {
            out.push_back(static_cast<char>(byte));
            return true;
        }
    }
    return false;
}

}  // namespace

std::span<const CharsetInfo> repairCharsets() {
    // The table's order is the order a search tries the sets in.
    return kCharsets;
}

const CharsetInfo& charsetInfo(Charset charset) {
    for (const CharsetInfo& info : kCharsets) {
        if (info.charset == charset) return info;
    }
    // A value missing from the table falls back to the first entry, GBK.
    return kCharsets[0];
}

std::optional<Charset> charsetNamed(std::string_view name) {
    for (const CharsetInfo& info : kCharsets) {
        if (sameName(name, info.name)) return info.charset;
    }
    // Aliases beyond the table's own names.
    if (sameName(name, "iso-8859-1") || sameName(name, "latin-1")) return Charset::Latin1;
    if (sameName(name, "windows-1252")) return Charset::Cp1252;
    return std::nullopt;
}

bool holdsChinese(Charset charset) {
    return charset != Charset::Latin1 && charset != Charset::Cp1252;
}

ReadChar readChar(Charset charset, std::string_view bytes) {
    switch (charset) {
        case Charset::Gbk:
            return readGbk(bytes);
        case Charset::Utf8:
            return readUtf8(bytes);
        case Charset::Latin1:
            // In Latin-1 every byte is a character, so this reading never fails or stops short.
            return {ReadChar::Char, static_cast<unsigned char>(bytes[0]), 1};
        case Charset::Cp1252:
            return {ReadChar::Char, cp1252Table()[static_cast<unsigned char>(bytes[0])], 1};
        case Charset::Big5:
            return readBig5(bytes);
        case Charset::Gb18030:
            return readGb18030(bytes);
    }
    // Reached only for a value outside the enumeration: one byte counts as invalid.
    return {ReadChar::Invalid, 0, 1};
}

bool writeChar(Charset charset, char32_t code, std::string& out) {
    switch (charset) {
        case Charset::Gbk:
            return writeGbk(code, out);
        case Charset::Utf8:
            return writeUtf8(code, out);
        case Charset::Latin1:
            if (code > 0xFF) return false;
            out.push_back(static_cast<char>(code));
            return true;
        case Charset::Cp1252:
            return writeCp1252(code, out);
        case Charset::Big5:
            return writeBig5(code, out);
        case Charset::Gb18030:
            return writeGb18030(code, out);
    }
    return false;
}

}  // namespace xf
