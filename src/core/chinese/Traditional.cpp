#include "core/chinese/Traditional.hpp"

#include <opencc/opencc.h>

#include <exception>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"

namespace xf {

namespace {

const opencc::SimpleConverter& converter(bool toTraditional) {
    try {
        if (toTraditional) {
            static const opencc::SimpleConverter s2t("s2t.json");
            return s2t;
        }
        static const opencc::SimpleConverter t2s("t2s.json");
        return t2s;
    } catch (const std::exception&) {
        throw Failure(Failure::kInvalidArgument, "简繁转换数据无法加载");
    }
}

// A character the mapping may touch: it has a GBK form and is not NUL (which would end the
// converter's input).
bool isMappable(char16_t c) {
    return c != 0 && gbk::hasGbkForm(c);
}

std::u32string codePoints(const std::string& utf8) {
    const Text units = fromUtf8(utf8);
    std::u32string points;
    points.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(c);
        }
    }
    return points;
}

// The mapped form of one position: the converter's character when it is a GBK character,
// else the original one, so the result stays in the GBK repertoire and keeps its length.
char16_t pick(char16_t original, char32_t mapped) {
    if (mapped < 0x10000 && mapped != 0 && gbk::hasGbkForm(static_cast<char16_t>(mapped)))
        return static_cast<char16_t>(mapped);
    return original;
}

void mapRun(const opencc::SimpleConverter& cc, TextView run, Text& out) {
    const std::u32string mapped = codePoints(cc.Convert(toUtf8(run)));
    if (mapped.size() == run.size()) {
        for (size_t i = 0; i < run.size(); ++i) out.push_back(pick(run[i], mapped[i]));
        return;
    }
    // The phrase mapping changed the length: fall back to one character at a time, so every
    // character keeps its place.
    for (char16_t c : run) {
        const std::u32string one = codePoints(cc.Convert(toUtf8(TextView(&c, 1))));
        out.push_back(one.size() == 1 ? pick(c, one[0]) : c);
    }
}

Text mapChinese(TextView text, bool toTraditional) {
    const opencc::SimpleConverter& cc = converter(toTraditional);
    Text out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && isMappable(text[end])) ++end;
        if (end > i) {
            mapRun(cc, text.substr(i, end - i), out);
            i = end;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace

Text ToTraditional(TextView text) {
    return mapChinese(text, true);
}
Text ToSimplified(TextView text) {
    return mapChinese(text, false);
}

}  // namespace xf
