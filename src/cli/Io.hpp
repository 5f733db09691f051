#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.hpp"
#include "core/base/InputText.hpp"
#include "core/base/Text.hpp"

namespace xf {
class FileWriter;
class GbkInputBytes;
class TextStream;
class BytesOfText;
}  // namespace xf

namespace xf::cli {

// The input of a command as the workbench's input box would hold it, read by the input reader
// (core/base/InputText): UTF-8 (or GBK) bytes decoded, and every LF that does not follow a CR read
// as CR LF. Ill-formed UTF-8 is an error naming its byte offset, or with `lossy` is read as U+FFFD.
// The input is read in pieces of 256 KiB (so a mebibyte always ends a read); a piece never splits
// the bytes of a character, a surrogate pair or a CR LF pair.
class TextSource {
public:
    // An empty path or "-" reads standard input. Throws StepError when the file cannot be opened.
    TextSource(const std::string& path, bool gbk, bool lossy);
    ~TextSource();
    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;

    // The next piece; false at the end of the input. Throws StepError on a read error.
    bool next(Text& piece);
    // Everything that is left, as one text.
    Text readAll();

    // The next piece as next() gives it, except that a piece whose units are all ASCII comes as
    // those units, one byte each, in `ascii` (and `piece` stays empty), never widened to a text.
    // Valid until the next call; false at the end of the input. A source read this way is read
    // no other way.
    bool nextUnits(std::string_view& ascii, Text& piece);

    // The next piece as the GBK bytes of its text (commandBytes in GBK), made straight from the
    // input's bytes, valid until the next call; false at the end of the input. A source is read
    // either this way or by next()/readAll(), never both. Throws StepError on a read error or
    // ill-formed UTF-8.
    bool nextGbkBytes(std::string_view& bytes);

    // The next piece of the input's bytes as they are, valid until the next call; false at the
    // end of the input. A source read this way is read no other way. Throws StepError on a read
    // error.
    bool nextBytes(std::string_view& bytes);

    // Throws the StepError of ill-formed UTF-8 at the offset in the input (the first byte is 0).
    [[noreturn]] void rejectUtf8(std::uint64_t offset) const;

private:
    // Gives the bytes of a read to the reader, its text to `piece`.
    void read(std::string_view bytes, Text& piece);
    InputCoding coding() const;
    bool readRaw(std::size_t waiting, std::size_t& got);
    // The number of units a regular file will give (an upper bound), read ahead without
    // consuming it; 0 when the input cannot be read twice.
    std::size_t unitsAhead();

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    bool gbk_ = false;
    bool lossy_ = false;
    bool atEnd_ = false;    // the last read came
    bool drained_ = false;  // the reader was given the last read
    std::string units_;     // for nextUnits: the units of an ASCII piece
    std::string path_;
    InputReader reader_;  // for next() and nextUnits()
    std::unique_ptr<GbkInputBytes> gbkBytes_;
    // The bytes read; for nextGbkBytes, those from rawFrom_ to rawEnd_ wait to be converted (a
    // character cut by the end of a read), and the bytes converted when they differ.
    std::unique_ptr<char[]> raw_;
    std::size_t rawFrom_ = 0, rawEnd_ = 0;
    std::string converted_;
};

// Thrown when standard output's reader has gone (a pipe closed early, as by "| head"): the reader
// wants no more, so the program stops writing and ends quietly (cli/Main.cpp), the same way for
// every command and every encoding. It is no std::exception, so no failure handler takes it.
struct OutputClosed {};

// The output of a command: CR LF written as LF unless --crlf, text encoded as UTF-8 (or GBK).
// UTF-8 output is always well-formed: an unpaired surrogate is written as U+FFFD and counted on
// standard error.
// A file goes through the FileWriter: it takes the destination's place only in commit(); without
// commit (a failed step, a signal) an existing destination stays as it was.
class TextSink {
public:
    explicit TextSink(const IoSettings& io);
    ~TextSink();
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    void write(TextView text);
    // ASCII bytes without CR or LF (hexadecimal digits, Base64), written as they are: they are
    // the same bytes in UTF-8 and in GBK, and have no line break to convert.
    void writeAscii(std::string_view ascii);
    // The text and a line break.
    void writeLine(TextView text);
    // Well-formed UTF-8 bytes as the input holds them, written as write() writes their text as
    // TextSource reads it (an LF that does not follow a CR is a line break: CR LF with --crlf),
    // for UTF-8 output only. A sink is written either this way, or by writeUtf8Text, or by the
    // calls above, never two of them.
    void writeUtf8(std::string_view utf8);
    // The well-formed UTF-8 of a text, written as write() writes that text (an LF alone stays
    // an LF), for UTF-8 output only.
    void writeUtf8Text(std::string_view utf8);
    // Flushes everything and puts the file in place. Throws StepError when that fails.
    void commit();

private:
    void writeSlice(TextView text);
    // writeUtf8 and writeUtf8Text: `loneLfBreaks` says an LF alone is a CR LF line break.
    void writeUtf8Bytes(std::string_view utf8, bool loneLfBreaks);
    void flushBytes(bool force);
    void writeBytes();
    void writeBytes(std::string_view bytes);

    IoSettings io_;
    std::unique_ptr<FileWriter> file_;  // none: standard output
    std::size_t loneSurrogates_ = 0;
    Text held_;          // a trailing CR or high surrogate held until the next text
    Text lineBuffer_;    // the text after line-break conversion, before encoding
    std::string bytes_;  // encoded bytes waiting to be written
    // writeUtf8: a trailing CR held until the next bytes tell whether it begins a CR LF pair, or
    // (with crlf) the line-break rule, which remembers whether the last byte written was a CR.
    bool heldCr_ = false;
    LineBreaks crlfBreaks_;
};

// Reads the whole input of the invocation (its first argument or standard input).
Text readInput(const Invocation& invocation);

// The usual run of a text command: the whole input through `rule`, the result written out.
int transformWhole(const Invocation& invocation, const std::function<Text(TextView)>& rule);

// The same for a rule that maps each character on its own, so that the rule applied to the
// pieces of the input gives the rule applied to the whole: the input is streamed piece by piece.
int transformEach(const Invocation& invocation, const std::function<Text(TextView)>& rule);

// The same for a rule that comes as a stream (core/base/TextStream.hpp): the input is streamed
// piece by piece through it.
int transformStream(const Invocation& invocation, TextStream& stream);
// The whole of a source through a stream into a sink (not committed: more may follow).
void streamInto(TextSource& source, TextStream& stream, TextSink& sink);

// A rule that maps each character on its own, made straight from UTF-8 bytes (see
// urlEncodeGbOfUtf8): it appends the UTF-8 of its result for `bytes`, which hold whole
// characters, or returns the offset in `bytes` of an ill-formed sequence when not `lossy`.
using Utf8Rule = std::optional<std::size_t> (*)(std::string_view bytes, bool lossy, std::string& out);

// transformEach for such a rule on UTF-8 input and output: the input's bytes go through the rule
// as they are read, with no text between, and give what the rule on the text would.
int transformEachUtf8(const Invocation& invocation, Utf8Rule rule);

// The same for a rule from text to bytes whose bytes are read as GBK text: the input's ASCII
// pieces go to the rule as they are read, and the GBK bytes it gives go straight to UTF-8.
// Gives what transformStream gives with the rule's DecodedTextStream in GBK; the output must be
// UTF-8.
int transformToGbkBytes(const Invocation& invocation, BytesOfText& rule);

// Writes one result text followed by a line break.
int writeResultLine(const Invocation& invocation, TextView result);

// The longest line of the input runOnValues hands to a rule: far beyond any value (a number, a
// code, an amount), so only a line that cannot be one is refused, without ever being kept whole.
inline constexpr std::size_t kLongestValueLine = std::size_t{1} << 20;

// A command on one value: the value is the argument at `argumentIndex` when given, else every line
// of the input in turn (a column of values), read piece by piece. Each result is written on its own
// line(s). A value whose rule fails stops the command: nothing is written, and the message names the
// line. A line of more than `longestLine` units is refused with its length before any rule sees it.
int runOnValues(const Invocation& invocation, std::size_t argumentIndex,
                const std::function<Text(TextView)>& rule, std::size_t longestLine = kLongestValueLine);

}  // namespace xf::cli
