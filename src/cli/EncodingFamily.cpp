// The encoding commands: character codes, number bases, URL and HTML coding, hexadecimal bytes,
// MD5, Base64, WAP character references and the string cipher.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"
#include "core/base/Numbers.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/Escapes.hpp"
#include "core/codec/Gb2Utf8.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/JiaMi.hpp"
#include "core/codec/ToolText.hpp"
#include "core/workbench/EncodingCommands.hpp"
#include "core/workbench/OptionBoxes.hpp"

namespace xf::cli {

namespace {

const OptionInfo kEncodingOption{"encoding", "NAME", "gbk",
                                  "字节编码：gbk、gb18030、utf-8、big5、utf-16le、utf-16be",
                                  "byte encoding: gbk, gb18030, utf-8, big5, utf-16le, utf-16be"};

// The encoding the --encoding option names.
Encoding encodingOf(const Invocation& call) {
    const std::string name = call.option("encoding");
    if (const auto encoding = encodingNamed(name)) return *encoding;
    throw UsageError("未知的编码 unknown encoding: " + name +
                     "（可用 gbk、gb18030、utf-8、big5、utf-16le、utf-16be）");
}

// An encoder in the encoding the call names: GBK streams piece by piece, the other encodings
// convert the whole text so that a failure names its place in the whole.
int encodeInEncoding(const Invocation& call, Text (*rule)(TextView, Encoding)) {
    const Encoding encoding = encodingOf(call);
    const auto apply = [&](TextView text) { return rule(text, encoding); };
    return encoding == Encoding::Gbk ? transformEach(call, apply) : transformWhole(call, apply);
}

// A stream in the encoding the call names.
template <typename Stream>
int streamInEncoding(const Invocation& call) {
    Stream stream(encodingOf(call));
    return transformStream(call, stream);
}

// A decoder in the encoding the call names, streamed. GBK written as UTF-8 takes the short
// way, from the input's bytes to the output's with no text between.
template <typename Bytes>
int decodeInEncoding(const Invocation& call) {
    const Encoding encoding = encodingOf(call);
    if (encoding == Encoding::Gbk && !call.io().gbk) {
        Bytes rule;
        return transformToGbkBytes(call, rule);
    }
    return streamInEncoding<DecodedTextStream<Bytes>>(call);
}

// A rule that streams without options.
template <typename Stream>
int streamed(const Invocation& call) {
    Stream stream;
    return transformStream(call, stream);
}

// The command bytes of the input in an encoding, a piece at a time. GBK goes straight from the
// input's bytes; another encoding converts each piece's text, counting the characters before it
// so that a failure names its place in the whole.
class CommandBytes {
public:
    CommandBytes(TextSource& source, Encoding encoding) : source_(source), encoding_(encoding) {}

    // The next piece, valid until the next call; false at the end.
    bool next(std::string_view& bytes) {
        if (encoding_ == Encoding::Gbk) return source_.nextGbkBytes(bytes);
        Text piece;
        if (!source_.next(piece)) return false;
        converted_ = commandBytes(piece, encoding_, before_);
        before_ += piece.size();
        bytes = converted_;
        return true;
    }

private:
    TextSource& source_;
    Encoding encoding_;
    std::size_t before_ = 0;
    std::string converted_;
};

// Base64 of the input's bytes, streamed: whole groups of three bytes are encoded as they
// arrive and the one or two bytes left over wait for the next piece.
int streamBase64(const Invocation& call) {
    const Encoding encoding = encodingOf(call);
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    CommandBytes input(source, encoding);
    TextSink sink(call.io());
    std::string_view bytes;
    std::string left;  // the bytes of a group not yet whole
    while (input.next(bytes)) {
        if (!left.empty()) {
            const std::size_t take = std::min(3 - left.size(), bytes.size());
            left.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (left.size() < 3) continue;
            sink.writeAscii(base64::encodeBytes(left));
            left.clear();
        }
        const std::size_t whole = bytes.size() / 3 * 3;
        sink.writeAscii(base64::encodeBytes(bytes.substr(0, whole)));
        left.assign(bytes.substr(whole));
    }
    sink.writeAscii(base64::encodeBytes(left));
    sink.commit();
    return kExitOk;
}

// Hexadecimal of the input's GBK bytes, streamed piece by piece.
int streamHex(const Invocation& call) {
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    CommandBytes input(source, Encoding::Gbk);
    TextSink sink(call.io());
    std::string_view bytes;
    std::string digits;
    while (input.next(bytes)) {
        digits.clear();
        appendHexDigits(bytes, digits);
        sink.writeAscii(digits);
    }
    sink.commit();
    return kExitOk;
}

// The character code listing, streamed: the listing of each piece without the header that
// every listing starts with (the listing of the empty text is that header alone).
int streamAsciiListing(const Invocation& call) {
    const std::size_t headerLength = AscTrans(u"").size();
    bool first = true;
    return transformEach(call, [&](TextView piece) {
        Text listing = AscTrans(piece);
        if (!first) listing.erase(0, headerLength);
        first = false;
        return listing;
    });
}

int convertBase(const Invocation& call) {
    for (const std::string_view option : {"from", "to"}) {
        const std::string base = call.option(option);
        if (base != "2" && base != "8" && base != "10" && base != "16")
            throw UsageError(concat("--", option, " 只能是 2、8、10 或 16 must be 2, 8, 10 or 16: ", base));
    }
    const Text from = call.optionText("from");
    const Text to = call.optionText("to");
    if (SameBase(from, to)) throw StepError(toUtf8(kSameBaseMessage) + " the two bases must differ");
    const Text key = BaseKey(from, to);
    return runOnValues(call, 0, [&](TextView number) { return ConvertBase(key, number).value(); });
}

using CipherRule = Text (*)(TextView, double, std::uint64_t);

// The cipher streams: each piece is shifted as the part of the whole text it is.
int runCipher(const Invocation& call, CipherRule cipher) {
    const double key = leadingNumber(call.optionText("key"));
    std::uint64_t position = 0;
    return transformEach(call, [&](TextView piece) {
        Text out = cipher(piece, key, position);
        position += piece.size();
        return out;
    });
}

// The digest of the input's bytes in the encoding, streamed piece by piece (memory stays small
// whatever the input's size), or of the --file's own bytes.
int hashInput(const Invocation& call, DigestAlgorithm algorithm) {
    Text digits;
    if (call.given("file")) {
        digits = hashFile(call.option("file"), algorithm).value_or(Text());
    } else {
        const Encoding encoding = encodingOf(call);
        TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
        CommandBytes input(source, encoding);
        Digest digest(algorithm);
        std::string_view bytes;
        while (input.next(bytes)) digest.update(bytes);
        digits = digest.finishHex();
    }
    return writeResultLine(call, call.flag("lower") ? asciiLower(digits) : digits);
}

DigestAlgorithm algorithmOf(const Invocation& call) {
    const std::string name = call.option("algorithm");
    if (const auto algorithm = digestNamed(name)) return *algorithm;
    throw UsageError("未知的摘要算法 unknown algorithm: " + name + "（可用 md5、sha1、sha256、sha512、sm3、crc32）");
}

const OptionInfo kCipherKey{"key", "NUMBER", TxTHBox.defaultText, TxTHBox.tooltip,
                            "key number (a light cipher: decryption may differ, not for secrets)"};

}  // namespace

std::vector<CommandInfo> encodingCommands() {
    return {
        {"ascii",
         "[FILE]",
         0,
         1,
         "ASCII查询：每个字符的 AscW、Asc、AscB 码。",
         "List every character's Unicode code, ANSI (GBK) code and low byte.",
         {},
         streamAsciiListing},
        {"from-ascii",
         "[CODE]",
         0,
         1,
         "反转ASCII：编码对应的 Unicode 字符和 ANSI 字符（无参数时逐行读输入）。",
         "The characters whose Unicode and ANSI codes are CODE (without CODE: each input line).",
         {},
         [](Invocation& call) { return runOnValues(call, 0, CodeToCharacters); }},
        {"base",
         "[NUMBER]",
         0,
         1,
         "进制转换：--from 进制的数换成 --to 进制（无参数时逐行读输入）。",
         "Convert NUMBER from base --from to base --to (without NUMBER: each input line).",
         {{"from", "BASE", Combo1Box.defaultText, Combo1Box.tooltip, "source base (2, 8, 10, 16)"},
          {"to", "BASE", Combo2Box.defaultText, Combo2Box.tooltip, "target base (2, 8, 10, 16)"}},
         convertBase},
        {"url-gb",
         "[FILE]",
         0,
         1,
         "百度URL编码：汉字写成 GB2312 字节的 %XX。",
         "URL-encode the Chinese characters as their GB2312 bytes (%D6%D0).",
         {kEncodingOption},
         [](Invocation& call) {
             if (encodingOf(call) == Encoding::Gbk && !call.io().gbk)
                 return transformEachUtf8(call, urlEncodeGbOfUtf8);
             return encodeInEncoding(call, urlEncodeBytes);
         }},
        {"url-gb-decode",
         "[FILE]",
         0,
         1,
         "百度URL解码。",
         "Decode GB2312 URL encoding (+ is a space).",
         {kEncodingOption},
         streamInEncoding<UrlDecodeBytesStream>},
        {"url-utf8",
         "[FILE]",
         0,
         1,
         "谷歌URL编码：特殊字符和汉字写成 UTF-8 的 %XX。",
         "URL-encode the special characters and the Chinese characters as UTF-8 bytes.",
         {},
         [](Invocation& call) {
             if (call.io().gbk) return transformEach(call, UrlEncodeUtf8);
             return transformEachUtf8(call, urlEncodeUtf8OfUtf8);
         }},
        {"url-utf8-decode",
         "[FILE]",
         0,
         1,
         "谷歌URL解码。",
         "Decode UTF-8 URL encoding of Chinese text.",
         {},
         streamed<PartStream<UrlDecodeUtf8Part>>},
        {"html",
         "[FILE]",
         0,
         1,
         "HTML编码：< > \" & 空格和制表符写成 HTML。",
         "HTML-escape < > \" &, tabs and runs of spaces.",
         {},
         streamed<HtmlEncodeStream>},
        {"hex",
         "[FILE]",
         0,
         1,
         "字->十六进制：GBK 字节的十六进制。",
         "The text's GBK bytes in hexadecimal (中 → D6D0).",
         {kEncodingOption},
         [](Invocation& call) {
             return encodingOf(call) == Encoding::Gbk ? streamHex(call) : encodeInEncoding(call, hexOfText);
         }},
        {"from-hex",
         "[FILE]",
         0,
         1,
         "十六进制->字：十六进制的 GBK 字节换回文字。",
         "Hexadecimal GBK bytes back to text (D6D0 → 中).",
         {kEncodingOption},
         decodeInEncoding<HexBytes>},
        {"md5",
         "[FILE]",
         0,
         1,
         "MD5编码：GBK 字节的 32 位 MD5（大写）。",
         "The MD5 digest of the text's GBK bytes, 32 upper-case hexadecimal digits.",
         {kEncodingOption},
         [](Invocation& call) { return hashInput(call, DigestAlgorithm::Md5); }},
        {"hash",
         "[FILE]",
         0,
         1,
         "摘要：文字在所选编码下的字节（或 --file 文件本身的字节）的 MD5、SHA-1、SHA-256、SHA-512、SM3 或 CRC32，大写十六进制。",
         "The digest of the text's bytes in the chosen encoding (or of --file's own bytes), upper-case hexadecimal.",
         {{"algorithm", "NAME", "md5", "算法：md5、sha1、sha256、sha512、sm3、crc32",
           "algorithm: md5, sha1, sha256, sha512, sm3, crc32"},
          kEncodingOption,
          {"file", "PATH", "", "对文件本身的字节求摘要（不经编码）", "hash the file's own bytes (no encoding)"},
          {"lower", "", "", "小写十六进制", "lower-case hexadecimal", true}},
         [](Invocation& call) { return hashInput(call, algorithmOf(call)); }},
        {"base64",
         "[FILE]",
         0,
         1,
         "Base64 编码（GBK 字节，不换行）。",
         "Base64 of the text's GBK bytes, one unbroken line.",
         {kEncodingOption},
         streamBase64},
        {"base64-decode",
         "[FILE]",
         0,
         1,
         "Base64 解码（得到 GBK 文字）。",
         "Decode Base64 into GBK text (line breaks and spaces are skipped).",
         {kEncodingOption},
         decodeInEncoding<Base64Bytes>},
        {"html-decode",
         "[FILE]",
         0,
         1,
         "HTML解码：命名字符引用（全部 HTML5 名称）和 &#十进制; &#x十六进制; 引用换回字符，不认识的保持原样。",
         "Decode HTML character references: every HTML5 name, decimal and hexadecimal; unknown ones kept.",
         {},
         streamed<PartStream<HtmlDecodePart>>},
        {"js-escape",
         "[FILE]",
         0,
         1,
         "JS转义：非 ASCII 和控制字符写成 \\uXXXX，\" \\ 换行 回车 制表符写成 \\\" \\\\ \\n \\r \\t。",
         "JavaScript/JSON string escapes: non-ASCII and control characters as \\uXXXX, \\\" \\\\ \\n \\r \\t.",
         {},
         [](Invocation& call) { return transformEach(call, JsEscape); }},
        {"js-unescape",
         "[FILE]",
         0,
         1,
         "JS还原：\\uXXXX、\\u{…}、\\xHH 和单字母转义换回字符；格式有误时指出位置。",
         "Read JavaScript escapes (\\uXXXX, \\u{...}, \\xHH, one-letter escapes); a malformed one is an error.",
         {},
         streamed<JsUnescapeStream>},
        {"wap-encode",
         "[FILE]",
         0,
         1,
         "UTF-8->>：汉字写成十六进制字符引用，encoding=\"gb2312\" 改为 utf-8。",
         "Characters to hexadecimal references (&#x4E2D;), encoding=\"gb2312\" made \"utf-8\".",
         {},
         streamed<WapToUtf8Stream>},
        {"wap-decode",
         "[FILE]",
         0,
         1,
         "GB2312->>：十六进制字符引用换回汉字，encoding=\"utf-8\" 改为 gb2312。",
         "Hexadecimal references back to characters, encoding=\"utf-8\" made \"gb2312\".",
         {},
         streamed<WapToGb2312Stream>},
        {"cipher",
         "[FILE]",
         0,
         1,
         "字符串加密（轻量，非重要场合使用）。",
         "Encrypt with the light string cipher (not for secrets).",
         {kCipherKey},
         [](Invocation& call) { return runCipher(call, EncryptString); }},
        {"decipher",
         "[FILE]",
         0,
         1,
         "字符串解密。",
         "Decrypt the light string cipher.",
         {kCipherKey},
         [](Invocation& call) { return runCipher(call, DecryptString); }},
    };
}

}  // namespace xf::cli
