#include "core/base/FileWriter.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>

#include "core/base/Files.hpp"

namespace xf {

namespace {

// --- Temporary files removed when the program is stopped -----------------------------------------
//
// The handler may only use async-signal-safe calls, so the paths live in fixed slots that a
// writer claims and releases with atomic flags.

constexpr int kGuardSlots = 32;
constexpr std::size_t kGuardPathSize = 4096;

struct GuardSlot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 holds a temporary file
    char path[kGuardPathSize];
};

GuardSlot guardSlots[kGuardSlots];
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporariesAndStop(int signalNumber) {
    for (GuardSlot& slot : guardSlots)
        if (slot.state.load() == 2) ::unlink(slot.path);
    // The signal's own action, so the parent sees the program stopped by it.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// Installs the handler for the signals whose action is still the default one: a signal ignored
// (nohup) or handled by the program stays as it is.
void installGuard() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signalNumber : kGuardedSignals) {
            struct sigaction current {};
            if (::sigaction(signalNumber, nullptr, &current) != 0) continue;
            if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
            struct sigaction ours {};
            ours.sa_handler = removeTemporariesAndStop;
            sigemptyset(&ours.sa_mask);
            for (const int other : kGuardedSignals) sigaddset(&ours.sa_mask, other);
            ::sigaction(signalNumber, &ours, nullptr);
        }
    });
}

// The slot now holding `path`, or -1 when every slot is taken or the path is too long (the file
// is then still removed on failure, only not on a signal).
int guardTemporary(const std::string& path) {
    installGuard();
    if (path.size() >= kGuardPathSize) return -1;
    for (int i = 0; i < kGuardSlots; ++i) {
        int expected = 0;
        if (!guardSlots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(guardSlots[i].path, path.c_str(), path.size() + 1);
        guardSlots[i].state.store(2);
        return i;
    }
    return -1;
}

void releaseGuard(int slot) {
    if (slot >= 0) guardSlots[slot].state.store(0);
}

// --- Where the bytes go ---------------------------------------------------------------------------

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isSystemPath(const std::string& path) {
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

// What stands at a destination once symbolic links are followed.
struct Destination {
    std::string path;
    bool direct = false;  // a device, FIFO, socket or terminal: written in place
    bool exists = false;
    struct stat info {};
};

Destination resolve(const std::string& given) {
    Destination at{given};
    for (int depth = 0; depth < 40; ++depth) {
        if (::lstat(at.path.c_str(), &at.info) != 0) {
            if (errno == ENOENT) return at;  // a new file (a dangling link creates its target)
            throw fileWriteFailure(given, errno);
        }
        at.exists = true;
        if (S_ISLNK(at.info.st_mode)) {
            // /dev/stdout and /proc/self/fd/N stand for an open file of the process: kept as is.
            if (isSystemPath(at.path)) {
                at.direct = true;
                return at;
            }
            std::string link(4096, '\0');
            const ssize_t n = ::readlink(at.path.c_str(), link.data(), link.size());
            if (n < 0) throw fileWriteFailure(given, errno);
            link.resize(static_cast<std::size_t>(n));
            at.path = link.front() == '/' ? link : folderOf(at.path) + "/" + link;
            continue;
        }
        if (S_ISDIR(at.info.st_mode)) throw fileWriteFailure(given, EISDIR);
        at.direct = !S_ISREG(at.info.st_mode);
        return at;
    }
    throw fileWriteFailure(given, ELOOP);
}

// A short random name, so that the temporary file fits any folder whatever the destination's
// name length.
std::string randomName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 8> noise{};
    if (::getrandom(noise.data(), noise.size(), 0) != static_cast<ssize_t>(noise.size())) {
        // No entropy yet: the address and the clock still make a name that O_EXCL checks.
        const auto seed = reinterpret_cast<std::uintptr_t>(&noise) ^ static_cast<std::uintptr_t>(::getpid());
        for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string name = ".xf-";
    for (const unsigned char c : noise) name.push_back(kLetters[c % (sizeof kLetters - 1)]);
    return name + ".tmp";
}

// The name through which the process reaches its open file `fd`, an anonymous one included.
std::string procPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

// --- FileWriter -----------------------------------------------------------------------------------

FileWriter::FileWriter(const std::string& path, mode_t newFileMode, Durability durability)
    : path_(path), durability_(durability) {
    if (path.empty()) throw fileWriteFailure(path, ENOENT);
    const Destination at = resolve(path);
    target_ = at.path;
    if (at.direct) {
        openDirectly(at.path);
    } else {
        // An existing file lends its permissions to the new one from the start, so the new
        // content is never more readable than the old.
        openTemporary(at.path, at.exists ? (at.info.st_mode & 0777) : (newFileMode & 0777));
        if (at.exists) {
            if (at.info.st_uid != ::geteuid() || at.info.st_gid != ::getegid()) {
                if (::fchown(fd_, at.info.st_uid, at.info.st_gid) != 0)
                    (void)::fchown(fd_, static_cast<uid_t>(-1), at.info.st_gid);
            }
            if (::fchmod(fd_, at.info.st_mode & 07777) != 0) {
                const int error = errno;
                discard();
                throw fileWriteFailure(path_, error);
            }
        }
    }
}

void FileWriter::openDirectly(const std::string& target) {
    direct_ = true;
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) throw fileWriteFailure(path_, errno, false);
    // /proc/self/fd/1 of a shell's "> file" opens that file afresh: write after what is there.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) ::lseek(fd_, 0, SEEK_END);
}

void FileWriter::openTemporary(const std::string& target, mode_t mode) {
    const std::string folder = folderOf(target);
    if (!openAnonymous(folder, mode)) openNamed(folder + "/", mode);
}

// The temporary file as an anonymous one of the destination's folder. False where the file system
// cannot make one, or where /proc (through which it is linked in) is missing.
bool FileWriter::openAnonymous(const std::string& folder, mode_t mode) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ < 0) return false;
    struct stat opened {};
    struct stat throughProc {};
    if (::fstat(fd_, &opened) == 0 && ::stat(procPathOf(fd_).c_str(), &throughProc) == 0 &&
        throughProc.st_dev == opened.st_dev && throughProc.st_ino == opened.st_ino) {
        anonymous_ = true;
        return true;
    }
    ::close(fd_);
    fd_ = -1;
    return false;
}

void FileWriter::openNamed(const std::string& folder, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = folder + randomName();
        // Guarded before it exists, so no signal can come between its creation and its guard.
        guardSlot_ = guardTemporary(temporary_);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) return;
        const int error = errno;
        releaseGuard(guardSlot_);
        guardSlot_ = -1;
        if (error != EEXIST) {
            temporary_.clear();
            throw fileWriteFailure(path_, error);
        }
    }
    temporary_.clear();
    throw fileWriteFailure(path_, EEXIST);
}

FileWriter::~FileWriter() {
    if (!committed_) discard();
}

void FileWriter::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // An anonymous file vanishes with its descriptor; a name is removed.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    releaseGuard(guardSlot_);
    guardSlot_ = -1;
}

void FileWriter::write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fileWriteFailure(path_, errno, !writesDirectly());
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void FileWriter::commit() {
    if (writesDirectly()) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw fileWriteFailure(path_, errno, false);
        committed_ = true;
        return;
    }
    // Only bytes that are on the disk take the destination's name.
    const bool durable = durability_ == Durability::BeforeRename;
    if (durable && ::fsync(fd_) != 0) throw fileWriteFailure(path_, errno);
    if (anonymous_) {
        linkAnonymous();
    } else {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw fileWriteFailure(path_, errno);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw fileWriteFailure(path_, errno);
    }
    committed_ = true;
    temporary_.clear();
    releaseGuard(guardSlot_);
    guardSlot_ = -1;
    if (!durable) return;
    // The new name itself made durable; a folder that refuses this still holds the file.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

// Gives the complete anonymous file the destination's name. A new name is linked at once; an
// existing file is replaced in one step, by linking under a fresh name beside it and renaming that
// over it, so that readers see the old file or the new one, never neither.
void FileWriter::linkAnonymous() {
    const std::string self = procPathOf(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno != EEXIST) throw fileWriteFailure(path_, errno);
        const std::string folder = folderOf(target_) + "/";
        for (int attempt = 0;; ++attempt) {
            if (attempt == 100) throw fileWriteFailure(path_, EEXIST);
            temporary_ = folder + randomName();
            guardSlot_ = guardTemporary(temporary_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
            const int error = errno;
            releaseGuard(guardSlot_);
            guardSlot_ = -1;
            temporary_.clear();
            if (error != EEXIST) throw fileWriteFailure(path_, error);
        }
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw fileWriteFailure(path_, errno);
    }
    // The bytes were made durable before the link: closing can no longer lose them.
    ::close(fd_);
    fd_ = -1;
}

void syncFileSystem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw fileWriteFailure(path, errno);
    const int synced = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw fileWriteFailure(path, error);
}

}  // namespace xf
