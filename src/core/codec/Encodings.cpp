#include "core/codec/Encodings.hpp"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"
#include "core/codec/Big5.hpp"

namespace xf {

namespace {

// clang-format off
constexpr EncodingInfo kEncodings[] = {
    {Encoding::Gbk,     "gbk",      u"GBK"},
    {Encoding::Gb18030, "gb18030",  u"GB18030"},
    {Encoding::Utf8,    "utf-8",    u"UTF-8"},
    {Encoding::Big5,    "big5",     u"Big5"},
    {Encoding::Utf16Le, "utf-16le", u"UTF-16LE"},
    {Encoding::Utf16Be, "utf-16be", u"UTF-16BE"},
};
// clang-format on

// The ICU converter of every encoding but GBK (the workbench's own tables) and Big5 (the web's
// rules, which ICU's converter does not follow).
const char* converterName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Gb18030: return "GB18030";
        case Encoding::Utf8: return "UTF-8";
        case Encoding::Utf16Le: return "UTF-16LE";
        case Encoding::Utf16Be: return "UTF-16BE";
        case Encoding::Gbk:
        case Encoding::Big5: break;
    }
    return nullptr;
}

std::string labelOf(Encoding encoding) {
    return toUtf8(encodingInfo(encoding).label);
}

// "“中”（U+4E2D）": the character in quotes when it can be shown, always with its code point.
std::string describeCharacter(TextView units) {
    const char32_t c = units.size() == 2 && U16_IS_LEAD(units[0]) && U16_IS_TRAIL(units[1])
                           ? U16_GET_SUPPLEMENTARY(units[0], units[1])
                           : units.empty() ? 0 : units[0];
    const bool lone = units.size() == 1 && U16_IS_SURROGATE(units[0]);
    Text code = u"U+";
    if (c > 0xFFFF) hex::appendNumber(code, c >> 16);
    hex::appendByte(code, (c >> 8) & 0xFF);
    hex::appendByte(code, c & 0xFF);
    const std::string shown = c >= 0x20 && c != 0x7F && !lone ? "“" + toUtf8(units) + "”" : std::string();
    return shown + "（" + toUtf8(code) + (lone ? "，不成对的代理项" : "") + "）";
}

[[noreturn]] void rejectCharacter(size_t position, TextView units, Encoding encoding) {
    throw Failure(Failure::kInvalidArgument, "第 " + std::to_string(position) + " 个字符" +
                                                 describeCharacter(units) + "不能用 " + labelOf(encoding) +
                                                 " 编码表示");
}

[[noreturn]] void rejectBytes(size_t offset, std::string_view bytes, Encoding encoding) {
    Text shown;
    for (const char byte : bytes) {
        if (!shown.empty()) shown.push_back(u' ');
        hex::appendByte(shown, static_cast<unsigned char>(byte));
    }
    throw Failure(Failure::kInvalidArgument, "第 " + std::to_string(offset) + " 个字节起的 " + toUtf8(shown) +
                                                 " 不是有效的 " + labelOf(encoding) + " 编码");
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first character or byte sequence it cannot convert.
Converter openConverter(Encoding encoding) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(converterName(encoding), &status));
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        throw Failure(Failure::kInvalidArgument, "无法打开 " + labelOf(encoding) + " 编码转换器");
    }
    return converter;
}

constexpr size_t kBufferSize = 64 * 1024;

std::string icuEncode(TextView text, Encoding encoding, size_t before) {
    const Converter converter = openConverter(encoding);
    std::string out;
    out.reserve(text.size() * 2);
    char buffer[kBufferSize];
    const UChar* source = text.data();
    const UChar* const end = text.data() + text.size();
    for (;;) {
        char* target = buffer;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter.get(), &target, buffer + kBufferSize, &source, end, nullptr, true, &status);
        out.append(buffer, static_cast<size_t>(target - buffer));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_SUCCESS(status)) return out;
        UChar invalid[8];
        int8_t length = static_cast<int8_t>(std::size(invalid));
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidUChars(converter.get(), invalid, &length, &ignored);
        const size_t position = static_cast<size_t>(source - text.data()) - static_cast<size_t>(length);
        rejectCharacter(before + position + 1, TextView(invalid, static_cast<size_t>(length)), encoding);
    }
}

// Decodes bytes with the converter, which keeps the bytes of a character cut by the end of
// `bytes` when `flush` is false; `before` counts the bytes given to it before.
void icuDecodeInto(UConverter* converter, std::string_view bytes, bool flush, size_t before, Encoding encoding,
                   Text& out) {
    out.reserve(out.size() + bytes.size());
    UChar buffer[kBufferSize / 2];
    const char* source = bytes.data();
    const char* const end = bytes.data() + bytes.size();
    for (;;) {
        UChar* target = buffer;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, buffer + std::size(buffer), &source, end, nullptr, flush, &status);
        out.append(buffer, static_cast<size_t>(target - buffer));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_SUCCESS(status)) return;
        char invalid[32];
        int8_t length = static_cast<int8_t>(sizeof invalid);
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter, invalid, &length, &ignored);
        const size_t offset = before + static_cast<size_t>(source - bytes.data()) - static_cast<size_t>(length);
        rejectBytes(offset + 1, std::string_view(invalid, static_cast<size_t>(length)), encoding);
    }
}

Text icuDecode(std::string_view bytes, Encoding encoding) {
    const Converter converter = openConverter(encoding);
    Text out;
    icuDecodeInto(converter.get(), bytes, true, 0, encoding, out);
    return out;
}

void refuseUnheldGbk(TextView text, size_t before) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (gbk::hasGbkForm(text[i])) continue;
        const bool pair = i + 1 < text.size() && U16_IS_LEAD(text[i]) && U16_IS_TRAIL(text[i + 1]);
        rejectCharacter(before + i + 1, text.substr(i, pair ? 2 : 1), Encoding::Gbk);
    }
}

// GBK through the workbench's own tables, strictly.
std::string gbkEncode(TextView text, size_t before) {
    refuseUnheldGbk(text, before);
    return gbk::toBytes(text);
}

Text gbkDecode(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const bool lead = b[i] >= 0x81 && b[i] <= 0xFE;
        const size_t length = lead && i + 1 < bytes.size() ? 2 : 1;
        const bool trail = length == 2 && b[i + 1] >= 0x40 && b[i + 1] != 0x7F && b[i + 1] != 0xFF;
        std::optional<char16_t> c;
        if (!lead && b[i] != 0xFF) c = gbk::fromAnsiCode(b[i]);
        if (trail) c = gbk::fromAnsiCode(b[i] << 8 | b[i + 1]);
        if (!c) rejectBytes(i + 1, bytes.substr(i, length), Encoding::Gbk);
        out.push_back(*c);
        i += length;
    }
    return out;
}

std::string big5Encode(TextView text, size_t before) {
    std::string out;
    if (const auto stop = big5::appendBytes(text, out)) {
        rejectCharacter(before + stop->at + 1, text.substr(stop->at, stop->length), Encoding::Big5);
    }
    return out;
}

// Big5 bytes of a piece through a decoder that keeps its state across pieces.
void big5DecodeInto(big5::Decoder& decoder, std::string_view bytes, bool last, Text& out) {
    if (const auto invalid = decoder.add(bytes, last, out)) {
        rejectBytes(invalid->offset + 1, invalid->bytes, Encoding::Big5);
    }
}

// The strict conversions outside GBK.
std::string strictEncode(TextView text, Encoding encoding, size_t before) {
    return encoding == Encoding::Big5 ? big5Encode(text, before) : icuEncode(text, encoding, before);
}

Text strictDecode(std::string_view bytes, Encoding encoding) {
    if (encoding != Encoding::Big5) return icuDecode(bytes, encoding);
    big5::Decoder decoder;
    Text out;
    big5DecodeInto(decoder, bytes, true, out);
    return out;
}

}  // namespace

std::span<const EncodingInfo> byteEncodings() {
    return kEncodings;
}

const EncodingInfo& encodingInfo(Encoding encoding) {
    return *std::find_if(std::begin(kEncodings), std::end(kEncodings),
                         [&](const EncodingInfo& info) { return info.encoding == encoding; });
}

Encoding encodingLabelled(TextView label) {
    for (const auto& info : kEncodings) {
        if (info.label == label) return info.encoding;
    }
    return Encoding::Gbk;
}

bool sameName(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view s) {
        std::string out;
        for (const char c : s) {
            if (c != '-' && c != '_') out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
        return out;
    };
    return folded(a) == folded(b);
}

std::optional<Encoding> encodingNamed(std::string_view name) {
    for (const auto& info : kEncodings) {
        if (sameName(info.name, name)) return info.encoding;
    }
    return std::nullopt;
}

std::string encodeText(TextView text, Encoding encoding, size_t before) {
    return encoding == Encoding::Gbk ? gbkEncode(text, before) : strictEncode(text, encoding, before);
}

void refuseUnheld(TextView text, Encoding encoding, size_t before) {
    if (encoding == Encoding::Gbk) {
        refuseUnheldGbk(text, before);
    } else {
        strictEncode(text, encoding, before);
    }
}

Text decodeBytes(std::string_view bytes, Encoding encoding) {
    return encoding == Encoding::Gbk ? gbkDecode(bytes) : strictDecode(bytes, encoding);
}

std::string commandBytes(TextView text, Encoding encoding, size_t before) {
    return encoding == Encoding::Gbk ? gbk::toBytes(text) : strictEncode(text, encoding, before);
}

Text commandText(std::string_view bytes, Encoding encoding) {
    Text out;
    CommandTextDecoder(encoding).add(bytes, true, out);
    return out;
}

CommandTextDecoder::CommandTextDecoder(Encoding encoding) : encoding_(encoding) {}

CommandTextDecoder::~CommandTextDecoder() {
    if (converter_) ucnv_close(converter_);
}

void CommandTextDecoder::add(std::string_view bytes, bool last, Text& out) {
    if (encoding_ == Encoding::Gbk) {
        if (lead_.empty()) {
            lead_.assign(bytes.substr(gbk::appendText(bytes, last, out)));
        } else {
            lead_.append(bytes);
            lead_.erase(0, gbk::appendText(lead_, last, out));
        }
    } else if (encoding_ == Encoding::Big5) {
        big5DecodeInto(big5_, bytes, last, out);
    } else {
        if (!converter_) converter_ = openConverter(encoding_).release();
        icuDecodeInto(converter_, bytes, last, before_, encoding_, out);
        before_ += bytes.size();
    }
    if (last) {
        // The next bytes start afresh.
        if (converter_) ucnv_reset(converter_);
        before_ = 0;
    }
}

}  // namespace xf
