// The encrypted file format: the source bytes encrypted block by block, zero filled, with a final
// byte holding the source length mod 16 — always one block more than the whole blocks of the
// source. Files are streamed in buffers of kFileBufferSize bytes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Files.hpp"
#include "core/crypto/Rijndael.hpp"

namespace xf {

namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kBlock = 16;

// A file problem the user is told about; the operation stops and writes nothing.
struct FileProblem {
    Text message;
};

Text reasonText(int error) {
    switch (error) {
        case ENOENT:
            return u"文件或文件夹不存在";
        case EACCES:
        case EPERM:
            return u"没有访问权限";
        case ENOSPC:
        case EDQUOT:
            return u"磁盘空间不足";
        case EFBIG:
            return u"文件太大";
        case EISDIR:
            return u"这是一个文件夹";
        case EROFS:
            return u"文件系统是只读的";
        case ENAMETOOLONG:
            return u"文件名太长";
        case EIO:
            return u"读写设备出错";
        default:
            return u"系统错误 " + asciiText(std::to_string(error)) + u"（" + fromUtf8(std::strerror(error)) +
                   u"）";
    }
}

FileProblem cannotRead(TextView path, int error) {
    return {u"无法读取文件“" + Text(path) + u"”：" + reasonText(error) + u"。"};
}

FileProblem missingFile(TextView path) {
    return {u"找不到文件“" + Text(path) + u"”。"};
}

FileProblem cannotWrite(TextView path, int error) {
    return {u"无法写入文件“" + Text(path) + u"”：" + reasonText(error) + u"。" + Text(CRLF) +
            u"目标文件保持原样。"};
}

// The file creation mask of the process, read without changing it (other threads may create
// files meanwhile).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// The source of an operation, opened for reading.
class SourceFile {
public:
    explicit SourceFile(TextView path) : path_(path) {
        if (!FileExists(path)) throw missingFile(path);
        fd_ = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw cannotRead(path_, errno);
        struct stat info {};
        if (::fstat(fd_, &info) != 0) throw cannotRead(path_, errno);
        if (S_ISDIR(info.st_mode)) throw cannotRead(path_, EISDIR);
        size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~SourceFile() { ::close(fd_); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    std::uint64_t size() const { return size_; }

    // Reads up to `count` bytes; fewer only at the end of the file (the rest stays as it was).
    std::size_t read(std::uint8_t* buffer, std::size_t count) {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(fd_, buffer + got, count - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                throw cannotRead(path_, errno);
            }
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

private:
    Text path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The destination of an operation: written to a hidden temporary file in the destination's
// folder, which takes the destination's name only when commit() succeeds. Until then the old
// destination is untouched; a destination that was never committed leaves nothing behind.
class Destination {
public:
    explicit Destination(TextView path) : path_(path) {
        const fs::path target(toUtf8(path));
        fs::path folder = target.parent_path();
        if (folder.empty()) folder = ".";
        std::string hidden(".");
        hidden.append(target.filename().string()).append(".XXXXXX");
        std::string pattern = (folder / hidden).string();
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) throw cannotWrite(path_, errno);
        temporary_ = pattern;
        target_ = target.string();
    }
    ~Destination() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_ && !temporary_.empty()) attempt([&] { KillFile(fromUtf8(temporary_)); });
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    void write(const std::uint8_t* data, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd_, data + done, count - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw cannotWrite(path_, errno);
            }
            done += static_cast<std::size_t>(n);
        }
    }

    // Makes the written bytes durable, gives the file the permissions of a newly created file
    // and puts it in the destination's place.
    void commit() {
        if (::fchmod(fd_, 0666 & ~currentUmask()) != 0) throw cannotWrite(path_, errno);
        if (::fdatasync(fd_) != 0) throw cannotWrite(path_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw cannotWrite(path_, errno);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw cannotWrite(path_, errno);
        committed_ = true;
    }

private:
    Text path_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// Refuses a destination that is the source itself, under any name (links included).
void refuseSameFile(TextView source, TextView destination) {
    std::error_code error;
    if (fs::equivalent(fs::path(toUtf8(source)), fs::path(toUtf8(destination)), error))
        throw FileProblem{u"目标文件就是源文件“" + Text(source) + u"”，不能覆盖正在读取的文件。" +
                          Text(CRLF) + u"请另选一个目标文件。"};
}

std::uint64_t fileSize(TextView path) {
    struct stat info {};
    if (::stat(toUtf8(path).c_str(), &info) != 0) throw cannotRead(path, errno);
    if (S_ISDIR(info.st_mode)) throw cannotRead(path, EISDIR);
    return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

int cRijndael::FileEncrypt(TextView PlaintextFileName, TextView CiphertextFileName) {
    requireKey();
    try {
        SourceFile source(PlaintextFileName);
        refuseSameFile(PlaintextFileName, CiphertextFileName);
        Destination destination(CiphertextFileName);
        const std::uint64_t n = source.size();
        std::uint64_t remaining = kBlock * (n / kBlock + 1);
        Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kFileBufferSize)));
        std::uint64_t done = 0;
        progress(0, n);
        while (remaining > kFileBufferSize) {
            if (cancelled()) return kFileCancelled;
            std::fill(buffer.begin(), buffer.end(), 0);
            source.read(buffer.data(), kFileBufferSize);
            encryptBlocks(buffer.data(), kFileBufferSize / kBlock);
            destination.write(buffer.data(), kFileBufferSize);
            remaining -= kFileBufferSize;
            done += kFileBufferSize;
            progress(done, n);
        }
        if (cancelled()) return kFileCancelled;
        const auto last = static_cast<std::size_t>(remaining);
        std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(last), 0);
        source.read(buffer.data(), last - 1);
        buffer[last - 1] = static_cast<std::uint8_t>(n % kBlock);
        encryptBlocks(buffer.data(), last / kBlock);
        destination.write(buffer.data(), last);
        destination.commit();
        progress(n, n);
        return kDone;
    } catch (const FileProblem& problem) {
        message(problem.message);
        return kFileRefused;
    }
}

int cRijndael::FileDecrypt(TextView PlaintextFileName, TextView CiphertextFileName) {
    requireKey();
    try {
        if (!FileExists(CiphertextFileName)) throw missingFile(CiphertextFileName);
        std::uint64_t remaining = fileSize(CiphertextFileName);
        if (remaining == 0 || remaining % kBlock != 0) {
            message(u"File Size Error - ciphertext file not a multiple of block size");
            return kFileRefused;
        }
        refuseSameFile(CiphertextFileName, PlaintextFileName);
        SourceFile source(CiphertextFileName);
        Destination destination(PlaintextFileName);
        const std::uint64_t total = remaining;
        Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kFileBufferSize)));
        std::uint64_t done = 0;
        progress(0, total);
        while (remaining > kFileBufferSize) {
            if (cancelled()) return kFileCancelled;
            std::fill(buffer.begin(), buffer.end(), 0);
            source.read(buffer.data(), kFileBufferSize);
            decryptBlocks(buffer.data(), kFileBufferSize / kBlock);
            destination.write(buffer.data(), kFileBufferSize);
            remaining -= kFileBufferSize;
            done += kFileBufferSize;
            progress(done, total);
        }
        if (cancelled()) return kFileCancelled;
        const auto last = static_cast<std::size_t>(remaining);
        std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(last), 0);
        source.read(buffer.data(), last);
        decryptBlocks(buffer.data(), last / kBlock);
        const std::uint8_t lengthField = buffer[last - 1];
        std::size_t count = last;
        if (lengthField < kBlock) {
            count = last - kBlock + lengthField;
        } else {
            message(u"warning - incorrect length field in decrypted file." + Text(CRLF) +
                    u"Wrong key or keysize?");
        }
        destination.write(buffer.data(), count);
        destination.commit();
        progress(total, total);
        return kDone;
    } catch (const FileProblem& problem) {
        message(problem.message);
        return kFileRefused;
    }
}

}  // namespace xf
