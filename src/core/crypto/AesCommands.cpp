/*
 * Holds the text and file work of the AES window: hex displays and readers, a stream that ciphers
 * whole blocks, a trimmer for the zero fill, keys from the password and proposed file names. The
 * text actions read the panel's data as GBK or hex bytes and cipher them with one lazily made
 * cRijndael. They write back a hex display or GBK text. The file actions choose a source and a
 * destination, build a FileJob and let the panel run it. FileJob::run sends sealed-format work to
 * the sealed reader and writer, and legacy work to cRijndael.
 */
#include "core/crypto/AesCommands.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/base/Files.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/Hex.hpp"
#include "core/crypto/SealedFile.hpp"

namespace xf {

namespace {

constexpr TextView kAesExtension = u".aes";

// A key's hex digits are read from the low byte of each character, as keys typed in other
// scripts have always been: a character whose low byte spells a digit counts as that digit.
int hexValue(char16_t c) {
    // Only the low byte counts, so U+FF41, whose low byte is 0x41 'A', reads as the digit 10.
    return hex::digitValue(static_cast<char16_t>(c & 0xFF));
}

Bytes gbkBytes(TextView text) {
    const std::string bytes = gbk::toBytes(text);
    return Bytes(bytes.begin(), bytes.end());
}

// The display of `bytes`, the first of which is the byte at `index` of the whole: each group's
// digits, with two spaces before every group but the first.
template <typename String>
void appendDisplayed(std::span<const std::uint8_t> bytes, std::size_t index, std::size_t groupSize,
                     String& out) {
    using Unit = typename String::value_type;
    for (std::size_t i = 0; i < bytes.size();) {
        // Groups are counted from the start of the whole stream, not from the start of this call.
        // Entering with index 16 and a groupSize of 16 puts two spaces before the first byte.
        if (groupSize != 0 && index != 0 && index % groupSize == 0) out.append(2, Unit{' '});
        // Each round runs to the end of the current group: with index 5, a groupSize of 16 and 20
        // bytes left, it writes 11 bytes, and index 16 then starts a new group.
        const std::size_t count =
            groupSize != 0 ? std::min(groupSize - index % groupSize, bytes.size() - i) : bytes.size() - i;
        hex::appendBytes(std::string_view(reinterpret_cast<const char*>(bytes.data() + i), count), out);
        i += count;
        index += count;
    }
}

std::size_t displayLength(std::size_t count, std::size_t groupSize) {
    // Two digits per byte plus two spaces per group; this size serves only to reserve room.
    return count * 2 + (groupSize ? count / groupSize * 2 : 0);
}

}  // namespace

Text HexDisplay(std::span<const std::uint8_t> bytes, std::size_t count, std::size_t groupSize) {
    // A count larger than the bytes given is cut down, so every byte is shown.
    count = std::min(count, bytes.size());
    Text out;
    out.reserve(displayLength(count, groupSize));
    appendDisplayed(bytes.first(count), 0, groupSize, out);
    return out;
}

void HexDisplayWriter::add(std::span<const std::uint8_t> bytes, std::string& out) {
    // written_ carries the position from call to call, so the groups run on across pieces.
    out.reserve(out.size() + displayLength(bytes.size(), groupSize_) + 2);
    appendDisplayed(bytes, written_, groupSize_, out);
    written_ += bytes.size();
}

void HexBytesReader::add(TextView text, Bytes& out) {
    out.reserve(out.size() + text.size() / 2);
    for (char16_t c : text) {
        const int digit = hexValue(c);
        if (digit < 0) continue;
        // high_ keeps a first digit from call to call (−1 when there is none), so a byte split
        // between two pieces still pairs up. Characters that are not digits are skipped.
        if (high_ < 0) {
            high_ = digit;
        } else {
            out.push_back(static_cast<std::uint8_t>(high_ << 4 | digit));
            high_ = -1;
        }
    }
}

// The reader is never finished, so a lone last digit is dropped: "ABC" gives the single byte 0xAB.
Bytes HexToBytes(TextView text) {
    Bytes out;
    HexBytesReader().add(text, out);
    return out;
}

void TextBlockStream::cipherBlocks(std::uint8_t* data, std::size_t count) const {
    direction_ == Direction::Encrypt ? cipher_.encryptBlocks(data, count)
                                     : cipher_.decryptBlocks(data, count);
}

void TextBlockStream::add(std::span<const std::uint8_t> bytes, Bytes& out) {
    added_ += bytes.size();
    const std::size_t total = held_.size() + bytes.size();
    // whole is the total rounded down to a multiple of the block size. out is resized rather than
    // appended to, so it holds only the blocks finished in this call.
    const std::size_t whole = total / cRijndael::kBlock * cRijndael::kBlock;
    out.resize(whole);
    // Held bytes go first, because in the stream they come before the new ones.
    const std::size_t fromHeld = std::min(held_.size(), whole);
    std::copy_n(held_.begin(), fromHeld, out.begin());
    std::copy_n(bytes.begin(), whole - fromHeld, out.begin() + static_cast<std::ptrdiff_t>(fromHeld));
    cipherBlocks(out.data(), whole / cRijndael::kBlock);
    // What is left of a block waits for the bytes that complete it.
    Bytes rest(held_.begin() + static_cast<std::ptrdiff_t>(fromHeld), held_.end());
    rest.insert(rest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(whole - fromHeld), bytes.end());
    held_ = std::move(rest);
}

bool TextBlockStream::finish(Bytes& out) {
    out.clear();
    if (held_.empty()) return true;
    // Decryption needs whole blocks: bytes left over mean the ciphertext was not a multiple of the
    // block size, and finish returns false.
    if (direction_ == Direction::Decrypt) return false;
    out = std::move(held_);
    held_.clear();
    // Encryption fills the last partial block with zeros up to a full block; ZeroFillTrimmer takes
    // such a fill off after decryption.
    out.resize(cRijndael::kBlock, 0);
    cipherBlocks(out.data(), 1);
    return true;
}

void ZeroFillTrimmer::add(std::span<const std::uint8_t> bytes, Bytes& out) {
    out.clear();
    // Trailing zeros are held back, since they may be the fill; zeros_ counts them from call to
    // call.
    const auto lastText = std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != 0; });
    if (lastText == bytes.rend()) {
        zeros_ += bytes.size();
        return;
    }
    // More text follows the zeros held so far: they were the text's own.
    const auto textEnd = lastText.base();
    out.reserve(static_cast<std::size_t>(zeros_) + static_cast<std::size_t>(textEnd - bytes.begin()));
    out.assign(static_cast<std::size_t>(zeros_), 0);
    out.insert(out.end(), bytes.begin(), textEnd);
    // The zeros after the last nonzero byte become the new pending count. The earlier pending
    // zeros were just written out.
    zeros_ = static_cast<std::uint64_t>(bytes.end() - textEnd);
}

void ZeroFillTrimmer::finish(Bytes& out) {
    constexpr std::uint64_t kLongestFill = cRijndael::kBlock - 1;
    // At most kBlock − 1 trailing zeros count as fill, and any beyond that were text. If kBlock is
    // 16, 20 pending zeros give 4 back.
    out.assign(static_cast<std::size_t>(zeros_ - std::min(zeros_, kLongestFill)), 0);
    zeros_ = 0;
}

// The trimmer applied to a whole buffer: the text, then whatever zeros finish gives back.
Bytes withoutZeroFill(std::span<const std::uint8_t> plaintext) {
    ZeroFillTrimmer trimmer;
    Bytes text, rest;
    trimmer.add(plaintext, text);
    trimmer.finish(rest);
    text.insert(text.end(), rest.begin(), rest.end());
    return text;
}

// In hex mode, the hex key is used only when its digits make exactly keyBits/8 bytes, for example
// 64 digits for 256 bits. Otherwise the password's GBK bytes are used, cut or filled with zeros to
// 32 bytes.
Bytes GetKeyBytes(TextView password, int keyBits, bool hexMode) {
    if (hexMode) {
        Bytes key = HexToBytes(password);
        if (static_cast<int>(key.size()) * 8 == keyBits) return key;
    }
    Bytes key = gbkBytes(password);
    key.resize(32, 0);
    return key;
}

Text proposedEncryptedName(TextView source) {
    return Text(source) + Text(kAesExtension);
}

Text proposedDecryptedName(TextView source) {
    // Only a final ".aes" counts, and case matters: "x.aes" proposes "x", while "a.aes.txt"
    // proposes nothing.
    const std::size_t at = source.rfind(kAesExtension);
    if (at == TextView::npos || at + kAesExtension.size() != source.size()) return {};
    return Text(source.substr(0, at));
}

Text proposedSuspectName(TextView destination) {
    const Text stem = Text(destination) + u".可疑";
    Text name = stem;
    // The names tried are "out.可疑", then "out.可疑2", "out.可疑3" and so on, until one names no
    // existing file.
    for (int n = 2; FileExists(name); ++n) name = stem + asciiText(std::to_string(n));
    return name;
}

Text suspectNameTaken(TextView name) {
    return u"文件“" + Text(name) + u"”已经存在。" + Text(CRLF) +
           u"可疑的结果只存为新文件，请另选一个文件名。";
}

namespace {

// Passes the problem to the message sink if one is set and hands back the English text. It maps
// the outcome to cRijndael's codes, and any outcome outside the switch counts as refused.
int sealedResult(const sealed::Result& result, const cRijndael& cipher, std::string* english) {
    if (!result.problem.empty() && cipher.messageSink()) cipher.messageSink()(result.problem);
    if (english) *english = result.english;
    switch (result.outcome) {
        case sealed::Outcome::Done:
            return cRijndael::kDone;
        case sealed::Outcome::Cancelled:
            return cRijndael::kFileCancelled;
        case sealed::Outcome::Refused:
            return cRijndael::kFileRefused;
    }
    return cRijndael::kFileRefused;
}

sealed::Result sealedNotLegacy(const std::string& source) {
    return {sealed::Outcome::Refused,
            u"“" + displayPath(source) + u"”是安全格式的加密文件，不是要求的兼容格式（legacy）。",
            "“" + source + "” is a sealed file, not one of the legacy format asked for"};
}

}  // namespace

int FileJob::run(cRijndael& cipher, std::string* english) const {
    const sealed::Progress progress{cipher.progressSink(), cipher.cancelCheck()};
    const std::string from = nativePath(source), to = nativePath(destination);
    if (english) english->clear();
    // Sealed encryption never reaches cRijndael, so key and keyBits are not used then.
    if (direction == Direction::Encrypt && format == FileFormat::Sealed)
        return sealedResult(sealed::sealFile(from, to, passPhrase, progress), cipher, english);
    if (direction == Direction::Decrypt) {
        // A demanded sealed format goes to the sealed reader whatever the file is, so that it
        // is refused there rather than deciphered as a legacy file into noise.
        const bool sealedSource = sealed::isSealedFile(from);
        if (formatDemanded && format == FileFormat::Legacy && sealedSource)
            return sealedResult(sealedNotLegacy(from), cipher, english);
        // Without a demanded format, the kind of the file decides.
        if (formatDemanded ? format == FileFormat::Sealed : sealedSource)
            return sealedResult(sealed::openFile(from, to, passPhrase, progress), cipher, english);
    }
    // One cipher serves every job, so the key and the keep-suspect choice are set anew before each
    // legacy job.
    cipher.SetCipherKey(key, keyBits);
    cipher.SetKeepSuspectResult(keepSuspect);
    // FileDecrypt takes the destination first, the reverse of FileEncrypt's order.
    return direction == Direction::Encrypt ? cipher.FileEncrypt(source, destination)
                                           : cipher.FileDecrypt(destination, source);
}

namespace {

TextView doneWords(const FileJob& job) {
    if (job.direction == FileJob::Direction::Encrypt) return u"已加密：";
    return job.keepSuspect ? u"已保存可疑的解密结果：" : u"已解密：";
}

}  // namespace

Text fileDoneStatus(const FileJob& job, std::optional<std::uint64_t> writtenBytes) {
    Text status = Text(doneWords(job)) + job.destination;
    // The byte count appears only when it is known, for example "已加密：x.aes（1024 字节）".
    if (writtenBytes) status += u"（" + asciiText(std::to_string(*writtenBytes)) + u" 字节）";
    return status;
}

cRijndael& AesCommands::cipher() {
    // The cipher is made on first use. Its sink points back to this object through `this`, and it
    // lives no longer than this object does.
    if (!cipher_) {
        cipher_ = std::make_unique<cRijndael>();
        cipher_->SetMessageSink([this](const Text& body) { panel_.message(body); });
    }
    return *cipher_;
}

Bytes AesCommands::keyBytes() {
    // The key is read from the panel on each call, so a changed password, key size or hex mode
    // applies to the next action.
    return GetKeyBytes(panel_.password(), panel_.keySize(), panel_.hexMode());
}

void AesCommands::EncryptText() {
    const Text data = panel_.data();
    // An empty text or an empty password ends the action with a message before anything is
    // converted.
    if (data.empty()) return panel_.message(Text(kNoPlaintext));
    if (panel_.password().empty()) return panel_.message(Text(kNoPassword));
    const int keyBits = panel_.keySize();
    const int blockBits = panel_.blockSize();
    const Bytes key = keyBytes();

    panel_.setStatus(kStatusConverting);
    // Hex-mode data are read as hex digits, other data as GBK bytes. Data that yield no byte, for
    // example in hex mode with no digit pair, are refused.
    const Bytes plaintext = panel_.hexMode() ? HexToBytes(data) : gbkBytes(data);
    if (plaintext.empty()) {
        panel_.message(Text(kNotHexData));
        return panel_.setStatus(u"");
    }
    panel_.setStatus(kStatusEncryptingData);
    cipher().SetCipherKey(key, keyBits);
    Bytes ciphertext;
    cipher().ArrayEncrypt(plaintext, ciphertext, 0);

    panel_.setStatus(kStatusConverting);
    // The ciphertext is grouped by block size in bytes: a 128-bit block gives groups of 16 bytes,
    // 32 digits each.
    panel_.setData(HexDisplay(ciphertext, ciphertext.size(), static_cast<std::size_t>(blockBits / 8)));
    panel_.setStatus(u"");
}

void AesCommands::DecryptText() {
    const Text data = panel_.data();
    if (data.empty()) return panel_.message(Text(kNoCiphertext));
    if (panel_.password().empty()) return panel_.message(Text(kNoPassword));
    const int keyBits = panel_.keySize();
    const int blockBits = panel_.blockSize();
    const Bytes key = keyBytes();

    panel_.setStatus(kStatusConverting);
    const Bytes ciphertext = HexToBytes(data);
    if (ciphertext.empty()) {
        panel_.message(Text(kNotHexData));
        return panel_.setStatus(u"");
    }
    panel_.setStatus(kStatusDecryptingData);
    cipher().SetCipherKey(key, keyBits);
    Bytes plaintext;
    // A nonzero result ends the action with the status cleared and the data left as they were.
    if (cipher().ArrayDecrypt(plaintext, ciphertext, 0) != 0) return panel_.setStatus(u"");

    panel_.setStatus(kStatusConverting);
    if (panel_.hexMode()) {
        panel_.setData(HexDisplay(plaintext, plaintext.size(), static_cast<std::size_t>(blockBits / 8)));
    } else {
        // The zero fill is no part of the text: left on, it would show as NUL characters.
        const Bytes text = withoutZeroFill(plaintext);
        panel_.setData(
            gbk::toText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
    }
    panel_.setStatus(u"");
}

void AesCommands::EncryptFile() {
    if (panel_.password().empty()) return panel_.message(Text(kNoPassword));
    const Text source = panel_.chooseFile({false, u"File to Encrypt", u"*.*|*.*", {}});
    if (source.empty()) return;
    const Text destination = panel_.chooseFile(
        {true, u"Save Encrypted Data As ...", u"*.aes|*.aes|*.*|*.*", proposedEncryptedName(source)});
    if (destination.empty()) return;
    // The old destination is replaced only once the new one is complete (see cRijndael::FileEncrypt).
    FileJob job{.direction = FileJob::Direction::Encrypt,
                .source = source,
                .destination = destination,
                .key = keyBytes(),
                .keyBits = panel_.keySize(),
                .format = panel_.sealedFormat() ? FileFormat::Sealed : FileFormat::Legacy,
                .passPhrase = panel_.password()};
    panel_.setStatus(kStatusEncryptingFile);
    // The job is copied into the callback, which runs after this call has returned.
    panel_.runFileJob(job, [this, job](int result) { showJobEnd(job, result); });
}

void AesCommands::DecryptFile() {
    if (panel_.password().empty()) return panel_.message(Text(kNoPassword));
    const Text source = panel_.chooseFile({false, u"File to Decrypt", u"*.aes|*.aes|*.*|*.*", {}});
    if (source.empty()) return;
    const Text destination =
        panel_.chooseFile({true, u"Save Decrypted Data As ...", u"*.*|*.*", proposedDecryptedName(source)});
    // An existing destination was agreed to in the save dialog (see AesPanel::chooseFile).
    if (destination.empty()) return;
    FileJob job{.direction = FileJob::Direction::Decrypt,
                .source = source,
                .destination = destination,
                .key = keyBytes(),
                .keyBits = panel_.keySize(),
                .passPhrase = panel_.password()};
    panel_.setStatus(kStatusDecryptingFile);
    // mutable lets the callback change its own copy of the job for a second run.
    panel_.runFileJob(job, [this, job](int result) mutable {
        showJobEnd(job, result);
        // Only a suspect result offers a second run: it asks for a new name and decrypts again
        // with keepSuspect set.
        if (result != cRijndael::kFileSuspect) return;
        // The destination was kept; the suspect result goes only where the user puts it.
        job.destination = panel_.suspectResultName(job.destination);
        if (job.destination.empty()) return;
        job.keepSuspect = true;
        panel_.setStatus(kStatusDecryptingFile);
        panel_.runFileJob(job, [this, job](int result) { showJobEnd(job, result); });
    });
}

// Success is said where the user looks once the progress dialog has gone; a refusal was told in
// its message and a cancel by the user's own click, so they leave the status empty.
void AesCommands::showJobEnd(const FileJob& job, int result) {
    // Any result other than kDone just clears the status.
    if (result != cRijndael::kDone) return panel_.setStatus(u"");
    std::error_code error;
    // The size is read from the finished destination; if that fails, the status leaves it out.
    const std::uintmax_t size = std::filesystem::file_size(nativePath(job.destination), error);
    panel_.setStatus(fileDoneStatus(job, error ? std::nullopt : std::optional<std::uint64_t>(size)));
}

}  // namespace xf
