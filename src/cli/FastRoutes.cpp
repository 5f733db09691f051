#include "cli/FastRoutes.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "cli/Io.hpp"
#include "core/base/TextStream.hpp"
#include "core/chinese/Traditional.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/CharacterReferences.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/HtmlEncode.hpp"
#include "core/codec/ToolText.hpp"
#include "core/commands/TextRules.hpp"

namespace xf::cli {

namespace {

Encoding encodingOf(const Options& options) {
    return encodingNamed(options.value("encoding")).value_or(Encoding::Gbk);
}

// GBK named by --encoding refuses what it cannot hold, as the commands' rules do (namedGbkRefuses);
// GBK by default writes "?" for it.
bool namesGbk(const Options& options) {
    return options.given("encoding") && encodingOf(options) == Encoding::Gbk;
}

// The bytes of the input in the options' encoding, a piece at a time. GBK by default goes straight
// from the input's bytes; otherwise each piece's text is converted, counting the characters
// before it so that a failure names its place in the whole.
class CommandBytes {
public:
    CommandBytes(TextSource& source, const Options& options)
        : source_(source), encoding_(encodingOf(options)), strict_(namesGbk(options)) {}

    // The next piece, valid until the next call; false at the end.
    bool next(std::string_view& bytes) {
        if (encoding_ == Encoding::Gbk && !strict_) return source_.nextGbkBytes(bytes);
        Text piece;
        if (!source_.next(piece)) return false;
        converted_ =
            strict_ ? encodeText(piece, encoding_, before_) : commandBytes(piece, encoding_, before_);
        before_ += piece.size();
        bytes = converted_;
        return true;
    }

private:
    TextSource& source_;
    Encoding encoding_;
    bool strict_;
    std::size_t before_ = 0;
    std::string converted_;
};

// Base64 of the input's bytes: whole groups of three bytes are encoded as they arrive and the
// one or two bytes left over wait for the next piece.
int streamBase64(const Invocation& call, const Options& options) {
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    CommandBytes input(source, options);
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

// Hexadecimal of the input's bytes in the options' encoding, piece by piece.
int streamHex(const Invocation& call, const Options& options) {
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    CommandBytes input(source, options);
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

// A digest of the input's bytes, piece by piece: memory stays small whatever the input's size.
// `form` gives the digits written (all of them, or the 16 of the short MD5).
int streamDigest(const Invocation& call, const Options& options, DigestAlgorithm algorithm,
                 Text (*form)(TextView digits) = nullptr) {
    TextSource source(call.inputPath(), call.io().gbk, call.io().lossy);
    CommandBytes input(source, options);
    Digest digest(algorithm);
    std::string_view bytes;
    while (input.next(bytes)) digest.update(bytes);
    Text digits = digest.finishHex();
    if (form) digits = form(digits);
    return writeResultLine(call, options.given("lower") ? asciiLower(digits) : digits);
}

// The copies are written one after another, so that an output many times the input's size is
// never held whole. The separator and the number of copies are read by the rule itself: one copy
// of the empty text is the separator, and the copies of a one-character text count the copies.
int streamRepeat(const Invocation& call, const Options& options) {
    const Text separator = RepeatText(u"", options.text("separator"), u"1");
    const std::size_t copies = RepeatText(u"x", u"", options.text("count")).size();
    const Text input = readInput(call);
    TextSink sink(call.io());
    for (std::size_t i = 0; i < copies; ++i) {
        sink.write(separator);
        sink.write(input);
    }
    sink.commit();
    return kExitOk;
}

// Simplified ↔ traditional on UTF-8 in and out: the input's bytes go through the conversion as
// they are, with no UTF-16 text between.
int convertChineseBytes(const Invocation& call, const Options& options, bool toTraditional) {
    ChineseVariant variant = ChineseVariant::Traditional;
    for (const ChineseVariantInfo& info : ChineseVariants)
        if (info.name == options.value("variant")) variant = info.variant;
    TextSource source(call.inputPath(), false, call.io().lossy);
    TextSink sink(call.io());
    ChineseUtf8Stream stream(variant, toTraditional, call.io().lossy);
    std::string converted;
    const auto write = [&](std::optional<std::uint64_t> invalidAt) {
        if (invalidAt) source.rejectUtf8(*invalidAt);
        sink.writeUtf8(converted);
        converted.clear();
    };
    std::string_view bytes;
    while (source.nextBytes(bytes)) write(stream.feed(bytes, converted));
    write(stream.finish(converted));
    sink.commit();
    return kExitOk;
}

// A decoder to GBK bytes written as UTF-8: from the input's bytes to the output's.
template <typename Bytes>
int decodeGbkBytes(const Invocation& call) {
    Bytes rule;
    return transformToGbkBytes(call, rule);
}

// GBK read from and written as UTF-8 bytes (the usual case).
bool gbkOverUtf8(const Invocation& call, const Options& options) {
    return encodingOf(options) == Encoding::Gbk && !call.io().gbk;
}

using Route = std::function<std::optional<int>(const Invocation&, const Options&)>;

const std::map<std::string_view, Route>& routes() {
    static const std::map<std::string_view, Route> table = {
        {"url-gb",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (gbkOverUtf8(call, o) && !namesGbk(o)) return transformEachUtf8(call, urlEncodeGbOfUtf8);
             // A piece at a time; a character the encoding cannot hold is named by its place in
             // the whole input.
             std::size_t before = 0;
             return transformEach(call, [&, encoding = encodingOf(o), strict = namesGbk(o)](TextView piece) {
                 if (strict) refuseUnheld(piece, encoding, before);
                 Text encoded = urlEncodeBytes(piece, encoding, before);
                 before += piece.size();
                 return encoded;
             });
         }},
        {"url-utf8",
         [](const Invocation& call, const Options&) -> std::optional<int> {
             if (call.io().gbk) return std::nullopt;
             return transformEachUtf8(call, urlEncodeUtf8OfUtf8);
         }},
        {"hex",
         [](const Invocation& call, const Options& o) -> std::optional<int> { return streamHex(call, o); }},
        {"from-hex",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (!gbkOverUtf8(call, o)) return std::nullopt;
             return decodeGbkBytes<HexBytes>(call);
         }},
        {"base64-decode",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (!gbkOverUtf8(call, o)) return std::nullopt;
             return decodeGbkBytes<Base64Bytes>(call);
         }},
        {"base64",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             return streamBase64(call, o);
         }},
        {"md5",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             return streamDigest(call, o, DigestAlgorithm::Md5);
         }},
        {"hash",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (o.given("file")) return std::nullopt;  // the file's own bytes: the rule reads them
             return streamDigest(call, o, *digestNamed(o.value("algorithm")));
         }},
        {"md5-16",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             return streamDigest(call, o, DigestAlgorithm::Md5, md5ShortForm);
         }},
        {"repeat",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             return streamRepeat(call, o);
         }},
        {"traditional",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (call.io().gbk) return std::nullopt;
             return convertChineseBytes(call, o, true);
         }},
        {"simplified",
         [](const Invocation& call, const Options& o) -> std::optional<int> {
             if (call.io().gbk) return std::nullopt;
             return convertChineseBytes(call, o, false);
         }},
    };
    return table;
}

}  // namespace

std::optional<int> runFastRoute(const Command& command, const Invocation& call, const Options& options) {
    const auto& table = routes();
    const auto it = table.find(command.name);
    if (it == table.end()) return std::nullopt;
    return it->second(call, options);
}

}  // namespace xf::cli
