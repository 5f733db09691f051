#include "core/chinese/AreaCode.hpp"

#include <iterator>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"
#include "core/chinese/PinYin.hpp"

namespace xf {

namespace {

constexpr int kByteOffset = 160;    // area and position count from byte A1
constexpr int kEntriesPerLine = 5;  // of the digit and letter list

// A part of the code: decimal text with one "0" in front when below 10.
void appendCodePart(Text& out, int part) {
    if (part < 10) out.push_back(u'0');
    out.append(numberText(part));
}

int codePart(TextView digits) {
    return toInt32(strictNumber(digits));
}

// Characters of one GBK row run: each followed directly by its area-position code.
void appendCharactersWithCodes(Text& out, unsigned firstCode, unsigned lastCode) {
    for (unsigned code = firstCode; code <= lastCode; ++code) {
        const unsigned trail = code & 0xFF;
        if (trail < 0xA1 || trail > 0xFE) continue;
        const auto c = gbk::fromAnsiCode(static_cast<int>(code));
        if (!c || !gbk::isDoubleByte(*c)) continue;
        out.push_back(*c);
        out.append(CharToAreaCode(*c));
    }
}

constexpr unsigned kLevel2First = 0xD8A1;
constexpr unsigned kLevel2Last = 0xF7FE;

}  // namespace

Text CharToAreaCode(char16_t c) {
    const unsigned code = gbk::gbkCode(c);
    Text out;
    appendCodePart(out, static_cast<int>(code / 256) - kByteOffset);
    appendCodePart(out, static_cast<int>(code % 256) - kByteOffset);
    return out;
}

Text AreaCodeListing(TextView text, TextView separator) {
    Text out;
    out.reserve(text.size() * (7 + separator.size()));
    for (const char16_t c : text) {
        if (!gbk::isDoubleByte(c)) continue;
        out.push_back(c);
        out.append(u"： ");
        out.append(CharToAreaCode(c));
        out.append(separator);
    }
    return out;
}

char16_t AreaCodeToChar(TextView code) {
    const int area = codePart(code.substr(0, 2));
    const int position = codePart(code.size() > 2 ? code.substr(code.size() - 2) : code);
    const long long value = static_cast<long long>(area + kByteOffset) * 256 + position + kByteOffset;
    if (value < 0 || value > 65535) throw Failure::overflow();
    const auto c = gbk::fromAnsiCode(static_cast<int>(value));
    if (!c) throw Failure::invalidArgument();
    return *c;
}

Text AreaCodeReferenceText() {
    Text out =
        u"什么是区位码?\r\n"
        u"根据GB2312-80,GB标准汉字6763个,加上其它字符分成87区94位,每一个汉字都可用一个十进制的区号+"
        u"位号来表示,"
        u"这就是区位码。\r\n\r\n"
        u"以下是数字和字母的编码：\r\n";
    // 0-9, A-Z and a-z take the codes 9900 … 9961 in that order.
    const auto appendRun = [&out](char16_t first, char16_t last, int firstCode) {
        for (char16_t c = first; c <= last; ++c) {
            out.push_back(c);
            out.push_back(u' ');
            out.append(numberText(firstCode + (c - first)));
            const bool endOfLine = c == last || (c - first) % kEntriesPerLine == kEntriesPerLine - 1;
            out.append(endOfLine ? CRLF : TextView(u"   "));
        }
    };
    appendRun(u'0', u'9', 9900);
    appendRun(u'A', u'Z', 9910);
    appendRun(u'a', u'z', 9936);

    out.append(u"\r\n全部汉字区位码\r\n");
    out.append(u"一级汉字（按拼音排列）：\r\n");
    for (size_t row = 0; row < std::size(PinyinTable); ++row) {
        const unsigned first = PinyinTable[row].start;
        const unsigned last = row + 1 < std::size(PinyinTable) ? PinyinTable[row + 1].start - 1 : kLevel1Last;
        appendCharactersWithCodes(out, first, last);
        out.append(CRLF);
    }
    out.append(u"\r\n二级汉字（按部首排列）：\r\n");
    for (unsigned lead = kLevel2First >> 8; lead <= kLevel2Last >> 8; ++lead) {
        appendCharactersWithCodes(out, lead << 8 | 0xA1, lead << 8 | 0xFE);
        out.append(CRLF);
    }
    return out;
}

}  // namespace xf
