// The encoding commands: character codes, number bases, URL and HTML coding, hexadecimal bytes,
// digests, Base64, WAP character references and the string cipher.

#include <cstdint>

#include "core/base/Numbers.hpp"
#include "core/commands/EncodingRules.hpp"
#include "core/commands/Families.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/Escapes.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/StringCipher.hpp"
#include "core/codec/ToolText.hpp"

namespace xf {

namespace {

// These are the names listed in the unknown-encoding message, the same six that the encoding
// option's help gives.
constexpr std::string_view kEncodingChoices = "gbk、gb18030、utf-8、big5、utf-16le、utf-16be";

// The encoding is checked first, so a bad --encoding is reported even when the algorithm is also
// unknown; a known algorithm with a known encoding gives no refusal.
std::optional<Failure> refuseUnknownDigest(const Options& options) {
    if (auto refused = refuseUnknownEncoding(options)) return refused;
    const std::string name = options.value("algorithm");
    if (digestNamed(name)) return std::nullopt;
    return optionRefused("未知的摘要算法：" + name + "（可用 md5、sha1、sha256、sha512、sm3、crc32）",
                         "unknown algorithm: " + name);
}

// A rule in the encoding the options name.
template <typename Rule>
auto inEncoding(Rule rule) {
    // The rule takes the encoding as its second argument. The lambda reads it from the options of
    // each run, and an unknown name falls back to GBK in encodingOf.
    return resultWithOptions([rule](TextView text, const Options& o) { return rule(text, encodingOf(o)); });
}

// A stream in the encoding the options name.
template <typename Stream>
std::unique_ptr<TextStream> streamInEncoding(const Options& options) {
    // These are stream factories in the shape Command::stream takes: this one builds the stream
    // with the options' encoding, and plainStream ignores the options.
    return std::make_unique<Stream>(encodingOf(options));
}

template <typename Stream>
std::unique_ptr<TextStream> plainStream(const Options&) {
    return std::make_unique<Stream>();
}

// The character code listing a piece at a time: the header once, then each piece's lines.
class AsciiListingStream final : public TextStream {
public:
    // AscTrans gives each piece a full listing with its own header. Every piece after the first
    // drops as many leading units as the header of an empty listing has, so the header appears
    // only once. The last flag plays no part because nothing is held.
    void add(TextView piece, bool, Text& out) override {
        Text listing = AscTrans(piece);
        if (!first_) listing.erase(0, headerLength());
        first_ = false;
        out.append(listing);
    }

private:
    // The header length is what AscTrans writes for empty text, measured again on each call.
    static std::size_t headerLength() { return AscTrans(u"").size(); }
    bool first_ = true;
};

using CipherRule = Text (*)(TextView, double, std::uint64_t);

// The string cipher a piece at a time: each piece is shifted as the part of the whole it is.
template <CipherRule Cipher>
class CipherStream final : public TextStream {
public:
    explicit CipherStream(double key) : key_(key) {}
    // Each piece is shifted from position_, the count of units given before it, so the pieces'
    // results joined equal the result for the whole text; nothing is held, so last plays no part.
    void add(TextView piece, bool, Text& out) override {
        out.append(Cipher(piece, key_, position_));
        position_ += piece.size();
    }

private:
    double key_;
    std::uint64_t position_ = 0;
};

OptionSpec cipherKeyOption() {
    // The key is read as a number from the option's text and is 4926 when not given.
    return {"key", "NUMBER", "4926", "密钥[加密解密有误差，非重要场合使用]",
            "key number (a light cipher: decryption may differ, not for secrets)"};
}

template <CipherRule Cipher>
Command cipherCommand(std::string_view name, TextView caption, std::string_view helpZh, std::string_view helpEn) {
    // run ciphers the whole text from position 0, and the stream starts position_ at 0, so both
    // give the same result for the same key.
    return {
        .name = name,
        .caption = caption,
        .helpZh = helpZh,
        .helpEn = helpEn,
        .options = {cipherKeyOption()},
        .run = resultWithOptions(
            [](TextView text, const Options& o) { return Cipher(text, leadingNumber(o.text("key")), 0); }),
        .stream = [](const Options& o) -> std::unique_ptr<TextStream> {
            // Each run gets its own CipherStream, so the position starts at 0 every time.
            return std::make_unique<CipherStream<Cipher>>(leadingNumber(o.text("key")));
        },
    };
}

// GBK named by --encoding, not taken by default. hash --file digests the file's own bytes and
// writes no text.
bool namesGbk(const Options& options) {
    return options.given("encoding") && encodingOf(options) == Encoding::Gbk && !options.given("file");
}

constexpr bool isLeadSurrogate(char16_t c) {
    // The top six bits mark a surrogate: 0xD800–0xDBFF is a lead and 0xDC00–0xDFFF a trail.
    return (c & 0xFC00) == 0xD800;
}

constexpr bool isTrailSurrogate(char16_t c) {
    return (c & 0xFC00) == 0xDC00;
}

// The rule's stream, given each piece only once the piece is known to hold no character GBK
// cannot hold. A lead surrogate that ends a piece waits, so that a pair cut in two is named as
// the character it is.
class GbkHoldsStream final : public TextStream {
public:
    explicit GbkHoldsStream(std::unique_ptr<TextStream> rule) : rule_(std::move(rule)) {}

    void add(TextView piece, bool last, Text& out) override {
        // A held lead is never passed on. An empty piece that is not last leaves it waiting;
        // otherwise it is refused here, together with the next unit when that is a trail, so a
        // pair split between pieces is named whole at the place before_ gives.
        if (lead_ != 0) {
            if (piece.empty() && !last) return;
            Text units(1, lead_);
            if (!piece.empty() && isTrailSurrogate(piece[0])) units.push_back(piece[0]);
            refuseUnheld(units, Encoding::Gbk, before_);  // a surrogate: always refused
        }
        TextView held = piece;
        // On the last piece a final lead is not held, since nothing follows to complete it; the
        // check below then refuses it directly.
        if (!last && !held.empty() && isLeadSurrogate(held.back())) held.remove_suffix(1);
        refuseUnheld(held, Encoding::Gbk, before_);
        // before_ counts the units passed to the rule, so a later failure names its offset in the
        // whole input.
        before_ += held.size();
        // The lead is held only when it was cut off, which keeps it from the rule until the next
        // piece decides it.
        if (held.size() < piece.size()) lead_ = piece.back();
        rule_->add(held, last, out);
    }

private:
    std::unique_ptr<TextStream> rule_;
    std::size_t before_ = 0;  // the characters given to the rule
    char16_t lead_ = 0;       // a lead surrogate that ended the last piece
};

Text digestOfInput(TextView text, const Options& options) {
    // The dereference takes the algorithm as known; refuseUnknownDigest is this command's refusal
    // of an unknown name.
    const DigestAlgorithm algorithm = *digestNamed(options.value("algorithm"));
    // With --file, the digest is of the file's own bytes, and an empty result from hashFile gives
    // empty digits. Otherwise the text is first encoded in the chosen encoding.
    Text digits = options.given("file") ? hashFile(options.value("file"), algorithm).value_or(Text())
                                        : hashText(text, algorithm, encodingOf(options));
    // --lower only changes the case of the letters in the digits.
    return options.given("lower") ? asciiLower(digits) : digits;
}

}  // namespace

OptionSpec byteEncodingOption() {
    // The default is gbk, so commands that take this option read GBK bytes unless told otherwise.
    return {"encoding", "NAME", "gbk", "字节编码：gbk、gb18030、utf-8、big5、utf-16le、utf-16be",
            "byte encoding: gbk, gb18030, utf-8, big5, utf-16le, utf-16be"};
}

Encoding encodingOf(const Options& options) {
    // An unknown name falls back to GBK here; refuseUnknownEncoding is what reports it.
    return encodingNamed(options.value("encoding")).value_or(Encoding::Gbk);
}

std::optional<Failure> refuseUnknownEncoding(const Options& options) {
    const std::string name = options.value("encoding");
    if (encodingNamed(name)) return std::nullopt;
    return optionRefused("未知的编码：" + name + "（可用 " + std::string(kEncodingChoices) + "）",
                         "unknown encoding: " + name);
}

Command namedGbkRefuses(Command command) {
    // When GBK is named, the wrapped run refuses the whole input before the rule sees it, so a
    // character GBK cannot hold fails rather than becoming "?".
    command.run = [run = std::move(command.run)](const CommandInput& input) {
        if (namesGbk(input.options)) refuseUnheld(*input.text, Encoding::Gbk);
        return run(input);
    };
    // A stream is wrapped only when the command has one, and when it is built only if GBK is
    // named; a null stream from the factory is returned as it is.
    if (command.stream) {
        command.stream = [stream = std::move(command.stream)](const Options& options) {
            std::unique_ptr<TextStream> rule = stream(options);
            if (!rule || !namesGbk(options)) return rule;
            return std::unique_ptr<TextStream>(std::make_unique<GbkHoldsStream>(std::move(rule)));
        };
    }
    return command;
}

std::vector<Command> byteCommands() {
    std::vector<Command> commands;
    // ascii streams through AsciiListingStream, so the header appears once across all pieces.
    commands.push_back({
        .name = "ascii",
        .caption = u"ASCII查询(&A)",
        .helpZh = "ASCII查询：每个字符的 AscW、Asc、AscB 码。",
        .helpEn = "List every character's Unicode code, ANSI (GBK) code and low byte.",
        .run = resultRule(AscTrans),
        .stream = plainStream<AsciiListingStream>,
    });
    commands.push_back({
        .name = "from-ascii",
        .caption = u"反转ASCII(&G)",
        .helpZh = "反转ASCII：编码对应的 Unicode 字符和 ANSI 字符（无参数时逐行读输入）。",
        .helpEn = "The characters whose Unicode and ANSI codes are CODE (without CODE: each input line).",
        .input = InputKind::Value,
        .valueName = "CODE",
        .run = resultRule(CodeToCharacters),
    });
    // The same-base test serves both as the refusal before running and as a Failure inside run.
    commands.push_back({
        .name = "base",
        .caption = u"进制转换(&W)",
        .helpZh = "进制转换：--from 进制的数换成 --to 进制（无参数时逐行读输入）。",
        .helpEn = "Convert NUMBER from base --from to base --to (without NUMBER: each input line).",
        .options = {{"from", "BASE", "10", "转换前的进制", "source base (2, 8, 10, 16)", {"2", "8", "10", "16"}},
                    {"to", "BASE", "16", "转换后的进制", "target base (2, 8, 10, 16)", {"2", "8", "10", "16"}}},
        .input = InputKind::Value,
        .valueName = "NUMBER",
        .run = resultWithOptions([](TextView number, const Options& o) {
            const Text from = o.text("from");
            const Text to = o.text("to");
            if (SameBase(from, to)) throw Failure(Failure::kInvalidArgument, toUtf8(kSameBaseMessage), "the two bases must differ");
            return ConvertBase(BaseKey(from, to), number).value();
        }),
        .refuse = [](const Options& o) -> std::optional<Failure> {
            if (!SameBase(o.text("from"), o.text("to"))) return std::nullopt;
            return optionRefused(toUtf8(kSameBaseMessage), "the two bases must differ");
        },
    });
    // namedGbkRefuses wraps the commands that turn text into bytes in the chosen encoding; the
    // decoding commands are not wrapped.
    commands.push_back(namedGbkRefuses({
        .name = "url-gb",
        .caption = u"百度URL编码",
        .helpZh = "百度URL编码：汉字写成 GB2312 字节的 %XX。",
        .helpEn = "URL-encode the Chinese characters as their GB2312 bytes (%D6%D0).",
        .options = {byteEncodingOption()},
        .pieces = Pieces::Lines,
        .tellsFailure = true,
        .run = inEncoding([](TextView text, Encoding encoding) { return urlEncodeBytes(text, encoding); }),
        .refuse = refuseUnknownEncoding,
    }));
    commands.push_back({
        .name = "url-gb-decode",
        .caption = u"百度URL解码",
        .helpZh = "百度URL解码。",
        .helpEn = "Decode GB2312 URL encoding (+ is a space).",
        .options = {byteEncodingOption()},
        .pieces = Pieces::Lines,
        .tellsFailure = true,
        .run = inEncoding(urlDecodeBytes),
        .stream = streamInEncoding<UrlDecodeBytesStream>,
        .refuse = refuseUnknownEncoding,
    });
    commands.push_back({
        .name = "url-utf8",
        .caption = u"谷歌URL编码",
        .helpZh = "谷歌URL编码：特殊字符和汉字写成 UTF-8 的 %XX。",
        .helpEn = "URL-encode the special characters and the Chinese characters as UTF-8 bytes.",
        .pieces = Pieces::Characters,
        .run = resultRule(UrlEncodeUtf8),
    });
    commands.push_back({
        .name = "url-utf8-decode",
        .caption = u"谷歌URL解码",
        .helpZh = "谷歌URL解码。",
        .helpEn = "Decode UTF-8 URL encoding of Chinese text.",
        .run = resultRule(UrlDecodeUtf8),
        .stream = plainStream<PartStream<UrlDecodeUtf8Part>>,
    });
    commands.push_back({
        .name = "html",
        .caption = u"HTML编码",
        .helpZh = "HTML编码：< > \" & 空格和制表符写成 HTML。",
        .helpEn = "HTML-escape < > \" &, tabs and runs of spaces.",
        .pieces = Pieces::Lines,
        .run = resultRule(HtmlEncodeText),
        .stream = plainStream<HtmlEncodeStream>,
    });
    commands.push_back(namedGbkRefuses({
        .name = "hex",
        .caption = u"字->十六进制",
        .helpZh = "字->十六进制：GBK 字节的十六进制。",
        .helpEn = "The text's GBK bytes in hexadecimal (中 → D6D0).",
        .options = {byteEncodingOption()},
        .pieces = Pieces::Lines,
        .tellsFailure = true,
        .run = inEncoding(hexOfText),
        .refuse = refuseUnknownEncoding,
    }));
    commands.push_back({
        .name = "from-hex",
        .caption = u"十六进制->字",
        .helpZh = "十六进制->字：十六进制的 GBK 字节换回文字。",
        .helpEn = "Hexadecimal GBK bytes back to text (D6D0 → 中).",
        .options = {byteEncodingOption()},
        .tellsFailure = true,
        .run = inEncoding(textOfHex),
        .stream = streamInEncoding<DecodedTextStream<HexBytes>>,
        .refuse = refuseUnknownEncoding,
    });
    commands.push_back(namedGbkRefuses({
        .name = "md5",
        .caption = u"MD5编码",
        .helpZh = "MD5编码：GBK 字节的 32 位 MD5（大写）。",
        .helpEn = "The MD5 digest of the text's GBK bytes, 32 upper-case hexadecimal digits.",
        .options = {byteEncodingOption()},
        .tellsFailure = true,
        .endsLine = true,
        .run = inEncoding([](TextView text, Encoding encoding) { return hashText(text, DigestAlgorithm::Md5, encoding); }),
        .refuse = refuseUnknownEncoding,
    }));
    // hash has no caption, and its refusal checks both the encoding and the algorithm name.
    commands.push_back(namedGbkRefuses({
        .name = "hash",
        .helpZh = "摘要：文字在所选编码下的字节（或 --file 文件本身的字节）的 MD5、SHA-1、SHA-256、SHA-512、SM3 "
                  "或 CRC32，大写十六进制。",
        .helpEn = "The digest of the text's bytes in the chosen encoding (or of --file's own bytes), upper-case "
                  "hexadecimal.",
        .options = {{"algorithm", "NAME", "md5", "算法：md5、sha1、sha256、sha512、sm3、crc32",
                     "algorithm: md5, sha1, sha256, sha512, sm3, crc32"},
                    byteEncodingOption(),
                    {"file", "PATH", "", "对文件本身的字节求摘要（不经编码）", "hash the file's own bytes (no encoding)"},
                    {"lower", "", "", "小写十六进制", "lower-case hexadecimal", {}, true}},
        .tellsFailure = true,
        .endsLine = true,
        .run = resultWithOptions(digestOfInput),
        .refuse = refuseUnknownDigest,
    }));
    commands.push_back(namedGbkRefuses({
        .name = "base64",
        .helpZh = "Base64 编码（GBK 字节，不换行）。",
        .helpEn = "Base64 of the text's GBK bytes, one unbroken line.",
        .options = {byteEncodingOption()},
        .tellsFailure = true,
        .run = inEncoding(base64::encodeText),
        .refuse = refuseUnknownEncoding,
    }));
    commands.push_back({
        .name = "base64-decode",
        .helpZh = "Base64 解码：字节按 --encoding 的编码（默认 GBK）读成文字，换行和空格跳过。",
        .helpEn = "Decode Base64 into text in the --encoding (GBK by default); line breaks and spaces are skipped.",
        .options = {byteEncodingOption()},
        .tellsFailure = true,
        .run = inEncoding(base64::decodeText),
        .stream = streamInEncoding<Base64DecodeStream>,
        .refuse = refuseUnknownEncoding,
    });
    commands.push_back({
        .name = "html-decode",
        .helpZh = "HTML解码：命名字符引用（全部 HTML5 名称）和 &#十进制; &#x十六进制; 引用换回字符，不认识的保持原样。",
        .helpEn = "Decode HTML character references: every HTML5 name, decimal and hexadecimal; unknown ones kept.",
        .pieces = Pieces::Lines,
        .run = resultRule(HtmlDecode),
        .stream = plainStream<PartStream<HtmlDecodePart>>,
    });
    commands.push_back({
        .name = "js-escape",
        .helpZh = "JS转义：非 ASCII 和控制字符写成 \\uXXXX，\" \\ 换行 回车 制表符写成 \\\" \\\\ \\n \\r \\t。",
        .helpEn = "JavaScript/JSON string escapes: non-ASCII and control characters as \\uXXXX, \\\" \\\\ \\n \\r \\t.",
        .pieces = Pieces::Characters,
        .run = resultRule(JsEscape),
    });
    commands.push_back({
        .name = "js-unescape",
        .helpZh = "JS还原：\\uXXXX、\\u{…}、\\xHH 和单字母转义换回字符；格式有误时指出位置。",
        .helpEn = "Read JavaScript escapes (\\uXXXX, \\u{...}, \\xHH, one-letter escapes); a malformed one is an error.",
        .pieces = Pieces::Lines,
        .run = resultRule(JsUnescape),
        .stream = plainStream<JsUnescapeStream>,
    });
    // run feeds the whole text to a fresh stream, so the command and its stream share one code
    // path, which gives wapToUtf8's text.
    commands.push_back({
        .name = "wap-encode",
        .caption = u"UTF-8->>",
        .helpZh = "UTF-8->>：汉字写成十六进制字符引用，encoding=\"gb2312\" 改为 utf-8。",
        .helpEn = "Characters to hexadecimal references (&#x4E2D;), encoding=\"gb2312\" made \"utf-8\".",
        .pieces = Pieces::Lines,
        .run = resultRule([](TextView text) { return WapToUtf8Stream().whole(text); }),
        .stream = plainStream<WapToUtf8Stream>,
    });
    // The way back works the same: run is a fresh WapToGb2312Stream over the whole text.
    commands.push_back({
        .name = "wap-decode",
        .caption = u"GB2312->>",
        .helpZh = "GB2312->>：十六进制字符引用换回汉字，encoding=\"utf-8\" 改为 gb2312。",
        .helpEn = "Hexadecimal references back to characters, encoding=\"utf-8\" made \"gb2312\".",
        .pieces = Pieces::Lines,
        .run = resultRule([](TextView text) { return WapToGb2312Stream().whole(text); }),
        .stream = plainStream<WapToGb2312Stream>,
    });
    // The two cipher commands differ only in the template argument, EncryptString or
    // DecryptString, which is picked through CipherRule's three-argument signature.
    commands.push_back(cipherCommand<EncryptString>("cipher", u"字符串加密", "字符串加密（轻量，非重要场合使用）。",
                                                    "Encrypt with the light string cipher (not for secrets)."));
    commands.push_back(cipherCommand<DecryptString>("decipher", u"字符串解密", "字符串解密。",
                                                    "Decrypt the light string cipher."));
    return commands;
}

}  // namespace xf
