/*
 * Builds the texts the encoding tool windows show: hex and ANSI code listings, the reverse of the
 * code list, MD5 digest forms, and the WAP conversions. Each WAP stream passes a piece through an
 * encoding step, whose unsettled tail waits in source_, and then through replacement streams, each
 * handing what it has settled to the next. The one-shot forms run the same steps over the whole
 * text.
 */
#include "core/codec/ToolText.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/base/Failure.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Numbers.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/base/Hex.hpp"

namespace xf {

namespace {

constexpr TextView kListingColon = u"\uFF1A ";  // full-width colon and a space
constexpr TextView kLabel32 = u"32位加密：";
constexpr TextView kLabel16 = u"16位加密：";

char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// The character of one piece of the code list, if the piece names one.
std::optional<char16_t> characterOfCode(TextView piece) {
    std::optional<char16_t> found;
    // Any Failure from reading the piece or mapping its code is caught, leaving found empty, so a
    // bad piece adds no character.
    attempt([&] { found = gbk::fromAnsiCode(toInt32(strictNumber(piece))); });
    return found;
}

}  // namespace

Text hexListing(TextView text, TextView separator) {
    // The bytes of the whole text are written once; each character then takes its own two or
    // four digits from them, so the listing is linear in the text.
    const Text digits = TextToHexBytes(text);
    Text out;
    // Each character adds itself, the colon and the separator, and all characters together add
    // digits.size() hex digits.
    out.reserve(text.size() * (1 + kListingColon.size() + separator.size()) + digits.size());
    size_t next = 0;
    for (const char16_t c : text) {
        // The width must match what TextToHexBytes wrote for the character, two digits per GBK
        // byte: 中 takes D6D0 and A takes 41.
        const size_t width = gbk::isDoubleByte(c) ? 4 : 2;
        out.push_back(c);
        out.append(kListingColon);
        // std::min keeps substr from throwing if next passes the end; the taken digits are then
        // empty.
        out.append(TextView(digits).substr(std::min(next, digits.size()), width));
        out.append(separator);
        next += width;
    }
    return out;
}

Text hexListing(TextView text, TextView separator, Encoding encoding, size_t before) {
    if (encoding == Encoding::Gbk) return hexListing(text, separator);
    Text out;
    out.reserve(text.size() * (5 + kListingColon.size() + separator.size()));
    for (size_t i = 0; i < text.size();) {
        // Only a lead unit followed by a trail unit forms a pair; a lone surrogate is listed by
        // itself.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00 && text[i + 1] >= 0xDC00 &&
                          text[i + 1] < 0xE000;
        const TextView character = text.substr(i, pair ? 2 : 1);
        out.append(character);
        out.append(kListingColon);
        // before + i is the character's place in the whole text, which a refusal from commandBytes
        // names.
        out.append(hex::ofBytes(commandBytes(character, encoding, before + i)));
        out.append(separator);
        i += character.size();
    }
    return out;
}

Text ansiCodeList(TextView text) {
    Text out;
    out.reserve(text.size() * 4);
    for (const char16_t c : text) {
        out.append(numberText(gbk::ansiCode(c)));
        out.push_back(u'/');
    }
    return out;
}

Text textFromAnsiCodes(TextView codes) {
    Text out;
    size_t start = 0;
    // The <= visits the empty piece after a final "/" and the single piece of an empty list; an
    // empty piece is no number and adds nothing.
    while (start <= codes.size()) {
        size_t end = codes.find(u'/', start);
        if (end == TextView::npos) end = codes.size();
        if (const auto c = characterOfCode(codes.substr(start, end - start))) out.push_back(*c);
        start = end + 1;
    }
    return out;
}

Text md5ShortForm(TextView digest) {
    // A digest of up to 8 units has nothing past the cut; substr clamps a shorter digest, so 20
    // units give 12.
    if (digest.size() <= 8) return {};
    return Text(digest.substr(8, 16));
}

Text digestInCase(TextView digest, bool upperCase) {
    if (!upperCase) return asciiLower(digest);
    Text out(digest);
    for (char16_t& c : out) c = asciiUpper(c);
    return out;
}

Text md5HandBack(TextView text, TextView digest32, TextView digest16) {
    Text out;
    // Both labels have the same length, so doubling kLabel32 sizes both.
    out.reserve(text.size() + digest32.size() + digest16.size() + 2 * (CRLF.size() + kLabel32.size()));
    out.append(text);
    out.append(CRLF);
    out.append(kLabel32);
    out.append(digest32);
    out.append(CRLF);
    out.append(kLabel16);
    out.append(digest16);
    return out;
}

Text wapToUtf8(TextView source) {
    // Encoding runs first, then RestoreLineBreaks on its output, then the declaration rewrite;
    // WapToUtf8Stream runs the same steps in the same order.
    return replaceAll(RestoreLineBreaks(Gb2Utf8(source)), kDeclarationGb2312, kDeclarationUtf8);
}

WapToUtf8Stream::WapToUtf8Stream() {
    // The steps of wapToUtf8 after the encoding: RestoreLineBreaks, then the declaration.
    for (const Restored& restored : kRestoredBreaks) steps_.emplace_back(restored.references, restored.text);
    // The declaration step comes last, after every line-break step.
    steps_.emplace_back(kDeclarationGb2312, kDeclarationUtf8);
}

void WapToUtf8Stream::add(TextView piece, bool last, Text& out) {
    // Each step passes on what it has settled to the next.
    source_.append(piece);
    Text text;
    // Gb2Utf8Part encodes what it can settle and returns how many source units it used. Only those
    // units are erased; the rest stays in source_ until more arrives or last is set.
    source_.erase(0, Gb2Utf8Part(source_, last, text));
    Text next;
    for (ReplaceStream& step : steps_) {
        next.clear();
        step.add(text, last, next);
        // swap makes this step's output the next step's input without copying.
        text.swap(next);
    }
    out.append(text);
}

Text wapToGb2312(TextView source) {
    // The one-shot form runs a fresh stream over the whole source, so both forms share one code
    // path.
    return WapToGb2312Stream().whole(source);
}

WapToGb2312Stream::WapToGb2312Stream() : declaration_(kDeclarationUtf8, kDeclarationGb2312) {}

void WapToGb2312Stream::add(TextView piece, bool last, Text& out) {
    // decoded_ is cleared on each call, so it carries only this piece's decoded text into the
    // declaration rewrite.
    decoded_.clear();
    source_.add(piece, last, decoded_, [](TextView text, bool end, Text& result) { return Utf82GbPart(text, end, result); });
    declaration_.add(decoded_, last, out);
}

Text wapSamplePages() {
    // The Chinese of the XHTML page is written as references by the same encoder the window uses,
    // so the sample always shows exactly what the conversion produces.
    const Text siteName = Gb2Utf8(u"中国星帆在线");
    const Text welcome = Gb2Utf8(u"欢迎光临中国星帆在线！");
    const Text home = Gb2Utf8(u"返回首页");

    // page collects the lines: line ends one text with CR LF, and lineOf joins several parts into
    // one line.
    Text page;
    const auto line = [&page](TextView text) {
        page.append(text);
        page.append(CRLF);
    };
    const auto lineOf = [&page](std::initializer_list<TextView> parts) {
        for (const TextView part : parts) page.append(part);
        page.append(CRLF);
    };

    line(u"<!-- WML 页面（GB2312） -->");
    line(u"<?xml version=\"1.0\" encoding=\"gb2312\"?>");
    line(u"<wml>");
    line(u"<card id=\"main\" title=\"中国星帆在线\">");
    line(u"<p>欢迎光临中国星帆在线！</p>");
    line(u"<p><a href=\"index.wml\">返回首页</a></p>");
    line(u"</card>");
    line(u"</wml>");
    line(u"");
    line(u"<!-- XHTML MP 页面（UTF-8，中文写成字符引用） -->");
    line(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    line(u"<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    lineOf({u"<head><title>", siteName, u"</title></head>"});
    line(u"<body>");
    lineOf({u"<p>", welcome, u"</p>"});
    lineOf({u"<p><a href=\"index.xhtml\">", home, u"</a></p>"});
    line(u"</body>");
    line(u"</html>");
    line(u"");
    line(u"<!-- ASP 页头：放在 WML 页面之前 -->");
    line(u"<% Response.ContentType = \"text/vnd.wap.wml\" %>");
    line(u"<!-- ASP 页头：放在 XHTML MP 页面之前 -->");
    line(u"<% Response.ContentType = \"application/vnd.wap.xhtml+xml\" %>");
    line(u"");
    line(u"<!-- PHP 页头：放在 WML 页面之前 -->");
    line(u"<?php header(\"Content-Type: text/vnd.wap.wml; charset=gb2312\"); ?>");
    line(u"<!-- PHP 页头：放在 XHTML MP 页面之前 -->");
    line(u"<?php header(\"Content-Type: application/vnd.wap.xhtml+xml; charset=utf-8\"); ?>");
    line(u"");
    line(u"<!-- JSP 页头：放在 WML 页面之前 -->");
    line(u"<%@ page contentType=\"text/vnd.wap.wml; charset=gb2312\" %>");
    line(u"<!-- JSP 页头：放在 XHTML MP 页面之前 -->");
    line(u"<%@ page contentType=\"application/vnd.wap.xhtml+xml; charset=utf-8\" %>");
    return page;
}

}  // namespace xf
