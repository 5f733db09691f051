#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace xf {

// The opened source of a file operation: a regular file and nothing else (a folder, a FIFO, a
// device or standard input is refused with a message naming it, without waiting for a writer).
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    std::uint64_t size() const { return size_; }
    mode_t mode() const { return mode_; }
    // Reads up to `count` bytes; fewer only at the end of the file.
    std::size_t read(void* buffer, std::size_t count);
    // Whether `other` names this very file (under any name, links included).
    bool sameFileAs(const std::string& other) const;

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    mode_t mode_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace xf
