/*
 * Opens a path for reading only when it is a regular file, and refuses a folder, FIFO, socket or
 * device with a message that names what it is. The constructor keeps the descriptor and the file's
 * size, mode, device and inode as they were when it opened. read then fills the caller's buffer
 * until the end of the file, and sameFileAs compares another path's device and inode with the ones
 * kept.
 */
#include "core/base/FileReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/Failure.hpp"
#include "core/base/Files.hpp"
#include "core/base/Text.hpp"

namespace xf {

namespace {

Failure notARegularFile(const std::string& path, mode_t mode) {
    const Text what = S_ISDIR(mode)   ? u"是一个文件夹"
                      : S_ISFIFO(mode) ? u"是一个管道（FIFO）"
                      : S_ISSOCK(mode) ? u"是一个套接字"
                                       : u"是一个设备";
    return {75, toUtf8(u"无法读取文件“" + displayPath(path) + u"”：它" + what + u"，不是普通文件。")};
}

}  // namespace

FileReader::FileReader(const std::string& path) : path_(path) {
    // Not blocking: a FIFO without a writer must not hang the program before it is refused.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) throw fileReadFailure(path, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        // errno is saved first, because close may change it.
        const int error = errno;
        ::close(fd_);
        throw fileReadFailure(path, error);
    }
    // O_NONBLOCK is cleared only after this check, so that reads of the regular file block as
    // usual.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw notARegularFile(path, info.st_mode);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(info.st_size);
    mode_ = info.st_mode;
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

FileReader::~FileReader() {
    ::close(fd_);
}

std::size_t FileReader::read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd_, bytes + got, count - got);
        // A result of zero bytes is the end of the file; any other short read loops for the rest.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fileReadFailure(path_, errno);
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool FileReader::sameFileAs(const std::string& other) const {
    struct stat info {};
    return ::stat(other.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

}  // namespace xf
