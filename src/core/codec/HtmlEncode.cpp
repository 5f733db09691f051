#include "core/codec/HtmlEncode.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"
#include "core/base/Utf8Bytes.hpp"

namespace xf {

namespace {

// The URL special characters, in the order the encoder has always listed them.
constexpr TextView kUrlSpecials = u" `=\\@#$%^&+|{}[]:;\"'<>,.?/";

constexpr std::array<bool, 128> makeSpecialTable() {
    std::array<bool, 128> table{};
    for (char16_t c : kUrlSpecials) table[c] = true;
    return table;
}
constexpr std::array<bool, 128> kIsUrlSpecial = makeSpecialTable();

bool isUrlSpecial(char16_t c) {
    return c < 128 && kIsUrlSpecial[c];
}

// The UTF-8 bytes of one UTF-16 code unit as escapes (a surrogate alone takes three bytes).
void appendUtf8Escapes(Text& out, unsigned u) {
    if (u < 2048) {
        hex::appendEscape(out, ((u / 64) & 31) | 192);
        hex::appendEscape(out, (u & 63) | 128);
    } else {
        hex::appendEscape(out, ((u / 4096) & 15) | 224);
        hex::appendEscape(out, ((u / 64) & 63) | 128);
        hex::appendEscape(out, (u & 63) + 128);
    }
}

constexpr size_t kGroupLength = 9;  // "%E4%B8%AD"

// The three bytes of a group made of three "%XX" escapes; false for any other group.
bool groupBytes(TextView group, unsigned bytes[3]) {
    for (size_t k = 0; k < 3; ++k) {
        const int high = hex::digitValue(group[3 * k + 1]);
        const int low = hex::digitValue(group[3 * k + 2]);
        if (group[3 * k] != u'%' || high < 0 || low < 0) return false;
        bytes[k] = static_cast<unsigned>(high * 16 + low);
    }
    return true;
}

int leadingOnes(unsigned byte) {
    int count = 0;
    while (count < 8 && (byte & (0x80u >> count))) ++count;
    return count;
}

// Decodes the bytes of a group. A byte with L leading one bits starts a sequence of L bytes:
// the bits after its first 0 bit and the low six bits of each following byte, read as
// hexadecimal digits of four bits from the left (the last digit may hold fewer). Sixteen bits
// (four digits) are a UTF-16 code; a shorter value is an ANSI code. A group that starts with an
// ASCII byte yields nothing, and so does a sequence that would need bytes beyond the group.
void appendGroup(Text& out, const unsigned bytes[3]) {
    if (leadingOnes(bytes[0]) == 0) return;
    size_t index = 0;
    while (index + 1 < 3) {  // from the first to the last but one byte
        const int length = leadingOnes(bytes[index]);
        if (length == 0) {
            ++index;
            continue;
        }
        if (index + static_cast<size_t>(length) > 3) return;
        const int ownBits = 7 - length;
        unsigned bits = bytes[index] & ((1u << ownBits) - 1);
        int bitCount = ownBits;
        for (int k = 1; k < length; ++k) {
            bits = bits << 6 | (bytes[index + static_cast<size_t>(k)] & 63);
            bitCount += 6;
        }
        index += static_cast<size_t>(length);
        if (bitCount == 16) {
            out.push_back(static_cast<char16_t>(bits));
            continue;
        }
        // Digits of four bits from the left, the last one holding the remaining bits.
        const int shortBits = bitCount % 4;
        const unsigned value =
            shortBits == 0 ? bits : (bits >> shortBits) << 4 | (bits & ((1u << shortBits) - 1));
        out.push_back(gbk::fromAnsiCode(static_cast<int>(value)).value_or(u'?'));
    }
}

// The most units UrlEncodeUtf8 writes for a unit.
size_t utf8EscapedWidth(char16_t c) {
    if (c < 128) return isUrlSpecial(c) ? 3 : 1;
    return c < 2048 ? 6 : 9;
}

// Walks the UTF-8 bytes of whole characters: every ASCII byte goes to `ascii(byte)` and every
// other character to `other(point, bytes of the character)`, an ill-formed sequence as U+FFFD
// when `lossy`; otherwise the walk stops at it and returns its offset.
template <typename Ascii, typename Other>
std::optional<size_t> forEachCharacter(std::string_view bytes, bool lossy, std::string& out, Ascii ascii,
                                       Other other) {
    out.reserve(out.size() + bytes.size() + bytes.size() / 2);
    for (size_t i = 0; i < bytes.size();) {
        if (const auto byte = static_cast<uint8_t>(bytes[i]); byte < 0x80) {
            ascii(byte);
            ++i;
            continue;
        }
        const Utf8Character c = utf8CharacterAt(bytes, i);
        if (c.point >= 0) {
            other(c.point, bytes.substr(i, c.end - i));
        } else if (lossy) {
            other(0xFFFD, kReplacementUtf8);
        } else {
            return i;
        }
        i = c.end;
    }
    return std::nullopt;
}

// A character's own UTF-8 bytes as escapes.
void appendEscapes(std::string& out, std::string_view character) {
    for (const char byte : character) hex::appendEscape(out, static_cast<unsigned char>(byte));
}

}  // namespace

std::optional<size_t> urlEncodeUtf8OfUtf8(std::string_view bytes, bool lossy, std::string& out) {
    // As UrlEncodeUtf8 does unit by unit: a character outside the basic plane is two surrogates,
    // which GBK cannot represent, so it is kept.
    return forEachCharacter(
        bytes, lossy, out,
        [&out](uint8_t byte) {
            if (kIsUrlSpecial[byte]) {
                hex::appendEscape(out, byte);
            } else {
                out.push_back(static_cast<char>(byte));
            }
        },
        [&out](UChar32 point, std::string_view character) {
            const int code = point > 0xFFFF ? '?' : gbk::ansiCode(static_cast<char16_t>(point));
            if (code < 0 || code > 127) {
                appendEscapes(out, character);
            } else {
                out.append(character);
            }
        });
}

std::optional<size_t> urlEncodeGbOfUtf8(std::string_view bytes, bool lossy, std::string& out) {
    return forEachCharacter(
        bytes, lossy, out, [&out](uint8_t byte) { out.push_back(static_cast<char>(byte)); },
        [&out](UChar32 point, std::string_view character) {
            if (point <= 0xFFFF && gbk::isDoubleByte(static_cast<char16_t>(point))) {
                const unsigned code = gbk::gbkCode(static_cast<char16_t>(point));
                hex::appendEscape(out, code >> 8);
                hex::appendEscape(out, code & 0xFF);
            } else {
                out.append(character);
            }
        });
}

Text UrlEncodeUtf8(TextView text) {
    size_t width = 0;
    for (char16_t c : text) width += utf8EscapedWidth(c);
    Text out;
    out.reserve(width);
    for (char16_t c : text) {
        if (c < 128) {  // ASCII is its own ANSI code: a special or kept as it is
            if (isUrlSpecial(c)) {
                hex::appendEscape(out, c);
            } else {
                out.push_back(c);
            }
            continue;
        }
        const int code = gbk::ansiCode(c);
        if (code < 0 || code > 127) {
            appendUtf8Escapes(out, c);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text UrlDecodeUtf8(TextView text) {
    Text out;
    out.reserve(text.size());
    UrlDecodeUtf8Part(text, true, out);
    return out;
}

std::size_t UrlDecodeUtf8Part(TextView text, bool last, Text& out) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t percent = std::min(text.find(u'%', i), text.size());
        out.append(text.substr(i, percent - i));
        i = percent;
        if (i == text.size()) break;
        if (text.size() - i - 1 < kGroupLength - 1) {
            if (!last) return i;  // the group may be whole with the next piece
            out.push_back(text[i++]);
            continue;
        }
        const TextView group = text.substr(i, kGroupLength);
        unsigned bytes[3];
        if (groupBytes(group, bytes)) {
            appendGroup(out, bytes);
        } else {
            out.append(group);  // not three escapes: kept as it stands
        }
        i += kGroupLength;
    }
    return text.size();
}

Text UrlEncodeGb(TextView text) {
    size_t width = 0;
    for (char16_t c : text) width += c < 128 ? 1 : 6;
    Text out;
    out.reserve(width);
    for (char16_t c : text) {
        if (c >= 128 && gbk::isDoubleByte(c)) {
            const unsigned code = gbk::gbkCode(c);
            hex::appendEscape(out, code >> 8);
            hex::appendEscape(out, code & 0xFF);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text UrlDecodeGb(TextView text) {
    return urlDecodeBytes(text, Encoding::Gbk);
}

Text urlEncodeBytes(TextView text, Encoding encoding, size_t before) {
    if (encoding == Encoding::Gbk) return UrlEncodeGb(text);
    Text out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size();) {
        if (text[i] < 128) {
            out.push_back(text[i++]);
            continue;
        }
        const size_t start = i;
        while (i < text.size() && text[i] >= 128) ++i;
        for (const char byte : commandBytes(text.substr(start, i - start), encoding, before + start)) {
            hex::appendEscape(out, static_cast<unsigned char>(byte));
        }
    }
    return out;
}

Text urlDecodeBytes(TextView text, Encoding encoding) {
    return UrlDecodeBytesStream(encoding).whole(text);
}

void UrlDecodeBytesStream::add(TextView piece, bool last, Text& out) {
    out.reserve(out.size() + piece.size());
    if (encoding_ == Encoding::Gbk) {
        held_.add(piece, last, out, [this](TextView text, bool end, Text& result) { return gbkPart(text, end, result); });
    } else {
        held_.add(piece, last, out, [this](TextView text, bool end, Text& result) { return runsPart(text, end, result); });
    }
}

size_t UrlDecodeBytesStream::gbkPart(TextView text, bool last, Text& out) {
    // The escaped bytes of a run read as GBK bytes do: a character anywhere else ends the run, so a
    // lead byte cut from its trail byte reads as "?" in its place and nothing moves or is lost.
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c != u'%') {
            endGbkRun(out);
            out.push_back(c == u'+' ? u' ' : c);
            ++i;
            continue;
        }
        if (text.size() - i < 3 && !last) break;  // the escape may be whole with the next piece
        const TextView escape = text.substr(i, 3);
        i += escape.size();
        const int high = escape.size() == 3 ? hex::digitValue(escape[1]) : -1;
        const int low = escape.size() == 3 ? hex::digitValue(escape[2]) : -1;
        if (high < 0 || low < 0) {
            endGbkRun(out);
            out.append(escape);  // no byte: the three characters are kept as they are
            continue;
        }
        run_.push_back(static_cast<char>(high * 16 + low));
    }
    // A final lead byte waits: the next piece may go on with its trail byte.
    run_.erase(0, gbk::appendText(run_, last, out));
    return i;
}

void UrlDecodeBytesStream::endGbkRun(Text& out) {
    if (run_.empty()) return;
    gbk::appendText(run_, true, out);
    run_.clear();
}

size_t UrlDecodeBytesStream::runsPart(TextView text, bool last, Text& out) {
    size_t i = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 >= text.size() && !last) break;  // may be an escape with the next piece
        const int high = text[i] == u'%' && i + 2 < text.size() ? hex::digitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hex::digitValue(text[i + 2]) : -1;
        if (low >= 0) {
            if (!inRun_) runStart_ = held_.before() + i;
            inRun_ = true;
            run_.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            continue;
        }
        decodeRun(true, out);
        out.push_back(text[i] == u'+' ? u' ' : text[i]);
    }
    decodeRun(last, out);
    return i;
}

void UrlDecodeBytesStream::decodeRun(bool ends, Text& out) {
    if (!inRun_) return;
    try {
        decoder_.add(run_, ends, out);
    } catch (Failure& failure) {
        failure.description =
            "从第 " + std::to_string(runStart_ + 1) + " 个字符起的 %XX 序列中，" + failure.description;
        throw;
    }
    run_.clear();
    inRun_ = !ends;
}

namespace {

// The most units HtmlEncodeText writes for a unit.
size_t htmlWidth(char16_t c) {
    switch (c) {
        case u'<':
        case u'>':
        case u'\t':
            return 4;
        case u'&':
            return 5;
        case u'"':
        case u' ':
            return 6;
        case u'\r':
            return 2;
        default:
            return 1;
    }
}

}  // namespace

Text HtmlEncodeText(TextView text) {
    size_t width = 0;
    for (char16_t c : text) width += htmlWidth(c);
    Text out;
    out.reserve(width);
    HtmlEncodeStream().add(text, true, out);
    return out;
}

void HtmlEncodeStream::add(TextView piece, bool last, Text& out) {
    held_.add(piece, last, out, [this](TextView text, bool end, Text& result) { return part(text, end, result); });
}

size_t HtmlEncodeStream::part(TextView text, bool last, Text& out) {
    // A space's form depends on the characters beside it: the last unit waits for the next one.
    const size_t n = text.size();
    const size_t settled = last || n == 0 ? n : n - 1;
    auto isBlank = [&](size_t k) { return k < n && (text[k] == u' ' || text[k] == u'\t'); };
    for (size_t i = 0; i < settled; ++i) {
        switch (const char16_t c = text[i]) {
            case u'<':
                out.append(u"&lt;");
                break;
            case u'>':
                out.append(u"&gt;");
                break;
            case u'\r':
                out.append(u"\r\n");
                break;
            case u'"':
                out.append(u"&quot;");
                break;
            case u'&':
                out.append(u"&amp;");
                break;
            case u'\t':
                out.append(u"    ");
                break;
            case u' ': {
                const bool first = i == 0 && !started_;
                const bool afterBlank = i == 0 ? previousBlank_ : isBlank(i - 1);
                if (first || (last && i == n - 1) || afterBlank || isBlank(i + 1)) {
                    out.append(u"&nbsp;");
                } else {
                    out.push_back(u' ');
                }
                break;
            }
            default:
                out.push_back(c);
        }
    }
    if (settled > 0) {
        started_ = true;
        previousBlank_ = isBlank(settled - 1);
    }
    return settled;
}

}  // namespace xf
