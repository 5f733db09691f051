#include "cli/Io.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <unicode/utf16.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/base/Failure.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/InputText.hpp"
#include "core/base/TextStream.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/InputBytes.hpp"

namespace xf::cli {

namespace {

// Pieces small enough for the buffers of a piece's steps to stay in the processor's cache and be
// reused from the first piece on: a big input then costs the same per byte as a small one.
constexpr std::size_t kReadSize = 1 << 18;
constexpr std::size_t kWriteSize = 1 << 18;

std::string systemError() {
    return std::strerror(errno);
}

// A write to standard output that failed: the end of the program when the reader has gone,
// otherwise a failing step (a full disk, a device error).
[[noreturn]] void standardOutputFailed() {
    if (errno == EPIPE) throw OutputClosed{};
    throw StepError("写入标准输出失败 cannot write to standard output：" + systemError());
}

bool isHighSurrogate(char16_t c) {
    return U16_IS_LEAD(c);
}

// Every unpaired surrogate of `text` replaced by U+FFFD; returns how many there were.
std::size_t replaceLoneSurrogates(Text& text) {
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            ++i;
        } else if (U16_IS_SURROGATE(text[i])) {
            text[i] = u'\uFFFD';
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace

// --- TextSource ---------------------------------------------------------------------------------

TextSource::TextSource(const std::string& path, bool gbk, bool lossy)
    : gbk_(gbk), lossy_(lossy), path_(path.empty() ? "-" : path), reader_(coding()) {
    if (path_ == "-") {
        file_ = stdin;
        return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw StepError("无法打开输入文件 " + path + "：" + systemError());
    struct stat info {};
    if (::fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file_);
        file_ = nullptr;
        throw StepError("输入不是文件：" + path);
    }
    ownsFile_ = true;
}

TextSource::~TextSource() {
    if (ownsFile_ && file_) std::fclose(file_);
}

InputCoding TextSource::coding() const {
    return gbk_ ? InputCoding::Gbk : lossy_ ? InputCoding::Utf8Lossy : InputCoding::Utf8;
}

void TextSource::rejectUtf8(std::uint64_t offset) const {
    const Failure failure =
        commandLineUtf8Failure(path_ == "-" ? "输入" : "输入 " + path_ + " ", "the input", offset);
    throw StepError(failure.description + " / " + failure.english);
}

// Reads after the `waiting` bytes at the front of raw_; `got` tells how many came.
bool TextSource::readRaw(std::size_t waiting, std::size_t& got) {
    if (!raw_) {
        // Room for a read and the few bytes of a character cut by the end of the one before.
        raw_ = std::make_unique_for_overwrite<char[]>(kReadSize + 8);
    }
    got = std::fread(raw_.get() + waiting, 1, kReadSize, file_);
    if (got < kReadSize) {
        if (std::ferror(file_)) throw StepError("读取输入失败 " + path_ + "：" + systemError());
        atEnd_ = true;
    }
    return got > 0;
}

bool TextSource::nextGbkBytes(std::string_view& bytes) {
    if (!gbkBytes_) gbkBytes_ = std::make_unique<GbkInputBytes>(coding());
    while (!atEnd_) {
        // The bytes that waited move to the front, and a read follows them.
        const std::size_t waiting = rawEnd_ - rawFrom_;
        if (waiting > 0) std::memmove(raw_.get(), raw_.get() + rawFrom_, waiting);
        std::size_t got = 0;
        readRaw(waiting, got);
        const GbkInputBytes::Piece piece =
            gbkBytes_->convert(std::string_view(raw_.get(), waiting + got), atEnd_, converted_);
        if (piece.invalidAt) rejectUtf8(*piece.invalidAt);
        rawFrom_ = piece.used;
        rawEnd_ = waiting + got;
        if (!piece.bytes.empty()) {
            bytes = piece.bytes;
            return true;
        }
    }
    return false;
}

bool TextSource::nextBytes(std::string_view& bytes) {
    while (!atEnd_) {
        std::size_t got = 0;
        if (readRaw(0, got)) {
            bytes = std::string_view(raw_.get(), got);
            return true;
        }
    }
    return false;
}

bool TextSource::next(Text& piece) {
    piece.clear();
    while (!drained_) {
        std::size_t got = 0;
        readRaw(0, got);
        read(std::string_view(raw_.get(), got), piece);
        if (!piece.empty()) return true;
    }
    return false;
}

bool TextSource::nextUnits(std::string_view& ascii, Text& piece) {
    ascii = {};
    piece.clear();
    while (!drained_) {
        std::size_t got = 0;
        readRaw(0, got);
        const std::string_view bytes(raw_.get(), got);
        if (!reader_.addAscii(bytes, atEnd_, units_)) {
            read(bytes, piece);
            if (!piece.empty()) return true;
            continue;
        }
        drained_ = atEnd_;
        if (!units_.empty()) {
            ascii = units_;
            return true;
        }
    }
    return false;
}

void TextSource::read(std::string_view bytes, Text& piece) {
    try {
        reader_.add(bytes, atEnd_, piece);
    } catch (const IllFormedUtf8& bad) {
        rejectUtf8(bad.offset);
    }
    drained_ = atEnd_;
}

std::size_t TextSource::unitsAhead() {
    // Only a regular file can be read twice; standard input is taken as it comes.
    struct stat info {};
    if (!ownsFile_ || ::fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const long start = std::ftell(file_);
    if (start < 0) return 0;
    std::size_t units = 0;
    std::string bytes;
    bool afterLead = false;  // GBK: the previous byte was a lead byte
    unsigned char previous = 0;
    while (true) {
        bytes.resize(kReadSize);
        const std::size_t got = std::fread(bytes.data(), 1, kReadSize, file_);
        for (std::size_t i = 0; i < got; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (gbk_) {
                // Counts at most one unit per byte pair, never fewer than the decoder gives.
                if (afterLead) {
                    afterLead = false;
                    continue;
                }
                afterLead = c >= 0x81 && c != 0xFF;
                ++units;
            } else {
                if ((c & 0xC0) != 0x80) ++units;
                if (c >= 0xF0) ++units;  // a surrogate pair
            }
            if (isLoneLf(c, previous == '\r')) ++units;
            previous = c;
        }
        if (got < kReadSize) break;
    }
    std::clearerr(file_);
    if (std::fseek(file_, start, SEEK_SET) != 0)
        throw StepError("读取输入失败 " + path_ + "：" + systemError());
    return units;
}

Text TextSource::readAll() {
    Text all;
    all.reserve(unitsAhead());
    Text piece;
    while (next(piece)) all.append(piece);
    return all;
}

// --- TextSink -----------------------------------------------------------------------------------

TextSink::TextSink(const IoSettings& io) : io_(io) {
    if (io_.outputPath.empty() || io_.outputPath == "-") return;
    try {
        file_ = std::make_unique<FileWriter>(io_.outputPath);
    } catch (const Failure& failure) {
        throw StepError(failure.description);
    }
}

TextSink::~TextSink() = default;

void TextSink::write(TextView text) {
    // Slice by slice, so a large result is never copied whole.
    for (std::size_t at = 0; at < text.size(); at += kWriteSize) writeSlice(text.substr(at, kWriteSize));
}

void TextSink::writeSlice(TextView text) {
    Text work = std::move(held_);
    held_.clear();
    work.append(text);
    // A trailing CR may begin a CR LF pair, a trailing high surrogate a surrogate pair.
    if (work.back() == CR || isHighSurrogate(work.back())) {
        held_.push_back(work.back());
        work.pop_back();
    }
    lineBuffer_.reserve(lineBuffer_.size() + work.size());
    std::size_t from = 0;
    if (!io_.crlf) {
        // The workbench's CR LF is the platform's LF on the way out, unless asked otherwise.
        for (std::size_t cr = work.find(CR); cr != Text::npos; cr = work.find(CR, cr + 1)) {
            if (cr + 1 < work.size() && work[cr + 1] == LF) {
                lineBuffer_.append(work, from, cr - from);
                from = cr + 1;
            }
        }
    }
    lineBuffer_.append(work, from, Text::npos);
    if (lineBuffer_.size() >= kWriteSize) flushBytes(false);
}

void TextSink::writeAscii(std::string_view ascii) {
    if (!held_.empty() || !lineBuffer_.empty()) {
        lineBuffer_.append(held_);
        held_.clear();
        flushBytes(true);
    }
    if (ascii.empty()) return;
    bytes_.assign(ascii);
    writeBytes();
    bytes_.clear();
}

void TextSink::writeLine(TextView text) {
    write(text);
    write(CRLF);
}

void TextSink::writeUtf8(std::string_view utf8) {
    writeUtf8Bytes(utf8, true);
}

void TextSink::writeUtf8Text(std::string_view utf8) {
    writeUtf8Bytes(utf8, false);
}

void TextSink::writeUtf8Bytes(std::string_view utf8, bool loneLfBreaks) {
    if (utf8.empty()) return;
    if (io_.crlf && !loneLfBreaks) {
        // Written as it stands.
        writeBytes(utf8);
        return;
    }
    bytes_.clear();
    if (io_.crlf) {
        // Every LF is written after a CR, as the input reader reads it.
        bytes_.reserve(utf8.size() + 1024);
        crlfBreaks_.append(utf8, bytes_);
    } else {
        // A CR LF pair is written as LF.
        bytes_.reserve(utf8.size() + 1);
        if (heldCr_ && utf8.front() != '\n') bytes_.push_back('\r');
        heldCr_ = false;
        std::size_t from = 0;
        for (std::size_t cr = utf8.find('\r'); cr != std::string_view::npos; cr = utf8.find('\r', cr + 1)) {
            if (cr + 1 == utf8.size()) {
                heldCr_ = true;
            } else if (utf8[cr + 1] != '\n') {
                continue;
            }
            bytes_.append(utf8, from, cr - from);
            from = cr + 1;
        }
        bytes_.append(utf8, from);
    }
    if (!bytes_.empty()) writeBytes();
    bytes_.clear();
}

void TextSink::flushBytes(bool force) {
    // Keep a final high surrogate with its partner when more text may follow.
    char16_t keep = 0;
    if (!force && !lineBuffer_.empty() && isHighSurrogate(lineBuffer_.back())) {
        keep = lineBuffer_.back();
        lineBuffer_.pop_back();
    }
    const bool ascii =
        std::all_of(lineBuffer_.begin(), lineBuffer_.end(), [](char16_t c) { return c < 0x80; });
    if (ascii) {
        // ASCII is the same byte in UTF-8 and GBK.
        bytes_.assign(lineBuffer_.begin(), lineBuffer_.end());
    } else if (io_.gbk) {
        bytes_ = gbk::toBytes(lineBuffer_);
    } else {
        // Output is always well-formed UTF-8.
        loneSurrogates_ += replaceLoneSurrogates(lineBuffer_);
        bytes_ = toUtf8(lineBuffer_);
    }
    lineBuffer_.clear();
    if (keep) lineBuffer_.push_back(keep);
    if (!bytes_.empty()) writeBytes();
    bytes_.clear();
}

void TextSink::writeBytes() {
    writeBytes(bytes_);
}

void TextSink::writeBytes(std::string_view bytes) {
    if (!file_) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) standardOutputFailed();
        return;
    }
    try {
        file_->write(bytes.data(), bytes.size());
    } catch (const Failure& failure) {
        throw StepError(failure.description);
    }
}

void TextSink::commit() {
    lineBuffer_.append(held_);
    held_.clear();
    if (heldCr_) lineBuffer_.push_back(CR);
    heldCr_ = false;
    flushBytes(true);
    if (loneSurrogates_ > 0) {
        const std::string count = std::to_string(loneSurrogates_);
        std::fprintf(stderr,
                     "xingfan-cli: 结果中 %s 个不成对的代理项已写成 U+FFFD / %s unpaired surrogates written "
                     "as U+FFFD\n",
                     count.c_str(), count.c_str());
    }
    if (!file_) {
        if (std::fflush(stdout) != 0) standardOutputFailed();
        return;
    }
    try {
        file_->commit();
    } catch (const Failure& failure) {
        throw StepError(failure.description);
    }
}

// --- The usual runs -----------------------------------------------------------------------------

Text readInput(const Invocation& invocation) {
    TextSource source(invocation.inputPath(), invocation.io().gbk, invocation.io().lossy);
    return source.readAll();
}

int transformWhole(const Invocation& invocation, const std::function<Text(TextView)>& rule) {
    Text result;
    {
        const Text input = readInput(invocation);
        result = rule(input);
    }
    TextSink sink(invocation.io());
    sink.write(result);
    sink.commit();
    return kExitOk;
}

int transformEach(const Invocation& invocation, const std::function<Text(TextView)>& rule) {
    TextSource source(invocation.inputPath(), invocation.io().gbk, invocation.io().lossy);
    TextSink sink(invocation.io());
    Text piece;
    bool empty = true;
    while (source.next(piece)) {
        sink.write(rule(piece));
        empty = false;
    }
    if (empty) sink.write(rule(u""));
    sink.commit();
    return kExitOk;
}

void streamInto(TextSource& source, TextStream& stream, TextSink& sink) {
    Text piece;
    Text result;
    while (source.next(piece)) {
        result.clear();
        stream.add(piece, false, result);
        sink.write(result);
    }
    result.clear();
    stream.add(u"", true, result);
    sink.write(result);
}

int transformStream(const Invocation& invocation, TextStream& stream) {
    TextSource source(invocation.inputPath(), invocation.io().gbk, invocation.io().lossy);
    TextSink sink(invocation.io());
    streamInto(source, stream, sink);
    sink.commit();
    return kExitOk;
}

int transformEachUtf8(const Invocation& invocation, Utf8Rule rule) {
    const bool lossy = invocation.io().lossy;
    TextSource source(invocation.inputPath(), false, lossy);
    TextSink sink(invocation.io());
    std::string held;  // the bytes of a character cut by the end of a read
    std::string out;
    std::uint64_t before = 0;
    const auto run = [&](std::string_view bytes) {
        out.clear();
        if (const auto bad = rule(bytes, lossy, out)) source.rejectUtf8(before + *bad);
        before += bytes.size();
        sink.writeUtf8(out);
    };
    std::string_view bytes;
    while (source.nextBytes(bytes)) {
        if (!held.empty()) {
            held.append(bytes);
            const std::size_t whole = wholeCharacters(held, InputCoding::Utf8);
            run(std::string_view(held).substr(0, whole));
            held.erase(0, whole);
        } else {
            const std::size_t whole = wholeCharacters(bytes, InputCoding::Utf8);
            run(bytes.substr(0, whole));
            held.assign(bytes.substr(whole));
        }
    }
    run(held);
    sink.commit();
    return kExitOk;
}

int transformToGbkBytes(const Invocation& invocation, BytesOfText& rule) {
    TextSource source(invocation.inputPath(), invocation.io().gbk, invocation.io().lossy);
    TextSink sink(invocation.io());
    gbk::Utf8Stream utf8;
    std::string bytes;
    std::string text;
    const auto write = [&](bool last) {
        text.clear();
        utf8.add(bytes, last, text);
        sink.writeUtf8Text(text);
        bytes.clear();
    };
    std::string_view ascii;
    Text piece;
    while (source.nextUnits(ascii, piece)) {
        if (piece.empty()) {
            rule.addAscii(ascii, false, bytes);
        } else {
            rule.add(piece, false, bytes);
        }
        write(false);
    }
    rule.add(u"", true, bytes);
    write(true);
    sink.commit();
    return kExitOk;
}

int writeResultLine(const Invocation& invocation, TextView result) {
    TextSink sink(invocation.io());
    sink.writeLine(result);
    sink.commit();
    return kExitOk;
}

namespace {

// The lines of the input, split at CR LF, each handed to `value` as it ends (a final line break
// ends the last line rather than starting an empty one); a line longer than `longest` is counted,
// not kept. The first failing line is remembered and the lines after it are only skipped, so the
// whole input is still read and an ill-formed byte anywhere in it is named first.
class ValueLines {
public:
    ValueLines(std::size_t longest, const std::function<void(TextView)>& value)
        : longest_(longest), value_(value) {}

    // A piece as TextSource gives it: it never splits a CR LF pair.
    void add(TextView piece) {
        std::size_t from = 0;
        while (!refusal_ && from < piece.size()) {
            const std::size_t at = piece.find(CRLF, from);
            const std::size_t end = at == TextView::npos ? piece.size() : at;
            length_ += end - from;
            if (length_ <= longest_) line_.append(piece.substr(from, end - from));
            if (at == TextView::npos) return;
            finishLine();
            from = at + CRLF.size();
        }
    }

    // A final line break ends the last line rather than starting an empty one.
    void finish() {
        if (!refusal_ && length_ > 0) finishLine();
    }

    // The message of the first failing line, when one failed.
    const std::optional<std::string>& refusal() const { return refusal_; }

private:
    void finishLine() {
        ++number_;
        try {
            if (length_ > longest_) throw tooLong();
            value_(line_);
        } catch (const Failure& failure) {
            const std::string number = std::to_string(number_);
            refusal_ = "第 " + number + " 行 line " + number + "：" + failureMessage(failure);
        }
        line_.clear();
        length_ = 0;
    }

    Failure tooLong() const {
        const std::string length = std::to_string(length_);
        const std::string longest = std::to_string(longest_);
        std::string zh = "太长，不是一个值（" + length + " 个字符，一行最多 " + longest + " 个）";
        std::string en =
            "too long for a value (" + length + " characters, a line has at most " + longest + ")";
        return Failure(Failure::kOverflow, std::move(zh), std::move(en));
    }

    std::size_t longest_;
    std::function<void(TextView)> value_;
    Text line_;
    std::size_t length_ = 0;  // of the line so far, kept or not
    std::size_t number_ = 0;
    std::optional<std::string> refusal_;
};

}  // namespace

int runOnValues(const Invocation& invocation, std::size_t argumentIndex,
                const std::function<Text(TextView)>& rule, std::size_t longestLine) {
    if (argumentIndex < invocation.arguments().size()) {
        return writeResultLine(invocation, rule(inputArgumentText(invocation.arguments()[argumentIndex],
                                                                  invocation.io().lossy)));
    }
    TextSource source("", invocation.io().gbk, invocation.io().lossy);
    std::vector<Text> results;
    ValueLines lines(longestLine, [&](TextView line) { results.push_back(rule(line)); });
    Text piece;
    while (source.next(piece)) lines.add(piece);
    lines.finish();
    if (lines.refusal()) throw StepError(*lines.refusal());
    TextSink sink(invocation.io());
    for (const Text& result : results) sink.writeLine(result);
    sink.commit();
    return kExitOk;
}

}  // namespace xf::cli
