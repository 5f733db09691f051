#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/Text.hpp"

namespace xf {

// Writes a file so that it is either wholly replaced or left as it was.
//
// A regular file (or a new name) is written to a temporary file in the destination's folder and
// takes the destination's name only in commit(), after the bytes are on the disk. Until then the
// old destination is untouched. The temporary file has no name (O_TMPFILE): nobody can open the
// half-written bytes, and a process that dies in any way, SIGKILL and power loss included, leaves
// nothing behind. Only a file system without anonymous files gets a named one (".xf-XXXXXXXX.tmp"),
// removed by a writer destroyed without commit(), a failed step or SIGINT, SIGTERM or SIGHUP.
//
// What stands at the destination is respected: a symbolic link is followed, so the file it points
// to is replaced and the link stays; a device, FIFO or terminal (/dev/null, /dev/stdout) is
// written directly, never replaced; an existing file keeps its permissions (and its owner where
// the process may set it), without the process's file creation mask being touched.
//
// Every failure is an xf::Failure whose Chinese description names the destination.
class FileWriter {
public:
    // Permission bits a newly created destination may have at most; the creation mask still
    // applies. An existing destination keeps its own.
    static constexpr mode_t kNewFileMode = 0666;

    // When the bytes are made durable. A run that writes thousands of new files (a folder of
    // results beside the folder it read) takes them into place as they come and makes them durable
    // all at once at its end (syncFileSystem): one flush of the disk instead of one a file. Nothing
    // of the user's is at stake meanwhile: the files it read are untouched.
    enum class Durability {
        BeforeRename,  // every file on the disk before it takes its name (the default)
        Later,         // the caller makes the file system durable when it has written everything
    };

    // `path` as the file system spells it (bytes, usually UTF-8).
    explicit FileWriter(const std::string& path, mode_t newFileMode = kNewFileMode,
                        Durability durability = Durability::BeforeRename);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(const void* data, std::size_t size);
    // Makes the bytes durable and puts the file in the destination's place.
    void commit();

    // Whether the destination is written in place (a device, FIFO or terminal): what write() was
    // given has gone out already, whatever happens next.
    bool writesDirectly() const { return direct_; }
    const std::string& path() const { return path_; }

private:
    void openDirectly(const std::string& target);
    void openTemporary(const std::string& target, mode_t mode);
    bool openAnonymous(const std::string& folder, mode_t mode);
    void openNamed(const std::string& folder, mode_t mode);
    void linkAnonymous();
    void discard() noexcept;

    std::string path_;       // as given, for messages
    std::string target_;     // the file that is replaced (symbolic links followed)
    std::string temporary_;  // the named temporary file, or the name an anonymous one is linked under
    int fd_ = -1;
    int guardSlot_ = -1;  // the entry of the signal guard holding temporary_
    bool direct_ = false;
    bool anonymous_ = false;
    bool committed_ = false;
    Durability durability_ = Durability::BeforeRename;
};

// Makes everything written to the file system that holds `path` durable (after FileWriters made
// with Durability::Later). Throws the Failure of writing `path` when the flush fails.
void syncFileSystem(const std::string& path);

}  // namespace xf
