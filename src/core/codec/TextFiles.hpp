#pragma once

#include <string>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/codec/Encodings.hpp"

namespace xf {

// Text files in and out of the workbench's boxes, which hold line breaks as CR LF.

enum class LineBreak { CrLf, Lf };

// How a text file is written, or how it was found to be written.
struct TextFileInfo {
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineBreak lineBreak = LineBreak::CrLf;
};

// Whether the encoding has a byte-order mark (UTF-8, UTF-16LE, UTF-16BE, GB18030).
bool hasByteOrderMark(Encoding encoding);

// How a file's bytes look written: a byte-order mark names its encoding; else bytes that are
// valid UTF-8 are UTF-8, and anything else is GB18030 (which reads every GBK file). The line
// break is the first one the bytes hold (CR LF when there is none).
TextFileInfo detectTextFile(std::string_view bytes);

// The text of a file's bytes in the encoding, as a box holds it: a byte-order mark of that
// encoding is skipped and the rest read by the input reader's rules (core/base/InputText): every
// LF not after a CR becomes CR LF, and UTF-8 is read strictly. Bytes the encoding cannot read
// throw Failure naming their offset.
Text readTextFile(std::string_view bytes, Encoding encoding);

// The bytes a box's text is saved as: the byte-order mark when asked for (and the encoding has
// one), CR LF kept or each made LF, then the text strictly in the encoding (a character it
// cannot hold throws Failure naming it; nothing becomes "?").
std::string textFileBytes(TextView text, const TextFileInfo& how);

}  // namespace xf
