// The encrypted file format: the source bytes encrypted block by block, zero filled, with a final
// byte holding the source length mod 16 — always one block more than the whole blocks of the
// source. Both directions run the one streaming loop below, in buffers of kFileBufferSize bytes.

#include <algorithm>
#include <optional>
#include <string>

#include "core/base/FileReader.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Files.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf {

namespace {

constexpr std::uint64_t kBlock = 16;

// The byte count of the last decrypted buffer that belongs to the plaintext, when the final
// block's framing is sound: a length byte below 16 and zero fill between the data and it.
// Another key or key size gives sound framing only by chance (about 1 in 250).
std::optional<std::size_t> framedLength(const std::uint8_t* last, std::size_t count) {
    const std::uint8_t length = last[count - 1];
    if (length >= kBlock) return std::nullopt;
    const std::uint8_t* finalBlock = last + count - kBlock;
    if (!std::all_of(finalBlock + length, finalBlock + kBlock - 1, [](std::uint8_t b) { return b == 0; }))
        return std::nullopt;
    return count - kBlock + length;
}

Text sizeProblem(const std::string& path) {
    return u"“" + displayPath(path) + u"”不是本程序的加密文件：它的长度不是 16 字节的整数倍（或为空）。";
}

// `sent`: the bytes a pipe or device received before the framing was found wrong (a file
// destination receives nothing before the end).
Text suspectProblem(const std::string& source, const std::string& destination, std::uint64_t sent) {
    const Text problem =
        u"解密“" + displayPath(source) + u"”得到的长度字段不正确：密钥或密钥长度可能不对。" + Text(CRLF);
    if (sent == 0) return problem + u"目标文件“" + displayPath(destination) + u"”保持原样。";
    return problem + u"已向“" + displayPath(destination) + u"”写出 " + asciiText(std::to_string(sent)) +
           u" 字节，输出不完整。";
}

Text suspectWarning() {
    return u"警告：解密结果的长度字段不正确，已写入全部解密字节。" + Text(CRLF) + u"密钥或密钥长度可能不对。";
}

}  // namespace

cRijndael::FileResult cRijndael::streamFile(bool encrypt, const std::string& sourcePath,
                                            const std::string& destinationPath) {
    requireKey();
    try {
        FileReader source(sourcePath);
        if (source.sameFileAs(destinationPath))
            return {FileOutcome::Refused, u"目标文件就是源文件“" + displayPath(sourcePath) +
                                              u"”，不能覆盖正在读取的文件。" + Text(CRLF) +
                                              u"请另选一个目标文件。"};
        const std::uint64_t sourceSize = source.size();
        if (!encrypt && (sourceSize == 0 || sourceSize % kBlock != 0))
            return {FileOutcome::Refused, sizeProblem(sourcePath)};
        // A new file is never more readable than the file it comes from.
        FileWriter destination(destinationPath, source.mode() & FileWriter::kNewFileMode);

        // The loop runs over the encrypted side: the encrypted file's bytes in either direction.
        std::uint64_t remaining = encrypt ? kBlock * (sourceSize / kBlock + 1) : sourceSize;
        Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kFileBufferSize)));
        std::uint64_t done = 0, written = 0;
        bool suspect = false;
        progress(0, sourceSize);
        while (remaining > 0) {
            if (cancelled()) return {FileOutcome::Cancelled, {}};
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kFileBufferSize));
            const bool last = count == remaining;
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), 0);
            source.read(buffer.data(), encrypt && last ? count - 1 : count);
            std::size_t keep = count;
            if (encrypt) {
                if (last) buffer[count - 1] = static_cast<std::uint8_t>(sourceSize % kBlock);
                encryptBlocks(buffer.data(), count / kBlock);
            } else {
                decryptBlocks(buffer.data(), count / kBlock);
                if (last) {
                    // Checked before anything replaces the destination.
                    const auto framed = framedLength(buffer.data(), count);
                    suspect = !framed;
                    if (suspect && !keepSuspectResult_)
                        return {FileOutcome::Suspect,
                                suspectProblem(sourcePath, destinationPath,
                                               destination.writesDirectly() ? written : 0)};
                    if (framed) keep = *framed;
                }
            }
            destination.write(buffer.data(), keep);
            written += keep;
            remaining -= count;
            done = std::min(done + count, sourceSize);
            progress(done, sourceSize);
        }
        destination.commit();
        progress(sourceSize, sourceSize);
        return {FileOutcome::Done, suspect ? suspectWarning() : Text()};
    } catch (const Failure& failure) {
        return {FileOutcome::Refused, fromUtf8(failure.description)};
    }
}

int cRijndael::fileResultCode(const FileResult& result) {
    if (!result.problem.empty()) message(result.problem);
    switch (result.outcome) {
        case FileOutcome::Done:
            return kDone;
        case FileOutcome::Refused:
            return kFileRefused;
        case FileOutcome::Cancelled:
            return kFileCancelled;
        case FileOutcome::Suspect:
            return kFileSuspect;
    }
    return kFileRefused;
}

int cRijndael::FileEncrypt(TextView PlaintextFileName, TextView CiphertextFileName) {
    return fileResultCode(streamFile(true, nativePath(PlaintextFileName), nativePath(CiphertextFileName)));
}

int cRijndael::FileDecrypt(TextView PlaintextFileName, TextView CiphertextFileName) {
    return fileResultCode(streamFile(false, nativePath(CiphertextFileName), nativePath(PlaintextFileName)));
}

}  // namespace xf
