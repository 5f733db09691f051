#include "core/codec/TextFiles.hpp"

#include "core/base/Failure.hpp"
#include "core/base/InputText.hpp"

namespace xf {

namespace {

struct ByteOrderMark {
    Encoding encoding;
    std::string_view bytes;
};

// clang-format off
constexpr ByteOrderMark kMarks[] = {
    {Encoding::Utf8,    "\xEF\xBB\xBF"},
    {Encoding::Utf16Le, "\xFF\xFE"},
    {Encoding::Utf16Be, "\xFE\xFF"},
    {Encoding::Gb18030, "\x84\x31\x95\x33"},
};
// clang-format on

std::string_view markOf(Encoding encoding) {
    for (const auto& mark : kMarks) {
        if (mark.encoding == encoding) return mark.bytes;
    }
    return {};
}

// The first line break of the bytes in the encoding (UTF-16 spells LF in a unit of two bytes).
LineBreak firstLineBreak(std::string_view bytes, Encoding encoding) {
    using namespace std::string_view_literals;
    std::string_view lf = "\n"sv, crlf = "\r\n"sv;
    if (encoding == Encoding::Utf16Le) lf = "\n\0"sv, crlf = "\r\0\n\0"sv;
    if (encoding == Encoding::Utf16Be) lf = "\0\n"sv, crlf = "\0\r\0\n"sv;
    const size_t unit = lf.size();
    for (size_t i = 0; i + unit <= bytes.size(); i += unit) {
        if (bytes.substr(i, unit) != lf) continue;
        return i >= unit && bytes.substr(i - unit, crlf.size()) == crlf ? LineBreak::CrLf : LineBreak::Lf;
    }
    return LineBreak::CrLf;
}

}  // namespace

bool hasByteOrderMark(Encoding encoding) {
    return !markOf(encoding).empty();
}

TextFileInfo detectTextFile(std::string_view bytes) {
    TextFileInfo found;
    found.encoding = firstIllFormedUtf8(bytes) ? Encoding::Gb18030 : Encoding::Utf8;
    for (const auto& mark : kMarks) {
        if (bytes.starts_with(mark.bytes)) {
            found.encoding = mark.encoding;
            found.byteOrderMark = true;
            break;
        }
    }
    found.lineBreak = firstLineBreak(bytes, found.encoding);
    return found;
}

Text readTextFile(std::string_view bytes, Encoding encoding) {
    const std::string_view mark = markOf(encoding);
    if (!mark.empty() && bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
    // UTF-8 is read as every input is (an ill-formed sequence, an encoded surrogate included, is
    // refused); the other encodings by their codecs, then with the input's line breaks.
    if (encoding == Encoding::Utf8) return readInputText(bytes, InputCoding::Utf8);
    return inputLineBreaks(decodeBytes(bytes, encoding));
}

std::string textFileBytes(TextView text, const TextFileInfo& how) {
    std::string out(how.byteOrderMark ? markOf(how.encoding) : std::string_view());
    if (how.lineBreak == LineBreak::CrLf) {
        out += encodeText(text, how.encoding);
        return out;
    }
    try {
        out += encodeText(replaceAll(text, CRLF, u"\n"), how.encoding);
    } catch (const Failure&) {
        encodeText(text, how.encoding);  // the same failure, naming its place in the box's text
        throw;
    }
    return out;
}

}  // namespace xf
