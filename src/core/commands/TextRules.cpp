#include "core/commands/TextRules.hpp"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"

namespace xf {

namespace {

constexpr TextView kVbCrLf = u"vbcrlf";
constexpr TextView kThreeBreaks = u"\r\n\r\n\r\n";

Text decimal(size_t n) {
    const std::string s = std::to_string(n);
    return Text(s.begin(), s.end());
}

// The number of units of the character starting at `at`: 2 for a surrogate pair, else 1.
size_t characterLength(TextView text, size_t at) {
    return U16_IS_LEAD(text[at]) && at + 1 < text.size() && U16_IS_TRAIL(text[at + 1]) ? 2 : 1;
}

// Whether a cut before `at` falls between the two halves of a surrogate pair.
bool splitsPair(TextView text, size_t at) {
    return at > 0 && at < text.size() && U16_IS_LEAD(text[at - 1]) && U16_IS_TRAIL(text[at]);
}

// replaceAll, skipping any occurrence that would cut a surrogate pair of the text in two (only an
// unpaired surrogate at an edge of `find` can match so).
Text replaceWholeCharacters(TextView text, TextView find, TextView replacement) {
    if (find.empty() || (!U16_IS_TRAIL(find.front()) && !U16_IS_LEAD(find.back())))
        return replaceAll(text, find, replacement);
    Text out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(find); at != TextView::npos; at = text.find(find, at + 1)) {
        if (at < from || splitsPair(text, at) || splitsPair(text, at + find.size())) continue;
        out.append(text, from, at - from);
        out.append(replacement);
        from = at + find.size();
    }
    out.append(text, from, TextView::npos);
    return out;
}

template <typename Map>
Text mapEachUnit(TextView text, Map map) {
    Text out(text);
    for (auto& c : out) c = static_cast<char16_t>(map(c));
    return out;
}

}  // namespace

size_t RealLen(TextView txt) {
    return gbk::byteLength(txt);
}

Text ReplaceCarriageReturns(TextView text, TextView replacementBox) {
    const TextView replacement =
        trimSpaces(replacementBox) == kVbCrLf ? TextView(u"\r\n\r\n") : replacementBox;
    Text out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == CR) {
            out.append(replacement);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text RemoveBreaksAndSpaces(TextView text) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != CR && c != LF && c != u' ') out.push_back(c);
    return out;
}

namespace {

// Every separator of the list becomes the separator again, or two empty lines where a group of
// addresses ends; the last address is followed the same way.
class GroupMailReplacer : public ReplaceStream {
public:
    GroupMailReplacer(TextView separator, std::optional<int32_t> groupSize)
        : ReplaceStream(separator, separator), separator_(separator), groupSize_(groupSize) {}

    void add(TextView piece, bool last, Text& out) override {
        any_ = any_ || !piece.empty();
        ReplaceStream::add(piece, last, out);
        if (last && any_) out.append(replacement(found()));
    }

private:
    // A size that does not fit a 32-bit integer, or 0, makes the test "index is a multiple of
    // the size" fail, and a failing test counts as true: every part then ends a block.
    TextView replacement(std::size_t index) const override {
        const bool endsBlock = !groupSize_ || *groupSize_ == 0 ||
                               static_cast<long long>(index) % std::abs(static_cast<long long>(*groupSize_)) == 0;
        return endsBlock ? kThreeBreaks : separator_;
    }

    TextView separator_;
    std::optional<int32_t> groupSize_;
    bool any_ = false;  // an empty list has no part at all
};

}  // namespace

Text GroupMail(TextView list, TextView separatorBox, TextView groupSizeBox) {
    Text out;
    out.reserve(list.size() + 64);
    GroupMailStream(separatorBox, groupSizeBox)->add(list, true, out);
    return out;
}

std::unique_ptr<TextStream> GroupMailStream(TextView separatorBox, TextView groupSizeBox) {
    // The group size is read the same way before every part.
    std::optional<int32_t> groupSize;
    attempt([&] { groupSize = toInt32(leadingNumber(groupSizeBox)); });
    return std::make_unique<GroupMailReplacer>(trimSpaces(separatorBox), groupSize);
}

Text CountMessage(TextView resultBox, TextView selection) {
    const bool whole = selection.empty();
    const TextView counted = whole ? resultBox : selection;
    Text body = whole ? u"下边文本框字符串的字节数量为(汉字为2个字节)："
                      : u"下边文本框【选中的字符串的字节数量】为(汉字为2个字节)：";
    body += decimal(RealLen(counted));
    body += u" ！ 若汉字算一个字节，则字数为：";
    body += decimal(counted.size());
    body += u" ！";
    return body;
}

Text RemoveSpacePairs(TextView text) {
    return RemoveSpacePairsStream()->whole(text);
}

std::unique_ptr<TextStream> RemoveSpacePairsStream() {
    return std::make_unique<ReplaceStream>(u"  ", u"");
}

Text ReplaceText(TextView text, TextView findBox, TextView replaceBox) {
    const TextView find = trimSpaces(findBox);
    const TextView trimmed = trimSpaces(replaceBox);
    const TextView replacement = trimmed == kVbCrLf ? CRLF : trimmed;
    return replaceWholeCharacters(text, find, replacement);
}

std::unique_ptr<TextStream> ReplaceTextStream(TextView findBox, TextView replaceBox) {
    const TextView find = trimSpaces(findBox);
    const TextView trimmed = trimSpaces(replaceBox);
    if (!find.empty() && (U16_IS_TRAIL(find.front()) || U16_IS_LEAD(find.back()))) return nullptr;
    return std::make_unique<ReplaceStream>(find, trimmed == kVbCrLf ? CRLF : trimmed);
}

Text ReverseText(TextView text) {
    // A surrogate pair is one character: it moves whole, its halves kept in order.
    Text out(text.size(), u'\0');
    size_t to = text.size();
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterLength(text, at);
        to -= length;
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), length, out.begin() + static_cast<std::ptrdiff_t>(to));
        at += length;
    }
    return out;
}

Text ToLowerCase(TextView text) {
    return mapEachUnit(text, [](char16_t c) { return u_tolower(c); });
}

Text ToUpperCase(TextView text) {
    return mapEachUnit(text, [](char16_t c) { return u_toupper(c); });
}

Text RepeatText(TextView text, TextView separatorBox, TextView countBox) {
    const TextView separator = asciiLower(separatorBox) == kVbCrLf ? CRLF : separatorBox;
    // The count is a signed 16-bit number; one that does not fit leaves the count at 0.
    int16_t count = 0;
    attempt([&] { count = toInt16(leadingNumber(countBox)); });
    Text out;
    if (count <= 0) return out;
    out.reserve((separator.size() + text.size()) * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.append(separator);
        out.append(text);
    }
    return out;
}

}  // namespace xf
